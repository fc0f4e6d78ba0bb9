/*
 * Converts between the backend's JSON text and the game's record structs. Each parser goes through
 * ParseObject, which fails only when the text is not a JSON object, and then copies members with
 * lenient readers, so a successful parse does not mean the members were present. Callers have to
 * check status or the fields they need. The other direction builds request bodies and URLs;
 * nothing here sends them.
 */
#include "game/backend/BackendRecords.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/http/HttpClient.h"

namespace game {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Lenient readers: a member that is absent or of another type leaves the field at its empty value.
std::string Text(const json& j, const char* name) {
    auto it = j.find(name);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Reads through double, which holds every int32 exactly, so fractions are accepted and cut toward
// zero: 3.9 becomes 3. A value out of range, such as 3000000000, becomes 0, because casting it
// would be undefined. A number inside quotes also reads as 0.
int32_t Int(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(v);
}

float Float(const json& j, const char* name) {
    auto it = j.find(name);
    return (it != j.end() && it->is_number()) ? it->get<float>() : 0.0f;
}

// The error pointer may be null. The message is written only on failure, so an earlier message in
// the same string survives a successful parse.
std::optional<json> ParseObject(const std::string& text, std::string* error) {
    try {
        json j = json::parse(text);
        // Valid JSON such as an array or a bare number is refused here, so the parsers can look
        // members up by name.
        if (!j.is_object()) {
            if (error) *error = "expected a JSON object";
            return std::nullopt;
        }
        return j;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Shared by the single-winner answer and the rows of the winners list, so a field added here
// reaches both.
WinnerData ReadWinner(const json& j) {
    WinnerData w;
    w.details = Text(j, "details");
    w.url = Text(j, "url");
    w.other = Text(j, "other");
    w.name = Text(j, "name");
    w.image = Text(j, "image");
    w.woncount = Int(j, "woncount");
    w.giftimage = Text(j, "giftimage");
    w.month = Text(j, "month");
    return w;
}

}  // namespace

// The member names have to match the JSON keys letter for letter, odd spellings and capitals
// included; a mismatch gives an empty string or 0 and no error. Even "{}" succeeds, with every
// address empty.
std::optional<ApiEndpoints> ParseApiEndpoints(const std::string& text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) return std::nullopt;
    ApiEndpoints e;
    e.SaveMAtchDataapiUrl = Text(*j, "SaveMAtchDataapiUrl");
    e.LedarBordRankapiUrl = Text(*j, "LedarBordRankapiUrl");
    e.PlayerProfileUrl = Text(*j, "PlayerProfileUrl");
    e.getWinnerNextapiUrl = Text(*j, "getWinnerNextapiUrl");
    e.getPreviousWinners = Text(*j, "getPreviousWinners");
    e.ReatUS = Text(*j, "ReatUS");
    e.LikeUs = Text(*j, "LikeUs");
    e.ShareURL = Text(*j, "ShareURL");
    e.privacyLink = Text(*j, "privacyLink");
    e.termsLink = Text(*j, "termsLink");
    e.ContactLink = Text(*j, "ContactLink");
    e.getPlayStoreMarketVersion = Float(*j, "getPlayStoreMarketVersion");
    e.rateStatus = Int(*j, "rateStatus");
    e.blockUserUrl = Text(*j, "blockUserUrl");
    e.getBlockedUsersUrl = Text(*j, "getBlockedUsersUrl");
    e.ReportuserUrl = Text(*j, "ReportuserUrl");
    e.relayAddress = Text(*j, "relayAddress");
    e.relayWebSocketUrl = Text(*j, "relayWebSocketUrl");
    return e;
}

std::optional<ApiResponse> ParseApiResponse(const std::string& text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) return std::nullopt;
    ApiResponse r;
    r.status = Text(*j, "status");
    auto d = j->find("data");
    // The profile is assigned only when data is an object, so an answer with a null or missing
    // data still returns its status.
    if (d != j->end() && d->is_object()) {
        PlayerProfile p;
        p.PhoneNumber = Text(*d, "PhoneNumber");
        p.PlayerName = Text(*d, "PlayerName");
        p.Coins = Int(*d, "Coins");
        p.avatarIndex = Int(*d, "avatarIndex");
        p.xp = Int(*d, "xp");
        p.Rank = Int(*d, "Rank");
        p.WonCount = Int(*d, "WonCount");
        r.data = p;
    }
    return r;
}

// A missing data array gives an empty list and still counts as success, so look at status to tell
// an empty table from a refused request.
std::optional<PlayerDataList> ParsePlayerDataList(const std::string& text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) return std::nullopt;
    PlayerDataList list;
    list.status = Text(*j, "status");
    auto d = j->find("data");
    if (d != j->end() && d->is_array()) {
        for (const auto& row : *d) {
            // Skipped rows make the list shorter than the array. Rank comes from the row itself,
            // not from its place in the list.
            if (!row.is_object()) continue;
            PlayerData p;
            p.Rank = Int(row, "Rank");
            p.PhoneNumber = Text(row, "PhoneNumber");
            p.PlayerName = Text(row, "PlayerName");
            p.WonCount = Int(row, "WonCount");
            p.Coins = Int(row, "Coins");
            p.avatarIndex = Int(row, "avatarIndex");
            p.UpdatedAt = Text(row, "UpdatedAt");
            list.data.push_back(std::move(p));
        }
    }
    return list;
}

