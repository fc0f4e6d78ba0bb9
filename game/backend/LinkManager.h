#pragma once
// Owns every backend address. The first LinkManager to wake downloads the endpoint directory and
// publishes each address as a process-wide value; until then the built-in defaults hold. A failed
// download is tried again after 2 s, then 4, 8, 16 and every 30 s, so a game started offline gets
// going once the network is back; the first failure is logged, then one line a minute.
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"
#include "game/backend/BackendRecords.h"

namespace game {

class LinkManager : public engine::Component {
  public:
    static inline LinkManager* Instance = nullptr;

    // The built-in addresses, in force until the directory has been parsed.
    static ApiEndpoints BuiltInDefaults();

    // Process-wide values, fed from the directory (all of them, empty ones included).
    static inline std::string SaveMAtchDataapiUrl = BuiltInDefaults().SaveMAtchDataapiUrl;
    static inline std::string LedarBordRankapiUrl = BuiltInDefaults().LedarBordRankapiUrl;
    static inline std::string PlayerProfileUrl = BuiltInDefaults().PlayerProfileUrl;
    static inline std::string getWinnerNextapiUrl = BuiltInDefaults().getWinnerNextapiUrl;
    static inline std::string getPreviousWinners = BuiltInDefaults().getPreviousWinners;
    static inline std::string ReatUS = BuiltInDefaults().ReatUS;
    static inline std::string LikeUs = BuiltInDefaults().LikeUs;
    static inline std::string ShareURL = BuiltInDefaults().ShareURL;
    static inline std::string privacyLink = BuiltInDefaults().privacyLink;
    static inline std::string termsLink = BuiltInDefaults().termsLink;
    static inline std::string ContactLink = BuiltInDefaults().ContactLink;
    static inline float PlayStoreMarketVersion = BuiltInDefaults().getPlayStoreMarketVersion;
    static inline int RateStatus = BuiltInDefaults().rateStatus;
    static inline std::string GetblockUserUrl = BuiltInDefaults().blockUserUrl;
    static inline std::string GetBlockedUsersUrl = BuiltInDefaults().getBlockedUsersUrl;
    static inline std::string GetReportuserUrl = BuiltInDefaults().ReportuserUrl;

    // Set when the player went on from the splash before the directory came ("PLAY OFFLINE");
    // cleared by the menu once it has taken the directory in.
    static inline bool playingWithoutDirectory = false;
    // Online play waits: the game went on without the directory and it has not come yet.
    static bool OnlineWaitsForDirectory() { return playingWithoutDirectory && !(Instance && Instance->apiLoaded); }

    static constexpr const char* kDefaultBackend = "http://127.0.0.1:8080/";
    static constexpr const char* kDirectoryPath = "games/lk/carrom/v1/backend/endpoints.json";
    static constexpr const char* kPlaceholderPage = "https://example.com/";
    static constexpr double kFirstRetryDelay = 2;
    static constexpr double kMaxRetryDelay = 30;
    // A failing download is logged in full the first time, then once a minute while it lasts.
    static constexpr double kFailureLogSeconds = 60;

    // The directory address every LinkManager uses (the command line's --directory-url).
    static void SetDirectoryUrl(const std::string& url);
    static const std::string& DirectoryUrl();
    // Puts every process-wide value back to its built-in default (start of process; tests).
    static void ResetToDefaults();

    ApiEndpoints endpoints;
    bool apiLoaded = false;
    const std::string apiUrl;

    LinkManager();

    bool CanStartGame() const;
    const std::string& GetSaveMAtchDataapiUrl() const { return endpoints.SaveMAtchDataapiUrl; }
    const std::string& GetLedarBordRankapiUrl() const { return endpoints.LedarBordRankapiUrl; }
    const std::string& GetLeaderboardRankUrl() const { return endpoints.LedarBordRankapiUrl; }
    const std::string& GetPlayerProfileUrl() const { return endpoints.PlayerProfileUrl; }
    const std::string& GettWinnerNextapiUrl() const { return endpoints.getWinnerNextapiUrl; }
    const std::string& GetPreviousWinners() const { return endpoints.getPreviousWinners; }
    void loadURLList();

    // How many directory downloads this object has started (tests, diagnostics).
    int downloadsStarted() const { return downloads_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Sequence LoadApiEndpoints();
    static void Publish(const ApiEndpoints& e);
    int downloads_ = 0;
    double lastFailureLog_ = 0;
};

}  // namespace game
