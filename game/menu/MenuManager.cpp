/*
 * Runs the main menu: button handlers show and hide panels, change stored keys and choose the next
 * scene. Start draws the menu from the stored keys, and Update then watches for a language change,
 * an outdated app and the back key. Handlers that start a match write their choices into
 * LevelManager before calling LoadScene, since that object carries them into the next scene. The
 * switches and the offline choices follow one pattern: store the key, flush, then redraw from the
 * new state.
 */
#include "game/menu/MenuManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/backend/LinkManager.h"
#include "game/backend/MatchDataSaver.h"
#include "game/backend/ReportUserManager.h"
#include "game/menu/LevelManager.h"
#include "game/menu/OnlineAvailability.h"
#include "game/online/RejoinRecord.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/PanelSwitch.h"
#include "game/presentation/ShareManager.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/StoredKeys.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/device/AppInfo.h"
#include "platform/device/OnlinePlay.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Log;

namespace {
// A panel the scene does not set counts as hidden.
bool PanelShown(engine::GameObject* panel) {
    return panel && panel->activeSelf();
}
void Click() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
}
void Fade(engine::ui::Animator* anim) {
    if (anim) anim->SetTrigger("fade");
}
// Reads the pointer directly instead of through getInstance, so a menu without a LevelManager gets
// null with no error in the log. Callers test the result before use.
LevelManager* Settings() {
    return LevelManager::instance;
}

}  // namespace

namespace {
// The division is single precision and the decimals are rounded, not cut: 999999 coins read
// "1000.00K", as the game has always shown them.
std::string Scaled(int64_t coins, float divisor, const char* suffix) {
    // A quotient without a fraction prints without decimals: 12000 / 1000 gives "12K", while 12500
    // / 1000 gives "12.50K".
    const float value = static_cast<float>(coins) / divisor;
    char buf[48];
    if (value == std::trunc(value))
        std::snprintf(buf, sizeof buf, "%.0f%s", static_cast<double>(value), suffix);
    else
        std::snprintf(buf, sizeof buf, "%.2f%s", static_cast<double>(value), suffix);
    return buf;
}
}  // namespace

// Amounts below 10000 are written out in full, so 9999 stays "9999" and 10000 becomes "10K". From
// a million on the divisor changes: 2500000 becomes "2.50M".
std::string MenuManager::getRepresentationcoins(int64_t coins) {
    if (coins < 10000) return std::to_string(coins);
    if (coins < 1000000) return Scaled(coins, 1000.0f, "K");
    return Scaled(coins, 1000000.0f, "M");
}

// Three conditions must hold: a player name is stored, the tutorial is no longer pending, and at
// least kMasterStrikeWaitTicks have passed since the stored time.
bool MenuManager::IsMasterStrikeReady() {
    if (keys::name.Get().empty()) return false;
    if (keys::show_help.Get() == 1) return false;
    const std::string stored = keys::master_strike_time.Get();
    int64_t last = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    // The whole text must be one number: "12x" parses as 12 but stops before the end, so it is
    // rejected. Then the key's own fallback time replaces whatever was read.
    if (ec != std::errc() || end != stored.data() + stored.size()) {
        const std::string fallback = keys::master_strike_time.fallback;
        std::from_chars(fallback.data(), fallback.data() + fallback.size(), last);
    }
    return engine::Clock::NowTicks() - last >= kMasterStrikeWaitTicks;
}

void MenuManager::Awake() {
    Instance = this;
}

void MenuManager::OnDestroy() {
    // Another menu may have taken Instance in its own Awake by now; only the object that still
    // holds it may clear it.
    if (Instance == this) Instance = nullptr;
}

