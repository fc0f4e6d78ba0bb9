/*
 * Turns a touch on the striker into a shot: a press on the touch area starts a pull, held frames
 * recompute the launch velocity and the aim display from it, and letting go either fires that
 * velocity or drops the pull. Update handles the release before the touch test and the hold step,
 * so a shot uses the shotForce left by the last held frame. ballIsClicked, ballIsClicked2 and
 * canStrike carry the state between frames. Shoot hands the moving striker to
 * OfflineStrikerAnimator through isMoving, and while that class reports docked, Update does
 * nothing.
 */
#include "game/offline/OfflineStriker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/presentation/HudWidgets.h"
#include "game/presentation/SoundEmitter.h"
#include "game/striker/AimMath.h"
#include "game/striker/PointerQuery.h"
#include "game/striker/StrikerHost.h"
#include "game/striker/StrikerTuning.h"
#include "game/striker/Tint.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void OfflineStriker::Start() {
    strikerHandler = GetComponent<OfflineStrikerAnimator>();
    if (!source) source = GetComponent<SoundEmitter>();
    circleCollider2d = GetComponent<engine::CircleCollider2D>();
    spriteRender = GetComponent<engine::SpriteRenderer>();
    ballRB = GetComponent<engine::Rigidbody2D>();
    audioEnabled = platform::PlayerPrefs::GetInt("audio", 1) == 1;
    // Both children are fetched by index, so reordering them under the striker would swap touch
    // area and arrow.
    ballClick = gameObject().GetChild(0);
    touchCollider_ = ballClick ? ballClick->GetComponent<engine::Collider2D>() : nullptr;
    arrow = gameObject().GetChild(1);
    if (!trajectoryDots) trajectoryDots = engine::Scene::Current().FindIncludingInactive("Trajectory Dots");
    if (usingHelpGesture && !helpGesture)
        helpGesture = engine::Scene::Current().FindIncludingInactive("Help Gesture");
    numberOfDots = std::min(numberOfDots, kMaxDots);
    minimumPull = AimMath::DeadZone(AimMath::Reach());
    dotsView_.Bind(trajectoryDots, numberOfDots, initialDotSize);
    dots = dotsView_.dots;
    SetDotsShown(false);
    if (arrowN) arrowN->SetActive(false);
    if (arrow) arrow->SetActive(false);
    ballPos = transform().position();
}

bool OfflineStriker::dotsShown() const { return dotsView_.shown(); }

void OfflineStriker::SetDotsShown(bool shown) { dotsView_.SetShown(shown, this); }

