// Game over, the coin and experience awards, the result upload and the rematch handshake.
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/menu/MenuManager.h"
#include "game/backend/MatchDataSaver.h"
#include "game/menu/LevelManager.h"
#include "game/online/CarromGameManager.h"
#include "game/online/GameOverAnimator.h"
#include "game/online/NetworkService.h"
#include "game/online/OnlineLooks.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/StoredKeys.h"
#include "game/text/LocalizationManager.h"
#include "platform/device/ShareSheet.h"
#include "platform/prefs/PlayerPrefs.h"
#include "protocol/MatchTicket.h"

namespace game {

namespace mp = carrom::mp;
using platform::PlayerPrefs;

void CarromGameManager::AddExperience(bool won) {
    // Through the level rules, so a level-up is signalled (and paid by the menu) as for any gain.
    LeaderBoardManager* board = LeaderBoardManager::instance;
    if (!board) {
        engine::Log::Warning("No LeaderBoardManager: the match's experience was not paid.");
        return;
    }
    board->UpdatePlayerPoints(won ? board->WIN_MATCH_XP : board->LOST_MATCH_XP);
}

void CarromGameManager::UploadResult(const std::string& matchId, const std::string& result) {
    if (!MatchDataSaver::Instance) {
        engine::Log::Warning("No result uploader; the match record of " + matchId + " is not sent");
        return;
    }
    LevelManager* lm = LevelManager::instance;
    std::string own = lm && !lm->PhoneNumber.empty() ? lm->PhoneNumber : PlayerPrefs::GetString("number", "");
    // The relay's ticket for this match, so the backend counts the result.
    std::string ticket;
    if (mp::MultiplayerClient* c = Client(); c && c->CurrentRoom()) {
        const auto& props = c->CurrentRoom()->CustomProperties;
        if (auto t = props.find(carrom::protocol::kMatchTicketProperty); t != props.end() && t->is_string())
            ticket = t->get<std::string>();
    }
    MatchDataSaver::Instance->SaveMatchData(matchId, own, keys::name.Get(),
                                            keys::coins.Get(keys::kCoinsUploadFallback), result,
                                            opponentPhoneNumber, keys::avatar.Get(), keys::xp.Get(), ticket);
}

void CarromGameManager::GameOver(int playerId) {
    if (gameOverHandled_) return;
    gameOverHandled_ = true;
    winnerActor_ = playerId;
    // The winner's number as the room knows it (its "PN"), read now: the other player may leave next.
    winnerNumber_ = "Unknown";
    if (mp::MultiplayerClient* c = Client())
        if (const mp::Player* p = c->GetPlayer(playerId))
            if (auto pn = p->CustomProperties.find("PN"); pn != p->CustomProperties.end() && pn->is_string())
                winnerNumber_ = pn->get<std::string>();
    RemoveEmoji();
    AudioManager::Stop(AudioManager::PLAY_REDPOT_COMPLETE);
    AudioManager::Stop(AudioManager::PLAY_GEM_AQUIRED);
    Show(view.gameOverPanel, true);
    // Both players' faces on the panel: this device's on the left, the other's on the right.
    OnlineLooks::ApplyAvatar(view.winnerAvatar, PlayerPrefs::GetInt("avatar", 0), PlayerPrefs::GetString("name", ""));
    OnlineLooks::ApplyAvatar(view.loserAvatar, PlayerPrefs::GetInt("opponnentavatar", 0), TextOf(view.right.name));
    isGameOver = true;
    rules.isGameOver = true;
    IsPlayerWon = playerId == player;
    Show(view.homeButton, false);
    Show(view.quitPanel, false);
    Show(view.chatPanel, false);
    for (RadialTimer* r : {view.left.loader, view.right.loader})
        if (r) r->running = false;
    SetText(view.permanatGemCount, std::to_string(PermanatGemScore));
    SetText(view.permanatCoinCount, std::to_string(PermanatCoinScore));
    timesup = false;
    LevelManager* lm = LevelManager::instance;
    const int blockStatus = keys::BlockStatus.Get();
    // Settled: a restart must not come back to this match. Cleared before the award, whose flush
    // then stores both, so a crash in between neither pays twice nor loses the prize.
    ClearRejoinRecord();

    if (IsPlayerWon) {
        Show(view.bordAnimPanel, false);
        GameEndMod end = IsLeftPlayer ? GameEndMod::Left : GameEndMod::Won;
        if (lm) lm->setGameEndMod(end);
        if (IsLeftPlayer) Show(view.rematchButton, false);
        AudioManager::Play(AudioManager::GAME_OVER);
        SetText(view.gameOverTitle, LocalizationManager::Text(IsLeftPlayer ? "online_left_win" : "online_won"));
        if (view.leftEndAvatar) view.leftEndAvatar->AnimateWinner();
        if (view.rightEndAvatar) view.rightEndAvatar->AnimateLooser();
        if (IsCityMatch()) {
            RewardPlayer(blockStatus == 1 ? Bet() : 2 * Bet());
            AddExperience(true);
        }
        if (!PermanatRoomID_M.empty()) UploadResult(MatchId(true), end == GameEndMod::Won ? "won" : "draw");
    } else {
        if (blockStatus == 1) RewardPlayer(Bet());
        SetText(view.gameOverCoins, "0");
        if (lm) lm->setGameEndMod(GameEndMod::Lost);
        AudioManager::Play(AudioManager::GAME_OVER);
        SetText(view.gameOverTitle, LocalizationManager::Text("online_lost"));
        if (view.rightEndAvatar) view.rightEndAvatar->AnimateWinner();
        if (view.leftEndAvatar) view.leftEndAvatar->AnimateLooser();
        AddExperience(false);
        if (!PermanatRoomID_M.empty()) UploadResult(MatchId(false), "lost");
    }
    rewarded_ = true;  // the end settled the stake: a later refund (the block panel's OK) pays nothing
    turnManager.reset();
    PermanatRoomID_M.clear();
    if (currentLoader) currentLoader->fillAmount = 1;
    ResetRingColours();
    FlushStore();
    Invoke([this] { CurtainClosed(); }, 1.5f);
    if (onGameOver) onGameOver();
}

void CarromGameManager::RewardPlayer(int coins) {
    if (!deductedCoins || !IsCityMatch() || rewarded_) return;
    rewarded_ = true;  // settled once: a refund and a game-over award never both pay
    wonCoins = coins;
    SetText(view.gameOverCoins, MenuManager::getRepresentationcoins(2 * Bet()));
    ChangeBalance(keys::coins, coins);
}

void CarromGameManager::CurtainClosed() {
    Show(view.gameOverHome, true);
    Show(view.shareButton, true);
    // Without the rematch choice the two buttons left share the row evenly.
    if (view.rematchButton && !view.rematchButton->activeSelf())
        for (auto [button, x] : {std::pair{view.shareButton, -0.8f}, std::pair{view.gameOverHome, 0.8f}})
            if (button) {
                engine::Vector3 at = button->transform().localPosition();
                button->transform().SetLocalPosition({x, at.y, at.z});
            }
    if (IsPlayerWon)
        SetText(view.gameOverCoins, MenuManager::getRepresentationcoins(IsCityMatch() ? 2 * Bet() : 0));
    // What the end paid (a win's prize, or a stake given back), with the experience it brought.
    LeaderBoardManager* board = LeaderBoardManager::instance;
    if (wonCoins > 0)
        showCoinRewardPanel(wonCoins, board ? (IsPlayerWon ? board->WIN_MATCH_XP : board->LOST_MATCH_XP) : 0);
}

void CarromGameManager::showCoinRewardPanel(int coins, int xp) {
    Show(view.rewardPanel, true);
    SetText(view.rewardText, LocalizationManager::Format("online_received_coins", std::to_string(coins)));
    SetText(view.rewardXpText, xp > 0 ? LocalizationManager::Format("online_reward_xp", std::to_string(xp)) : "");
    Show(view.rewardDoubleButton, IsPlayerWon && IsCityMatch() && deductedCoins && !doubled_);
}

void CarromGameManager::showDoubledCoins(int xp) {
    // A control on the screen: without this guard every press would pay again.
    if (doubled_ || !isGameOver || !IsPlayerWon || !IsCityMatch() || !deductedCoins) return;
    doubled_ = true;
    int amount = 4 * Bet();
    ChangeBalance(keys::coins, amount, keys::kCoinsMenuFallback);
    showCoinRewardPanel(amount, xp);
    Invoke([] { AudioManager::Play(AudioManager::PLAY_COIN_COLLECT); }, 1.0f);
}

void CarromGameManager::ShareScore() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    shareText = "I earned " + std::to_string(wonCoins) +
                " coins. කැරම් මැච් එකක් ප්ලේ කරමුද?. Download Tovenmar Now.\nDownload today and join me!\n";
    platform::ShareSheet::ShareText("Carrom", shareText);
}

