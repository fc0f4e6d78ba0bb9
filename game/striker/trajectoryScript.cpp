/*
 * Turns a finger's pull on the striker into a shot and runs that shot on both devices. In Update
 * the hit test sets ballIsClicked, the hold step then sets ballIsClicked2 and stores the anchor,
 * and the following frames recompute shotForce from the pull until the finger lifts. The release
 * sends MoveStriker through calls, and its handler launches the striker here and on the opponent's
 * copy. canStrike gates the hold and the release; a launch or a piece lying on the striker clears
 * it.
 */
#include "game/striker/trajectoryScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
#include "game/presentation/SoundEmitter.h"
#include "game/striker/AimMath.h"
#include "game/striker/PointerQuery.h"
#include "game/striker/StrikerHost.h"
#include "game/striker/StrikerTuning.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Vector2;
using engine::Vector3;
namespace proto = carrom::protocol;

namespace {
proto::Value V2(Vector2 v) { return proto::ToValue(proto::Vector2{v.x, v.y}); }
proto::Value V3(Vector3 v) { return proto::ToValue(proto::Vector3{v.x, v.y, v.z}); }
proto::Value Q(engine::Quaternion q) { return proto::ToValue(proto::Quaternion{q.w, q.x, q.y, q.z}); }
// A missing or non-boolean argument counts as false, so a bare EnableOrDisableDots call hides the
// line.
bool ArgBool(const StrikerCalls::Args& a, size_t i) { return i < a.size() && a[i].is_boolean() && a[i].get<bool>(); }
}  // namespace

// Registers before Start, which already sends EnableOrDisableDots: with no client bound, All looks
// the handler up in the map and would just log a warning if it were absent.
void trajectoryScript::Awake() { RegisterCalls(); }

void trajectoryScript::RegisterCalls() {
    calls.Register("EnableOrDisableDots", [this](const StrikerCalls::Args& a) { EnableOrDisableDots(ArgBool(a, 0)); });
    calls.Register("SyncArrowState", [this](const StrikerCalls::Args& a) { SyncArrowState(ArgBool(a, 0)); });
    calls.Register("StrikerCantStrike", [this](const StrikerCalls::Args&) { StrikerCantStrike(); });
    calls.Register("StrikerCanStrike", [this](const StrikerCalls::Args&) { StrikerCanStrike(); });
    calls.Register("ChangeStrikerColor", [this](const StrikerCalls::Args& a) { ChangeStrikerColor(ArgBool(a, 0)); });
    calls.Register("EnableBallTrigger", [this](const StrikerCalls::Args&) { EnableBallTrigger(); });
    calls.Register("MoveStriker", [this](const StrikerCalls::Args& a) {
        auto v = a.size() > 0 ? proto::AsVector2(a[0]) : std::nullopt;
        auto p = a.size() > 1 ? proto::AsVector3(a[1]) : std::nullopt;
        if (!v || !p) {
            engine::Log::Warning("MoveStriker: malformed arguments");
            return;
        }
        MoveStriker({v->x, v->y}, {p->x, p->y, p->z}, engine::Quaternion::identity());
    });
}

void trajectoryScript::Start() {
    ball = &gameObject();
    ballRB = GetComponent<engine::Rigidbody2D>();
    circleCollider2d = GetComponent<engine::CircleCollider2D>();
    spriteRender = GetComponent<engine::SpriteRenderer>();
    if (!source) source = GetComponent<SoundEmitter>();
    audioEnabled = platform::PlayerPrefs::GetInt("audio", 1) == 1;
    // This code relies on the child order: 0 is the touch area, 1 the drag arrow.
    ballClick = gameObject().GetChild(0);
    arrow = gameObject().GetChild(1);
    auto& scene = engine::Scene::Current();
    // A line handed over earlier by SetTrajectoryDots is kept. Otherwise it is looked up by name,
    // and the opponent's striker takes the clone so that the two lines stay separate.
    if (!trajectoryDots)
        trajectoryDots = scene.FindIncludingInactive(calls.IsMine() ? "Trajectory Dots" : "Trajectory Dots(Clone)");
    if (usingHelpGesture) helpGesture = scene.FindIncludingInactive("Help Gesture");
    numberOfDots = std::min(numberOfDots, kMaxDots);
    dotsView_.Bind(trajectoryDots, numberOfDots, initialDotSize);
    dots = dotsView_.dots;
    dotsView_.SetShown(false, this);
    calls.All("EnableOrDisableDots", {false});
    dotsTold_ = false;
    if (arrowN) arrowN->SetActive(false);
    if (arrow) arrow->SetActive(false);
    ballPos = transform().position();
}

