#pragma once
// The lesson's striker: the offline striker, aimable once the handle has been dragged (the lesson
// asks that of it). Showing the aim hides the pull hint; a shot that comes to rest completes the
// lesson, whatever it hit.
#include "game/offline/OfflineStriker.h"

namespace game {

class HelpManager;

class HelpStriker : public OfflineStriker {
  public:
    HelpManager* gameManager = nullptr;
    bool isMoving = false;  // the lesson's shot is under way

    void Start() override;
    void Update() override;

  private:
    bool aimShown_ = false;  // the aim showed last frame
};

}  // namespace game
