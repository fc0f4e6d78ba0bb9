#include "game/striker/AimGuide.h"

#include <cmath>
#include <limits>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace game {

using engine::Vector2;

GuideContact SweepToFirstContact(Vector2 from, Vector2 dir, float radius, const std::vector<GuideDisc>& discs,
                                 float wallHalf) {
    GuideContact best;
    best.distance = std::numeric_limits<float>::max();
    // The cushions: the first face the centre reaches, `radius` short of it.
    const float inner = wallHalf - radius;
    for (float axis : {0.0f, 1.0f}) {
        float p = axis == 0 ? from.x : from.y, d = axis == 0 ? dir.x : dir.y;
        if (std::fabs(d) < 1e-6f) continue;
        float t = ((d > 0 ? inner : -inner) - p) / d;
        if (t >= 0 && t < best.distance) best.distance = t;
    }
    if (best.distance == std::numeric_limits<float>::max()) best.distance = 0;
    // The discs: the smallest t with |from + t·dir − c| = radius + r, for discs ahead and apart.
    for (size_t i = 0; i < discs.size(); ++i) {
        Vector2 oc = from - discs[i].centre;
        float reach = radius + discs[i].radius;
        float c = oc.sqrMagnitude() - reach * reach;
        if (c <= 0) continue;  // already touching: it does not stop the line
        float b = Vector2::Dot(oc, dir);
        if (b >= 0) continue;  // behind or beside, moving away
        float disc = b * b - c;
        if (disc < 0) continue;  // passed by
        float t = -b - std::sqrt(disc);
        if (t >= 0 && t < best.distance) {
            best.distance = t;
            best.disc = static_cast<int>(i);
        }
    }
    best.at = from + dir * best.distance;
    return best;
}

std::vector<GuideDisc> BoardDiscs() {
    std::vector<GuideDisc> discs;
    for (engine::GameObject* o : engine::Scene::Current().FindGameObjectsWithTag("Puck")) {
        if (!o->activeInHierarchy()) continue;
        auto* c = o->GetComponent<engine::CircleCollider2D>();
        if (!c || !c->enabled()) continue;  // in a pocket
        Vector2 p = o->transform().position();
        Vector2 scale = o->transform().lossyScale();
        discs.push_back({p, c->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y))});
    }
    return discs;
}

void ContactMark::Draw(engine::Renderer& r) {
    engine::Renderer::TransformScope world(r, r.WorldSpace());
    r.StrokeCircle(at, radius, 0.022f, color);
}

}  // namespace game