void trajectoryScript::Update() {
    if (!calls.IsMine()) return;  // the opponent's copy only runs remote calls
    StrikerHost* host = StrikerHost::Current();
    bool playerTurn = host && host->IsPlayerTurn();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    auto pointerWorld = [&] {
        Vector3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
        w.z = 0;
        return w;
    };
    auto showArrowN = [&](bool shown) {
        if (arrowN && arrowN->activeSelf() != shown) arrowN->SetActive(shown);
    };

    // 1. Ring.
    auto* touchCollider = ballClick ? ballClick->GetComponent<engine::Collider2D>() : nullptr;
    // The ring shows the state by its scale: 0.7 while the touch area is off (StrikerMover
    // switches it off during a slide) or the striker is touched, 0.8 when a shot may start, 0.3
    // otherwise.
    if (!touchCollider || !touchCollider->enabled() || ballIsClicked)
        ciculAnimOFF();
    else if (canStrike && playerTurn)
        ciculAnimOn();
    else if (circuleAnim)
        circuleAnim->transform().SetLocalScale({0.3f, 0.3f, 0.3f});

    // 2. Drag step.
    if (ballIsClicked2) {
        // Measured again before the release check, so a release shoots with this frame's finger
        // position rather than the last one.
        fingerPos = pointerWorld();
        const float reach = AimMath::Reach();
        ballFingerDiff = AimMath::Pull(touchAnchor_, fingerPos, reach);
        shotForce = AimMath::Launch(ballFingerDiff, reach, shootingPowerX, shootingPowerY);
        if (arrowN && !arrowN->activeSelf()) {
            arrowN->SetActive(true);
            calls.All("SyncArrowState", {true});
        }
        const Vector3 shown = AimMath::DisplayPull(ballFingerDiff, reach);
        DirectionArrow{arrowBody, arrowHead, lowPowerColor, mediumPowerColor, highPowerColor}.Update(
            striker ? striker->position() : transform().position(), shown);
        float len = Vector2(ballFingerDiff).magnitude();
        float shownLen = Vector2(shown).magnitude();
        if (arrow) {
            float s = AimMath::DragArrowScale(shownLen / 2);
            arrow->transform().SetLocalScale({s, s, 1});
            arrow->transform().SetEulerZ(std::atan2(ballFingerDiff.y, ballFingerDiff.x) * engine::kRad2Deg);
            if (auto* sr = arrow->GetComponent<engine::SpriteRenderer>())
                sr->SetColor(AimMath::DragArrowColor(shownLen / 2));
        }
        // By the tuning values, a view 5.625 units wide gives a reach of about 1.41 and a dead
        // zone of about 0.14. A shorter pull hides the line and arrows, and letting go there
        // cancels the shot.
        if (len > AimMath::DeadZone(reach)) {
            if (arrow) arrow->SetActive(true);
            if (!dotsShown()) EnableOrDisableDots(true);
            dotsView_.PlaceGuide(ballPos, shotForce, tuning::kStrikerRadius);
        } else {
            if (arrowN && arrowN->activeSelf()) {
                arrowN->SetActive(false);
                calls.All("SyncArrowState", {false});
            }
            if (arrow) arrow->SetActive(false);
            ResetTrajectoryDotPositions();
            if (dotsShown()) EnableOrDisableDots(false);
        }
    }

    // 3. Release (after a drag).
    if (engine::Input::GetMouseButtonUp(0) && ballIsClicked2 && canStrike) {
        ballIsClicked2 = false;
        if (dotsShown()) {
            dotsView_.SetShown(false, this);
            if (arrow) arrow->SetActive(false);
            ResetTrajectoryDotPositions();
            TellDots();
        }
        // Exactly the releases that launch end the turn: a launched striker the match did not count
        // would let the shooter shoot again and again, and a turn used up by a release that launched
        // nothing could never be played nor judged.
        if (shotForce.sqrMagnitude() > 0) {
            if (host) host->FinishTurn();
            SendMoveStriker(shotForce);
        }
    }

    // 4.-5.
    numberOfDots = std::min(numberOfDots, kMaxDots);
    if (usingHelpGesture && helpGesture) PlaceHelpGesture(helpGesture, ballPos);

    // 6. Touch test through the world query, as a finger on the touch area.
    if (ballIsClicked2) {
        // A pull takes the finger off the touch area, so the hit test is skipped while the striker
        // is held; step 10 needs ballIsClicked to stay true.
        ballIsClicked = true;
        showArrowN(true);
    } else {
        Vector3 w = pointerWorld();
        bool hit = false;
        if (ballClick)
            for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll({w.x, w.y}))
                hit |= c->gameObject().name == ballClick->name;
        bool gameOver = host && host->IsMatchOver();
        bool chat = host && host->IsChatPannelOpen();
        // A finished match or an open chat blocks new grabs; a pull already under way does not
        // come through here.
        ballIsClicked = hit && !gameOver && !chat;
        showArrowN(ballIsClicked);
    }

    // 7. Rest test.
    if (ballRB) {
        // The limit is on the squared speed, so it means about 0.092 units/s. A slower crawl is
        // set to exactly zero because step 10 compares with zero, and the idle time runs down
        // while the striker rests.
        if (ballRB->velocity().sqrMagnitude() <= 0.0085f) {
            if (ballRB->velocity().sqrMagnitude() > 0) ballRB->SetVelocity({0, 0});
            idleTimer -= engine::Time::deltaTime();
        } else {
            if (arrow) arrow->SetActive(false);
            ResetTrajectoryDotPositions();
            if (dotsShown()) EnableOrDisableDots(false);
        }
    }
    // 8.-9. A player who leaves the striker alone for a while is shown the gesture.
    if (usingHelpGesture && idleTimer <= 0) SetHelpGestureInactive(helpGesture, true);
    ballPos = transform().position();

    // 10. Hold step.
    bool still = !ballRB || ballRB->velocity().sqrMagnitude() == 0;
    if (engine::Input::GetMouseButton(0) && ballIsClicked && (still || grabWhileMoving) && canStrike) {
        // Read before the flag is set, because only the first frame of a hold may store the
        // anchor; storing it every frame would keep the pull at zero. Touching at x = 0.3 and
        // moving to x = -0.2 is a pull of 0.5 units, wherever on the striker the finger landed.
        const bool pulling = ballIsClicked2;
        ballIsClicked2 = true;
        if (usingHelpGesture) {
            idleTimer = idleTime;
            SetHelpGestureInactive(helpGesture, false);
        }
        fingerPos = pointerWorld();
        if (!pulling) touchAnchor_ = fingerPos;  // the pull counts from where the finger went down
        // With grabWhileMoving a rolling striker is caught: it is stopped and made kinematic, so
        // contacts cannot push it during the aim. A pull inside the dead zone below, or the launch
        // in MoveStriker, makes it dynamic again.
        if (grabWhileMoving && ballRB) {
            ballRB->SetVelocity({0, 0});
            ballRB->SetKinematic(true);
        }
        const float reach = AimMath::Reach();
        ballFingerDiff = AimMath::Pull(touchAnchor_, fingerPos, reach);
        shotForce = AimMath::Launch(ballFingerDiff, reach, shootingPowerX, shootingPowerY);
        float len = Vector2(ballFingerDiff).magnitude();
        if (arrow) {
            float s = AimMath::HoldArrowScale(Vector2(AimMath::DisplayPull(ballFingerDiff, reach)).magnitude());
            arrow->transform().SetLocalScale({s, s, 1});
        }
        if (len > AimMath::DeadZone(reach)) {
            if (arrow) arrow->SetActive(true);
            if (!dotsShown()) EnableOrDisableDots(true);
        } else {
            if (arrow) arrow->SetActive(false);
            ResetTrajectoryDotPositions();
            if (dotsShown()) EnableOrDisableDots(false);
            if (ballRB && ballRB->isKinematic()) ballRB->SetKinematic(false);
        }
        dotsView_.PlaceGuide(ballPos, shotForce, tuning::kStrikerRadius);
    }

    // 11. Late release: a release on the player's turn shoots whatever force it has.
    if (engine::Input::GetMouseButtonUp(0)) {
        ballIsClicked2 = false;
        if (dotsShown() && explodeEnabled) StartCoroutine(explode());
        // After a shot in step 3 this does not fire again: the line is already hidden, and
        // MoveStriker, run here at once, has cleared canStrike.
        if (dotsShown() && playerTurn && canStrike) {
            dotsView_.SetShown(false, this);
            if (arrow) arrow->SetActive(false);
            ResetTrajectoryDotPositions();
            TellDots();
            if (shotForce.sqrMagnitude() > 0) {
                if (host) host->FinishTurn();
                SendMoveStriker(shotForce);
            }
        }
    }
    // The steps above may show and hide the line within one frame (a pull between the two steps'
    // thresholds): the other device hears only how the frame leaves it.
    TellDots();
}

