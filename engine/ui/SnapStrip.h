#pragma once
// The motion of a horizontal strip of items that follows a finger and settles on one item at a
// time (pagers, carousels). It knows only numbers: item offsets along the strip, the finger's
// drag and the frame time; the widget that owns it places its items at position() + offset.
//
// A press starts a drag from the strip's resting place. The strip follows the finger until the
// drag passes `swipeThreshold` pixels either way; that counts as one swipe for this press (to the
// left: the next item; to the right: the previous; at the ends it only settles back) and the
// strip stops following the finger. A release with a shorter drag settles back. Settling lasts
// `settleSeconds`: each frame the strip moves from where it was when settling began toward the
// current item by the fraction clamp(settleRate × elapsed, 0, 1).
#include <vector>

namespace engine::ui {

class SnapStrip {
  public:
    float swipeThreshold = 30;  // pixels
    float settleSeconds = 1.0f / 3.0f;
    float settleRate = 3;

    // Offsets of the items from the first one, along the strip (ascending).
    void SetOffsets(std::vector<float> offsets);
    int count() const { return static_cast<int>(offsets_.size()); }
    int current() const { return current_; }
    float position() const { return position_; }
    // Where the strip rests for an item.
    float RestFor(int index) const;
    bool dragging() const { return pressed_ && !swiped_; }
    bool settling() const { return settleTime_ >= 0; }

    void Press();
    // The finger's move since the press: `pixels` for the threshold, `units` for the strip.
    void Drag(float pixels, float units);
    void Release();
    // Jumps (settle = false) or glides to an item.
    void Select(int index, bool settle = true);
    void Tick(float deltaTime);

    // A scale moving toward its target by the fraction clamp(rate × frame time, 0, 1).
    static float Approach(float value, float target, float rate, float deltaTime);

  private:
    void Settle();
    std::vector<float> offsets_;
    int current_ = 0;
    float position_ = 0;
    float pressPosition_ = 0;
    float settleFrom_ = 0;
    float settleTime_ = -1;  // seconds since settling began; negative: at rest or dragging
    bool pressed_ = false;
    bool swiped_ = false;
};

}  // namespace engine::ui
