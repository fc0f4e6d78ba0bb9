#pragma once

#include "protocol/Economy.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"
#include "game/menu/Bet.h"
#include "game/menu/City.h"
#include "game/menu/GameEndMod.h"
#include "game/menu/GameMode.h"

namespace game {

// Carries what the menu decided into the next scene (mode, city and stake, room code, how the last
// match ended, the player's number and picture) plus the match and master-strike tuning values, and
// decides when the rate-the-app prompt may appear. One object survives every scene change: the first
// copy to wake keeps the class-wide instance, any later copy destroys itself.
class LevelManager : public engine::Component {
  public:
    using Picture = engine::Sprite;

    // Named coin amounts of the rewards.
    enum Reward : int {
        OFFLINE_WIN_COINS = carrom::economy::kCardGameWinCoins,
        WATCH_VIDEO_COINS = carrom::economy::kWatchVideoCoins,
    };

    // Fields in declaration order; the scene may override them.
    GameEndMod gameEndMod = GameEndMod::Won;
    bool canShowRateUsPanel = true;  // master switch of the rate-the-app prompt
    static inline LevelManager* instance = nullptr;
    bool showRateUsFlag = false;  // armed by showRateUs()
    GameMode gameMode = GameMode::MULTIPLAYER;
    Bet gameBet = Bet::BET_250;
    City city = City::COLOMBO;
    std::vector<Picture> strikers;  // striker artwork by striker number (scene data)
    std::string roomName;           // private room code to join
    // Set by the menu's "Return to your match?": the online scene only takes that place back and,
    // when the match is gone, returns to the menu instead of looking for a new one.
    bool rejoinOnly = false;
    std::string networkVersion = "carrom_v1";
    float turnTime = 60;            // seconds per turn
    float opponentWaitingTime = 5;  // seconds
    int initialMaxCoins = 7500;     // master-strike prizes
    int initilaMaxGems = 10;
    int initialMinCoins = 500;
    int rateUsIntervals = 0;              // minimum day-of-month distance between two prompts (scene value)
    std::string PhoneNumber;              // copy of the stored "number"
    std::optional<Picture> playerAvatar;  // none until the profile sets one
    float MultiplayTimer = 59;            // search time for a random opponent, seconds
    float PrivetMatchTimer = 240;         // search time while hosting a private room, seconds
    // An offline match against the computer (player 2) instead of two players on one device, and
    // the computer's level: 0 easy, 1 medium, 2 hard.
    bool vsComputer = false;
    int computerLevel = 1;

    // The surviving object; logs an error and gives null when there is none.
    static LevelManager* getInstance();

    // Stake of a city table; any value outside DAMBULLA..ELLA gives 250.
    static Bet GetBetFromCity(City city);

    GameMode GetGameMode() const;
    GameEndMod GetgameEndMod() const;
    void setGameMode(GameMode mode) { gameMode = mode; }
    void setGameBet(Bet mode) { gameBet = mode; }
    void setGameEndMod(GameEndMod EndMod) { gameEndMod = EndMod; }
    // The stored "number"; nothing when absent.
    std::optional<std::string> getPlayerNameNumber() const;
    void SetPlayerImage(Picture avatar) { playerAvatar = std::move(avatar); }
    const std::optional<Picture>& GetPlayerImage() const { return playerAvatar; }

    // Arms the rate-the-app prompt (going back to the menu after a won online match).
    void showRateUs() { showRateUsFlag = true; }
    // True at most once per armed prompt and day-of-month distance; stores today's day when it answers
    // true. Only day-of-month numbers are compared, not whole dates.
    bool canShowRateUs();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
