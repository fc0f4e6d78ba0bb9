/*
 * Plays one clip at a time by sampling its tweens and writing the values to components on the same
 * object. SetTrigger and SetBool look up a clip name and pass it to Play, which resets the clock
 * and applies the pose at time 0. Update then advances the clock, applies the pose, raises due
 * events and finally wraps or ends the clip. Listeners may call Play or Stop in the middle of
 * Update, so it checks current_ again after raising events; an empty current_ means nothing is
 * playing.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: {
            // Overshoots the target before settling: t = 0.5 gives about 1.088, while t = 0 and t
            // = 1 still give 0 and 1.
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

Tween Tween::Alpha(float from, float to, float duration, float delay, Ease ease) {
    Tween t;
    t.property = Property::Alpha;
    t.from = {from, 0};
    t.to = {to, 0};
    t.duration = duration;
    t.delay = delay;
    t.ease = ease;
    return t;
}

Tween Tween::Scale(float from, float to, float duration, float delay, Ease ease) {
    // Alpha fills in the timing and easing; the property and end values are then overwritten.
    Tween t = Alpha(from, to, duration, delay, ease);
    t.property = Property::Scale;
    t.from = {from, from};
    t.to = {to, to};
    return t;
}

Tween Tween::Move(Vector2 fromOffset, Vector2 toOffset, float duration, float delay, Ease ease) {
    Tween t = Alpha(0, 0, duration, delay, ease);
    t.property = Property::Position;
    t.from = fromOffset;
    t.to = toOffset;
    return t;
}

Tween Tween::Tint(engine::Color from, engine::Color to, float duration, float delay, Ease ease) {
    Tween t = Alpha(0, 0, duration, delay, ease);
    t.property = Property::Color;
    t.fromColor = from;
    t.toColor = to;
    return t;
}

// A tween with delay 0.2 and duration 0.3 plus an event at 0.8 gives 0.8. An empty clip has length
// 0 and, unless it loops, ends on its first advancing Update.
float AnimationClip::length() const {
    float len = 0;
    for (auto& t : tweens) len = std::max(len, t.delay + t.duration);
    for (auto& e : events) len = std::max(len, e.first);
    return len;
}

void Animator::AddClip(const std::string& name, AnimationClip clip) {
    // Update walks the events with one forward index, so they must be in time order. The stable
    // sort keeps events with equal times in the order they were added.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    clips_[name] = std::move(clip);
}

void Animator::MapTrigger(const std::string& trigger, const std::string& clip) {
    triggers_[trigger] = clip;
}

void Animator::MapBool(const std::string& parameter, bool value, const std::string& clip) {
    boolClips_[{parameter, value}] = clip;
}

void Animator::SetTrigger(const std::string& trigger) {
    lastTrigger_ = trigger;
    auto it = triggers_.find(trigger);
    if (it != triggers_.end()) Play(it->second);
}

void Animator::SetBool(const std::string& parameter, bool value) {
    auto old = bools_.find(parameter);
    // A parameter that was never set counts as changed, so a first SetBool to false also starts
    // its mapped clip, even though GetBool already returned false.
    bool changed = old == bools_.end() || old->second != value;
    bools_[parameter] = value;
    if (!changed) return;
    auto it = boolClips_.find({parameter, value});
    if (it != boolClips_.end()) Play(it->second);
}

bool Animator::GetBool(const std::string& parameter) const {
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return;
    current_ = name;
    time_ = 0;
    nextEvent_ = 0;
    // Update ignores the frame in which the clip started, so the first pose lasts for that frame
    // whether Play ran before or after this animator's Update.
    startFrame_ = Time::frameCount();
    if (it->second.activateOnStart && !gameObject().activeSelf()) gameObject().SetActive(true);
    Apply(it->second, 0);
}

void Animator::Stop() {
    // Leaves the targets in their current pose and raises no end event.
    current_.clear();
}

int Animator::AddEventListener(const std::string& event, std::function<void()> listener) {
    listeners_.push_back({++nextListener_, event, std::move(listener)});
    return nextListener_;
}

void Animator::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.id == id; });
}

void Animator::Raise(const std::string& event) {
    if (event.empty()) return;
    // Iterates over a copy because listeners may add or remove listeners. One removed during the
    // raise still runs this time.
    auto copy = listeners_;
    for (auto& l : copy)
        if (l.event == event) l.fn();
}

void Animator::Update() {
    if (current_.empty() || Time::frameCount() <= startFrame_) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        current_.clear();
        return;
    }
    std::string playing = current_;
    const AnimationClip& clip = it->second;
    float len = clip.length();
    time_ += Time::deltaTime();
    // The tolerance absorbs rounding in the summed frame times; time_ is then set to the exact
    // length so the last pose is fully reached.
    bool ended = !clip.loop && time_ >= len - 1e-5f;
    if (ended) time_ = len;
    // The pose uses wrapped time, but time_ stays unwrapped until the events have run. With length
    // 1 and time_ 1.05, the pose is taken at 0.05, an event at 0.98 still fires, and then time_
    // becomes 0.05 with the event index back at 0.
    Apply(clip, clip.loop && len > 0 ? std::fmod(time_, len) : time_);
    // Events up to the current time; a listener that starts another clip stops this one.
    while (current_ == playing && nextEvent_ < clip.events.size() &&
           clip.events[nextEvent_].first <= time_ + 1e-5f) {
        Raise(clip.events[nextEvent_++].second);
    }
    if (clip.loop && len > 0 && time_ >= len) {
        time_ = std::fmod(time_, len);
        nextEvent_ = 0;
    }
    // A listener that replays this same clip leaves current_ equal to playing but sets startFrame_
    // to this frame, so the new run is not ended here.
    if (ended && current_ == playing && Time::frameCount() > startFrame_) {
        // Cleared before the end event so that its listener can start another clip; a non-empty
        // current_ afterwards keeps the object active. The clip's fields are copied first because
        // a listener could replace the clip through AddClip.
        current_.clear();
        bool deactivate = clip.deactivateOnEnd;
        std::string endEvent = clip.endEvent;
        Raise(endEvent);
        if (deactivate && current_.empty()) gameObject().SetActive(false);
    }
}

void Animator::Apply(const AnimationClip& clip, float t) {
    // Later tweens of the same property win where they have started.
    for (auto& tw : clip.tweens) {
        // Before its delay, the first tween of a property still applies its start value, while
        // later ones are skipped. With alpha 0 to 1 at delay 0 and alpha 1 to 0 at delay 0.5, time
        // 0.2 uses the first; from 0.5 the second overwrites it.
        if (t < tw.delay && &tw != &clip.tweens.front()) {
            bool firstOfKind = true;
            for (auto& other : clip.tweens) {
                if (&other == &tw) break;
                if (other.property == tw.property) firstOfKind = false;
            }
            if (!firstOfKind) continue;
        }
        // ApplyEase clamps its input, so a finished tween holds its end value. A zero duration
        // avoids the division and jumps to the end value at the delay.
        float k =
            tw.duration > 0 ? ApplyEase(tw.ease, (t - tw.delay) / tw.duration) : (t >= tw.delay ? 1.f : 0.f);
        Vector2 v = tw.from + (tw.to - tw.from) * k;
        switch (tw.property) {
            case Tween::Property::Alpha:
                SetAlpha(v.x);
                break;
            case Tween::Property::Scale:
                transform().SetLocalScale({v.x, v.y, 1});
                break;
            case Tween::Property::Position:
                SetOffset(v);
                break;
            case Tween::Property::Color: {
                engine::Color c{tw.fromColor.r + (tw.toColor.r - tw.fromColor.r) * k,
                                tw.fromColor.g + (tw.toColor.g - tw.fromColor.g) * k,
                                tw.fromColor.b + (tw.toColor.b - tw.fromColor.b) * k,
                                tw.fromColor.a + (tw.toColor.a - tw.fromColor.a) * k};
                SetTintColor(c);
                break;
            }
        }
    }
}

void Animator::SetAlpha(float a) {
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && !GetComponent<RectTransform>()) {
        sr->SetColor(sr->color().WithAlpha(a));
        return;
    }
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<CanvasGroup>();
    group->alpha = a;
}

void Animator::SetOffset(Vector2 offset) {
    if (auto* rt = GetComponent<RectTransform>()) {
        // Captured once and kept across clips. Writing rest plus offset, rather than adding to the
        // current position, stops offsets from accumulating: rest 10 with offset 5 stays at 15
        // however many frames apply it.
        if (!restPosition_) restPosition_ = rt->anchoredPosition;
        rt->anchoredPosition = *restPosition_ + offset;
        return;
    }
    Vector3 p = transform().localPosition();
    if (!restPosition_) restPosition_ = Vector2{p.x, p.y};
    transform().SetLocalPosition({restPosition_->x + offset.x, restPosition_->y + offset.y, p.z});
}

void Animator::SetTintColor(engine::Color c) {
    // A Graphic takes precedence over a SpriteRenderer, and the tween's alpha replaces the
    // existing one as well.
    if (auto* g = GetComponent<Graphic>())
        g->SetColor(c);
    else if (auto* sr = GetComponent<SpriteRenderer>())
        sr->SetColor(c);
}

}  // namespace engine::ui
