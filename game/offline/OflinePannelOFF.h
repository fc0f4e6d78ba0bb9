#pragma once
// The start panel of the offline scene: shown when the scene starts; its button starts the match.
#include "engine/Component.h"

namespace game {

class OflinePannelOFF : public engine::Component {
public:
    engine::GameObject* SerchPannelOff = nullptr;

    void Start() override;
    void StartGameOffline();
};

}  // namespace game
