/*
 * Holds the strip's position as a function of a press, a drag and elapsed settling time. Press
 * records where the strip stood, Drag offsets it from there and may change the current item, and
 * Release or a swipe starts Settle. Tick must then run each frame to carry position_ to the rest
 * place.
 */
#include "engine/ui/SnapStrip.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void SnapStrip::SetOffsets(std::vector<float> offsets) {
    offsets_ = std::move(offsets);
    // The inner max keeps the upper bound at 0 for an empty strip, because std::clamp needs low <=
    // high.
    current_ = std::clamp(current_, 0, std::max(count() - 1, 0));
    position_ = RestFor(current_);
}

float SnapStrip::RestFor(int index) const {
    if (offsets_.empty()) return 0;
    // An item at offset 300 rests at -300, so position() + offset comes to 0.
    return -offsets_[static_cast<size_t>(std::clamp(index, 0, count() - 1))];
}

void SnapStrip::Press() {
    pressed_ = true;
    swiped_ = false;
    settleTime_ = -1;
    pressPosition_ = position_;
}

void SnapStrip::Drag(float pixels, float units) {
    if (!pressed_ || swiped_) return;
    position_ = pressPosition_ + units;
    if (std::fabs(pixels) <= swipeThreshold) return;
    swiped_ = true;
    if (pixels < 0 && current_ < count() - 1) ++current_;
    if (pixels > 0 && current_ > 0) --current_;
    Settle();
}

void SnapStrip::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (!swiped_) Settle();
}

void SnapStrip::Select(int index, bool settle) {
    current_ = std::clamp(index, 0, std::max(count() - 1, 0));
    if (settle) {
        Settle();
    } else {
        settleTime_ = -1;
        position_ = RestFor(current_);
    }
}

void SnapStrip::Settle() {
    settleFrom_ = position_;
    settleTime_ = 0;
}

void SnapStrip::Tick(float dt) {
    if (settleTime_ < 0) return;
    settleTime_ += dt;
    // With the default rate of 3, 0.1 seconds gives a fraction of 0.3.
    float f = std::clamp(settleRate * settleTime_, 0.0f, 1.0f);
    position_ = settleFrom_ + (RestFor(current_) - settleFrom_) * f;
    if (settleTime_ >= settleSeconds) {
        // The glide ends where the fraction stopped; the last step lands exactly on the item.
        position_ = RestFor(current_);
        settleTime_ = -1;
    }
}

float SnapStrip::Approach(float value, float target, float rate, float dt) {
    return value + (target - value) * std::clamp(rate * dt, 0.0f, 1.0f);
}

}  // namespace engine::ui
