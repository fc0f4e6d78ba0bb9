#pragma once
// The striker of the offline match (and of the tutorial and the master strike): touch it, pull
// back and release to shoot along the pull, as hard as the one shot curve (AimMath::Launch) says. While pulling it shows the power arrow, the direction
// arrow and the trajectory dots; a piece overlapping the striker on its baseline forbids the shot
// and greys it.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/striker/AimDisplay.h"
#include "game/striker/AimMath.h"
#include "game/striker/MaskScriptChildren.h"

namespace engine {

class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class RadialTimer;
class SoundEmitter;

class OfflineStrikerAnimator;

class OfflineStriker : public engine::Component, public TrajectoryClip {
public:
    static constexpr int kMaxDots = 40;

    // Tuning (the striker template sets these; see StrikerTuning.h for the chosen values).
    float initialDotSize = 1.0f;
    int numberOfDots = 20;
    float dotSeparation = 1.0f;
    float dotShift = 1.0f;
    float shootingPowerX = 6.0f;
    float shootingPowerY = 6.0f;
    // The aim shows, and a release shoots, beyond this pull (the shot curve's dead zone, set from
    // the view's width when a pull starts).
    float minimumPull = AimMath::DeadZone(AimMath::Reach(tuning::kReferenceViewWidth));
    // The hand that shows how to pull, raised after idleTime seconds of a turn without a pull.
    bool usingHelpGesture = false;
    float idleTime = 7;
    engine::GameObject* helpGesture = nullptr;

    engine::GameObject* trajectoryDots = nullptr;
    engine::GameObject* ballClick = nullptr;  // child 0: touch area
    engine::GameObject* arrow = nullptr;      // child 1: power arrow
    engine::GameObject* arrowN = nullptr;     // direction arrow group
    engine::Transform* arrowBody = nullptr;
    engine::Transform* arrowHead = nullptr;
    engine::GameObject* circuleAnim = nullptr;
    // Around the striker while pulling: fills with the launch's share of full power, in the
    // direction arrow's colour (green, yellow, red), so the power reads at a glance.
    RadialTimer* powerGauge = nullptr;
    std::vector<engine::GameObject*> dots;

    engine::Color enabledColor = engine::Color::white();
    engine::Color disabledColor = engine::Color::Rgb(150, 150, 150, 200);
    engine::Color strikerInHoleColor = engine::Color::Rgb(110, 110, 110, 255);
    engine::Color lowPowerColor{0, 1, 0, 1};
    engine::Color mediumPowerColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    engine::Color highPowerColor{1, 0, 0, 1};

    engine::Vector3 ballPos{};
    engine::Vector3 fingerPos{};
    engine::Vector3 ballFingerDiff{};
    engine::Vector2 shotForce{};
    bool ballIsClicked = false;
    bool ballIsClicked2 = false;
    bool canStrike = true;
    float idleTimer = 7;
    bool audioEnabled = true;

    engine::Rigidbody2D* ballRB = nullptr;
    engine::CircleCollider2D* circleCollider2d = nullptr;
    engine::SpriteRenderer* spriteRender = nullptr;
    SoundEmitter* source = nullptr;
    OfflineStrikerAnimator* strikerHandler = nullptr;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // A turn begins: the striker may shoot and the idle count for the help gesture starts over.
    void MakeStrikerStrike();
    void StrikerCanStrike();
    void StrikerCantStrike();
    void DisableBallTrigger();
    void EnableBallTrigger();
    void HideTrajectory();
    void showTrajectory();
    void ResetTrajectoryDotPositions();
    void collided(engine::GameObject& dot) override;
    void uncollided(engine::GameObject& dot) override;

    bool dotsShown() const;

private:
    void SetDotsShown(bool shown);
    void PlaceDots();
    void UpdateArrow();
    void Shoot();
    bool touchParkedForShot_ = false;
    engine::Vector3 touchAnchor_{};  // where the finger went down for this pull
    engine::Collider2D* touchCollider_ = nullptr;
    TrajectoryDots dotsView_;
};

}  // namespace game
