/*
 * Holds the relative addresses shared by the code that announces them and the code that serves
 * them. They carry no leading slash because BackendService::Address puts one between the public
 * URL and the path.
 */
#pragma once

namespace carrom::backend::paths {

// Default addresses of every request the game sends, relative to the public URL.
inline constexpr const char* kDirectory = "games/lk/carrom/v1/backend/endpoints.json";
inline constexpr const char* kSaveMatch = "games/carrom/api/v4/save_match_data.php";
inline constexpr const char* kLeaderboard = "games/carrom/api/v5/getRank.php";
inline constexpr const char* kProfile = "games/carrom/api/v4/getPlayerProfile3.php";
inline constexpr const char* kPrize = "games/carrom/api/v3/getWinnerNext.json";
inline constexpr const char* kWinners = "games/carrom/api/v3/getPreviousWinners.json";
inline constexpr const char* kPrivacy = "games/carrom/Privacy.html";
inline constexpr const char* kTerms = "games/carrom/Terms.php";
inline constexpr const char* kContact = "games/carrom/ContactUs.html";
inline constexpr const char* kHome = "games/carrom/index.html";
inline constexpr const char* kBlock = "games/carrom/api/v6/blockUser.php";
// The directory announces this one with "?blocker=" appended, so it must not carry a query of its
// own.
inline constexpr const char* kBlockedList = "games/carrom/api/v6/getBlockedUsers.php";
inline constexpr const char* kReport = "games/carrom/api/v6/reportUser.php";
// Ends in a slash because file names are appended directly, as in "prize.png".
inline constexpr const char* kImages = "games/carrom/images/";

}  // namespace carrom::backend::paths
