#pragma once
// The master strike's striker motion: the offline animator's glides and rest check, with the
// challenge's own end of a strike. Once everything is still the striker goes back to the
// baseline (from a pocket after a moment) and the manager counts the strike.
#include "game/offline/OfflineStrikerAnimator.h"

namespace game {

class MasterStrikeManager;

class MasterStrikeStrikerAnimator : public OfflineStrikerAnimator {
  public:
    MasterStrikeManager* manager = nullptr;
    float pocketReturnDelay = 1.0f;  // seconds the pocketed striker stays in view

    void Update() override;
    bool AllStoppedMoving() override;
    // The pocketed striker is waiting to be brought back.
    bool isReturning() const { return returning_; }

  private:
    void ReturnFromPocket();
    bool returning_ = false;
};

}  // namespace game
