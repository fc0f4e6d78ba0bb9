#pragma once
// What every striker variant shows while aiming: the guide line of dots to the striker's first
// contact (AimGuide) and the two-part direction arrow.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace game {

class TrajectoryClip;

class TrajectoryDots {
public:
    // The dots object (its children are the dots). Online it is a networked object of its own, which
    // may go before the striker that shows it: every call below first drops dots that went with it.
    engine::Ref<engine::GameObject> object;
    std::vector<engine::GameObject*> dots;

    // Takes the first `count` children of `dotsObject` and scales it to `size`.
    void Bind(engine::GameObject* dotsObject, int count, float size);
    bool shown() const { return object && object->activeSelf(); }
    // Shows or hides the dots object; a shown line reports its contacts to `clip`.
    void SetShown(bool shown, TrajectoryClip* clip);
    // Dot i at ball + force × fixed step × (separation × i + shift); keepZ keeps each dot's z.
    void Place(engine::Vector3 ballPos, engine::Vector2 force, float separation, float shift, bool keepZ);
    // The guide: the dots spread evenly along the striker's path from `ballPos` along `launch` to
    // its first contact with a piece or a cushion, where the dots object's ContactMark rings it.
    void PlaceGuide(engine::Vector3 ballPos, engine::Vector2 launch, float strikerRadius);
    void ResetPositions();
    void SetEachActive(bool active);
    // The dots behind the first one a piece touches are hidden, and shown again when it leaves.
    void collided(const engine::GameObject& dot, int numberOfDots);
    void uncollided(const engine::GameObject& dot, int numberOfDots);

private:
    bool Live();  // false (and no dots) once the dots object is gone
    int IndexOf(const engine::GameObject& dot, int numberOfDots) const;
};

// The hand that shows a new player how to pull: its animator's "Inactive" flag is raised when the
// player has left the striker alone for a while and lowered when a pull starts.
void SetHelpGestureInactive(engine::GameObject* gesture, bool inactive);
// Puts the hand on the striker, turned so that it pulls away from the board's centre.
void PlaceHelpGesture(engine::GameObject* gesture, engine::Vector3 ballPos);

struct DirectionArrow {
    engine::Transform* arrowBody = nullptr;
    engine::Transform* arrowHead = nullptr;
    engine::Color lowPowerColor{0, 1, 0, 1};
    engine::Color mediumPowerColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    engine::Color highPowerColor{1, 0, 0, 1};

    // Lays the arrow out from the striker along the pull and colours it by its length.
    void Update(engine::Vector3 strikerPosition, engine::Vector3 pull);
};

}  // namespace game