// Here the winner's fields sit at the top level of the answer, not under a data member.
std::optional<WinnerData> ParseWinnerData(const std::string& text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) return std::nullopt;
    return ReadWinner(*j);
}

// A missing or wrongly typed winners member gives an empty list; nullopt is kept for text that is
// not a JSON object.
std::optional<WinnersList> ParseWinnersList(const std::string& text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) return std::nullopt;
    WinnersList list;
    auto w = j->find("winners");
    if (w != j->end() && w->is_array())
        for (const auto& row : *w)
            if (row.is_object()) list.winners.push_back(ReadWinner(row));
    return list;
}

// Contacts are taken only as strings; one sent as a bare number is dropped, not converted.
std::optional<BlockedUsersResponse> ParseBlockedUsersResponse(const std::string& text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) return std::nullopt;
    BlockedUsersResponse r;
    r.status = Text(*j, "status");
    auto b = j->find("blockedContacts");
    if (b != j->end() && b->is_array())
        for (const auto& n : *b)
            if (n.is_string()) r.blockedContacts.push_back(n.get<std::string>());
    return r;
}

std::string ToJson(const MatchData& d) {
    // ordered_json writes members in the order they are assigned; plain json would sort them by
    // key.
    ordered_json j;
    j["MatchId"] = d.MatchId;
    j["PhoneNumber"] = d.PhoneNumber;
    j["PlayerName"] = d.PlayerName;
    j["Coins"] = d.Coins;
    j["Result"] = d.Result;
    j["Opponent"] = d.Opponent;
    j["avatarIndex"] = d.avatarIndex;
    j["xp"] = d.xp;
    // An empty ticket leaves the member out of the body entirely, so the receiver sees no key, not
    // an empty string.
    if (!d.Ticket.empty()) j["Ticket"] = d.Ticket;
    // Invalid UTF-8 from a stored name is replaced rather than aborting the upload.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The key names differ in case from those in ReportBody, so the two builders cannot share them.
std::string BlockBody(const std::string& blocker, const std::string& blockedContact) {
    ordered_json j;
    j["Blocker"] = blocker;
    j["BlockedContact"] = blockedContact;
    // With the default error handler, dump would throw on invalid UTF-8.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ReportBody(const std::string& reportingUser, const std::string& reportedUser,
                       const std::string& reason) {
    ordered_json j;
    j["reportingUser"] = reportingUser;
    j["reportedUser"] = reportedUser;
    j["Reason"] = reason;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Multi-line text for people to read, not for parsing. It covers the members ToJson writes except
// Ticket.
std::string Describe(const MatchData& d) {
    return "Match Data:\nMatchId: " + d.MatchId + "\nPhoneNumber: " + d.PhoneNumber +
           "\nPlayerName: " + d.PlayerName + "\nCoins: " + std::to_string(d.Coins) + "\nResult: " + d.Result +
           "\nOpponent: " + d.Opponent + "\navatarIndex: " + std::to_string(d.avatarIndex) +
           "\nxp: " + std::to_string(d.xp);
}

// Searches the raw text for these exact characters without parsing it. An answer with a space
// after the colon counts as not accepted.
bool IsReportAccepted(const std::string& answerText) {
    return answerText.find("\"status\":\"success\"") != std::string::npos;
}

// Adds the question mark itself, so the configured address must not already carry a query. The
// number is encoded because a raw plus sign in a query is commonly read as a space.
std::string ProfileRequestUrl(const std::string& playerProfileUrl, const std::string& phoneNumber) {
    return playerProfileUrl + "?phoneNumber=" + platform::PercentEncode(phoneNumber);
}

// Unlike ProfileRequestUrl, this appends the number directly, so the configured address must
// already end at the point where the number belongs.
std::string BlockedListRequestUrl(const std::string& getBlockedUsersUrl, const std::string& ownNumber) {
    return getBlockedUsersUrl + platform::PercentEncode(ownNumber);
}

}  // namespace game
