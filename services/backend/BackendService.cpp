/*
 * Answers the game's requests: it reads the input, checks who is asking, works on the Store and
 * builds a Reply. JSON bodies and query values are checked inside Guarded, where a thrown
 * BadRequest becomes a 400. Requests that act for a phone number go through Authorize, which ties
 * the number to the first device key presented for it, and they reach the store's write only after
 * that. Saved matches also move the standings in ranks_, which Profile reads, so store and ranking
 * have to change together. Relative paths become public addresses through Address and Absolute.
 */
#include "services/backend/BackendService.h"

#include <charconv>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "protocol/Economy.h"
#include "services/backend/BackendPaths.h"
#include "services/backend/DeviceKey.h"
#include "services/backend/Pages.h"
#include "services/backend/PngImage.h"

namespace carrom::backend {

using nlohmann::ordered_json;

namespace {

// The message is sent to the client as it stands, so it must suit an outside reader.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Code points of a valid UTF-8 text, each as its bytes.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte alone gives the length: 0x41 is 1, 0xC3 is 2, 0xE2 is 3, anything else 4.
        // That holds only for text that has passed IsValidUtf8.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Returns the value unchanged or throws BadRequest naming the member. The limit counts bytes, not
// characters, so ten two-byte letters use 20 of it; it is tested before the text is scanned.
std::string CheckText(const std::string& value, const char* name, size_t maxBytes, bool allowEmpty) {
    if (!allowEmpty && value.empty()) throw BadRequest(std::string(name) + " must not be empty");
    if (value.size() > maxBytes)
        throw BadRequest(std::string(name) + " is longer than " + std::to_string(maxBytes) + " bytes");
    if (!IsValidUtf8(value)) throw BadRequest(std::string(name) + " is not valid UTF-8");
    // Testing single bytes is enough: in valid UTF-8 the bytes of a longer character are all 0x80
    // or above, so none can be mistaken for a control character.
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7F) throw BadRequest(std::string(name) + " holds a control character");
    return value;
}

ordered_json ParseObject(const std::string& body) {
    // The false argument turns exceptions off; broken input comes back as a discarded value, which
    // must be tested before anything else is asked of j.
    ordered_json j = ordered_json::parse(body, nullptr, false);
    if (j.is_discarded()) throw BadRequest("body is not valid JSON");
    if (!j.is_object()) throw BadRequest("body must be a JSON object");
    return j;
}

// A member that is absent and one that is empty are different cases: absence is refused even when
// allowEmpty is true.
std::string TextMember(const ordered_json& j, const char* name, size_t maxBytes, bool allowEmpty) {
    auto it = j.find(name);
    if (it == j.end()) throw BadRequest(std::string("missing member ") + name);
    if (!it->is_string()) throw BadRequest(std::string(name) + " must be a string");
    return CheckText(it->get<std::string>(), name, maxBytes, allowEmpty);
}

int64_t IntMember(const ordered_json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) throw BadRequest(std::string("missing member ") + name);
    // JSON numbers written with a fraction or exponent count as floating point, so 5.0 is refused
    // as well as 5.5.
    if (!it->is_number_integer()) throw BadRequest(std::string(name) + " must be an integer");
    // The game keeps these as 32-bit values that never go below zero.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > INT32_MAX
                                 : (it->get<int64_t>() < 0 || it->get<int64_t>() > INT32_MAX))
        throw BadRequest(std::string(name) + " is out of range");
    // The range test above reads an unsigned value as unsigned, because a number beyond the int64
    // range would otherwise look negative. After it, the result lies between 0 and 2147483647.
    return it->get<int64_t>();
}

int64_t NowSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

// The start of the current UTC day, in the store's time form, and the seconds until the next.
std::string UtcDayStart() {
    // The remainder is the time since midnight UTC: at 01:00:00 it is 3600, so the text names the
    // moment 3600 seconds ago.
    return UtcTextSecondsAgo(NowSeconds() % 86400);
}
// Ranges from 1 to 86400; exactly at midnight it is a full day, never 0.
int64_t SecondsToNextUtcDay() {
    return 86400 - NowSeconds() % 86400;
}

Reply Json(const ordered_json& j, int status = 200) {
    return Reply{status, j.dump(), "application/json", {}};
}

// Turns only BadRequest into a reply. Other exceptions, such as a failing store, pass through to
// the caller.
template <typename F>
Reply Guarded(F&& f) {
    try {
        return f();
    } catch (const BadRequest& e) {
        return BackendService::Error(400, e.what());
    }
}

}  // namespace

