/*
 * Each frame glides the handle back to the centre if asked, then turns finger input into grab,
 * slide and drop. isDragging carries a grab from one frame to the next, and StrikerHost decides
 * whether the slide may move anything. While the handle is held the striker's touch area is
 * switched off, so trajectoryScript does not read the same touch as an aim.
 */
#include "game/striker/StrikerMover.h"

#include <algorithm>

#include "game/presentation/SoundEmitter.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/striker/StrikerHost.h"

namespace game {

using engine::Vector3;

void StrikerMover::SetStriker(engine::GameObject* strikerObject, int strikerIndex) {
    striker = strikerObject;
    if (!striker) return;
    // Child 0 must be the touch area, the same child trajectoryScript tests for a grab.
    engine::GameObject* touch = striker->GetChild(0);
    strikerCollider = touch ? touch->GetComponent<engine::CircleCollider2D>() : nullptr;
    scollider = striker->GetComponent<engine::CircleCollider2D>();
    if (applyStrikerLook) applyStrikerLook(strikerIndex);
}

void StrikerMover::AnimateStrikerHandlerToCenter() {
    animateStrikerDuration = 0;
    animateStriker = true;
}

void StrikerMover::Start() {
    Vector3 p = transform().position();
    end = {0, p.y, p.z};
    if (!source) source = GetComponent<SoundEmitter>();
}

void StrikerMover::Update() {
    // 1. Glide back to the centre (the striker does not follow).
    if (animateStrikerDuration > animateStrikerEndDuration) {
        animateStriker = false;
    } else if (animateStriker) {
        animateStrikerDuration += engine::Time::deltaTime();
        float f = engine::Clamp01(animateStrikerDuration / animateStrikerEndDuration);
        // The lerp starts from the current position, so the handle eases out: at 0.1 s of 0.2 s f
        // is 0.5 and it covers half of what is left. The clamp makes the last step land exactly on
        // end.
        transform().SetPosition(Vector3::Lerp(transform().position(), end, f));
    }

    // Grab, slide and drop all need a finger on the screen.
    bool fingerActs = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0) ||
                      (isDragging && engine::Input::GetMouseButton(0));
    if (!fingerActs) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vector3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());

    // 2. Grab.
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
        // The match is by object name, so no other object with a collider may share the handle's
        // name.
        if (hit && hit->gameObject().name == gameObject().name) {
            isDragging = true;
            if (strikerCollider) strikerCollider->SetEnabled(false);  // this touch must not start an aim
        } else {
            isDragging = false;
        }
    }

    // 3. Slide.
    StrikerHost* host = StrikerHost::Current();
    // Only the striker in play slides: the other player's handle moves nothing, even if touched.
    bool inPlay = host && host->CanSlideStriker() && (!striker || host->IsActiveStriker(*striker));
    if (engine::Input::GetMouseButton(0) && isDragging && inPlay && leftEnd && rightEnd) {
        // std::clamp needs leftEnd to lie left of rightEnd. With ends at -1.6 and 1.6, a finger at
        // 2.0 puts the handle at 1.6.
        float x = std::clamp(world.x, leftEnd->position().x, rightEnd->position().x);
        transform().SetPosition({x, leftEnd->position().y, 0});
        if (striker) {
            Vector3 next{x, strikerPosition ? strikerPosition->position().y : striker->transform().position().y, 0};
            striker->transform().SetPosition(next);
            float now = static_cast<float>(engine::Time::time());
            // lastMoveTime starts far in the past, so the first move is sent at once; after that
            // the 0.1 s cooldown allows about ten positions a second.
            if (raiseMoveEvent && now - lastMoveTime > moveCooldown && !(next == lastMovement)) {
                lastMoveTime = now;
                raiseMoveEvent(next);
            }
            if (source && !source->isPlaying() && !(next == lastMovement)) source->Play();
            lastMovement = next;
        }
    }

    // 4. Drop.
    if (engine::Input::GetMouseButtonUp(0) && strikerCollider) {
        isDragging = false;
        strikerCollider->SetEnabled(true);
        if (source && source->isPlaying()) source->Stop();
    }
}

}  // namespace game