void CarromGameManager::UpdateGameOverCountdown() {
    if (!isGameOver) return;
    GameOverEndHomeRemainTime -= engine::Time::deltaTime();
    AudioManager::Stop(AudioManager::PLAY_REDPOT_COMPLETE);
    float shown = std::max(0.0f, GameOverEndHomeRemainTime);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(shown) / 60, static_cast<int>(shown) % 60);
    SetText(view.gameOverCountdown, LocalizationManager::Format("online_end_time", buf));
    if (GameOverEndHomeRemainTime <= 0 && !leavingAtEnd_) {
        leavingAtEnd_ = true;
        LeaveAndGoHome();
    }
}

// ---- rematch ----

void CarromGameManager::ShowSnackbar(const std::string& text) {
    SetText(view.snackbarText, text);
    Show(view.snackbar, true);
    snackbarHide_ = engine::Time::time() + 3.0;
}

void CarromGameManager::Rematch() {
    if (isRematchRequested) return;
    if (keys::coins.Get(0) >= Bet() || !IsCityMatch()) {
        Rpc("RequestRematch", mp::RpcTarget::All, {player});
        ShowSnackbar(LocalizationManager::Text("online_waiting_accept"));
        isRematchRequested = true;
    } else {
        Show(view.notEnoughCoinsPanel, true);
    }
}

