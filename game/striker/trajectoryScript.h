#pragma once
// The striker of an online match (and the base of the other variants): a touch on the striker and
// a pull back shows the power arrow, the direction arrow and the trajectory dots; the release
// launches the striker along the pull as hard as the one shot curve says (AimMath::Launch, the
// same as offline). Every show/hide and the shot itself are remote calls on the striker's network
// view, so the opponent's copy mirrors them (the line's state once per change, not once per step).
// Only the owned copy (or any copy when not connected) reads input.
//
// Frame order is kept: while the finger is held both the drag step and the hold step run, and the
// hold step's values are the ones shown; on the release frame only the drag step has run. Both
// read the pull the same way, so the launch is what the hold showed.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "game/striker/AimDisplay.h"
#include "game/striker/MaskScriptChildren.h"
#include "game/striker/StrikerCalls.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SoundEmitter;

class trajectoryScript : public engine::Component, public TrajectoryClip {
public:
    static constexpr int kMaxDots = 40;

    bool changeSpriteAfterStart = false;
    float initialDotSize = 1.0f;
    int numberOfDots = 20;
    float dotSeparation = 1.0f;
    float dotShift = 1.0f;
    float idleTime = 7;
    engine::Ref<engine::GameObject> trajectoryDots;  // online a networked object of its own
    engine::GameObject* ball = nullptr;
    engine::Rigidbody2D* ballRB = nullptr;
    engine::Vector3 ballPos{};
    engine::Vector3 fingerPos{};
    engine::Vector3 ballFingerDiff{};
    engine::Vector2 shotForce{};
    engine::GameObject* helpGesture = nullptr;
    float idleTimer = 7;
    bool ballIsClicked = false;
    bool ballIsClicked2 = false;
    engine::GameObject* ballClick = nullptr;
    float shootingPowerX = 6;
    float shootingPowerY = 6;
    bool usingHelpGesture = false;
    bool explodeEnabled = false;
    bool grabWhileMoving = false;
    std::vector<engine::GameObject*> dots;
    engine::GameObject* arrow = nullptr;
    engine::Color enabledColor = engine::Color::white();
    engine::Color disabledColor = engine::Color::Rgb(150, 150, 150, 210);
    engine::Color strikerInHoleColor = engine::Color::Rgb(110, 110, 110, 255);
    engine::CircleCollider2D* circleCollider2d = nullptr;
    engine::SpriteRenderer* spriteRender = nullptr;
    SoundEmitter* source = nullptr;
    bool audioEnabled = true;
    engine::Vector2 velocity{};
    bool canStrike = true;
    engine::GameObject* circuleAnim = nullptr;
    engine::Color lowPowerColor{0, 1, 0, 1};
    engine::Color mediumPowerColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    engine::Color highPowerColor{1, 0, 0, 1};
    engine::Transform* arrowBody = nullptr;
    engine::Transform* arrowHead = nullptr;
    engine::Transform* striker = nullptr;  // where the direction arrow is placed from
    engine::GameObject* arrowN = nullptr;
    float FingersPoweReleseValuwe = 1;  // unused: the aim shows beyond the shot curve's dead zone
    bool CanreleseStriker = true;
    float ReleseForc = 10;
    // Set by the motion component when the shot starts (the online StrikerAnimator's isMoving).
    bool* strikerMoving = nullptr;

    StrikerCalls calls;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Remote-call bodies (run on every device).
    void MoveStriker(engine::Vector2 launch, engine::Vector3 position, engine::Quaternion rotation);
    void EnableOrDisableDots(bool state);
    void SyncArrowState(bool state);
    void StrikerCanStrike();
    void StrikerCantStrike();
    void ChangeStrikerColor(bool flag);
    void StopPuck(engine::Vector3 position);
    void DisableBallTrigger();
    void EnableBallTrigger();
    void MakeStrikerStrike() { canStrike = true; }
    void ReleseStrikerOntime();
    // Launches the striker with `velocity` (and its shot sound). Kept for the scene; the match
    // shoots through MoveStriker.
    void PushStriker();
    // An impulse of `force` along `direction` (none for a direction shorter than 1e-5).
    void AddSmallForceFinger(engine::Rigidbody2D& body, engine::Vector2 direction, float force);
    void DragStriker(engine::Vector3 position) { transform().SetPosition(position); }
    // Waits as long as the dots' line takes at the fixed step and logs "exploded" (debug only).
    engine::Sequence explode();
    void HideTrajectory() { dotsView_.SetEachActive(false); }
    void showTrajectory() { dotsView_.SetEachActive(true); }
    void ResetTrajectoryDotPositions() { dotsView_.ResetPositions(); }
    void collided(engine::GameObject& dot) override { dotsView_.collided(dot, numberOfDots); }
    void uncollided(engine::GameObject& dot) override { dotsView_.uncollided(dot, numberOfDots); }
    void ciculAnimOn();
    void ciculAnimOFF();
    // The opponent's copy follows the baseline position the owner streams (event 101).
    void OnMoveStrikerEvent(engine::Vector3 position);
    // The dots object of this striker, when it comes to life after the striker (networked objects
    // arrive in any order).
    void SetTrajectoryDots(engine::GameObject* dotsObject);

    bool dotsShown() const { return dotsView_.shown(); }

private:
    void SendMoveStriker(engine::Vector2 launch);
    void RegisterCalls();
    // Tells the other device whether the line shows, when that differs from what it was last told.
    void TellDots();
    TrajectoryDots dotsView_;
    bool dotsTold_ = false;
    engine::Vector3 touchAnchor_{};  // where the finger went down for this pull
};

}  // namespace game
