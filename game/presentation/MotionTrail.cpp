/*
 * Records where its object is drawn each frame and, when the body moves fast enough, draws those
 * places as one tapering strip in world space.
 */
#include "game/presentation/MotionTrail.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody2D.h"

namespace game {

using engine::Vector2;

void MotionTrail::Draw(engine::Renderer& r) {
    // Called once a frame at the drawn (interpolated) place.
    Vector2 at = transform().position();
    // Shifts from the back, so each place is copied before it is overwritten.
    for (int i = kPoints - 1; i > 0; --i) seen_[i] = seen_[i - 1];
    seen_[0] = at;
    if (count_ < kPoints) ++count_;
    auto* rb = GetComponent<engine::Rigidbody2D>();
    float speed = rb ? rb->velocity().magnitude() : 0;
    if (speed < minSpeed || count_ < 3) return;
    // With minSpeed 2.5, speed 5 gives half strength and 7.5 or more gives full.
    float strength = std::min(1.0f, (speed - minSpeed) / (2 * minSpeed));
    std::vector<Vector2> points;
    std::vector<float> widths;
    std::vector<engine::Color> colors;
    for (int i = count_ - 1; i >= 0; --i) {
        float k = 1.0f - static_cast<float>(i) / static_cast<float>(count_);  // 0 oldest .. 1 now
        points.push_back(seen_[i]);
        // With six points, k runs from 1/6 to 1, so the width grows from 0.6 to 1.6 times radius.
        widths.push_back(2 * radius * (0.2f + 0.6f * k));
        colors.push_back(color.WithAlpha(color.a * k * strength));
    }
    engine::Renderer::TransformScope space(r, r.WorldSpace());
    r.DrawStrip(points, widths, colors);
}

}  // namespace game