// Walks the text one character at a time: the lead byte gives the length and first bits, and each
// following byte adds six more. The empty text is valid.
bool IsValidUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size();
    for (size_t i = 0; i < n;) {
        unsigned c = p[i];
        size_t len;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c >> 5) == 0x6) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
            cp = c & 0x07;
        } else {
            // A continuation byte in lead position (0x80 to 0xBF) or a byte from 0xF8 up cannot
            // start a character.
            return false;
        }
        // Without this test, a character cut off at the end of the text would make the loop below
        // read past it.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Indexed by length: the smallest code point that needs that many bytes. C0 AF decodes to
        // 0x2F, below 0x80, so this overlong form of a slash is refused. Surrogates and values
        // above 0x10FFFF are refused too.
        static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string MaskedNumber(const std::string& phoneNumber) {
    auto cps = CodePoints(phoneNumber);
    // Up to four characters are hidden completely, since showing the last four would reveal the
    // whole number. A ten-digit 5550001234 becomes XXXXXX1234.
    const size_t shown = cps.size() > 4 ? 4 : 0;
    std::string out(cps.size() - shown, 'X');
    for (size_t i = cps.size() - shown; i < cps.size(); ++i) out += cps[i];
    return out;
}

// The store is kept by reference and must outlive the service. Trailing slashes are cut from the
// public URL because Address adds its own.
BackendService::BackendService(Store& store, std::string publicUrl, std::unique_ptr<Ranking> ranking,
                               WriteBudgets budgets)
    : store_(store),
      budgets_(budgets),
      newNumbers_(budgets.newNumbersPerHour, 3600),
      anonymousReports_(budgets.anonymousReportsPerHour, 3600),
      base_(std::move(publicUrl)),
      ranks_(std::move(ranking)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
    // A null ranking selects the one held in memory, built over the same store.
    if (!ranks_) ranks_ = std::make_unique<MemoryRanking>(store_);
}

Reply BackendService::Error(int status, const std::string& message) {
    return Json(ordered_json{{"status", "error"}, {"message", message}}, status);
}

// Until this is called, tickets_ is empty and SaveMatch skips both the ticket and the balance
// settings.
void BackendService::RequireTickets(protocol::TicketSigner signer) {
    tickets_ = std::move(signer);
}

Reply BackendService::TooMany(int64_t retryAfterSeconds, const std::string& message) {
    Reply r = Error(429, message);
    // At least 1, so that a client is never told to retry after zero seconds.
    r.headers.emplace_back("Retry-After", std::to_string(retryAfterSeconds < 1 ? 1 : retryAfterSeconds));
    return r;
}

// Returns nothing when the caller may act for the number, otherwise the reply to send. No usable
// key gives 401, another device's key 403. An unclaimed number is bound to the presented key if
// mayClaim is set; callers that only read pass false.
std::optional<Reply> BackendService::Authorize(const std::string& phoneNumber, const Caller& caller,
                                               bool mayClaim) {
    const auto presented = DeviceKeyHashFromHeader(caller.authorization);
    if (!presented) {
        Reply r = Error(401, "this request needs the device's key");
        r.headers.emplace_back("WWW-Authenticate", "Device");
        return r;
    }
    auto stored = store_.DeviceKeyHash(phoneNumber);
    if (!stored) {
        if (!mayClaim) return Error(403, "this number has no device key yet");
        // Charged only for numbers that have no key yet, so a device writing for its own number
        // never uses up the address's budget.
        if (auto wait = newNumbers_.Take(caller.address, NowSeconds()))
            return TooMany(*wait, "too many new numbers from this address; try again later");
        bool claimed = false;
        // The stored hash is taken from the claim and still compared below, so if the store hands
        // back another device's hash, this caller is refused.
        stored = store_.ClaimDeviceKey(phoneNumber, *presented, claimed);
        // A number that played before keys existed is taken by the first device to send one.
        if (claimed && store_.FindPlayer(phoneNumber))
            std::cerr << "carrom-backend: number " << MaskedNumber(phoneNumber)
                      << " had no device key; claimed by the device writing from " << caller.address
                      << std::endl;
    }
    if (!SameKeyHash(*stored, *presented)) return Error(403, "this number belongs to another device");
    return std::nullopt;
}

// Expects a path without a leading slash; Absolute strips any before it calls this.
std::string BackendService::Address(const std::string& path) const {
    return base_ + "/" + path;
}

// Full http and https addresses pass unchanged. Anything else is taken as a path on this server,
// so "/games/a.png" and "games/a.png" give the same address.
std::string BackendService::Absolute(const std::string& maybeRelative) const {
    if (maybeRelative.rfind("http://", 0) == 0 || maybeRelative.rfind("https://", 0) == 0)
        return maybeRelative;
    std::string p = maybeRelative;
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return Address(p);
}

