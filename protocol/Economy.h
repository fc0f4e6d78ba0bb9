#pragma once
// Every coin amount the game pays, in one table the game and the backend both read: the game pays
// from it, and the backend bounds a balance a device sends by what these can add up to.
#include <array>
#include <cstdint>

namespace carrom::economy {

// The stakes of the online tables (a city table takes one from each player and pays the winner both).
inline constexpr std::array<std::int64_t, 6> kStakes = {250, 500, 2500, 5000, 10000, 50000};
inline constexpr std::int64_t kMaxStake = 50000;
// A winner who watches the rewarded video after a city match is paid this many stakes more.
inline constexpr std::int64_t kDoubledCoinsStakes = 4;
// Coins for pocketing the 4th, 5th, 6th and 7th own piece in one turn.
inline constexpr std::array<std::int64_t, 4> kStreakCoins = {100, 300, 500, 750};
// A player pockets each own piece once a match: all four streak steps at most once.
inline constexpr std::int64_t kMaxStreakCoinsPerMatch = 100 + 300 + 500 + 750;
inline constexpr std::int64_t kQueenCoins = 0;  // the queen pays score, not coins

// What one ticketed match can add to a balance: both stakes, the doubling video, streaks, the queen.
inline constexpr std::int64_t kMaxMatchGain =
    2 * kMaxStake + kDoubledCoinsStakes * kMaxStake + kMaxStreakCoinsPerMatch + kQueenCoins;

// Coins the game gives outside online matches.
inline constexpr std::int64_t kWelcomeCoins = 5000;         // a new player's balance
inline constexpr std::int64_t kReturningPlayerCoins = 1000; // once, for a player from before 1.5
inline constexpr std::int64_t kLevelUpCoins = 1000;         // each level reached
inline constexpr std::int64_t kLevels = 20;
inline constexpr std::int64_t kMasterStrikeTopCoins = 7500; // the day's master strike, all three pocketed
inline constexpr std::int64_t kMasterStrikeLowCoins = 500;  // one pocketed
inline constexpr std::int64_t kCardGameWinCoins = 250;      // a card game won against the computer
inline constexpr std::int64_t kCardGameWinsPerDay = 200;    // more than a day of play can hold
inline constexpr std::int64_t kCoinsPerGem = 100;           // the store's gem exchange
inline constexpr std::int64_t kGemsPerDay = 200;            // gems a day can bring to exchange
inline constexpr std::int64_t kWatchVideoCoins = 500;       // a rewarded video watched
inline constexpr std::int64_t kVideosPerDay = 50;

// What a day can add to a balance outside ticketed matches; a profile push may raise the stored
// balance within what is left of it.
inline constexpr std::int64_t kMaxDailyGains = kReturningPlayerCoins + kLevels * kLevelUpCoins +
                                                kMasterStrikeTopCoins + kCardGameWinsPerDay * kCardGameWinCoins +
                                                kGemsPerDay * kCoinsPerGem + kVideosPerDay * kWatchVideoCoins;

}  // namespace carrom::economy
