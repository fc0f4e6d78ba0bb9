/*
 * Animates one card from its present place, scale and angle to a target. MoveTo records both ends,
 * Update passes Apply the share of the duration gone by, and Apply sets the transform and, at 1,
 * ends the move and runs the callback.
 */
#include "game/cardgame/CardMover.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/cardgame/Card.h"

namespace game {

void CardMover::MoveTo(engine::Vector3 position, float scale, float degrees, float duration, bool flipFaceUp,
                       std::function<void()> onArrive) {
    from_ = transform().position();
    // Read from y because a flip narrows only x; a move begun in mid-flip still starts from the
    // true size.
    fromScale_ = transform().localScale().y;
    fromDegrees_ = transform().eulerZ();
    to_ = position;
    toScale_ = scale;
    toDegrees_ = degrees;
    duration_ = duration;
    elapsed_ = 0;
    flip_ = flipFaceUp;
    // Replaces the callback of an unfinished move, which is then not called.
    onArrive_ = std::move(onArrive);
    moving_ = true;
    // Here the callback runs before MoveTo returns.
    if (duration <= 0) Apply(1);
}

void CardMover::Update() {
    if (!moving_) return;
    elapsed_ += engine::Time::deltaTime();
    Apply(duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f);
}

void CardMover::Apply(float t) {
    // Eases both ends: a t of 0.25 gives about 0.16, and 0.5 gives 0.5.
    float e = t * t * (3 - 2 * t);
    transform().SetPosition(engine::Vector3::Lerp(from_, to_, e));
    float s = fromScale_ + (toScale_ - fromScale_) * e;
    float sx = s;
    if (flip_) {
        // The width factor is 1 at the start, 0 at t = 0.5 and 1 again at the end, so the face
        // changes while the card has no width.
        sx = s * std::fabs(1 - 2 * t);
        if (t >= 0.5f)
            if (Card* card = GetComponent<Card>()) card->faceUp = true;
    }
    transform().SetLocalScale({sx, s, 1});
    transform().SetEulerZ(fromDegrees_ + (toDegrees_ - fromDegrees_) * e);
    if (t >= 1) {
        // The move is closed and the callback taken out before it is called, so the callback can
        // start another move on this card without its state being overwritten.
        moving_ = false;
        if (auto done = std::move(onArrive_)) {
            onArrive_ = nullptr;
            done();
        }
    }
}

}  // namespace game
