/*
 * Runs one attempt at the daily challenge. Start reads the stored start time, places the pieces
 * and fills the labels; PlayFree saves a new start time and opens play. The striker's animator
 * then asks AllPucksStopped each frame and calls StrikeComplete at rest, which updates the prize
 * and spends a chance before EndTest readies another strike or closes the attempt. A prize is
 * recorded as owed before its panel shows, and CollectReward or OnDestroy pays it. Times are kept
 * in ticks, ten thousand to the millisecond, and stored as text.
 */
#include "game/masterstrike/MasterStrikeManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/Clock.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/masterstrike/MasterStrikeStrikerAnimator.h"
#include "game/menu/LevelManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/PendingPrize.h"
#include "game/profile/StoredKeys.h"
#include "game/striker/StrikerMover.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
void SetText(WorldLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}
void Show(engine::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}
bool Shown(const engine::GameObject* panel) {
    return panel && panel->activeSelf();
}
// NONE falls to coins too, so a caller must know that a prize is set.
const IntKey& BalanceOf(const MasterStrikeManager::Reward& reward) {
    return reward.type == MasterStrikeManager::RewardType::GEMS ? keys::gems : keys::coins;
}
}  // namespace

// ---- pure rules ----

int64_t MasterStrikeManager::RemainingMilliseconds(int64_t nowTicks, int64_t lastTicks, int64_t waitMs) {
    // One hour is 36000000000 ticks or 3600000 ms, so with a wait of 86400000 ms it leaves
    // 82800000.
    return waitMs - (nowTicks - lastTicks) / kTicksPerMillisecond;
}

// Fractions of a second are dropped: 3725999 ms is 1 hour, 2 minutes and 5999 ms, shown as "1h 02m
// 05s". Hours are neither padded nor wrapped at 24.
std::string MasterStrikeManager::FormatRemaining(int64_t ms) {
    int64_t hours = ms / 3600000;
    int64_t minutes = (ms % 3600000) / 60000;
    int64_t seconds = (ms % 3600000) % 60000 / 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lldh %02lldm %02llds", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    return buf;
}

int64_t MasterStrikeManager::ParseTicks(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits: "12x", an empty string and an overflowing value
    // all give the default.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return kDefaultTime;
    return value;
}

// Two pieces pay gems, while one and three pay coins. Any other count returns an amount of 0,
// which EndTest takes as no prize.
MasterStrikeManager::Reward MasterStrikeManager::PrizeFor(int pocketed, const PrizeTable& table) {
    switch (pocketed) {
        case 3:
            return {RewardType::COINS, RewardMode::INITIAL, table.maxCoins};
        case 2:
            return {RewardType::GEMS, RewardMode::INITIAL, table.maxGems};
        case 1:
            return {RewardType::COINS, RewardMode::INITIAL, table.minCoins};
        default:
            return {};
    }
}

// Read from the LevelManager on each call; the table's own defaults stand in when there is none.
MasterStrikeManager::PrizeTable MasterStrikeManager::Prizes() const {
    PrizeTable table;
    if (LevelManager* lm = LevelManager::instance)
        table = {lm->initialMaxCoins, lm->initilaMaxGems, lm->initialMinCoins};
    return table;
}

// ---- lifecycle ----

void MasterStrikeManager::Awake() {
    Instance = this;
    StrikerHost::SetCurrent(this);
}

void MasterStrikeManager::OnDestroy() {
    // Leaving with the prize panel up (any way out of the scene) still pays what it showed.
    if (Shown(rewardedPanel)) PendingPrize::Pay(BalanceOf(reward));
    // The next scene's manager may already have put itself here in Awake, so only this object's
    // own pointer is cleared.
    if (Instance == this) Instance = nullptr;
    StrikerHost::ClearCurrent(this);
}

MasterStrikeStrikerAnimator* MasterStrikeManager::motion() const {
    return playerStriker ? playerStriker->GetComponent<MasterStrikeStrikerAnimator>() : nullptr;
}

