#pragma once
// The lesson's slider handle: the baseline slider with no turn to wait for. The first drag hides
// the slide hint; letting go shows the pull hint.
#include "game/striker/StrikerMover.h"

namespace game {

class HelpManager;

class HelpStrikerMover : public StrikerMover {
  public:
    HelpManager* helpManager = nullptr;
    int strikerIndex = 0;  // the look the handle shares with its striker

    void SetStriker(engine::GameObject* strikerObject) {
        StrikerMover::SetStriker(strikerObject, strikerIndex);
    }
    void Update() override;
};

}  // namespace game
