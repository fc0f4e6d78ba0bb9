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
    if (!aimShown_ && dotsShown()) {
        aimShown_ = true;
        gameManager->HideDragDown();
    }
    // The striker's own rest step zeroes its last creep, so zero is reached.
    if (isMoving && ballRB && ballRB->velocity().sqrMagnitude() == 0) {
        isMoving = false;
        gameManager->HelpComplete();
    }
}

}  // namespace game