void MenuManager::Start() {
    // MoveStakeMarker hides whatever currentSelected names, so the marker lit at the start has to
    // be recorded here.
    currentSelected = bet250Selected;
    ShowPanel(currentSelected, true);
    MarketAndroidVersion = LinkManager::PlayStoreMarketVersion;
    // strtof reads only the leading number, so "1.2.3" gives 1.2, and text that starts with no
    // number gives 0. Update compares the result with MarketAndroidVersion.
    AppVersion = std::strtof(platform::AppInfo::Version().c_str(), nullptr);
    coins = keys::coins.Get(keys::kCoinsMenuFallback);
    SetLabel(coinsText, getRepresentationcoins(coins));
    SetLabel(gemstext, getRepresentationcoins(keys::gems.Get()));
    // False makes the custom-message switch show the stored value; ShowSettings passes true to let
    // the scene's choice through.
    DrawSwitches(false);
    if (IsMasterStrikeReady() && masterStrikerAnimator) {
        masterStrikerAnimator->SetEnabled(true);
        if (auto* child = masterStrikerAnimator->gameObject().GetChild(0)) child->SetActive(true);
    }
    keys::rematch.Set(0);
    AudioManager::Stop(AudioManager::PLAY_BG);
    if (AudioManager::instance) AudioManager::instance->PlaySoundBG(AudioManager::PLAY_BG, 50);
    AudioManager::Stop(AudioManager::PLAY_RematchTimer);
    if (keys::can_show_rate_us_Frist.Get() == 1) ShowPanel(rateUsPanel, true);
    keys::Reconnect.Set(0);
    // The offline choice the player made last time.
    if (auto* s = Settings()) {
        // LevelManager starts from its own defaults, so the stored choice has to be copied in
        // before an offline match can use it. A stored level outside 0..2 is pulled to the nearer
        // end: 7 becomes 2.
        s->vsComputer = keys::offline_opponent.Get() == 1;
        s->computerLevel = std::clamp(keys::computer_level.Get(), 0, 2);
    }
    DrawOfflineChoice();
    FlushStore();
    // Records the language the labels are drawn in now, so Update refreshes them only after a real
    // switch.
    if (auto* languages = LocalizationManager::Instance) languageShown_ = languages->GetCurrentLanguage();
    // The game died during an online match whose room still holds this player's place.
    if (keys::name.Has() && !RejoinRecord::FreshRoom().empty()) {
        Log::Info("An online match left a minute ago is still held: asking whether to return");
        ShowPanel(rejoinPanel, true);
    }
}

void MenuManager::ReturnToMatch() {
    Click();
    ShowPanel(rejoinPanel, false);
    if (auto* s = Settings()) {
        // Both fields are set before the load, because the online scene takes its instructions
        // from LevelManager.
        s->gameMode = GameMode::MULTIPLAYER;
        s->rejoinOnly = true;
    }
    LoadScene("CarromOnline");
}

void MenuManager::GiveUpMatch() {
    Click();
    ShowPanel(rejoinPanel, false);
    // The room name is read before the record is cleared, because the log line and the saved match
    // still need it.
    const std::string room = platform::PlayerPrefs::GetString(RejoinRecord::kRoomKey, "");
    Log::Info("Gave up the match in " + room + " after a restart");
    RejoinRecord::Clear();
    // As leaving the match does: its record goes to the backend now.
    if (MatchDataSaver::Instance && !room.empty())
        MatchDataSaver::Instance->SaveMatchData(room, keys::number.Get(), keys::name.Get(),
                                                keys::coins.Get(keys::kCoinsUploadFallback), "draw",
                                                ReportUserManager::LastOpponent(), keys::avatar.Get(), keys::xp.Get());
}

void MenuManager::RefreshTexts() {
    // The language switch itself only refreshes the labels on screen; the menu's other panels
    // (the home page under the settings, every closed dialog) would keep the old language until
    // the next scene load.
    auto& scene = engine::Scene::Current();
    // The two label classes are searched for separately, so each needs its own pass.
    for (TextLocalizer* label : scene.FindObjectsOfTypeAll<TextLocalizer>()) label->UpdateText();
    for (TextLocalizerold* label : scene.FindObjectsOfTypeAll<TextLocalizerold>()) label->UpdateText();
}

void MenuManager::Update() {
    if (auto* languages = LocalizationManager::Instance; languages && languages->GetCurrentLanguage() != languageShown_) {
        languageShown_ = languages->GetCurrentLanguage();
        RefreshTexts();
    }
    // The activeSelf test keeps the panel from being set up again on every frame. It also brings
    // the panel back on the next update if something hides it while the app is still older than
    // the market version.
    if (AppVersion < MarketAndroidVersion && forceUpdatePanel && !forceUpdatePanel->activeSelf()) {
        ShowPanel(forceUpdatePanel, true);
        SetLabel(forceUpdateText, forceUpdateMessage);
    }
    if (engine::Input::GetBackKeyDown()) {
        Click();
        ShowPanel(quitPanel, true);
    }
}

