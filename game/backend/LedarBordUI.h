#pragma once
// The leaderboard list (first 20 players, medals for the top three, other players' numbers
// masked) and the player's own rank card. The card's rank and won count come from the last
// profile answer, kept by LeaderBoardManager ("-" until one came). Each opening fetches the list
// again behind the loader; the answer replaces the rows (a failed one keeps them).
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backend/BackendRecords.h"

namespace game {

// Builds one row from a scene's row template under the given parent.
using RowTemplate = std::function<engine::GameObject&(engine::GameObject& parent)>;
// Gives an image one of the scene's pictures (a medal, a badge, an avatar).
using ImageLook = std::function<void(engine::ui::Image&)>;

// What one leaderboard row shows, worked out from one entry of the answer.
struct LeaderboardRowView {
    std::string rankLabel;  // empty for the medal ranks
    int badgeIndex = 3;     // 0, 1, 2: medals; 3: the plain badge
    std::string phone;
    std::string name;
    std::string wonCount;
    std::string coins;
    int avatarIndex = 0;
};

std::vector<LeaderboardRowView> BuildLeaderboardRows(const std::vector<PlayerData>& entries);

class LedarBordUI : public engine::Component {
  public:
    static constexpr size_t kMaxRows = 20;

    std::string LedarBordRankapiUrl;
    engine::GameObject* leaderboardContainer = nullptr;
    RowTemplate leaderboardEntryPrefab;
    std::vector<ImageLook> rankImage;  // medal 1, 2, 3, plain badge
    std::vector<ImageLook> avatars;    // leaderboard avatars by index (from LeaderBoardManager)
    std::vector<ImageLook> avatar;     // own-card avatars by index (from LeaderBoardManager)
    engine::ui::Text* rankText = nullptr;
    engine::ui::Text* playerNameText = nullptr;
    engine::ui::Text* coinsText = nullptr;
    engine::ui::Text* wonCountText = nullptr;
    engine::ui::Text* phonenumber = nullptr;
    engine::ui::Image* Profileimage = nullptr;
    engine::GameObject* loader = nullptr;  // shown while a fetch is under way

    LedarBordUI();

    static std::string FormatPhoneNumber(const std::string& phoneNumber);
    static std::string FormatPlayerName(const std::string& playerName);

    void Getplayerrank() { UpdateRankUI(); }
    void UpdateRankUI();

    // Fetches the list again (a tab switch); the rows are replaced when it arrives.
    void Refresh();

    void Start() override;
    void OnEnable() override;

  private:
    bool started_ = false;
    engine::Sequence FetchLeaderboard();
    void ShowRows(const std::vector<PlayerData>& entries);
};

}  // namespace game
