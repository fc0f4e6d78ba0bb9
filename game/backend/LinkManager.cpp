/*
 * Downloads the endpoint directory and spreads its addresses through the game. The parsed record
 * stays in the object's endpoints, while Publish copies it into the static values other classes
 * read. Awake claims the single instance and starts LoadApiEndpoints, which loops until a download
 * both completes and parses. SetDirectoryUrl has to run before a LinkManager is constructed,
 * because the constructor copies the address into the const apiUrl.
 */
#include "game/backend/LinkManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/PersistentInstance.h"
#include "platform/http/HttpClient.h"
#include "platform/multiplayer/RelayDoors.h"

namespace game {

using engine::Log;

namespace {
// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
std::string& DirectoryUrlSlot() {
    static std::string url = std::string(LinkManager::kDefaultBackend) + LinkManager::kDirectoryPath;
    return url;
}
}  // namespace

void LinkManager::SetDirectoryUrl(const std::string& url) {
    DirectoryUrlSlot() = url;
}

const std::string& LinkManager::DirectoryUrl() {
    return DirectoryUrlSlot();
}

// Members not set here keep their defaults: both relay doors are empty, and the market version and
// rate status are 0.
ApiEndpoints LinkManager::BuiltInDefaults() {
    const std::string b = kDefaultBackend;
    ApiEndpoints e;
    e.SaveMAtchDataapiUrl = b + "games/carrom/api/v4/save_match_data.php";
    e.LedarBordRankapiUrl = b + "games/carrom/api/v5/getRank.php";
    e.PlayerProfileUrl = b + "games/carrom/api/v4/getPlayerProfile3.php";
    e.getWinnerNextapiUrl = b + "games/carrom/api/v3/getWinnerNext.json";
    e.getPreviousWinners = b + "games/carrom/api/v3/getPreviousWinners.json";
    e.ReatUS = kPlaceholderPage;
    e.LikeUs = kPlaceholderPage;
    e.ShareURL = kPlaceholderPage;
    e.privacyLink = b + "games/carrom/Privacy.html";
    e.termsLink = b + "games/carrom/Terms.php";
    e.ContactLink = b + "games/carrom/ContactUs.html";
    e.blockUserUrl = b + "games/carrom/api/v6/blockUser.php";
    // Ends in an open parameter, ready for the player's number to be added at the end.
    e.getBlockedUsersUrl = b + "games/carrom/api/v6/getBlockedUsers.php?blocker=";
    e.ReportuserUrl = b + "games/carrom/api/v6/reportUser.php";
    return e;
}

// Affects only the process-wide values and, through Publish, the relay doors, which become empty.
// An existing object keeps its endpoints and apiLoaded.
void LinkManager::ResetToDefaults() {
    Publish(BuiltInDefaults());
    playingWithoutDirectory = false;
}

LinkManager::LinkManager() : apiUrl(DirectoryUrl()) {}

bool LinkManager::CanStartGame() const {
    if (apiLoaded)
        Log::Info("API loaded successfully. Game can start.");
    else
        Log::Error("API not loaded. Cannot start game.");
    return apiLoaded;
}

// Call only once apiLoaded is true: until then endpoints holds empty text, which would replace the
// built-in addresses. It refreshes just these five values and not the links or relay doors.
void LinkManager::loadURLList() {
    Log::Info("Loading all links...");
    SaveMAtchDataapiUrl = endpoints.SaveMAtchDataapiUrl;
    LedarBordRankapiUrl = endpoints.LedarBordRankapiUrl;
    PlayerProfileUrl = endpoints.PlayerProfileUrl;
    getWinnerNextapiUrl = endpoints.getWinnerNextapiUrl;
    getPreviousWinners = endpoints.getPreviousWinners;
    Log::Info("All URLs have been set:");
    Log::Info("SaveMAtchDataapiUrl: " + SaveMAtchDataapiUrl);
    Log::Info("LedarBordRankapiUrl: " + LedarBordRankapiUrl);
    Log::Info("PlayerProfileUrl: " + PlayerProfileUrl);
    Log::Info("getWinnerNextapiUrl: " + getWinnerNextapiUrl);
    Log::Info("getPreviousWinners: " + getPreviousWinners);
}

void LinkManager::Awake() {
    // An object that does not win the claim returns here, so it never starts a second download
    // loop.
    if (!ClaimPersistentInstance(Instance, *this, "LinkManager")) return;
    StartCoroutine(LoadApiEndpoints());
}

void LinkManager::OnDestroy() {
    ReleasePersistentInstance(Instance, *this);
}

// Overwrites without looking at the content, so a member absent from the directory replaces its
// built-in default with empty text or 0. Copies taken earlier do not follow, which is why
// LedarBordUI reads its address again on each refresh.
void LinkManager::Publish(const ApiEndpoints& e) {
    SaveMAtchDataapiUrl = e.SaveMAtchDataapiUrl;
    LedarBordRankapiUrl = e.LedarBordRankapiUrl;
    PlayerProfileUrl = e.PlayerProfileUrl;
    getWinnerNextapiUrl = e.getWinnerNextapiUrl;
    getPreviousWinners = e.getPreviousWinners;
    ReatUS = e.ReatUS;
    LikeUs = e.LikeUs;
    ShareURL = e.ShareURL;
    privacyLink = e.privacyLink;
    termsLink = e.termsLink;
    ContactLink = e.ContactLink;
    PlayStoreMarketVersion = e.getPlayStoreMarketVersion;
    RateStatus = e.rateStatus;
    GetblockUserUrl = e.blockUserUrl;
    GetBlockedUsersUrl = e.getBlockedUsersUrl;
    GetReportuserUrl = e.ReportuserUrl;
    // The transport takes the relay door it speaks from here when the game connects.
    carrom::mp::SetRelayDoors({e.relayAddress, e.relayWebSocketUrl});
}

engine::Sequence LinkManager::LoadApiEndpoints() {
    double delay = kFirstRetryDelay;
    while (!apiLoaded) {
        ++downloads_;
        auto request = platform::HttpClient::Instance().Get(apiUrl);
        // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
        engine::WaitUntil requestDone([request] { return request->Done(); });
        co_await requestDone;
        // Decided once per attempt, before lastFailureLog_ moves, so all messages of one attempt
        // appear or stay out together. If each request failed at once, attempts would fall at 0,
        // 2, 6, 14, 30 and 60 s, and only the first and the last of these would be logged. A
        // completed answer is logged whatever the time.
        const bool logThis = downloads_ == 1 || request->Result().completed ||
                             engine::Time::time() - lastFailureLog_ >= kFailureLogSeconds;
        if (logThis) Log::Info("Downloaded JSON: " + request->Describe());
        if (request->Result().completed) {
            std::string error;
            // An answer that arrives but does not parse is treated like a failed download: it
            // falls through to the wait and is requested again.
            if (auto parsed = ParseApiEndpoints(request->Result().text, &error)) {
                endpoints = *parsed;
                Log::Info("API Endpoints Loaded Successfully!");
                Publish(endpoints);
                // Set after Publish because other classes take this flag as the sign that the
                // static addresses are the directory's own.
                apiLoaded = true;
                break;
            }
            Log::Error("Failed to parse API endpoints: " + error);
        } else if (logThis) {
            Log::Error("Failed to load API endpoints: " + request->Result().error);
        }
        apiLoaded = false;
        request.reset();
        if (logThis) {
            lastFailureLog_ = engine::Time::time();
            Log::Warning("Retrying the endpoint directory in " + std::to_string(static_cast<int>(delay)) +
                         " s (attempt " + std::to_string(downloads_) + ").");
        }
        co_await engine::WaitForSeconds(delay);
        // Doubled after the wait, so the first pause is the full 2 s; 16 would become 32 and is
        // held at 30.
        delay = std::min(delay * 2, kMaxRetryDelay);
    }
}

}  // namespace game
