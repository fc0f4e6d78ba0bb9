#pragma once
// Every record the game sends to or reads from the game backend. Bodies are written compact with
// their members in a fixed order; answers are read by member name and unknown members ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The endpoint directory; a missing member leaves its field empty (text "" , number 0).
struct ApiEndpoints {
    std::string SaveMAtchDataapiUrl;
    std::string LedarBordRankapiUrl;
    std::string PlayerProfileUrl;
    std::string getWinnerNextapiUrl;
    std::string getPreviousWinners;
    std::string ReatUS;
    std::string LikeUs;
    std::string ShareURL;
    std::string privacyLink;
    std::string termsLink;
    std::string ContactLink;
    float getPlayStoreMarketVersion = 0;
    int32_t rateStatus = 0;
    std::string blockUserUrl;
    std::string getBlockedUsersUrl;
    std::string ReportuserUrl;
    // The relay's doors: UDP HOST:PORT and WebSocket URL (the browser build connects to the latter).
    std::string relayAddress;
    std::string relayWebSocketUrl;
};

struct MatchData {
    std::string MatchId;
    std::string PhoneNumber;
    std::string PlayerName;
    int32_t Coins = 0;
    std::string Result;
    std::string Opponent;
    int32_t avatarIndex = 0;
    int32_t xp = 0;
    std::string Ticket;  // the relay's match ticket; sent only when there is one
};

struct PlayerProfile {
    std::string PhoneNumber;
    std::string PlayerName;
    int32_t Coins = 0;
    int32_t avatarIndex = 0;
    int32_t xp = 0;
    int32_t Rank = 0;
    int32_t WonCount = 0;
};

struct ApiResponse {
    std::string status;
    std::optional<PlayerProfile> data;
};

struct PlayerData {
    int32_t Rank = 0;
    std::string PhoneNumber;
    std::string PlayerName;
    int32_t WonCount = 0;
    int32_t Coins = 0;
    int32_t avatarIndex = 0;
    std::string UpdatedAt;
};

struct PlayerDataList {
    std::string status;
    std::vector<PlayerData> data;
};

// The prize panel's record and a row of the winners list share the name, as in the catalogue.
struct WinnerData {
    std::string details;
    std::string url;
    std::string other;
    std::string name;
    std::string image;
    int32_t woncount = 0;
    std::string giftimage;
    std::string month;
};

struct WinnersList {
    std::vector<WinnerData> winners;
};

struct BlockedUsersResponse {
    std::string status;
    std::vector<std::string> blockedContacts;
};

// Parsing answers: nullopt with a message in *error when the text is not JSON of the right shape.
std::optional<ApiEndpoints> ParseApiEndpoints(const std::string& text, std::string* error = nullptr);
std::optional<ApiResponse> ParseApiResponse(const std::string& text, std::string* error = nullptr);
std::optional<PlayerDataList> ParsePlayerDataList(const std::string& text, std::string* error = nullptr);
std::optional<WinnerData> ParseWinnerData(const std::string& text, std::string* error = nullptr);
std::optional<WinnersList> ParseWinnersList(const std::string& text, std::string* error = nullptr);
std::optional<BlockedUsersResponse> ParseBlockedUsersResponse(const std::string& text,
                                                              std::string* error = nullptr);

// Writing bodies.
std::string ToJson(const MatchData& data);
std::string BlockBody(const std::string& blocker, const std::string& blockedContact);
std::string ReportBody(const std::string& reportingUser, const std::string& reportedUser,
                       const std::string& reason);
// The multi-line text form logged before an upload ("Match Data:\nMatchId: ...").
std::string Describe(const MatchData& data);

// The report is accepted only when the answer holds these exact characters, spaces and all.
bool IsReportAccepted(const std::string& answerText);

// Request addresses that carry a value: the value is percent-encoded, so it cannot add parameters.
std::string ProfileRequestUrl(const std::string& playerProfileUrl, const std::string& phoneNumber);
std::string BlockedListRequestUrl(const std::string& getBlockedUsersUrl, const std::string& ownNumber);

}  // namespace game
