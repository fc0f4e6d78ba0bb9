#include "game/tutorial/HelpStriker.h"

#include "engine/Rigidbody2D.h"
#include "game/striker/Settling.h"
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
    // Done when the whole shot has settled: the striker often stops against the pack at once
    // while the pieces it hit still run.
    if (isMoving && ballRB && settling::StopIfAtRest(gameManager->pieces, ballRB)) {
        isMoving = false;
        gameManager->HelpComplete();
    }
}

}  // namespace game