// EnableOrDisableDots changes just this device when called directly; this passes the result on,
// and dotsTold_ keeps an unchanged state from being sent again.
void trajectoryScript::TellDots() {
    if (dotsShown() == dotsTold_) return;
    dotsTold_ = dotsShown();
    calls.Others("EnableOrDisableDots", {dotsTold_});
}

void trajectoryScript::SendMoveStriker(Vector2 launch) {
    // Sent at once: the opponent's copy launches a send tick sooner.
    calls.AllNow("MoveStriker", {V2(launch), V3(transform().position()), Q(transform().rotation())});
}

// Runs as the remote call's handler on the shooter's device and on the opponent's. Clearing
// canStrike blocks further holds and releases until it is set again.
void trajectoryScript::MoveStriker(Vector2 launch, Vector3 position, engine::Quaternion /*rotation*/) {
    CanreleseStriker = false;
    canStrike = false;
    if (strikerMoving) *strikerMoving = true;
    // The aim is over once the striker flies: its direction arrow must not stay on the board.
    if (arrowN) arrowN->SetActive(false);
    if (circleCollider2d) {
        // Undoes what EnableBallTrigger and StopPuck did to the collider: the striker must be
        // enabled and solid to hit pieces.
        circleCollider2d->SetEnabled(true);
        circleCollider2d->SetTrigger(false);
    }
    if (ballRB) {
        ballRB->SetConstraints(engine::RigidbodyConstraints2D::None);
        // FreezeRotation alone remains, which lifts the FreezePosition set by StopPuck.
        ballRB->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    }
    // The shooter's position is taken over, so a copy that lags behind the streamed slide still
    // launches from the same spot.
    transform().SetPosition(position);
    if (audioEnabled && source) source->Play();
    if (ballRB) {
        ballRB->SetVelocity(launch);
        if (ballRB->isKinematic()) ballRB->SetKinematic(false);
    }
}