// Reads both balances from the store again, so a handler that changed them there, such as BuyGems,
// needs no label code of its own.
void MenuManager::RefreshBalances() {
    coins = keys::coins.Get(keys::kCoinsMenuFallback);
    SetLabel(coinsText, getRepresentationcoins(coins));
    SetLabel(gemstext, getRepresentationcoins(keys::gems.Get()));
}

// True means the load was requested. A refusal shows a notice and leaves the menu in place, but
// fields the caller already wrote to LevelManager keep their new values.
bool MenuManager::LoadScene(const std::string& name) {
    // Tested here as well, because ReturnToMatch, OnPlayGameClicked, OnCreateRoomClicked and
    // OnJoinUserEnteredRoom arrive without having called OnlineAvailable.
    if (name == "CarromOnline" && !OnlineAvailable()) return false;
    if (!engine::Scene::IsRegistered(name)) {
        Log::Warning("Scene \"" + name + "\" is not in this build yet; staying in the menu.");
        Notice("Coming soon");
        return false;
    }
    engine::Scene::Current().LoadScene(name);
    return true;
}

void MenuManager::Notice(const std::string& text) {
    if (!notice) return;
    notice->text = text;
    // Without a separate panel, the label's own object is shown and hidden. The lambda below
    // copies this pointer, so it hides the same object that was shown.
    engine::GameObject* panel = noticePanel ? noticePanel : &notice->gameObject();
    panel->SetActive(true);
    // Each notice hides itself; a newer one restarts the clock.
    CancelInvoke();
    Invoke([panel] { panel->SetActive(false); }, 2.0f);
}

// Explains a refusal to the player itself, so callers just return on false.
bool MenuManager::OnlineAvailable() {
    if (platform::OnlinePlayAvailable()) return true;
    Notice(LocalizationManager::Text("menu_online_unavailable"));
    return false;
}

// Answers the opposite way from OnlineAvailable: true means stop. It plays the click itself when
// it refuses, which is why callers ask it before their own Click; the other order would sound
// twice.
bool MenuManager::OnlineClosed() {
    if (!OnlineAvailability::Waiting()) return false;
    Click();
    Notice(LocalizationManager::Text("menu_online_waiting"));
    return true;
}

void MenuManager::OnMultiplyerClicked() {
    if (OnlineClosed()) return;
    Click();
    if (!OnlineAvailable()) return;
    Fade(anim);
    hideMenuItems();
    SetLabel(screenTitle, LocalizationManager::Text("menu_multiplayer"));
    if (auto* s = Settings()) s->gameMode = GameMode::MULTIPLAYER;
    ShowPanel(betPanel, true);
    ShowPanel(playButton, true);
    // The city tables take over the screen. GoBackToMenu brings back the settings, help and
    // master-strike controls, while the two room controls return in OnPlayWithFriendsClicked.
    for (auto* o :
         {settingsButton, joinPanel, createRoomButton, helpButton, masterStrikeIcon, masterStrikeLable})
        ShowPanel(o, false);
}

void MenuManager::OnPlayGameClicked(City city) {
    if (OnlineClosed()) return;
    const Bet bet = LevelManager::GetBetFromCity(city);
    if (auto* s = Settings()) {
        // City and stake are written as a pair, so the match never sees a table with the stake of
        // another one.
        s->city = city;
        s->gameBet = bet;
    }
    Click();
    coins = keys::coins.Get();
    const int stake = static_cast<int>(bet);
    // A balance equal to the stake is enough. With 400 coins at GALLE, whose stake is 2500, the
    // alert asks for 2100 more. The stake is only compared here, not taken from the balance.
    if (coins < stake) {
        showNoCoinsAlert(stake - coins);
        return;
    }
    if (auto* s = Settings()) s->gameMode = GameMode::MULTIPLAYER;
    LoadScene("CarromOnline");
}

