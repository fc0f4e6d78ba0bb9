#pragma once
// The list of past monthly winners: one row per winner, with the winner's photo and the prize
// picture downloaded side by side. Each opening fetches the list again behind the loader.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "game/backend/LedarBordUI.h"

namespace game {

class PreviousWinnersManager : public engine::Component {
  public:
    std::string getPreviousWinners;
    engine::GameObject* contentParent = nullptr;
    // Rows need children "NameHolder/NameText", "WonCountHolder/WonCountText", "MonthText" (texts)
    // and "Lodar/mask/WinnerImage", "WinItemImeage/GiftImage" (images).
    RowTemplate winnerPanelPrefab;
    engine::GameObject* loader = nullptr;  // shown while a fetch is under way

    PreviousWinnersManager();
    void Start() override;
    void OnEnable() override;

  private:
    void Refresh();
    bool started_ = false;
    engine::Sequence FetchWinners();
    void ClearRows();
};

}  // namespace game
