#pragma once
// Online play on the menu while the endpoint directory is away. A player who went on from the
// splash without it ("PLAY OFFLINE") sees the online cards dimmed with a "connecting" ribbon, and
// a tap says why; when the directory arrives the cards come alive in place, and what the splash
// would have done with it is done then: the rate status is stored, the store version is taken and
// the profile is refreshed.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class OnlineAvailability : public engine::Component {
  public:
    static constexpr float kWaitingAlpha = 0.45f;

    struct Card {
        engine::ui::CanvasGroup* group = nullptr;
        engine::GameObject* ribbon = nullptr;
    };
    std::vector<Card> cards;

    // True while online play waits for the directory.
    static bool Waiting();

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    void Refresh();
    void DirectoryArrived();
    int shown_ = -1;  // the state last drawn: 1 waiting, 0 open
};

}  // namespace game
