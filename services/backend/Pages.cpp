/*
 * Holds the fixed information pages as text in the program, so serving them needs no files.
 * PageHtml matches the path against the constants in BackendPaths.h, without the leading slash
 * that the server's routes add, and Wrap puts the shared HTML frame around the chosen text.
 */
#include "services/backend/Pages.h"

#include "services/backend/BackendPaths.h"

namespace carrom::backend {

namespace {
// Uses the title both for the browser tab and as the heading. Both arguments go in unescaped, so
// they must already be valid HTML.
std::string Wrap(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           title + "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>\n";
}
}  // namespace

std::optional<std::string> PageHtml(const std::string& path) {
    if (path == paths::kPrivacy)
        return Wrap("Carrom privacy policy",
                    "<p>The game sends this server your player number, display name, avatar choice, coin "
                    "balance, experience and the results of your online matches, so that it can keep the "
                    "leaderboard. It also keeps the numbers you block and the reports you send.</p>"
                    "<p>Other players only ever see the last four characters of your number.</p>"
                    "<p>Nothing is sold or shared with anyone else.</p>");
    if (path == paths::kTerms)
        return Wrap("Carrom terms of use",
                    "<p>Play fair and be kind in chat. Coins and gems have no value outside the game.</p>"
                    "<p>Players who cheat or abuse others may be removed from the leaderboard.</p>");
    if (path == paths::kContact)
        return Wrap("Contact us",
                    "<p>Questions or problems? Use the report panel in the game, or write to the "
                    "operator of this server.</p>");
    if (path == paths::kHome)
        return Wrap("Carrom",
                    "<p>A two-player Carrom board game. Play online, with a friend on one phone, "
                    "or take on the daily Master Strike.</p>");
    // An unknown path gives nullopt instead of an empty page, so the caller can tell the two
    // apart.
    return std::nullopt;
}

}  // namespace carrom::backend
