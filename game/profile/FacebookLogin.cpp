/*
 * Runs the profile side of the menu, with the stored keys as the lasting copy of name, number,
 * avatar and balances. Start either leaves the name page waiting, where JsonGestLogButton
 * completes the first run, or goes on to SeconUseAccess; both paths end with the menu and the
 * profile panel shown. Setters and refresh methods copy stored values to the labels, and some also
 * to LevelManager, whose number PushProfile prefers. Edits must therefore reach the keys before
 * PushProfile runs, because it reads the record at that moment.
 */
#include "game/profile/FacebookLogin.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "game/backend/MatchDataSaver.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MenuManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/PanelSwitch.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/PlayerNumber.h"
#include "game/profile/StoredKeys.h"

namespace game {

namespace {
// Names are typed by players: shown as plain characters, never as markup.
std::string Plain(const std::string& text) {
    return engine::text::EscapeRichText(text);
}
}  // namespace

void FacebookLogin::Start() {
    const engine::DateTime now = engine::Clock::Now();
    char today[16];
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", now.year, now.month, now.day);
    // The comparison has to come before the Set below; the other way round the day would always
    // match and no visit would count as the first.
    firstVisitToday_ = keys::menu_visit_day.Get() != today;
    keys::menu_visit_day.Set(today);
    if (JsonName) {
        JsonName->contentType = engine::ui::InputField::ContentType::Standard;
        // The "empty name" line goes as soon as there is a name to confirm.
        JsonName->onValueChanged.AddListener([this](const std::string& text) {
            if (!text.empty()) SetLabel(statusText, "");
        });
    }
    ShowPanel(JsonFulsePannel, true);
    // A value above 0 marks a player whose first run is still open; FristUserMenuccess sets it to
    // 0, so later starts go on to SeconUseAccess.
    if (keys::FristTimeUser.Get() > 0) return;  // the name page waits for the new player
    SeconUseAccess();
}

void FacebookLogin::Update() {
    // Rewrites the label only when the amount differs from the one last shown, not on every frame.
    if (rewardCoins != lastRewardCoin) {
        SetLabel(rewardCoinsText, std::to_string(rewardCoins));
        lastRewardCoin = rewardCoins;
    }
}

void FacebookLogin::JsonGestLogButton() {
    const std::string name = JsonName ? JsonName->text() : "";
    // An empty name stops here, before a number is made or a key is written, so the player can
    // simply try again.
    if (name.empty()) {
        SetLabel(statusText, "Name cannot be empty.");
        return;
    }
    const std::string number = NewPlayerNumber();
    AudioManager::Play(AudioManager::PLAY_CLICK);
    keys::name.Set(name);
    FlushStore();
    setPlayerName(name);
    // Must precede FristUserMenuccess: the push scheduled there takes the number that this call
    // puts into LevelManager and the store.
    setPlayerNumber(number);
    FristUserMenuccess();
}

void FacebookLogin::SeconUseAccess() {
    const std::string number = keys::number.Get();
    // A player who never finished the first run has no number the backend could know.
    if (!number.empty() && LeaderBoardManager::instance) LeaderBoardManager::instance->UpdateProfile(number);
    auto name = getPlayerName();
    selectedAvatarIndex = keys::avatar.Get();
    // A negative index skips the picture here, whereas setPlayerImage on its own would treat it as
    // avatar 0.
    if (selectedAvatarIndex >= 0) setPlayerImage();
    if (!name) return;  // the name page stays in front
    if (anim) anim->SetTrigger("fade");
    ShowPanel(loginPanel, false);
    showMenu();
    ShowPanel(profilePanel, true);
    setPlayerName(*name);
    // Coming back from a match the player's next tap is meant for the menu: a gift popping up
    // then would take it. It waits for the first visit of a day.
    if (keys::existing_player_v1_5.Get() == 1 && firstVisitToday_) GrantExistingPlayerReward();
    setPlayerCoins();
}

void FacebookLogin::FristUserMenuccess() {
    ShowPanel(loginPanel, false);
    showMenu();
    ShowPanel(profilePanel, true);
    // Also stores the starting balance when none exists, so the delayed push finds real coins
    // instead of its upload fallback.
    setPlayerCoins();
    keys::avatar.Set(0);
    selectedAvatarIndex = 0;
    setPlayerImage();
    keys::FristTimeUser.Set(0);
    FlushStore();
    // Scheduled on the process-wide uploader, so leaving the menu within 5 s still sends it.
    if (MatchDataSaver::Instance)
        MatchDataSaver::Instance->Invoke([] { PushProfile(); }, kFirstPushDelay);
    else
        Invoke([this] { FristUserAPISet(); }, kFirstPushDelay);
}

void FacebookLogin::FristUserAPISet() {
    PushProfile();
}

// Static and fed only from the store and the managers, so a timer can run it without a
// FacebookLogin object. Values are read when it runs: a name changed during the 5 s delay goes out
// in its new form.
void FacebookLogin::PushProfile() {
    if (!MatchDataSaver::Instance) {
        engine::Log::Warning("No MatchDataSaver: the profile was not pushed.");
        return;
    }
    const std::string number =
        LevelManager::instance ? LevelManager::instance->PhoneNumber : keys::number.Get();
    MatchDataSaver::Instance->SaveMatchData(std::string("Frist User"), number, keys::name.Get(""),
                                            keys::coins.Get(keys::kCoinsUploadFallback), "draw", "FrisUser",
                                            keys::avatar.Get(0), keys::xp.Get(0));
}

void FacebookLogin::setPlayerName(const std::string& name) {
    SetLabel(playerName, Plain(name));
    // The input field gets the raw name, not the escaped one, so that saving it again does not
    // store escape characters. Setting it without notification keeps the field's change listeners
    // from running.
    if (playerNameInput) playerNameInput->SetTextWithoutNotify(name);
}

void FacebookLogin::setPlayerNumber(const std::string& Number) {
    if (LevelManager::instance) LevelManager::instance->PhoneNumber = Number;
    keys::number.Set(Number);
    FlushStore();
    if (LeaderBoardManager::instance) LeaderBoardManager::instance->UpdateProfile(Number);
}

// An empty optional means that no name was ever stored, which callers treat differently from a
// stored one.
std::optional<std::string> FacebookLogin::getPlayerName() {
    if (!keys::name.Has()) return std::nullopt;
    return keys::name.Get();
}

std::optional<std::string> FacebookLogin::getPlayerNameNumber() {
    if (!keys::number.Has()) return std::nullopt;
    return keys::number.Get();
}

void FacebookLogin::setPlayerCoins() {
    const int coins = keys::coins.Get(DEFAULT_COINS);
    SetLabel(playerCoins, MenuManager::getRepresentationcoins(coins));
    setGems();
    // Writes the balance back, so a player without one now owns DEFAULT_COINS in the store.
    // setGems differs: its default is only displayed.
    keys::coins.Set(coins);
    FlushStore();
}

void FacebookLogin::setGems() {
    SetLabel(playerGems, std::to_string(keys::gems.Get(DEFAULT_GEMS)));
}

// Returns a pointer into the button's own Image, so it is valid only as long as that Image is. A
// missing child, a missing Image or a shape other than Sprite gives null.
const engine::Sprite* FacebookLogin::PictureOf(engine::ui::Button* avatar) {
    if (!avatar) return nullptr;
    engine::GameObject* first = avatar->gameObject().GetChild(0);
    engine::GameObject* inner = first ? first->GetChild(0) : nullptr;
    auto* image = inner ? inner->GetComponent<engine::ui::Image>() : nullptr;
    return image && image->shape == engine::ui::Image::Shape::Sprite ? &image->sprite : nullptr;
}

int FacebookLogin::getAvatarIndex(engine::ui::Button* avatar) const {
    for (size_t i = 0; i < avatars.size(); ++i)
        if (avatars[i] == avatar) return static_cast<int>(i);
    // A null or unlisted button counts as avatar 0.
    return 0;
}

void FacebookLogin::OnAvatarClicked(engine::ui::Button* avatar) {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    // The old highlight is removed before the new one is set, so clicking the already selected
    // avatar leaves it highlighted. The choice stays in memory until savePlayerName stores it.
    if (selectedAvatar)
        if (auto* img = selectedAvatar->GetComponent<engine::ui::Image>())
            img->SetColor(avatarUnSelectedColor);
    selectedAvatar = avatar;
    if (avatar)
        if (auto* img = avatar->GetComponent<engine::ui::Image>()) img->SetColor(avatarSelectedColor);
    selectedAvatarIndex = getAvatarIndex(avatar);
}

void FacebookLogin::ShowPicture(const engine::Sprite& picture) {
    if (uPic) uPic->SetSprite(picture);
    if (LevelManager::instance) LevelManager::instance->SetPlayerImage(picture);
}

void FacebookLogin::setPlayerImage() {
    const int index = selectedAvatarIndex < 0 ? 0 : selectedAvatarIndex;
    // An index past the end changes nothing: with 6 avatars, index 6 returns here and the old
    // highlight and picture stay.
    if (static_cast<size_t>(index) >= avatars.size()) return;
    engine::ui::Button* button = avatars[static_cast<size_t>(index)];
    if (selectedAvatar && selectedAvatar != button)
        if (auto* img = selectedAvatar->GetComponent<engine::ui::Image>())
            img->SetColor(avatarUnSelectedColor);
    selectedAvatar = button;
    if (auto* img = button->GetComponent<engine::ui::Image>()) img->SetColor(avatarSelectedColor);
    if (const engine::Sprite* picture = PictureOf(button)) ShowPicture(*picture);
}

// Works from the stored index rather than the current selection and leaves the highlights alone;
// with no stored avatar the -1 default ends it.
void FacebookLogin::setPlayerAvatar() {
    const int index = keys::avatar.Get(-1);
    if (index < 0 || static_cast<size_t>(index) >= avatars.size()) return;
    if (const engine::Sprite* picture = PictureOf(avatars[static_cast<size_t>(index)])) ShowPicture(*picture);
}

void FacebookLogin::SavePlayerAvatar(const engine::Sprite& sprite) {
    ShowPicture(sprite);
}

void FacebookLogin::showEditProfilePanel() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    if (anim) anim->SetTrigger("fade");
    // Refills the field from the store, so text typed earlier but not saved is dropped.
    if (playerNameInput) playerNameInput->SetTextWithoutNotify(keys::name.Get());
    ShowPanel(editProfilePanel, true);
}