Reply BackendService::Directory() {
    auto setting = [&](const char* key, const std::string& fallback) {
        return store_.Setting(key).value_or(fallback);
    };
    float marketVersion = 0;
    int rateStatus = 0;
    try {
        // Read in this order, so a bad market_version skips rate_status as well and both stay 0,
        // while a bad rate_status leaves the market version already read.
        marketVersion = std::stof(setting("market_version", "0"));
        rateStatus = std::stoi(setting("rate_status", "0"));
    } catch (const std::exception&) {
        // a bad admin value falls back to "no update, no rate prompt"
    }
    const std::string home = Address(paths::kHome);
    ordered_json j;
    j["SaveMAtchDataapiUrl"] = Address(paths::kSaveMatch);
    j["LedarBordRankapiUrl"] = Address(paths::kLeaderboard);
    j["PlayerProfileUrl"] = Address(paths::kProfile);
    j["getWinnerNextapiUrl"] = Address(paths::kPrize);
    j["getPreviousWinners"] = Address(paths::kWinners);
    j["ReatUS"] = Absolute(setting("store_link", home));
    j["LikeUs"] = Absolute(setting("social_link", home));
    j["ShareURL"] = Absolute(setting("share_link", home));
    j["privacyLink"] = Address(paths::kPrivacy);
    j["termsLink"] = Address(paths::kTerms);
    j["ContactLink"] = Address(paths::kContact);
    j["getPlayStoreMarketVersion"] = marketVersion;
    j["rateStatus"] = rateStatus;
    j["blockUserUrl"] = Address(paths::kBlock);
    // Ends with an open query: the blocker's number goes straight after the equals sign, and
    // BlockedList reads it from there.
    j["getBlockedUsersUrl"] = Address(paths::kBlockedList) + "?blocker=";
    j["ReportuserUrl"] = Address(paths::kReport);
    // A relay address that is not set is left out of the reply instead of being sent as an empty
    // text.
    if (!relayUdp_.empty()) j["relayAddress"] = relayUdp_;
    if (!relayWebSocket_.empty()) j["relayWebSocketUrl"] = relayWebSocket_;
    return Json(j);
}

// Checks every member first, then the device key, then the ticket, and only then writes. The order
// matters because Authorize can claim a number: a malformed body must be refused before it leaves
// a key behind.
Reply BackendService::SaveMatch(const std::string& body, const Caller& caller) {
    return Guarded([&] {
        auto j = ParseObject(body);
        MatchRecord r;
        r.matchId = TextMember(j, "MatchId", Limits::kMaxMatchId, false);
        r.phoneNumber = TextMember(j, "PhoneNumber", Limits::kMaxPhone, false);
        r.playerName = TextMember(j, "PlayerName", Limits::kMaxName, true);
        r.coins = IntMember(j, "Coins");
        r.result = TextMember(j, "Result", 8, false);
        if (r.result != "won" && r.result != "lost" && r.result != "draw")
            throw BadRequest("Result must be won, lost or draw");
        r.opponent = TextMember(j, "Opponent", Limits::kMaxPhone, true);
        r.avatarIndex = IntMember(j, "avatarIndex");
        r.xp = IntMember(j, "xp");
        std::string ticket;
        // Optional: without the member the text stays empty. It is read before Authorize so that
        // an overlong ticket is still a plain 400.
        if (j.contains("Ticket")) ticket = TextMember(j, "Ticket", protocol::kMaxTicketText, true);
        if (auto refused = Authorize(r.phoneNumber, caller, true)) return *refused;
        // A reserved match id marks a save that only carries the profile. It needs no ticket, yet
        // the balance settings below apply to it too.
        const bool push = r.matchId == Store::kProfilePushMatchId;
        if (tickets_) {
            r.checkBalance = true;
            r.dailyGains = economy::kMaxDailyGains;
            r.newPlayerCoins = economy::kWelcomeCoins;
            if (!push) {
                // A result counts only for a match the relay saw start between this number and the
                // opponent it names, lately; each ticket once per number (the store sees to that).
                r.verified = false;
                if (auto t = tickets_->Check(ticket)) {
                    // Negative when the start time lies ahead of this server's clock. Up to 300
                    // seconds of that is accepted: a start 120 seconds ahead gives -120 and
                    // passes, one 301 seconds ahead does not.
                    const int64_t age = NowSeconds() - t->startedAt;
                    const auto other = t->OtherThan(r.phoneNumber);
                    // The last part of this condition refuses a ticket that names the same number
                    // on both sides, where the opponent would be the player.
                    if (age >= -300 && age <= protocol::kTicketLifetimeSeconds && other && *other == r.opponent &&
                        *other != r.phoneNumber) {
                        r.verified = true;
                        // A ticket that passed Check carries an HMAC-SHA-256 in hex, which is 64
                        // characters, so the subtraction cannot fall below zero.
                        r.ticketId = ticket.substr(ticket.size() - 64);
                        r.freeRaise = economy::kMaxMatchGain;
                    }
                }
            }
        }

        // The callback passes standings before and after the save to the ranking, and does the
        // same for a second player when the save changed that one too. Leaving either out would
        // let Profile's ranks drift from the stored standings.
        const bool recorded =
            store_
                .SaveMatch(r,
                           [this](const SaveOutcome& out) {
                               ranks_->Update(out.before, out.after);
                               if (out.otherChanged)
                                   ranks_->Update(out.otherChanged->first, out.otherChanged->second);
                           })
                .resultRecorded;
        // A result that was not recorded still answers 200 with success; only the message differs.
        return Json(ordered_json{{"status", "success"},
                                 {"message", push       ? "Profile saved"
                                             : recorded ? "Match data saved"
                                                        : "Match already recorded"}});
    });
}