void MasterStrikeManager::Start() {
    reward = {};
    lasttime = ParseTicks(platform::PlayerPrefs::GetString(KEY_TIME, std::to_string(kDefaultTime)));
    // The help panel advertises what the prize table pays.
    PrizeTable prizes = Prizes();
    maxCoins = prizes.maxCoins;
    maxGems = prizes.maxGems;
    minCoins = prizes.minCoins;

    // The equipped striker on the board, the handle and every strike marker.
    int index = platform::PlayerPrefs::GetInt("striker", 0);
    if (strikerMoverDown) strikerMoverDown->SetStriker(playerStriker, index);
    if (strikerPicture) {
        engine::Sprite picture = strikerPicture(index);
        if (playerStriker)
            if (auto* sr = playerStriker->GetComponent<engine::SpriteRenderer>()) sr->sprite = picture;
        for (auto* marker : chanceSprites) {
            marker->sprite = picture;
            marker->SetColor(chanceAvaibale);
        }
    }
    // The animator skips its end-of-strike check while manager is null, so no strike would be
    // counted without this link.
    if (MasterStrikeStrikerAnimator* m = motion()) {
        m->manager = this;
        m->MoveStrikerIn(m->baseline);
    }

    // The pieces must be placed first, since the number of strikes is taken from the list.
    // GoaledPuck later shrinks pucks, so the starting count is kept apart in totalPucks_.
    PlacePucks();
    goaled = 0;
    chance = static_cast<int>(pucks.size());
    totalPucks_ = chance;
    if (striker) striker->canStrike = false;
    SetText(helpMessage, "Plot all coins using " + std::to_string(chance) + " strike");
    Show(timerPanel, false);
    Show(helpPanel, false);
    Show(rewardedPanel, false);
    Show(overflowInfoPanel, false);
    Show(resultPanel, false);
    // The figures are written whether or not the challenge is open yet: it may open while the
    // countdown shows, and the prize strip of that attempt must not be blank.
    SetText(initialMaxCoinsText, std::to_string(prizes.maxCoins));
    SetText(initialMaxGemText, std::to_string(prizes.maxGems));
    SetText(initialMinCoinsText, std::to_string(prizes.minCoins));
    SetText(overFlowMaxCoinsText, std::to_string(prizes.maxCoins));
    SetText(overFlowMaxGemText, std::to_string(prizes.maxGems));
    SetText(overFlowMinCoinsText, std::to_string(prizes.minCoins));
    if (isMasterStrikeReady()) Show(helpPanel, true);
    // Run once now, so a closed challenge has its countdown up and filled without waiting for the
    // next frame.
    Update();
}

// Draws one spot from each list that has any: a list of four is indexed from 0 to 3. An empty list
// gives no piece and therefore one strike fewer, and a piece without a body is not counted.
void MasterStrikeManager::PlacePucks() {
    if (!puck) return;
    for (const auto* spots : {&firstPucks, &secondPucks, &thirdPucks}) {
        if (spots->empty()) continue;
        engine::Vector3 at =
            (*spots)[static_cast<size_t>(engine::Random::Between(0, static_cast<int>(spots->size()) - 1))];
        engine::GameObject& piece = puck(at);
        if (auto* rb = piece.GetComponent<engine::Rigidbody2D>()) pucks.push_back(rb);
    }
}

// ---- the day timer ----

int64_t MasterStrikeManager::Remaining() {
    int64_t now = engine::Clock::NowTicks();
    // A clock turned back to before the stored start would stretch the closed day without end;
    // the day restarts from now instead, so turning the clock either way never opens it early.
    if (now < lasttime) {
        lasttime = now;
        platform::PlayerPrefs::SetString(KEY_TIME, std::to_string(now));
        platform::PlayerPrefs::Save();
    }
    return RemainingMilliseconds(now, lasttime, waitMiliSeconds);
}

// Exactly zero still counts as closed, which matches Update showing the countdown for zero and
// above.
bool MasterStrikeManager::isMasterStrikeReady() {
    return Remaining() < 0;
}

void MasterStrikeManager::ShowHelp() {
    Show(helpPanel, true);
    SetText(helpMessage, "Plot all coins using " + std::to_string(chance) + " strike");
    SetText(maxCoinsText, std::to_string(maxCoins));
    SetText(maxGemText, std::to_string(maxGems));
    SetText(minCoinsText, std::to_string(minCoins));
}

void MasterStrikeManager::Update() {
    if (engine::Input::GetBackKeyDown()) {
        // Back leaves for the menu; a prize on show is collected on the way.
        if (Shown(rewardedPanel)) CollectReward();
        GoToHome();
        return;
    }
    bool panel = PanelUp();
    for (engine::GameObject* b : hudButtons)
        if (b->activeSelf() == panel) b->SetActive(!panel);
    // PlayFree clears this flag. Its fresh start time makes Remaining positive again, and without
    // this return the countdown would come up over the running attempt.
    if (!showHelpTimerPanel) return;
    int64_t remaining = Remaining();
    if (remaining >= 0) {
        // The panels are swapped once, on the first closed frame; only the text is rewritten after
        // that.
        if (!timerShown_) {
            Show(timerPanel, true);
            Show(helpPanel, false);
            timerShown_ = true;
        }
        SetText(timer, FormatRemaining(remaining));
    } else if (Shown(timerPanel)) {
        Show(timerPanel, false);
        ShowHelp();
    }
}

// ---- the attempt ----

bool MasterStrikeManager::PanelUp() const {
    return Shown(helpPanel) || Shown(timerPanel) || Shown(rewardedPanel) || Shown(resultPanel);
}

// canMoveStriker holds what AllPucksStopped last found, and the animator covers the glide home and
// the wait in a pocket. The turn therefore comes back only when the striker has returned as well.
// Without an animator those motion tests are skipped.
bool MasterStrikeManager::IsPlayerTurn() const {
    if (!playing_ || over_ || !canMoveStriker || PanelUp()) return false;
    MasterStrikeStrikerAnimator* m = motion();
    return !m || (!m->isMoving && !m->isGliding() && !m->isReturning());
}

