#pragma once
// The main menu's controller: music and the settings switches, balances, the ways to play (city
// tables, private rooms, offline, master strike, tutorial), the stake check, the level-up
// reward, the leaderboard, and settings, rate-the-app, share, update and quit. It works beside
// the profile controller on the same scene and writes its choices into the match settings before
// it loads a match scene. A scene that is not part of this build yet is not loaded: the menu logs
// it, says so on screen and stays.
#include "protocol/Economy.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/City.h"

namespace game {

class MenuManager : public engine::Component {
  public:
    static inline MenuManager* Instance = nullptr;
    static constexpr int kLevelUpCoins = carrom::economy::kLevelUpCoins;
    static constexpr int kCoinsPerGem = carrom::economy::kCoinsPerGem;
    static constexpr int64_t kMasterStrikeWaitTicks = 864000010000;  // one day and one millisecond
    static constexpr const char* kFollowUsPage = "https://www.facebook.com/";

    // Panels.
    engine::GameObject* betPanel = nullptr;
    engine::GameObject* noCoinsPanel = nullptr;
    engine::ui::Text* noCoinsDetail = nullptr;
    engine::GameObject* privateGamePanel = nullptr;
    engine::GameObject* roomIdPanel = nullptr;
    engine::ui::InputField* roomNameField = nullptr;
    engine::GameObject* joinPanel = nullptr;
    engine::GameObject* settingsPanel = nullptr;
    engine::GameObject* playerPanel = nullptr;
    engine::GameObject* rateUsPanel = nullptr;
    engine::GameObject* quitPanel = nullptr;
    engine::GameObject* leaderBoardPanel = nullptr;
    engine::GameObject* levelUpPanel = nullptr;
    engine::ui::Text* levelNumber = nullptr;
    engine::GameObject* storePanel = nullptr;
    engine::GameObject* forceUpdatePanel = nullptr;
    engine::ui::Text* forceUpdateText = nullptr;
    std::string forceUpdateMessage = "A new version of Carrom is out. Update to keep playing.";
    engine::GameObject* adRewardedPanel = nullptr;
    engine::ui::Text* rewardMessage = nullptr;
    engine::GameObject* watchAdPanel = nullptr;
    engine::GameObject* invitePanel = nullptr;
    engine::GameObject* gemExchangePanel = nullptr;
    engine::GameObject* offlinePanel = nullptr;  // Pass & Play or a match against the computer
    engine::GameObject* rejoinPanel = nullptr;   // "Return to your match?" after a restart
    // Buttons and items.
    engine::GameObject* settingsButton = nullptr;
    engine::GameObject* helpButton = nullptr;
    engine::GameObject* playButton = nullptr;
    engine::GameObject* createRoomButton = nullptr;
    engine::GameObject* masterStrikeIcon = nullptr;
    engine::GameObject* masterStrikeLable = nullptr;
    engine::GameObject* gameTitle = nullptr;
    engine::GameObject* menuPanel = nullptr;
    engine::GameObject* menuPanelHelp = nullptr;
    // Stake markers.
    engine::GameObject* bet250Selected = nullptr;
    engine::GameObject* bet500Selected = nullptr;
    engine::GameObject* bet1000Selected = nullptr;
    engine::GameObject* bet2500Selected = nullptr;
    engine::GameObject* bet10000Selected = nullptr;
    engine::GameObject* bet50000Selected = nullptr;
    // Labels.
    engine::ui::Text* coinsText = nullptr;
    engine::ui::Text* gemstext = nullptr;
    engine::ui::Text* screenTitle = nullptr;
    engine::ui::Text* watchApXp = nullptr;
    engine::ui::Text* facebookXp = nullptr;
    engine::ui::Text* inviteXp = nullptr;
    engine::ui::Text* notice = nullptr;  // a short line for "not available yet"
    engine::GameObject* noticePanel = nullptr;
    // Switch images and their two pictures.
    engine::ui::Image* audioToggle = nullptr;
    engine::ui::Image* audioToggleBG = nullptr;
    engine::ui::Image* ChatStatusToggleBG = nullptr;
    engine::ui::Image* vibrationToggle = nullptr;
    engine::ui::Image* messageToggle = nullptr;
    engine::Sprite enabledAudio;
    engine::Sprite diabledAudio;
    bool showCustomMessages = false;
    // Offline choice switches (Pass & Play / computer, computer level).
    std::vector<engine::ui::Image*> offlineOpponentMarks;  // two: Pass & Play, computer
    std::vector<engine::ui::Image*> computerLevelMarks;    // three: easy, medium, hard
    engine::GameObject* computerLevelRow = nullptr;
    engine::GameObject* offlinePassInfo = nullptr;  // shown instead of the level for Pass & Play
    engine::ui::Animator* anim = nullptr;
    engine::ui::Animator* masterStrikerAnimator = nullptr;