void FacebookLogin::closeEditProfilePanel() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    ShowPanel(editProfilePanel, false);
}

void FacebookLogin::savePlayerName() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    const std::string name = playerNameInput ? playerNameInput->text() : "";
    // An empty field stores neither name nor avatar and leaves the editor open.
    if (!name.empty()) {
        keys::name.Set(name);
        setPlayerName(name);
        ShowPanel(editProfilePanel, false);
        keys::avatar.Set(selectedAvatarIndex);
        FlushStore();
        setPlayerImage();
    }
    FristUserAPISet();
}

void FacebookLogin::GrantExistingPlayerReward() {
    AudioManager::Play(AudioManager::GAME_OVER);
    // Once this is 0, the test for 1 in SeconUseAccess fails, so the reward is offered a single
    // time.
    keys::existing_player_v1_5.Set(0);
    FlushStore();
    SetLabel(rewardCoinsText, std::to_string(rewardCoins));
    // Keeps Update from writing the same amount again on the next frame.
    lastRewardCoin = rewardCoins;
    ShowPanel(rewardPanel, true);
}

void FacebookLogin::CollectRewardCoins() {
    AudioManager::Play(AudioManager::PLAY_COIN_COLLECT);
    const int coins = ChangeBalance(keys::coins, rewardCoins, DEFAULT_COINS);
    SetLabel(coinsText, MenuManager::getRepresentationcoins(coins));
    SetLabel(playerCoins, MenuManager::getRepresentationcoins(coins));
    ShowPanel(rewardPanel, false);
    // The backend's copy must hold the gift, or the next profile refresh would take it back.
    PushProfile();
}