void OfflineStriker::Update() {
    // Resting out of sight in its handle, the waiting player's striker has nothing to show or do.
    if (strikerHandler && strikerHandler->docked()) return;
    StrikerHost* host = StrikerHost::Current();
    bool myTurn = host && host->IsPlayerTurn() && host->IsActiveStriker(gameObject());
    engine::Camera* cam = engine::Camera::main();

    // Ring around the striker: larger while it can be touched.
    if (circuleAnim) {
        bool touchOff = !touchCollider_ || !touchCollider_->enabled();
        float s = (touchOff || ballIsClicked) ? 0.7f : (canStrike && myTurn ? 0.8f : 0.3f);
        circuleAnim->transform().SetLocalScale({s, s, s});
    }

    // Release.
    if (engine::Input::GetMouseButtonUp(0) && ballIsClicked2) {
        // Cleared before the touch test below, which would otherwise keep the striker held after
        // the finger has lifted.
        ballIsClicked2 = false;
        // Visible dots mean the last held frame pulled past minimumPull, so a shorter pull falls
        // to the else branch and is cancelled. Turn and canStrike are asked again because either
        // may have changed during the pull.
        if (dotsShown() && canStrike && myTurn) Shoot();
        else {
            SetDotsShown(false);
            if (arrow) arrow->SetActive(false);
            if (arrowN) arrowN->SetActive(false);
        }
    }

    numberOfDots = std::min(numberOfDots, kMaxDots);

    // Touch test (only a finger that is down can touch).
    if (cam) {
        bool held = engine::Input::GetMouseButton(0);
        // Once a pull runs, the finger may leave the touch area, as it must to pull back. Before
        // that it has to be over the area, with the match not over and the chat panel closed.
        if (ballIsClicked2) {
            ballIsClicked = true;
        } else if (held) {
            Vector3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
            bool over = ballClick && PointerTouches(Vector2{world.x, world.y}, *ballClick);
            bool gameOver = host && host->IsMatchOver();
            bool chat = host && host->IsChatPannelOpen();
            ballIsClicked = over && !gameOver && !chat;
        } else {
            ballIsClicked = false;
        }
        bool showAim = ballIsClicked && myTurn && canStrike;
        if (arrowN && arrowN->activeSelf() != showAim) arrowN->SetActive(showAim);
    }
    // While the shot runs the touch area has nothing to do; it would only add contacts.
    if (ballClick && strikerHandler) {
        engine::Collider2D* touch = touchCollider_;
        // touchParkedForShot_ records that the collider was switched off here, so the branch below
        // does not enable one that something else had disabled.
        if (strikerHandler->isMoving && touch && touch->enabled()) {
            touch->SetEnabled(false);
            touchParkedForShot_ = true;
        } else if (!strikerHandler->isMoving && touchParkedForShot_) {
            if (touch) touch->SetEnabled(true);
            touchParkedForShot_ = false;
        }
    }

    // Rest test: the last creep of the striker is cut off.
    if (ballRB) {
        // The limit is on squared speed: 0.0085 means a speed of about 0.092. The creep is set to
        // exactly zero because the hold step below accepts no other velocity.
        if (ballRB->velocity().sqrMagnitude() <= 0.0085f) {
            if (ballRB->velocity().sqrMagnitude() > 0) ballRB->SetVelocity({0, 0});
            // Both strikers lie on the board: only the one in play counts the player's idle time.
            if (myTurn) idleTimer -= engine::Time::deltaTime();
        } else if (arrow) {
            arrow->SetActive(false);
        }
    }
    ballPos = transform().position();
    if (usingHelpGesture && helpGesture && myTurn) {
        PlaceHelpGesture(helpGesture, ballPos);
        if (idleTimer <= 0) SetHelpGestureInactive(helpGesture, true);
    }

    // Cleared every frame and relit by the hold step, so a release or a lost turn needs no
    // clean-up of its own.
    if (powerGauge) powerGauge->running = powerGauge->showTrack = false;  // the hold step lights it while pulling

    // Hold step.
    bool still = !ballRB || ballRB->velocity().sqrMagnitude() == 0;
    if (cam && engine::Input::GetMouseButton(0) && ballIsClicked && still && canStrike && myTurn) {
        const bool pulling = ballIsClicked2;
        ballIsClicked2 = true;
        if (usingHelpGesture) {
            idleTimer = idleTime;
            SetHelpGestureInactive(helpGesture, false);
        }
        fingerPos = cam->ScreenToWorldPoint(engine::Input::mousePosition());
        fingerPos.z = 0;
        // pulling is still false on the first held frame only. Anchoring there gives a touch near
        // the rim a pull of zero instead of one that already aims.
        if (!pulling) touchAnchor_ = fingerPos;  // the pull counts from where the finger went down
        const float reach = AimMath::Reach();
        minimumPull = AimMath::DeadZone(reach);
        ballFingerDiff = AimMath::Pull(touchAnchor_, fingerPos, reach);
        shotForce = AimMath::Launch(ballFingerDiff, reach, shootingPowerX, shootingPowerY);
        float len = Vector2(ballFingerDiff).magnitude();
        const Vector3 shown = AimMath::DisplayPull(ballFingerDiff, reach);
        const float shownLen = Vector2(shown).magnitude();
        engine::Color power =
            AimMath::DirectionArrowColor(shownLen, lowPowerColor, mediumPowerColor, highPowerColor);
        if (arrow) {
            float s = AimMath::HoldArrowScale(shownLen);
            arrow->transform().SetLocalScale({s, s, 1});
            arrow->transform().SetEulerZ(std::atan2(ballFingerDiff.y, ballFingerDiff.x) * engine::kRad2Deg);
            if (auto* sr = arrow->GetComponent<engine::SpriteRenderer>()) sr->SetColor(power);
        }
        if (powerGauge) {
            // The gauge shows the launch speed as a share of full power on the stronger axis: a
            // launch half as fast fills 0.5. With no shooting power it stays empty instead of
            // dividing by zero.
            float full = AimMath::kHoldLimit * std::max(shootingPowerX, shootingPowerY);
            powerGauge->fillAmount = full > 0 ? shotForce.magnitude() / full : 0;
            powerGauge->color = powerGauge->lateColor = power;
            powerGauge->running = powerGauge->showTrack = len > minimumPull;
        }
        // The true pull length decides whether a release shoots; shownLen only drives the looks.
        // Drawing the finger back to minimumPull or less hides the dots, which lets the player
        // call the shot off.
        if (len > minimumPull) {
            if (arrow) arrow->SetActive(true);
            if (!dotsShown()) SetDotsShown(true);
            PlaceDots();
        } else {
            if (arrow) arrow->SetActive(false);
            ResetTrajectoryDotPositions();
            if (dotsShown()) SetDotsShown(false);
        }
        UpdateArrow();
    }
}

