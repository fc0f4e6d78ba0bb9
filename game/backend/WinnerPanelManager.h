#pragma once
// The current prize panel: its text, then the prize picture, then the second picture; fetched
// again at each opening.
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class WinnerPanelManager : public engine::Component {
  public:
    std::string getWinnerNextapiUrl;
    engine::ui::Text* detailsText = nullptr;
    engine::ui::Image* winnerImage = nullptr;
    engine::ui::Image* OtherImage = nullptr;

    WinnerPanelManager();
    void Start() override;
    void OnEnable() override;

  private:
    bool started_ = false;
    engine::Sequence FetchWinnerDetails();
};

}  // namespace game
