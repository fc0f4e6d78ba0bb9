#pragma once
// Sends each match result (and the profile push) to the game backend. One instance lives for
// the whole process; uploads are one-shot: a failure is logged and dropped.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"
#include "game/backend/BackendRecords.h"

namespace game {

class MatchDataSaver : public engine::Component {
  public:
    static inline MatchDataSaver* Instance = nullptr;
    // Copied once from the directory value, at the first upload after the directory has loaded;
    // before that the built-in value serves each upload.
    static const std::string& SaveMAtchDataapiUrl();
    // Makes the next use copy the directory value again (tests that start a fresh backend).
    static void ForgetAddress();

    // An absent match id logs "matchID Emty" and sends nothing.
    void SaveMatchData(const std::optional<std::string>& matchId, const std::string& phoneNumber,
                       const std::string& playerName, int coins, const std::string& result,
                       const std::string& opponent, int avatarIndex, int xp, const std::string& ticket = {});
    // `balanceChanges`: the device's balance-change count when the record's coins were read; a
    // saved record tells the store the backend has caught up to it.
    engine::Sequence PostMatchData(MatchData matchData, int balanceChanges);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