// With a fixed step of 0.02 s, a separation of 0.2 and 40 dots, the wait is 0.02 × 0.2 × 39 =
// 0.156 s.
engine::Sequence trajectoryScript::explode() {
    // As long as the dots' line takes to run out at the fixed step; a debugging aid only.
    co_await engine::WaitForSeconds(engine::Time::fixedDeltaTime() * dotSeparation * (numberOfDots - 1));
    engine::Log::Info("exploded");
}

// Launches without a pull: the same force on both axes gives a diagonal shot at about 1.41 times
// ReleseForc. canStrike is set here but cleared again by MoveStriker, and FinishTurn is not called
// on this path.
void trajectoryScript::ReleseStrikerOntime() {
    ballIsClicked = true;
    ballIsClicked2 = false;
    canStrike = true;
    dotsView_.SetShown(false, this);
    if (arrow) arrow->SetActive(false);
    ResetTrajectoryDotPositions();
    TellDots();
    SendMoveStriker({ReleseForc, ReleseForc});
}

void trajectoryScript::PushStriker() {
    if (audioEnabled && source) source->Play();
    if (ballRB) ballRB->SetVelocity(velocity);
}

// The direction is normalised, so force alone sets the strength: direction (3, 4) with force 2
// gives an impulse of (1.2, 1.6). A direction of almost no length becomes zero, which avoids
// dividing by zero and pushes nothing.
void trajectoryScript::AddSmallForceFinger(engine::Rigidbody2D& body, Vector2 direction, float force) {
    const Vector2 along = direction.magnitude() > 0.00001f ? direction * (1.0f / direction.magnitude()) : Vector2{};
    body.AddForce(along * force, engine::ForceMode2D::Impulse);
    char line[64];
    std::snprintf(line, sizeof line, "Applied Constant Force: %g", static_cast<double>(force));
    engine::Log::Info(line);
}

