/*
 * Runs the base slider, then turns its drag and release into hint changes while the striker may
 * slide.
 */
#include "game/tutorial/HelpStrikerMover.h"

#include "engine/Input.h"
#include "game/tutorial/HelpManager.h"

namespace game {

void HelpStrikerMover::Update() {
    // Kept because the base update may clear isDragging on the release frame.
    bool wasDragging = isDragging;
    StrikerMover::Update();
    if (!helpManager) return;
    if (isDragging && engine::Input::GetMouseButton(0) && helpManager->CanSlideStriker())
        helpManager->HideDragHelp();
    if (wasDragging && engine::Input::GetMouseButtonUp(0) && helpManager->CanSlideStriker())
        helpManager->ShowDragHelp();
}

}  // namespace game
