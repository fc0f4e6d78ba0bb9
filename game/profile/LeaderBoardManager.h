#pragma once
// Turns stored experience into a level, notices level-ups, shows level and experience on the
// menu's profile card, refreshes the profile from the backend by the player's number and switches
// the leaderboard tabs. One object lives for the process: the first to wake keeps the class-wide
// instance; a later copy (each menu brings one) hands its scene references to it, runs the level
// computation and destroys itself. References handed by a scene count only while that scene is
// loaded, so a match never writes to the menu's destroyed labels.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/backend/LedarBordUI.h"

namespace game {

class LeaderBoardManager : public engine::Component {
  public:
    std::string LEVELS;  // set in the constructor: the shipped thresholds
    int WIN_MATCH_XP = 50;
    int LOST_MATCH_XP = 25;
    int REWARDED_AD_XP = 20;
    int INVITE_FRIEND_XP = 30;
    int FACEBOOK_SHARE_XP = 30;

    static inline LeaderBoardManager* instance = nullptr;
    std::optional<std::vector<int>> levels;
    std::vector<engine::Sprite> avatar;  // avatar pictures by avatar index
    std::vector<ImageLook> avatars;      // the same pictures for leaderboard rows
    std::string PlayerProfileUrl;        // copied from the directory at construction
    int PlayerProfileRank = 0;           // from the last profile answer
    int PlayerWonCount = 0;

    // Scene references (the menu's profile card and leaderboard panel).
    engine::ui::Text* playerName = nullptr;
    engine::ui::Text* playerRank = nullptr;
    engine::ui::Text* playerPoint = nullptr;
    engine::ui::Text* level = nullptr;  // experience label
    engine::ui::Text* levelNumber = nullptr;
    engine::ui::Image* playerImage = nullptr;
    std::vector<engine::ui::Text*> titles;  // all time, today, this week
    std::vector<engine::Color> states{engine::Color::white(), engine::Color::Rgb(150, 150, 150)};
    engine::ui::Text* selectedText = nullptr;
    engine::GameObject* parentContainer = nullptr;
    engine::GameObject* loader = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
    bool dataLoaded = false;

    LeaderBoardManager();
    static LeaderBoardManager* getInstance() { return instance; }

    // Adds experience; the new total, or -1 without a threshold list.
    int UpdatePlayerPoints(int xps);
    // Sets experience to xps (the profile refresh) with the same level-up check.
    int UpdatePlayerFrisProfile(int xps);
    void setLevelAndXP();
    // Starts the profile refresh for a number.
    void UpdateProfile(const std::string& phoneNumber);
    void LoadData();
    void ResetLoaderFlag();
    void GetAllTimeLeaderBoard() { SelectTab(0); }
    void GetTodaysLeaderBoard() { SelectTab(1); }
    void GetWeeklyLeaderBoard() { SelectTab(2); }

    // Notifications other parts send; they change nothing.
    void UpdatePlayerDetail(const std::string&, int) {}
    void UpdatePlayerCoins(int) {}
    void UpdatePlayerDetails() {}
    void UpdatePlayerStriker() {}
    void GetUserScore() {}
    void saveXpAndLevels(int) {}
    void Clear() {}
    void GetPlayerRank(int) {}
    void loadList(int) {}
    void ShowScores() {}
    void addToLeaderBoard(int) {}
    void synchPlayerCoins(int) {}
    void synchPlayerDetails() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void fillLevels();
    int ApplyExperience(int xp);
    void SelectTab(size_t index);
    void HandOverTo(LeaderBoardManager& kept);
    bool ViewsLive() const;
    engine::Sequence FetchProfile(std::string url);
    int viewsLoad_ = -1;  // the scene load whose references these are
};

}  // namespace game