Reply BackendService::Leaderboard(const std::optional<std::string>& limitText) {
    return Guarded([&] {
        int limit = Limits::kDefaultTop;
        if (limitText) {
            const auto* b = limitText->data();
            const auto* e = b + limitText->size();
            // from_chars stops at the first foreign character, so p must reach the end: "10x"
            // parses as 10 but is refused. Empty or overflowing text sets ec.
            auto [p, ec] = std::from_chars(b, e, limit);
            if (ec != std::errc() || p != e || limit < 1 || limit > Limits::kMaxTop)
                throw BadRequest("limit must be a number from 1 to " + std::to_string(Limits::kMaxTop));
        }
        ordered_json data = ordered_json::array();
        int64_t rank = 0;
        for (const auto& p : store_.TopPlayers(limit)) {
            // The rank is the place in the returned list, so equal standings still get consecutive
            // numbers here.
            data.push_back(ordered_json{{"Rank", ++rank},
                                        {"PhoneNumber", MaskedNumber(p.phoneNumber)},
                                        {"PlayerName", p.playerName},
                                        {"WonCount", p.standing.wonCount},
                                        {"Coins", p.standing.coins},
                                        {"avatarIndex", p.avatarIndex},
                                        {"UpdatedAt", p.updatedAt}});
        }
        return Json(ordered_json{{"status", "success"}, {"data", std::move(data)}});
    });
}

// Returns the full phone number, unlike the leaderboard, which masks it.
Reply BackendService::Profile(const std::optional<std::string>& phoneNumber) {
    return Guarded([&] {
        if (!phoneNumber) throw BadRequest("missing query value phoneNumber");
        CheckText(*phoneNumber, "phoneNumber", Limits::kMaxPhone, false);
        auto p = store_.FindPlayer(*phoneNumber);
        if (!p) return Error(404, "player not found");
        // Asks the ranking instead of counting rows. An empty answer means the rank is
        // unavailable, which becomes a 503 and not a made-up place.
        const auto rank = ranks_->RankOf(p->standing);
        if (!rank) return Error(503, "the rank is not available right now; try again shortly");
        ordered_json data{{"PhoneNumber", p->phoneNumber},
                          {"PlayerName", p->playerName},
                          {"Coins", p->standing.coins},
                          {"avatarIndex", p->avatarIndex},
                          {"xp", p->xp},
                          {"Rank", *rank},
                          {"WonCount", p->standing.wonCount}};
        return Json(ordered_json{{"status", "success"}, {"data", std::move(data)}});
    });
}

Reply BackendService::Prize() {
    // Each value falls back on its own, so setting only the text leaves the built-in pictures. All
    // picture addresses are made absolute here, so the store may hold relative ones.
    ordered_json j{
        {"details", store_.Setting("prize_details")
                        .value_or("Win the most matches this month to take home the champion's prize!")},
        {"url", Absolute(store_.Setting("prize_url").value_or(std::string(paths::kImages) + "prize.png"))},
        {"other",
         Absolute(store_.Setting("prize_other").value_or(std::string(paths::kImages) + "prize-other.png"))}};
    return Json(j);
}

