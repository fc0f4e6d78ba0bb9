#pragma once
// Named animations for panels and effects, configured by code. A clip is a set of short tweens
// (alpha, scale, position offset, colour) with optional timed events; triggers and bools map to
// clips ("fade", "show", "foul", "chat", "Popup", "Inactive", ...).
//
// Timing: SetTrigger/SetBool/Play start the clip at once and apply its first pose; each later
// frame's Update advances it by that frame's deltaTime. An event at time t fires in the first
// frame whose advanced time reaches t; the clip's endEvent fires in the frame it reaches its
// length, after the last pose is applied. Starting a clip replaces the one playing (its events
// that have not fired are dropped). A looping clip wraps and never ends. An inactive object's
// animator does not advance.
//
// Targets (on the animator's own object): Alpha drives a CanvasGroup (added when missing) or,
// without UI, a SpriteRenderer's tint alpha; Scale the transform's local scale; Position an
// offset added to the rest position (RectTransform anchoredPosition, else local position)
// captured when the animator first moves it; Color the Graphic's or SpriteRenderer's colour.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
float ApplyEase(Ease ease, float t);

struct Tween {
    enum class Property { Alpha, Scale, Position, Color };
    Property property = Property::Alpha;
    Vector2 from{}, to{};                  // Alpha: x; Scale: x,y; Position: offset x,y
    engine::Color fromColor{}, toColor{};  // Color
    float delay = 0;
    float duration = 0.25f;
    Ease ease = Ease::OutQuad;

    static Tween Alpha(float from, float to, float duration, float delay = 0, Ease ease = Ease::OutQuad);
    static Tween Scale(float from, float to, float duration, float delay = 0, Ease ease = Ease::OutBack);
    static Tween Move(Vector2 fromOffset, Vector2 toOffset, float duration, float delay = 0,
                      Ease ease = Ease::OutQuad);
    static Tween Tint(engine::Color from, engine::Color to, float duration, float delay = 0,
                      Ease ease = Ease::Linear);
};

struct AnimationClip {
    std::vector<Tween> tweens;
    std::vector<std::pair<float, std::string>> events;  // (time, event name)
    std::string endEvent;                               // raised when the clip ends ("" = none)
    bool loop = false;
    // Switch the object on when the clip starts / off when it ends (show and hide panels).
    bool activateOnStart = false;
    bool deactivateOnEnd = false;
    // Length: the latest tween end or event time.
    float length() const;
};

class Animator : public Component {
  public:
    void AddClip(const std::string& name, AnimationClip clip);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Trigger name -> clip; bool parameter value -> clip.
    void MapTrigger(const std::string& trigger, const std::string& clip);
    void MapBool(const std::string& parameter, bool value, const std::string& clip);

    // Starts the mapped clip (a trigger without a mapping is remembered and ignored).
    void SetTrigger(const std::string& trigger);
    // Starts the mapped clip only when the value changes.
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    void Play(const std::string& clip);
    void Stop();

    // Animation events (timed and end events) by name; listeners run in the order added.
    int AddEventListener(const std::string& event, std::function<void()> listener);
    void RemoveEventListener(int id);

    const std::string& currentClip() const { return current_; }
    bool isPlaying() const { return !current_.empty(); }
    float time() const { return time_; }
    // Last trigger set (tests and diagnostics).
    const std::string& lastTrigger() const { return lastTrigger_; }

    void Update() override;

  private:
    void Apply(const AnimationClip& clip, float t);
    void Raise(const std::string& event);
    void SetAlpha(float a);
    void SetOffset(Vector2 offset);
    void SetTintColor(engine::Color c);

    std::map<std::string, AnimationClip> clips_;
    std::map<std::string, std::string> triggers_;
    std::map<std::pair<std::string, bool>, std::string> boolClips_;
    std::map<std::string, bool> bools_;
    struct Listener {
        int id;
        std::string event;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 0;
    std::string current_;
    std::string lastTrigger_;
    float time_ = 0;
    long startFrame_ = -1;
    size_t nextEvent_ = 0;
    std::optional<Vector2> restPosition_;
};

}  // namespace engine::ui