void OfflineStriker::Shoot() {
    StrikerHost* host = StrikerHost::Current();
    if (host) host->FinishTurn();
    SetDotsShown(false);
    if (arrow) arrow->SetActive(false);
    if (arrowN) arrowN->SetActive(false);
    ResetTrajectoryDotPositions();
    // Starts the animator's rest check. It is set in the same call as the velocity, so that check
    // first runs after the launch.
    if (strikerHandler) strikerHandler->isMoving = true;
    // The circle has to be solid before the launch, since a trigger would pass through the pieces.
    DisableBallTrigger();
    if (ballRB) {
        ballRB->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        ballRB->SetKinematic(false);
        ballRB->SetVelocity(shotForce);
    }
    // Bars another pull until something such as MakeStrikerStrike or the animator's MoveStrikerIn
    // sets it again.
    canStrike = false;
}

void OfflineStriker::MakeStrikerStrike() {
    canStrike = true;
    idleTimer = idleTime;
    if (usingHelpGesture) SetHelpGestureInactive(helpGesture, false);
}

void OfflineStriker::PlaceDots() { dotsView_.PlaceGuide(ballPos, shotForce, tuning::kStrikerRadius); }

void OfflineStriker::UpdateArrow() {
    DirectionArrow{arrowBody, arrowHead, lowPowerColor, mediumPowerColor, highPowerColor}.Update(
        transform().position(), AimMath::DisplayPull(ballFingerDiff, AimMath::Reach()));
}

// Enter and exit both test the puck against the striker's own circle, not just the event: an enter
// counts only if the puck lies on it, an exit only if it no longer does.
void OfflineStriker::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Puck") || !LiesOnStriker(circleCollider2d, other)) return;
    canStrike = false;
    StrikerCantStrike();
}

void OfflineStriker::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Puck") || LiesOnStriker(circleCollider2d, other)) return;
    canStrike = true;
    StrikerCanStrike();
}

void OfflineStriker::StrikerCanStrike() {
    if (spriteRender) spriteRender->SetColor(enabledColor);
}
void OfflineStriker::StrikerCantStrike() {
    if (spriteRender) spriteRender->SetColor(disabledColor);
}

// Also plays the shot's sound, so it belongs to a launch. The animator makes the circle a trigger
// again when the board rests or a glide starts.
void OfflineStriker::DisableBallTrigger() {
    if (circleCollider2d) {
        circleCollider2d->SetEnabled(true);
        circleCollider2d->SetTrigger(false);
    }
    if (audioEnabled && source) source->Play();
}

void OfflineStriker::EnableBallTrigger() {
    if (circleCollider2d) circleCollider2d->SetTrigger(true);
}

void OfflineStriker::HideTrajectory() { dotsView_.SetEachActive(false); }
void OfflineStriker::showTrajectory() { dotsView_.SetEachActive(true); }
void OfflineStriker::ResetTrajectoryDotPositions() { dotsView_.ResetPositions(); }
void OfflineStriker::collided(engine::GameObject& dot) { dotsView_.collided(dot, numberOfDots); }
void OfflineStriker::uncollided(engine::GameObject& dot) { dotsView_.uncollided(dot, numberOfDots); }

}  // namespace game