void CarromGameManager::RequestRematch(int requesterId) {
    if (requesterId != player) ShowRematchDialog(requesterId);
}

void CarromGameManager::ShowRematchDialog(int requesterId) {
    rematchRequester = requesterId;
    Show(view.rematchPanel, true);
    AudioManager::Play(AudioManager::PLAY_RematchTimer);
}

void CarromGameManager::AcceptRematch(int) {
    if (isRematchAccepted) return;
    Rpc("ResetScene", mp::RpcTarget::All);
    isRematchAccepted = true;
}

void CarromGameManager::RejectRematch() {
    Show(view.rematchPanel, false);
    AudioManager::Stop(AudioManager::PLAY_RematchTimer);
    Rpc("RematchRejected", mp::RpcTarget::All);
}

void CarromGameManager::RematchRejected() {
    ShowSnackbar(LocalizationManager::Format("online_rejected", OnlineLooks::DisplayName(rejecterName_)));
    isRematchRequested = false;
    LeaveRoom();
}

void CarromGameManager::ResetScene() {
    if (resetSceneDone_) return;  // both players may accept: the scene reloads once
    resetSceneDone_ = true;
    Show(view.rematchPanel, false);
    AudioManager::Stop(AudioManager::PLAY_RematchTimer);
    int rematch = PlayerPrefs::GetInt("rematch", 0);
    PlayerPrefs::SetInt("rematch", rematch == -1 ? 1 : rematch + 1);
    PlayerPrefs::Save();
    SavePlayerRoles();
    // The master's load takes the other device along; loading here as well would load twice.
    if (mp::MultiplayerClient* c = Client(); c && c->IsMasterClient())
        c->LoadLevel(engine::Scene::Current().name());
}

}  // namespace game