void trajectoryScript::EnableOrDisableDots(bool state) {
    if (trajectoryDots) dotsView_.SetShown(state, this);
}

void trajectoryScript::SyncArrowState(bool state) {
    if (arrowN) arrowN->SetActive(state);
}

void trajectoryScript::StrikerCanStrike() {
    if (spriteRender) spriteRender->SetColor(enabledColor);
}
void trajectoryScript::StrikerCantStrike() {
    if (spriteRender) spriteRender->SetColor(disabledColor);
}
void trajectoryScript::ChangeStrikerColor(bool flag) {
    if (spriteRender) spriteRender->SetColor(flag ? engine::Color::white() : strikerInHoleColor);
}

// Takes the striker out of play at the given spot: frozen, tinted and without collisions. Each
// call shrinks it by another 0.05, so the normal scale of 0.4 becomes 0.35. MoveStriker lifts the
// freeze and restores the collider, but not the tint or the scale.
void trajectoryScript::StopPuck(Vector3 position) {
    if (ballRB) {
        ballRB->SetVelocity({0, 0});
        ballRB->SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
    }
    transform().SetPosition(position);
    if (spriteRender) spriteRender->SetColor(strikerInHoleColor);
    if (circleCollider2d) {
        circleCollider2d->SetTrigger(true);
        circleCollider2d->SetEnabled(false);
    }
    Vector3 s = transform().localScale();
    transform().SetLocalScale({s.x - 0.05f, s.y - 0.05f, 0});
}

void trajectoryScript::DisableBallTrigger() {
    if (circleCollider2d) circleCollider2d->SetTrigger(false);
    if (audioEnabled && source) source->Play();
}

// As a trigger the striker overlaps pieces instead of pushing them, and the OnTrigger methods
// below decide whether it may shoot. MoveStriker makes it solid again.
void trajectoryScript::EnableBallTrigger() {
    if (circleCollider2d) circleCollider2d->SetTrigger(true);
}

void trajectoryScript::ciculAnimOn() {
    if (!circuleAnim) {
        engine::Log::Error("circuleAnim is not assigned!");
        return;
    }
    circuleAnim->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
}

void trajectoryScript::ciculAnimOFF() {
    if (!circuleAnim) {
        engine::Log::Error("circuleAnim is not assigned!");
        return;
    }
    circuleAnim->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
}

// Before Start this just stores the object, which Start then binds. Later the new line is bound
// and hidden at once, so it starts out hidden either way.
void trajectoryScript::SetTrajectoryDots(engine::GameObject* dotsObject) {
    trajectoryDots = dotsObject;
    if (!started()) return;  // Start binds it
    dotsView_.Bind(trajectoryDots, numberOfDots, initialDotSize);
    dots = dotsView_.dots;
    dotsView_.SetShown(false, this);
}

// Follows the opponent's slide. The owner ignores it, since StrikerMover already places its
// striker.
void trajectoryScript::OnMoveStrikerEvent(Vector3 position) {
    if (calls.IsMine()) return;
    transform().SetPosition(position);
}

// A piece lying on the striker blocks the shot. canStrike changes on the owner's device alone,
// where Update reads it; the call to all carries the tint to both.
void trajectoryScript::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!calls.IsMine() || !other.gameObject().CompareTag("Puck") || !LiesOnStriker(circleCollider2d, other)) return;
    canStrike = false;
    calls.All("StrikerCantStrike");
}

// An exit counts only once the piece no longer lies on the striker; until then the shot stays
// blocked.
void trajectoryScript::OnTriggerExit2D(engine::Collider2D& other) {
    if (!calls.IsMine() || !other.gameObject().CompareTag("Puck") || LiesOnStriker(circleCollider2d, other)) return;
    canStrike = true;
    calls.All("StrikerCanStrike");
}

}  // namespace game