Reply BackendService::Winners() {
    ordered_json list = ordered_json::array();
    for (const auto& w : store_.Winners())
        list.push_back(ordered_json{{"name", w.name},
                                    {"image", Absolute(w.image)},
                                    {"woncount", w.woncount},
                                    {"giftimage", Absolute(w.giftimage)},
                                    {"month", w.month}});
    return Json(ordered_json{{"winners", std::move(list)}});
}

// The caller must hold the blocker's key; the blocked number is only checked as text and need not
// belong to a known player.
Reply BackendService::Block(const std::string& body, const Caller& caller) {
    return Guarded([&] {
        auto j = ParseObject(body);
        std::string blocker = TextMember(j, "Blocker", Limits::kMaxPhone, false);
        std::string blocked = TextMember(j, "BlockedContact", Limits::kMaxPhone, false);
        if (auto refused = Authorize(blocker, caller, true)) return *refused;
        // False means the blocker has reached its limit.
        if (!store_.Block(blocker, blocked, budgets_.blocksPerNumber))
            return TooMany(SecondsToNextUtcDay(), "this number blocks as many players as it may");
        return Json(ordered_json{{"status", "success"}, {"message", "User blocked"}});
    });
}

Reply BackendService::BlockedList(const std::optional<std::string>& blocker, const Caller& caller) {
    return Guarded([&] {
        if (!blocker) throw BadRequest("missing query value blocker");
        CheckText(*blocker, "blocker", Limits::kMaxPhone, false);
        // A number no device has claimed yet has nothing it may show; its old rows wait for the claim.
        if (!store_.DeviceKeyHash(*blocker) && DeviceKeyHashFromHeader(caller.authorization))
            return Json(ordered_json{{"status", "success"}, {"blockedContacts", ordered_json::array()}});
        // Claiming is off, so reading a list never binds a number to a device. An unclaimed number
        // gets here only without a usable key and is answered with 401.
        if (auto refused = Authorize(*blocker, caller, false)) return *refused;
        // Bounded by what a number may block, whatever older rows a database still holds.
        ordered_json list = store_.BlockedBy(*blocker, budgets_.blocksPerNumber);
        return Json(ordered_json{{"status", "success"}, {"blockedContacts", std::move(list)}});
    });
}

// Two ways to limit a sender: a named reporter is held to its device key and a daily count, an
// empty one to the hourly budget of its address.
Reply BackendService::Report(const std::string& body, const Caller& caller) {
    return Guarded([&] {
        auto j = ParseObject(body);
        // A report must name the player it is about; an empty reporter (a game that never got its
        // number) is still kept.
        std::string reporting = TextMember(j, "reportingUser", Limits::kMaxPhone, true);
        std::string reported = TextMember(j, "reportedUser", Limits::kMaxPhone, false);
        std::string reason = TextMember(j, "Reason", Limits::kMaxReason, false);
        if (reporting.empty()) {
            // No number to hold to account: the device must still show a key, and its address pays.
            if (!DeviceKeyHashFromHeader(caller.authorization)) {
                Reply r = Error(401, "this request needs the device's key");
                r.headers.emplace_back("WWW-Authenticate", "Device");
                return r;
            }
            // Taken after the key check, so a request without a key does not use up the budget
            // others at that address share.
            if (auto wait = anonymousReports_.Take(caller.address, NowSeconds()))
                return TooMany(*wait, "too many reports from this address; try again later");
        } else if (auto refused = Authorize(reporting, caller, true)) {
            return *refused;
        }
        // The start of the UTC day is handed over as the point to count from, and the wait in the
        // refusal runs to the next one.
        if (!store_.Report(reporting, reported, reason, budgets_.reportsPerDay, UtcDayStart()))
            return TooMany(SecondsToNextUtcDay(), "this number has sent as many reports as it may today");
        return Json(ordered_json{{"status", "success"}, {"message", "Report received"}});
    });
}

Reply BackendService::Page(const std::string& path) {
    auto html = PageHtml(path);
    if (!html) return Error(404, "no such page");
    return Reply{200, *html, "text/html; charset=utf-8", {}};
}

Reply BackendService::Image(const std::string& name) {
    // Held while the picture is drawn as well, so two requests for the same name cannot both draw
    // it, and the reply is built before the lock is released.
    std::lock_guard lock(imageMutex_);
    auto it = pngCache_.find(name);
    if (it == pngCache_.end()) {
        auto img = DrawBuiltInImage(name);
        // Unknown names return before anything is cached, so made-up names cannot grow the cache.
        if (!img) return Error(404, "no such image");
        it = pngCache_.emplace(name, EncodePng(*img)).first;
    }
    return Reply{200, it->second, "image/png", {}};
}

}  // namespace carrom::backend
