#pragma once
// The profile controller of the menu (it performs no social login; the name stays): first-run
// setup of a new player, the start of a returning one, the avatar and name editor, the balance
// display and the one-time existing-player reward.
#include "protocol/Economy.h"
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class FacebookLogin : public engine::Component {
  public:
    static constexpr int DEFAULT_COINS = carrom::economy::kWelcomeCoins;
    static constexpr int DEFAULT_GEMS = 15;
    static constexpr float kFirstPushDelay = 5;  // seconds after the first-run setup

    // Scene references.
    engine::ui::Image* uPic = nullptr;
    engine::ui::Text* playerName = nullptr;
    engine::ui::Text* playerCoins = nullptr;
    engine::ui::Text* playerGems = nullptr;
    engine::ui::InputField* playerNameInput = nullptr;
    // Avatar buttons in avatar order; a button's picture is the image on its first child's first child.
    std::vector<engine::ui::Button*> avatars;
    engine::Color avatarSelectedColor = engine::Color::Rgb(242, 190, 60);
    engine::Color avatarUnSelectedColor = engine::Color::Rgb(255, 255, 255, 60);
    engine::GameObject* loginPanel = nullptr;
    engine::GameObject* JsonFulsePannel = nullptr;
    engine::GameObject* menuPanel = nullptr;
    engine::GameObject* helpmenuPanel = nullptr;
    engine::GameObject* profilePanel = nullptr;
    engine::GameObject* editProfilePanel = nullptr;
    engine::GameObject* leaderBoardPanel = nullptr;
    engine::GameObject* settingsPanel = nullptr;
    engine::GameObject* loader = nullptr;
    engine::ui::InputField* JsonName = nullptr;
    engine::ui::Text* statusText = nullptr;
    engine::ui::Animator* anim = nullptr;
    int rewardCoins = carrom::economy::kReturningPlayerCoins;
    engine::ui::Text* rewardCoinsText = nullptr;
    engine::GameObject* rewardPanel = nullptr;  // shown while the existing-player reward waits
    engine::ui::Text* coinsText = nullptr;
    engine::ui::Animator* masterStrikerAnimator = nullptr;

    // Run-time state.
    engine::ui::Button* selectedAvatar = nullptr;
    int selectedAvatarIndex = 0;
    int lastRewardCoin = 0;

    void Start() override;
    void Update() override;

    void JsonGestLogButton();
    void SeconUseAccess();
    void FristUserMenuccess();
    void FristUserAPISet();
    void setPlayerName(const std::string& name);
    void setPlayerNumber(const std::string& Number);
    static std::optional<std::string> getPlayerName();
    static std::optional<std::string> getPlayerNameNumber();
    void setPlayerCoins();
    void setGems();
    void OnAvatarClicked(engine::ui::Button* avatar);
    int getAvatarIndex(engine::ui::Button* avatar) const;
    void setPlayerImage();
    void setPlayerAvatar();
    void SavePlayerAvatar(const engine::Sprite& sprite);
    void showEditProfilePanel();
    void closeEditProfilePanel();
    void savePlayerName();
    void CollectRewardCoins();
    void UpdateProfile();
    void showMenu();
    void showHomeScreen();
    void loadProfilePhoto();
    void Login();

    // The profile record every push sends: "Frist User", "draw", "FrisUser" with the stored name,
    // coins, avatar and experience and the number the match settings hold.
    static void PushProfile();
    // The picture an avatar button shows (none when the button is not built that way).
    static const engine::Sprite* PictureOf(engine::ui::Button* avatar);

    // True when this menu visit is the first of the local day (worked out when the scene starts).
    bool firstVisitToday() const { return firstVisitToday_; }

  private:
    void GrantExistingPlayerReward();
    bool firstVisitToday_ = false;
    void ShowPicture(const engine::Sprite& picture);
};

}  // namespace game
