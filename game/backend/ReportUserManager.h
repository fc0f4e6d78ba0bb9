#pragma once
// The report panel: the ticked reasons are sent with the player's own number as the reporter
// and the last opponent's number as the one reported; the outcome shows for 5 seconds. With no
// opponent on record nothing is sent and the message says why.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

// One check box of the panel: its label and whether it is ticked (kept in step by the scene).
struct ReasonToggle {
    std::string label;
    bool isOn = false;
};

// The labels of the ticked boxes, in order, joined with ", ".
std::string JoinSelectedReasons(const std::vector<ReasonToggle>& toggles);

class ReportUserManager : public engine::Component {
  public:
    static constexpr float kMessageSeconds = 5;

    std::vector<ReasonToggle> reasonToggles;
    engine::ui::Text* messageText = nullptr;
    std::string apiUrl;
    std::string reportingUser = "emty";
    std::string reportedUser = "emty";

    ReportUserManager();

    // Stores the opponent of the match being played as the one a report names.
    static void RememberOpponent(const std::string& phoneNumber);
    // The opponent a report names: the stored "EndOPNumber", or, once a saved upload cleared it,
    // the number kept beside it; "" when there was no opponent.
    static std::string LastOpponent();

    void SubmitReport();
    std::string GetSelectedReasons() const { return JoinSelectedReasons(reasonToggles); }
    engine::Sequence SendReport(std::string reportingUser, std::string reportedUser, std::string reason);
    void ShowMessage(const std::string& text, float r, float g, float b, float a);

    void Start() override;
};

}  // namespace game