void MasterStrikeManager::PlayFree() {
    if (playing_ || over_ || !isMasterStrikeReady()) return;
    AudioManager::Play(AudioManager::PLAY_CLICK);
    playing_ = true;
    if (striker) striker->MakeStrikerStrike();
    // The day is used up when the attempt starts, and saved at once, so leaving halfway does not
    // give another try. The readiness test has to come before this, because the new time closes
    // the challenge.
    lasttime = engine::Clock::NowTicks();
    platform::PlayerPrefs::SetString(KEY_TIME, std::to_string(lasttime));
    platform::PlayerPrefs::Save();
    showHelpTimerPanel = false;
    Show(helpPanel, false);
    Show(overflowInfoPanel, true);
}

void MasterStrikeManager::GoaledColor(const game::GoaledPuck& goaledPuck) {
    // A pocketed striker costs its strike like any other shot; only pieces count.
    if (goaledPuck.color != PuckColor::STRIKER_COLOR) GoaledPuck(goaledPuck.gameObject);
}

void MasterStrikeManager::GoaledPuck(engine::GameObject* piece) {
    if (!piece) return;
    ++goaled;
    auto* rb = piece->GetComponent<engine::Rigidbody2D>();
    // The piece leaves the list now although its object lives another second, so AllPucksStopped
    // neither waits for it nor reads its body after it is destroyed.
    std::erase(pucks, rb);
    engine::GameObject::Destroy(piece, 1.0f);
}

// More than a question: it sets canMoveStriker, and at rest it also sends the slider handle back
// to the centre. The comparison with exactly zero can succeed because the animator stops slow
// creep just before asking.
bool MasterStrikeManager::AllPucksStopped() {
    bool moving = ballRB && ballRB->velocity().sqrMagnitude() > 0;
    for (engine::Rigidbody2D* rb : pucks) moving |= rb->velocity().sqrMagnitude() > 0;
    if (moving) {
        canMoveStriker = false;
        return false;
    }
    if (strikerMoverDown) strikerMoverDown->AnimateStrikerHandlerToCenter();
    canMoveStriker = true;
    return true;
}

void MasterStrikeManager::StrikeComplete() {
    if (over_) return;
    // goaled is the total for the attempt, so the prize is replaced and not added up: one piece on
    // the first strike sets minCoins, and a second piece later turns that into maxGems.
    if (goaled > 0) reward = PrizeFor(goaled, Prizes());
    --chance;
    // chance is already lowered and serves as the index: going from 3 to 2 greys marker 2, so the
    // markers go out from last to first.
    if (chance >= 0 && chance < static_cast<int>(chanceSprites.size()))
        chanceSprites[static_cast<size_t>(chance)]->SetColor(chanceUnAvaibale);
    EndTest();
}

void MasterStrikeManager::EndTest() {
    // Another strike needs both a chance left and a piece on the board; clearing the board early
    // ends the attempt with strikes unused.
    if (chance > 0 && goaled < totalPucks_) {
        if (striker) striker->MakeStrikerStrike();
        return;
    }
    over_ = true;
    if (striker) striker->canStrike = false;
    Show(overflowInfoPanel, false);
    engine::Log::Info(goaled == totalPucks_ ? "Master Striker " + std::to_string(goaled)
                                            : "Non Master Striker" + std::to_string(goaled));
    if (goaled == 0 || reward.amount == 0 || isShownRewarded) {
        Show(resultPanel, true);
        return;
    }
    isShownRewarded = true;
    // Owed from this moment: a game killed on the panel pays it at its next start.
    PendingPrize::Owe(BalanceOf(reward), reward.amount);
    SetText(rewardMessage, "You have earned " + std::to_string(reward.amount) +
                               (reward.type == RewardType::GEMS ? " gems" : " coins"));
    Show(rewardCoinIcon, reward.type == RewardType::COINS);
    Show(rewardGemIcon, reward.type == RewardType::GEMS);
    AudioManager::Play(goaled == 3 ? AudioManager::GAME_OVER : AudioManager::PLAY_WIN);
    Show(rewardedPanel, true);
}

void MasterStrikeManager::CollectReward() {
    // Paid once, from the panel that shows the prize.
    if (!Shown(rewardedPanel)) return;
    // Hidden before paying, because the visible panel is the guard: a second tap, or OnDestroy
    // afterwards, finds it closed and does not pay again.
    Show(rewardedPanel, false);
    AudioManager::Play(AudioManager::PLAY_COIN_COLLECT);
    if (PendingPrize::Pay(BalanceOf(reward)) > 0)
        // The backend's copy must hold the prize, or the next profile refresh would take it back.
        FacebookLogin::PushProfile();
    Show(resultPanel, true);
}

// Pays nothing itself: Update collects before calling it, and OnDestroy covers a panel still up on
// other ways out.
void MasterStrikeManager::GoToHome() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    engine::Scene::Current().LoadScene("menu");
}

// The reloaded scene reads the start time PlayFree saved, so it shows the countdown unless the day
// has passed meanwhile.
void MasterStrikeManager::PlayAgain() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    engine::Scene::Current().LoadScene(engine::Scene::Current().name());
}

}  // namespace game