void MenuManager::showNoCoinsAlert(int missing) {
    ShowPanel(noCoinsPanel, true);
    SetLabel(noCoinsDetail, "You need " + std::to_string(missing) + " more coins.");
}

void MenuManager::closeNoCoinsAlert() {
    Click();
    ShowPanel(noCoinsPanel, false);
}

void MenuManager::MoveStakeMarker(engine::GameObject* marker) {
    // Pressing the marker that is already lit does nothing, not even a click sound.
    if (marker == currentSelected) return;
    Click();
    ShowPanel(currentSelected, false);
    currentSelected = marker;
    ShowPanel(currentSelected, true);
}

void MenuManager::OnOfflineClicked() {
    Click();
    if (auto* s = Settings()) s->gameMode = GameMode::OFFLINE_MODE;
    LoadScene("CarromOffline");
}

void MenuManager::ShowOfflineChoice() {
    Click();
    Fade(anim);
    // Drawn before the panel appears, so it opens on the stored choice.
    DrawOfflineChoice();
    ShowPanel(offlinePanel, true);
}

void MenuManager::CloseOfflineChoice() {
    Click();
    ShowPanel(offlinePanel, false);
}

void MenuManager::SetOfflineOpponent(int opponent) {
    Click();
    // Only 1 selects the computer; any other value is stored as 0, two players on one device. The
    // store keeps the choice for the next start, and LevelManager hands it to the match loaded
    // from this menu.
    keys::offline_opponent.Set(opponent == 1 ? 1 : 0);
    FlushStore();
    if (auto* s = Settings()) s->vsComputer = opponent == 1;
    DrawOfflineChoice();
}

void MenuManager::SetComputerLevel(int level) {
    Click();
    // The same clamped level goes to the store and to LevelManager, so the marks and the match
    // agree: 5 becomes 2 in both.
    keys::computer_level.Set(std::clamp(level, 0, 2));
    FlushStore();
    if (auto* s = Settings()) s->computerLevel = std::clamp(level, 0, 2);
    DrawOfflineChoice();
}

// Works from the stored keys alone, so it must run after they are set, and it needs no
// LevelManager.
void MenuManager::DrawOfflineChoice() {
    const bool computer = keys::offline_opponent.Get() == 1;
    const int level = std::clamp(keys::computer_level.Get(), 0, 2);
    // Mark 1 stands for the computer and mark 0 for two players. With computer false, i = 0
    // compares false with false and lights up, while i = 1 compares true with false and goes dark.
    for (size_t i = 0; i < offlineOpponentMarks.size(); ++i)
        if (offlineOpponentMarks[i]) offlineOpponentMarks[i]->gameObject().SetActive((i == 1) == computer);
    for (size_t i = 0; i < computerLevelMarks.size(); ++i)
        if (computerLevelMarks[i])
            computerLevelMarks[i]->gameObject().SetActive(static_cast<int>(i) == level);
    // Exactly one of these two applies: the level row against the computer, the passing hint for
    // two players.
    ShowPanel(computerLevelRow, computer);
    ShowPanel(offlinePassInfo, !computer);
}

void MenuManager::OnPlayWithFriendsClicked() {
    if (OnlineClosed()) return;
    Click();
    if (!OnlineAvailable()) return;
    Fade(anim);
    // The city tables hide these two; the private panel always offers both.
    ShowPanel(createRoomButton, true);
    ShowPanel(joinPanel, true);
    ShowPanel(privateGamePanel, true);
}

void MenuManager::ClosePrivateMatchPanel() {
    Click();
    Fade(anim);
    ShowPanel(privateGamePanel, false);
}

void MenuManager::OnCreateRoomClicked() {
    if (OnlineClosed()) return;
    Click();
    if (auto* s = Settings()) s->gameMode = GameMode::CREATE_ROOM;
    LoadScene("CarromOnline");
}

void MenuManager::OnJoinRoomClicked() {
    Click();
    ShowPanel(roomIdPanel, true);
}

void MenuManager::closeEnterJoinPanel() {
    Click();
    ShowPanel(roomIdPanel, false);
}

void MenuManager::OnJoinUserEnteredRoom() {
    // An empty code ends here in silence, before any click, notice or change to LevelManager.
    if (!roomNameField || roomNameField->text().empty()) return;
    if (OnlineClosed()) return;
    Click();
    if (auto* s = Settings()) {
        s->roomName = roomNameField->text();
        s->gameMode = GameMode::JOIN_ROOM;
    }
    LoadScene("CarromOnline");
}

