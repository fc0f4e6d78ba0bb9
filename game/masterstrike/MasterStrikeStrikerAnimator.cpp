#include "game/masterstrike/MasterStrikeStrikerAnimator.h"

#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "game/masterstrike/MasterStrikeManager.h"
#include "game/striker/Settling.h"

namespace game {

void MasterStrikeStrikerAnimator::Update() {
    UpdateGlides();
    if (isMoving && manager && AllStoppedMoving()) {
        isMoving = false;
        if (circlecollider && circlecollider->enabled()) {
            engine::Log::Info("Ball stopped");
            circlecollider->SetTrigger(true);
            MoveBackStriker(baseline);
        } else {
            engine::Log::Info("Ball stopped inside hole");
            returning_ = true;
            Invoke([this] { ReturnFromPocket(); }, pocketReturnDelay);
        }
        manager->StrikeComplete();
    }
    StopSoundAtRest();
}

bool MasterStrikeStrikerAnimator::AllStoppedMoving() {
    // The offline rest check first stops the last slow creep, so the exact test below can hold.
    bool settled = settling::StopIfAtRest(manager->PieceBodies(), ballRB);
    bool stopped = manager->AllPucksStopped();
    return settled && stopped && (!ballRB || ballRB->velocity().sqrMagnitude() == 0);
}

void MasterStrikeStrikerAnimator::ReturnFromPocket() {
    returning_ = false;
    // The pocket pinned it in place; free it again before the glide.
    if (ballRB) {
        ballRB->SetConstraints(engine::RigidbodyConstraints2D::None);
        ballRB->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    }
    MoveBackStriker(baseline);
}

}  // namespace game
