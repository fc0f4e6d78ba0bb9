#include "game/backend/MatchDataSaver.h"

#include "engine/Log.h"
#include "game/backend/DeviceKey.h"
#include "game/backend/LinkManager.h"
#include "game/core/PersistentInstance.h"
#include "game/profile/StoredKeys.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Log;

namespace {
std::optional<std::string>& AddressSlot() {
    static std::optional<std::string> url;
    return url;
}
}  // namespace

const std::string& MatchDataSaver::SaveMAtchDataapiUrl() {
    auto& url = AddressSlot();
    if (url) return *url;
    // The saver wakes in the first scene, before the directory can have arrived: until it has, the
    // current (built-in) value serves without being kept, so the first upload after the directory
    // loaded takes the directory's address.
    if (!LinkManager::Instance || !LinkManager::Instance->apiLoaded) return LinkManager::SaveMAtchDataapiUrl;
    url = LinkManager::SaveMAtchDataapiUrl;
    return *url;
}

void MatchDataSaver::ForgetAddress() {
    AddressSlot().reset();
}

void MatchDataSaver::Awake() {
    ClaimPersistentInstance(Instance, *this, "MatchDataSaver");
}

void MatchDataSaver::OnDestroy() {
    ReleasePersistentInstance(Instance, *this);
}

void MatchDataSaver::SaveMatchData(const std::optional<std::string>& matchId, const std::string& phoneNumber,
                                   const std::string& playerName, int coins, const std::string& result,
                                   const std::string& opponent, int avatarIndex, int xp,
                                   const std::string& ticket) {
    if (!matchId) {
        Log::Info("matchID Emty");
        return;
    }
    MatchData d{*matchId, phoneNumber, playerName, coins, result, opponent, avatarIndex, xp, ticket};
    Log::Info(Describe(d));
    // Callers read the balance just before this call, so the count now is the one it reflects.
    StartCoroutine(PostMatchData(std::move(d), BalanceChangeCount()));
}

engine::Sequence MatchDataSaver::PostMatchData(MatchData matchData, int balanceChanges) {
    const std::string json = ToJson(matchData);
    const std::string url = SaveMAtchDataapiUrl();
    auto request = platform::HttpClient::Instance().Post(url, json, "application/json", DeviceAuthorization());
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    Log::Info("Sending JSON data: " + json);
    Log::Info("JSON Payload: " + json);
    Log::Info("Sending data to: " + url);
    if (request->Result().completed) {
        Log::Info("Match data saved successfully: " + request->Result().text);
        platform::PlayerPrefs::SetString("EndOPNumber", "");
        AcknowledgeBalanceChanges(balanceChanges);
        platform::PlayerPrefs::Save();
    } else {
        Log::Error("Error saving match data: " + request->Result().error);
    }
}

}  // namespace game
