#pragma once
// The daily master strike: three pieces on spots drawn from three candidate lists, one strike per
// piece, and a prize by the number pocketed. Starting a free attempt closes the challenge for one
// day (stored start time, local clock) and a countdown shows until it opens again. The striker,
// its slider and the pockets are the offline match's; this controller counts strikes and pieces,
// ends the attempt and pays the prize.
#include "protocol/Economy.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "game/striker/StrikerHost.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class MasterStrikeStrikerAnimator;
class OfflineStriker;
class StrikerMover;
class WorldLabel;

class MasterStrikeManager : public engine::Component, public StrikerHost {
  public:
    enum class RewardType { NONE = 0, COINS = 1, GEMS = 2 };
    enum class RewardMode { INITIAL = 0 };
    struct Reward {
        RewardType type = RewardType::NONE;
        RewardMode mode = RewardMode::INITIAL;
        int amount = 0;
        bool operator==(const Reward&) const = default;
    };
    // What 3, 2 and 1 pieces pocketed pay (the match settings hold the figures).
    struct PrizeTable {
        int maxCoins = carrom::economy::kMasterStrikeTopCoins;
        int maxGems = 10;
        int minCoins = carrom::economy::kMasterStrikeLowCoins;
    };

    static inline MasterStrikeManager* Instance = nullptr;
    static constexpr const char* KEY_TIME = "master_strike_time";
    // Far in the past: a player who never played finds the challenge open.
    static constexpr int64_t kDefaultTime = 636913312439118356;
    static constexpr int64_t kTicksPerMillisecond = 10000;

    // Scene data.
    std::vector<engine::Vector3> firstPucks, secondPucks, thirdPucks;
    std::function<engine::GameObject&(engine::Vector3)> puck;  // makes a piece at a spot
    std::function<engine::Sprite(int)> strikerPicture;         // striker look by store index
    std::vector<engine::SpriteRenderer*> chanceSprites;        // one marker per strike
    engine::Color chanceAvaibale = engine::Color::white();
    engine::Color chanceUnAvaibale = engine::Color::Rgb(70, 70, 70, 150);
    OfflineStriker* striker = nullptr;
    engine::Rigidbody2D* ballRB = nullptr;
    StrikerMover* strikerMoverDown = nullptr;
    engine::GameObject* playerStriker = nullptr;
    engine::GameObject* helpPanel = nullptr;
    engine::GameObject* timerPanel = nullptr;
    engine::GameObject* rewardedPanel = nullptr;
    engine::GameObject* overflowInfoPanel = nullptr;
    engine::GameObject* resultPanel = nullptr;     // home / play again once the attempt is over
    engine::GameObject* rewardCoinIcon = nullptr;  // the prize panel shows the one it pays
    engine::GameObject* rewardGemIcon = nullptr;
    WorldLabel* helpMessage = nullptr;
    WorldLabel* timer = nullptr;
    WorldLabel* rewardMessage = nullptr;
    WorldLabel* maxCoinsText = nullptr;
    WorldLabel* maxGemText = nullptr;
    WorldLabel* minCoinsText = nullptr;
    WorldLabel* initialMaxCoinsText = nullptr;
    WorldLabel* initialMaxGemText = nullptr;
    WorldLabel* initialMinCoinsText = nullptr;
    WorldLabel* overFlowMaxCoinsText = nullptr;
    WorldLabel* overFlowMaxGemText = nullptr;
    WorldLabel* overFlowMinCoinsText = nullptr;
    std::vector<engine::GameObject*> hudButtons;  // hidden while a panel is up

    // State.
    std::vector<engine::Rigidbody2D*> pucks;
    int chance = 0;
    int goaled = 0;
    Reward reward;
    int64_t lasttime = kDefaultTime;
    int64_t waitMiliSeconds = 86400000;
    int maxCoins = carrom::economy::kMasterStrikeTopCoins, maxGems = 25,
        minCoins = carrom::economy::kMasterStrikeLowCoins;
    bool showHelpTimerPanel = true;
    bool isShownRewarded = false;
    bool canMoveStriker = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A piece fell into a pocket: counted now, removed a second later.
    void GoaledPuck(engine::GameObject* piece);
    // Every piece and the striker are still (asked each frame while the striker moves).
    bool AllPucksStopped();
    // The striker's motion has come to rest: count the strike, then the end test.
    void StrikeComplete();
    void PlayFree();
    void CollectReward();
    void GoToHome();
    void PlayAgain();
    bool CanMoveStriker() const { return canMoveStriker; }
    bool isMasterStrikeReady();

    bool isPlaying() const { return playing_; }
    bool isOver() const { return over_; }
    int totalPucks() const { return totalPucks_; }
    PrizeTable Prizes() const;

    // Milliseconds left of the closed day (negative once it has passed).
    static int64_t RemainingMilliseconds(int64_t nowTicks, int64_t lastTicks, int64_t waitMs);
    // "23h 05m 09s".
    static std::string FormatRemaining(int64_t remainingMs);
    // The stored start time; the default when it is missing or unreadable.
    static int64_t ParseTicks(const std::string& text);
    static Reward PrizeFor(int goaled, const PrizeTable& table);

    // StrikerHost.
    bool IsPlayerTurn() const override;
    bool CanSlideStriker() const override { return IsPlayerTurn(); }
    bool IsMatchOver() const override { return over_; }
    void FinishTurn() override {}
    void GoaledColor(const game::GoaledPuck& puck) override;
    std::vector<engine::Rigidbody2D*> PieceBodies() const override { return pucks; }

  private:
    void PlacePucks();
    void ShowHelp();
    void EndTest();
    bool PanelUp() const;
    int64_t Remaining();
    MasterStrikeStrikerAnimator* motion() const;

    int totalPucks_ = 0;
    bool playing_ = false;
    bool over_ = false;
    bool timerShown_ = false;
};

}  // namespace game