void FacebookLogin::UpdateProfile() {
    const int index = keys::avatar.Get(-1);
    auto* board = LeaderBoardManager::instance;
    // Takes the picture from the leaderboard's list, not from the avatar buttons, and skips it if
    // the index lies outside that list.
    if (uPic && board && index >= 0 && static_cast<size_t>(index) < board->avatar.size())
        ShowPicture(board->avatar[static_cast<size_t>(index)]);
    if (index >= 0) selectedAvatarIndex = index;
    setPlayerName(keys::name.Get());
    // The refresh may have brought another balance: show it.
    SetLabel(playerCoins, MenuManager::getRepresentationcoins(keys::coins.Get(DEFAULT_COINS)));
    setGems();
    if (auto* menu = MenuManager::Instance) menu->RefreshBalances();
}

void FacebookLogin::showMenu() {
    // Exactly one of the two panels is switched on, depending on the stored help flag.
    const bool help = keys::show_help.Get() == 1;
    ShowPanel(helpmenuPanel, help);
    ShowPanel(menuPanel, !help);
}

void FacebookLogin::showHomeScreen() {
    auto name = getPlayerName();
    // The guest name is made for the label alone: it is not stored, so another call can show a
    // different number.
    SetLabel(playerName, name ? Plain(*name) : "Guest" + std::to_string(engine::Random::Between(1000, 9999)));
    setPlayerCoins();
    setPlayerAvatar();
    ShowPanel(settingsPanel, false);
    ShowPanel(loginPanel, false);
    showMenu();
    ShowPanel(profilePanel, true);
    ShowPanel(loader, false);
    if (MenuManager::IsMasterStrikeReady() && masterStrikerAnimator) {
        masterStrikerAnimator->SetEnabled(true);
        if (auto* child = masterStrikerAnimator->gameObject().GetChild(0)) child->SetActive(true);
    }
}

void FacebookLogin::loadProfilePhoto() {
    if (!LevelManager::instance || !LevelManager::instance->playerAvatar) return;
    // A copy, because ShowPicture passes the picture to SetPlayerImage on the same LevelManager
    // that holds the original.
    const engine::Sprite picture = *LevelManager::instance->playerAvatar;
    if (!avatars.empty()) {
        engine::GameObject* first = avatars[0]->gameObject().GetChild(0);
        engine::GameObject* inner = first ? first->GetChild(0) : nullptr;
        if (auto* img = inner ? inner->GetComponent<engine::ui::Image>() : nullptr) img->SetSprite(picture);
    }
    ShowPicture(picture);
}

void FacebookLogin::Login() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    ShowPanel(leaderBoardPanel, false);
}

}  // namespace game