    // Run-time state.
    float AppVersion = 1;
    float MarketAndroidVersion = 0.9f;
    int coins = 0;
    engine::GameObject* currentSelected = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnMultiplyerClicked();
    void OnPlayGameClicked(City city);
    void showNoCoinsAlert(int missing);
    void bet250Coins() { MoveStakeMarker(bet250Selected); }
    void bet500Coins() { MoveStakeMarker(bet500Selected); }
    void bet1000Coins() { MoveStakeMarker(bet1000Selected); }
    void bet1500Coins() { MoveStakeMarker(bet2500Selected); }
    void bet10000Coins() { MoveStakeMarker(bet10000Selected); }
    void bet50000Coins() { MoveStakeMarker(bet50000Selected); }
    void closeNoCoinsAlert();
    void OnOfflineClicked();
    // The offline choice: opens the panel; the panel's buttons pick and start.
    void ShowOfflineChoice();
    void CloseOfflineChoice();
    void SetOfflineOpponent(int opponent);  // 0 Pass & Play, 1 computer
    void SetComputerLevel(int level);       // 0 easy, 1 medium, 2 hard
    void OnPlayWithFriendsClicked();
    // The answers to "Return to your match?": back into that room at once, or the match given up
    // as leaving it does (the record goes and the result is sent; the room's hold on the place
    // then runs out and the opponent wins).
    void ReturnToMatch();
    void GiveUpMatch();
    void ClosePrivateMatchPanel();
    void OnCreateRoomClicked();
    void OnJoinRoomClicked();
    void closeEnterJoinPanel();
    void OnJoinUserEnteredRoom();
    void OpenGameRoom(const std::string& roomId);
    void GoBackToMenu();
    void LaunchMasterStrike();
    void LaunchHelpMode();
    void HelpItemClicked() { LaunchHelpMode(); }
    void Selectlangue();
    void ShowSettings();
    void CloseSettings();
    void ToggleAudio();
    void ToggleAudioBG();
    void ToggleChatStatus();
    void ToggleVibration();
    void ToggleCustomMessage();
    void ShowLeaderBoard();
    void OnClickAllTimeLeaderBoard();
    void OnClickTodaysLeaderBoard();
    void OnClickWeeksLeaderBoard();
    void HideLeaderBoard();
    void CollectLevelUpCoins();
    void ShowGemExchange();
    void CloseGemExchange();
    void BuyGems(int gems);
    void rewardedDialogOkClicked();
    void watchAdClicked();
    void watchAdCloseClicked();
    void FacebooInviteClicked();
    void FacebookInviteCloseClicked();
    void LikeUs();
    void FollowUs();
    void UpdateApp();
    void RateUs();
    void RateUsClicked();
    void RateUsLaterClicked();
    void ShareApp();
    void QuitGame();
    void CancelQuit();
    void CloseStore();
    void delatProfile();

    void showMenuItems();
    void hideMenuItems();
    // Redraws the balance labels from the store.
    void RefreshBalances();

    // Used by other parts.
    static bool IsMasterStrikeReady();
    void CanShowLevelUp();
    // Compact coin text, for every coin amount the game shows: plain below 10000, "K" below
    // 1000000, "M" above; two decimals unless whole.
    static std::string getRepresentationcoins(int64_t coins);
    // Loads a scene by name when this build has it; otherwise logs, shows a notice and stays.
    bool LoadScene(const std::string& name);
    // False (with a notice saying why) where this build cannot play online.
    bool OnlineAvailable();

  private:
    // True (with a notice saying why) while online play waits for the server.
    bool OnlineClosed();
    void MoveStakeMarker(engine::GameObject* marker);
    void ShowSwitch(engine::ui::Image* image, bool on);
    void DrawSwitches(bool followSceneFlag);
    void DrawOfflineChoice();
    void Notice(const std::string& text);
    static void OpenLink(const std::string& url);
    // Puts every label of the scene, shown or hidden, into the current language.
    void RefreshTexts();
    bool levelUpShowing_ = false;
    std::string languageShown_;  // the language the labels were last filled in
};

}  // namespace game
