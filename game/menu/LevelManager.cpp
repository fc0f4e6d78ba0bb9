/*
 * Holds the class-wide settings object and answers questions from it: the stake of a city, the
 * checked game mode, the stored number, and whether the rating prompt may appear. Awake claims the
 * instance before Start fills PhoneNumber, and OnDestroy gives it up.
 */
#include "game/menu/LevelManager.h"

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "game/core/PersistentInstance.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using platform::PlayerPrefs;

LevelManager* LevelManager::getInstance() {
    if (!instance)
        engine::Log::Error("LevelManager instance is null. Ensure LevelManager is properly initialized.");
    return instance;
}

Bet LevelManager::GetBetFromCity(City city) {
    switch (city) {
        case City::DAMBULLA:
            return Bet::BET_500;
        case City::GALLE:
            return Bet::BET_2500;
        case City::JAFFNA:
            return Bet::BET_5K;
        case City::KANDY:
            return Bet::BET_10K;
        case City::ELLA:
            return Bet::BET_50K;
        default:
            return Bet::BET_250;
    }
}

// A value outside 0..4 reads as MULTIPLAYER, but the field itself is left as it was.
GameMode LevelManager::GetGameMode() const {
    const auto value = static_cast<int>(gameMode);
    if (value < static_cast<int>(GameMode::MULTIPLAYER) || value > static_cast<int>(GameMode::OFFLINE_MODE)) {
        engine::Log::Warning("GameMode is not valid. Defaulting to MULTIPLAYER.");
        return GameMode::MULTIPLAYER;
    }
    return gameMode;
}

// Unlike GetGameMode, an out-of-range value is only logged and still returned.
GameEndMod LevelManager::GetgameEndMod() const {
    const auto value = static_cast<int>(gameEndMod);
    if (value < static_cast<int>(GameEndMod::Won) || value > static_cast<int>(GameEndMod::Left))
        engine::Log::Warning("GameEndMod is not valid.");
    return gameEndMod;
}

std::optional<std::string> LevelManager::getPlayerNameNumber() const {
    if (!PlayerPrefs::HasKey("number")) return std::nullopt;
    return PlayerPrefs::GetString("number");
}

bool LevelManager::canShowRateUs() {
    if (!showRateUsFlag) return false;
    const int lastDay = PlayerPrefs::GetInt("last_day", 100);
    const int today = engine::Clock::Now().day;
    // The distance must exceed the interval: with interval 3 and last day 10, day 13 is refused
    // and day 14 passes. The fallback 100 lies at least 69 away from every day of a month, so a
    // first prompt passes for intervals up to 68.
    if (rateUsIntervals >= std::abs(lastDay - today) || !canShowRateUsPanel) return false;
    PlayerPrefs::SetInt("last_day", today);
    return true;
}

void LevelManager::Awake() {
    if (ClaimPersistentInstance(instance, *this, "LevelManager"))
        engine::Log::Info("LevelManager initialized successfully.");
}

void LevelManager::Start() {
    // A copy that lost the claim in Awake does nothing here.
    if (instance != this) return;
    if (auto number = getPlayerNameNumber()) PhoneNumber = *number;
}

void LevelManager::OnDestroy() {
    ReleasePersistentInstance(instance, *this);
}

}  // namespace game