// Only prepares the form with the given code; joining still waits for OnJoinUserEnteredRoom, which
// reads the field again and makes the online check.
void MenuManager::OpenGameRoom(const std::string& roomId) {
    OnPlayWithFriendsClicked();
    ShowPanel(roomIdPanel, true);
    if (roomNameField) roomNameField->SetText(roomId);
}

void MenuManager::GoBackToMenu() {
    Click();
    Fade(anim);
    showMenuItems();
    ShowPanel(settingsButton, true);
    ShowPanel(helpButton, true);
}

// Undoes hideMenuItems and also closes the city tables. It does not touch the settings and help
// buttons, so GoBackToMenu shows those itself.
void MenuManager::showMenuItems() {
    ShowPanel(gameTitle, true);
    ShowPanel(betPanel, false);
    ShowPanel(playButton, false);
    ShowPanel(masterStrikeIcon, true);
    ShowPanel(masterStrikeLable, true);
    // While the tutorial is pending, its own panel stands in for the normal menu.
    if (keys::show_help.Get() == 1) {
        ShowPanel(menuPanelHelp, true);
    } else {
        ShowPanel(menuPanel, true);
        // The stored number can change after LevelManager::Start copied it, so the copy is
        // refreshed on the way back to the menu.
        if (auto* s = Settings()) s->PhoneNumber = keys::number.Get();
    }
}

// Hides both menu variants, so it need not know which one showMenuItems had chosen.
void MenuManager::hideMenuItems() {
    ShowPanel(gameTitle, false);
    ShowPanel(menuPanel, false);
    ShowPanel(menuPanelHelp, false);
}

void MenuManager::LaunchMasterStrike() {
    Click();
    // Locked until the tutorial is done, whichever control asks (the locked card, the banner).
    if (keys::show_help.Get() == 1) {
        Notice(LocalizationManager::Text("menu_master_locked_notice"));
        return;
    }
    LoadScene("CarromMasterStrike");
}

void MenuManager::LaunchHelpMode() {
    Click();
    if (auto* s = Settings()) s->gameMode = GameMode::HELP_MODE;
    LoadScene("CarromHelp");
}

void MenuManager::Selectlangue() {
    if (auto* languages = LocalizationManager::Instance) languages->LanguePannelOn();
}

void MenuManager::ShowSettings() {
    Fade(anim);
    Click();
    hideMenuItems();
    ShowPanel(settingsPanel, true);
    ShowPanel(playerPanel, false);
    // The switches are redrawn on each opening, with true so that an untouched custom-message
    // switch follows the scene.
    DrawSwitches(true);
}

void MenuManager::CloseSettings() {
    Fade(anim);
    ShowPanel(playerPanel, true);
    showMenuItems();
    Click();
    ShowPanel(settingsPanel, false);
}

void MenuManager::ShowSwitch(engine::ui::Image* image, bool on) {
    if (image) image->SetSprite(on ? enabledAudio : diabledAudio);
}

// The four plain switches count as on only when the key is exactly 1, while the custom-message
// switch accepts any value but 0.
void MenuManager::DrawSwitches(bool followSceneFlag) {
    ShowSwitch(audioToggle, keys::audio.Get() == 1);
    ShowSwitch(audioToggleBG, keys::audioBG.Get() == 1);
    ShowSwitch(ChatStatusToggleBG, keys::ChatStatus.Get() == 1);
    ShowSwitch(vibrationToggle, keys::vibrate.Get() == 1);
    // Until the player has used it, the settings page shows the scene's choice.
    const bool custom = followSceneFlag && keys::enabled_custom_message.Get() == 0
                            ? showCustomMessages
                            : keys::show_custom_message.Get() != 0;
    ShowSwitch(messageToggle, custom);
}

// Here and in the other toggles, "on" is the state before the press, so the key and the picture
// both get its opposite.
void MenuManager::ToggleAudio() {
    const bool on = keys::audio.Get() == 1;
    keys::audio.Set(on ? 0 : 1);
    FlushStore();
    ShowSwitch(audioToggle, !on);
    // The click sounds only when audio has just been switched on, after the new value is stored;
    // switching it off stays silent.
    if (!on) Click();
}

