#include "game/tutorial/HelpStriker.h"

#include "engine/Rigidbody2D.h"
#include "game/tutorial/HelpManager.h"

namespace game {

void HelpStriker::Start() {
    OfflineStriker::Start();
    if (!gameManager) gameManager = HelpManager::Instance;
}

void HelpStriker::Update() {
    OfflineStriker::Update();
    if (!gameManager) return;
    // The pull hint goes when the aim shows (again, if a slide brought the hint back).
    if (dotsShown() && !aimShown_) gameManager->HideDragDown();
    aimShown_ = dotsShown();
    // The striker's own rest step zeroes its last creep, so zero is reached.
    if (isMoving && ballRB && ballRB->velocity().sqrMagnitude() == 0) {
        isMoving = false;
        gameManager->HelpComplete();
    }
}

}  // namespace game