void MenuManager::ToggleAudioBG() {
    const bool on = keys::audioBG.Get() == 1;
    keys::audioBG.Set(on ? 0 : 1);
    FlushStore();
    ShowSwitch(audioToggleBG, !on);
    // Storing the key does not by itself touch the music that is playing, so it is stopped or
    // started here to match.
    if (on) {
        AudioManager::Stop(AudioManager::PLAY_BG);
    } else {
        Click();
        if (AudioManager::instance) AudioManager::instance->PlaySoundBG(AudioManager::PLAY_BG, 0.5f);
    }
}

void MenuManager::ToggleChatStatus() {
    const bool on = keys::ChatStatus.Get() == 1;
    keys::ChatStatus.Set(on ? 0 : 1);
    FlushStore();
    ShowSwitch(ChatStatusToggleBG, !on);
}

void MenuManager::ToggleVibration() {
    const bool on = keys::vibrate.Get() == 1;
    keys::vibrate.Set(on ? 0 : 1);
    FlushStore();
    ShowSwitch(vibrationToggle, !on);
    Click();
}

void MenuManager::ToggleCustomMessage() {
    // Marks the switch as used, which makes DrawSwitches show the stored value from now on instead
    // of the scene's.
    keys::enabled_custom_message.Set(1);
    const bool on = keys::show_custom_message.Get() != 0;
    keys::show_custom_message.Set(on ? 0 : 1);
    FlushStore();
    ShowSwitch(messageToggle, !on);
    Click();
}

void MenuManager::ShowLeaderBoard() {
    Click();
    if (auto* board = LeaderBoardManager::instance) {
        board->LoadData();
        // The own card's rank is the backend's, asked for again with the list.
        if (const std::string number = keys::number.Get(); !number.empty()) board->UpdateProfile(number);
    }
    ShowPanel(leaderBoardPanel, true);
}

void MenuManager::OnClickAllTimeLeaderBoard() {
    if (auto* board = LeaderBoardManager::instance) board->GetAllTimeLeaderBoard();
}
void MenuManager::OnClickTodaysLeaderBoard() {
    if (auto* board = LeaderBoardManager::instance) board->GetTodaysLeaderBoard();
}
void MenuManager::OnClickWeeksLeaderBoard() {
    if (auto* board = LeaderBoardManager::instance) board->GetWeeklyLeaderBoard();
}

void MenuManager::HideLeaderBoard() {
    Click();
    ShowPanel(leaderBoardPanel, false);
}

// Does nothing unless level_up is 1. The flag is cleared and flushed before the panel appears, so
// one level-up is not announced again by a later call or after a restart; levelUpShowing_ then
// carries the claim to the reward.
void MenuManager::CanShowLevelUp() {
    if (keys::level_up.Get() != 1) return;
    keys::level_up.Set(0);
    FlushStore();
    AudioManager::Play(AudioManager::PLAY_WIN);
    levelUpShowing_ = true;
    ShowPanel(levelUpPanel, true);
    SetLabel(levelNumber, std::to_string(keys::level.Get()));
}

void MenuManager::CollectLevelUpCoins() {
    ShowPanel(levelUpPanel, false);
    keys::level_up.Set(0);
    // One payment per level-up shown: a second press (or a stray call) pays nothing.
    if (!levelUpShowing_) {
        FlushStore();
        return;
    }
    // Dropped before the payment, so a further call to CollectLevelUpCoins takes the early return
    // above.
    levelUpShowing_ = false;
    AudioManager::Play(AudioManager::PLAY_COIN_COLLECT);
    coins = ChangeBalance(keys::coins, kLevelUpCoins, keys::kCoinsMenuFallback);
    SetLabel(coinsText, getRepresentationcoins(coins));
    // The backend's copy must hold the reward, or the next profile refresh would take it back.
    FacebookLogin::PushProfile();
}

void MenuManager::ShowGemExchange() {
    Click();
    Fade(anim);
    ShowPanel(gemExchangePanel, true);
}

void MenuManager::CloseGemExchange() {
    Click();
    ShowPanel(gemExchangePanel, false);
}

void MenuManager::BuyGems(int gems) {
    Click();
    // A negative count would turn the trade round, so it is refused together with zero.
    if (gems <= 0) return;
    // The offer looks switched off; a tap on it says what is missing.
    if (const int have = keys::gems.Get(); have < gems) {
        Notice(LocalizationManager::Format("gems_need_more", std::to_string(gems - have)));
        return;
    }
    // The gems are taken first, and coins are credited only if that succeeded, so a failed spend
    // pays out nothing.
    if (!SpendBalance(keys::gems, gems, keys::gems.fallback)) return;
    const int amount = gems * kCoinsPerGem;
    ChangeBalance(keys::coins, amount);
    if (PanelShown(gemExchangePanel)) ShowPanel(gemExchangePanel, false);
    ShowPanel(adRewardedPanel, true);
    SetLabel(rewardMessage, "You have received " + std::to_string(amount) + " coins.");
    // Both balances have changed by now, so one refresh brings the coin and gem labels up to date
    // together.
    RefreshBalances();
    AudioManager::Play(AudioManager::PLAY_COIN_COLLECT);
    FacebookLogin::PushProfile();
}

void MenuManager::rewardedDialogOkClicked() {
    ShowPanel(adRewardedPanel, false);
}

void MenuManager::watchAdClicked() {
    Click();
    // The figure comes from the leaderboard object, so the label follows its setting; without that
    // object the text stays as it was and the panel still opens.
    if (auto* board = LeaderBoardManager::instance)
        SetLabel(watchApXp, std::to_string(board->REWARDED_AD_XP) + " XP");
    ShowPanel(watchAdPanel, true);
}

void MenuManager::watchAdCloseClicked() {
    Click();
    ShowPanel(watchAdPanel, false);
}

void MenuManager::FacebooInviteClicked() {
    Click();
    if (auto* board = LeaderBoardManager::instance) {
        SetLabel(facebookXp, std::to_string(board->FACEBOOK_SHARE_XP) + " XP");
        SetLabel(inviteXp, std::to_string(board->INVITE_FRIEND_XP) + " XP");
    }
    ShowPanel(invitePanel, true);
}

void MenuManager::FacebookInviteCloseClicked() {
    Click();
    ShowPanel(invitePanel, false);
}

void MenuManager::OpenLink(const std::string& url) {
    platform::UrlOpener::OpenURL(url);
}

void MenuManager::LikeUs() {
    Click();
    OpenLink(LinkManager::LikeUs);
}

void MenuManager::FollowUs() {
    Click();
    OpenLink(kFollowUsPage);
}

// UpdateApp, RateUs and RateUsClicked open the same link; only RateUsClicked also closes the
// rating panel.
void MenuManager::UpdateApp() {
    Click();
    OpenLink(LinkManager::ReatUS);
}

void MenuManager::RateUs() {
    Click();
    OpenLink(LinkManager::ReatUS);
}

void MenuManager::RateUsClicked() {
    Click();
    OpenLink(LinkManager::ReatUS);
    ShowPanel(rateUsPanel, false);
}

// Closes the panel without storing anything, so this answer leaves no trace in the keys.
void MenuManager::RateUsLaterClicked() {
    Click();
    ShowPanel(rateUsPanel, false);
}

void MenuManager::ShareApp() {
    Click();
    if (auto* share = ShareManager::insatnce) share->ShareAndroidText(ShareManager::AppShareText());
}

void MenuManager::QuitGame() {
    Click();
    platform::AppInfo::Quit();
}

void MenuManager::CancelQuit() {
    Click();
    ShowPanel(quitPanel, false);
}

void MenuManager::CloseStore() {
    Click();
    Fade(anim);
    ShowPanel(storePanel, false);
}

void MenuManager::delatProfile() {
    Click();
    // Wipes every stored preference, not just the profile: balances, switches, offline choices and
    // the record of a held match go too. The flush right after it makes the deletion last even if
    // the app ends before the next scene is up.
    platform::PlayerPrefs::DeleteAll();
    FlushStore();
    Log::Info("Profile deleted; starting over.");
    LoadScene("Chak");
}

}  // namespace game
