/*
 * Runs one administrator command against the backend's store and returns the process exit code.
 * Leading options choose the store and, if wanted, a Redis rank order; the first remaining word
 * then picks a branch of one long chain. Branches that change something fall through to the final
 * "ok", while those that print JSON return on their own, so their output stays parseable. Bad
 * usage and exceptions from opening the store or running the command end in Fail with code 2.
 */
#include "services/backend/AdminCommand.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>

#include "services/backend/Ranking.h"
#include "services/backend/RedisRanking.h"
#include "services/backend/Store.h"

namespace carrom::backend {

namespace {

constexpr const char* kUsage =
    "usage: carrom-backend admin [--db SPEC] [--rank redis://HOST:PORT] COMMAND\n"
    "  set-prize --details TEXT [--url URL] [--other URL]\n"
    "  add-winner --name NAME --month MONTH --woncount N [--image URL] [--giftimage URL]\n"
    "  clear-winners\n"
    "  set KEY VALUE      KEY: market_version rate_status store_link social_link share_link\n"
    "  seed-players COUNT [--seed N]   (with --rank, the shared rank order takes them in)\n"
    "  rebuild-rank       writes every player's standing into the shared rank order (needs --rank)\n"
    "  show\n"
    "  show-match MATCH_ID   every record of a match: who sent what, which counted, which are disputed\n"
    "  show-player NUMBER    a player's standing, whether a device key holds the number, its latest\n"
    "                        records (verified by a match ticket or not) and refused balances\n"
    "  reset-key NUMBER      forgets the number's device key: the next device to write for it takes it\n"
    "Relative image addresses are served from this server's public URL.\n";

// Writes to stderr, so a script that reads the JSON of the show commands from stdout never finds
// an error line mixed into it.
int Fail(const std::string& line) {
    std::cerr << "carrom-backend admin: " << line << std::endl;
    return 2;
}

// "--name value" pairs after the command word.
bool Flags(const std::vector<std::string>& args, size_t from, std::map<std::string, std::string>& out) {
    for (size_t i = from; i < args.size(); i += 2) {
        // A name without a value is refused here, before the next line would read past the end.
        // The value itself is not examined, so it may start with dashes.
        if (args[i].rfind("--", 0) != 0 || i + 1 >= args.size()) return false;
        // Drops the two dashes, so "--url X" is stored as url. A name given twice keeps its last
        // value.
        out[args[i].substr(2)] = args[i + 1];
    }
    return true;
}

// Takes a whole, non-negative decimal number. Use v only when the result is true: a refused
// negative number has already been written to it.
bool ToInt(const std::string& s, int64_t& v) {
    try {
        size_t used = 0;
        v = std::stoll(s, &used);
        // used is where stoll stopped: for "12x" it is 2 while the size is 3, so the text is
        // refused. Text without digits or beyond 64 bits throws and ends in the catch.
        return used == s.size() && v >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int RunAdminCommand(const std::vector<std::string>& all) {
    std::string db = "sqlite:carrom-backend.sqlite";
    std::optional<redis::Address> rank;
    std::vector<std::string> args = all;
    // Options count only in front of the command. Each round removes one pair, so afterwards
    // args[0] is the command and args[1] its first operand, which the fixed positions below depend
    // on.
    while (args.size() >= 2 && (args[0] == "--db" || args[0] == "--rank")) {
        if (args[0] == "--db") {
            db = args[1];
        } else {
            std::string why;
            rank = redis::ParseUrl(args[1], &why);
            if (!rank) return Fail("--rank " + why);
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0] == "--help") {
        std::cout << kUsage;
        // Help that was asked for is a success; a missing command prints the same text but returns
        // 2.
        return args.empty() ? 2 : 0;
    }
    std::unique_ptr<Store> store;
    try {
        // Opened only after the help and option checks, so asking for help touches no database.
        store = OpenStore(db);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    const std::string& cmd = args[0];
    std::map<std::string, std::string> f;
    try {
        if (cmd == "set-prize") {
            if (!Flags(args, 1, f) || !f.count("details")) return Fail(kUsage);
            store->SetSetting("prize_details", f["details"]);
            if (f.count("url")) store->SetSetting("prize_url", f["url"]);
            if (f.count("other")) store->SetSetting("prize_other", f["other"]);
        } else if (cmd == "add-winner") {
            int64_t won = 0;
            // A missing woncount needs no count() test: f["woncount"] then creates an empty text,
            // which ToInt refuses.
            if (!Flags(args, 1, f) || !f.count("name") || !f.count("month") || !ToInt(f["woncount"], won))
                return Fail(kUsage);
            // The store replaces the winners as a whole, so the present list is read, extended at
            // its end and written back.
            auto list = store->Winners();
            // Filled by position: name, image, won count, gift image, month. The image and gift
            // image fall back to built-in relative addresses.
            list.push_back({f["name"], f.count("image") ? f["image"] : "games/carrom/images/winner.png", won,
                            f.count("giftimage") ? f["giftimage"] : "games/carrom/images/gift.png",
                            f["month"]});
            store->ReplaceWinners(list);
        } else if (cmd == "clear-winners") {
            store->ReplaceWinners({});
        } else if (cmd == "set") {
            // A closed list, so a mistyped key is refused instead of being stored under a name
            // nobody reads.
            static const std::set<std::string> keys = {"market_version", "rate_status", "store_link",
                                                       "social_link", "share_link"};
            if (args.size() != 3 || !keys.count(args[1])) return Fail(kUsage);
            store->SetSetting(args[1], args[2]);
        } else if (cmd == "seed-players") {
            int64_t count = 0, seed = 1;
            if (args.size() < 2 || !ToInt(args[1], count) || !Flags(args, 2, f)) return Fail(kUsage);
            // Without --seed the seed stays 1, so it is the same from run to run.
            if (f.count("seed") && !ToInt(f["seed"], seed)) return Fail(kUsage);
            store->SeedPlayers(count, seed);
            // A running server keeping the order in memory takes the new players in.
            const auto edited = store->Setting(kStandingsEditedSetting);
            // The value is a counter kept as text: a missing setting counts as 0 and becomes "1",
            // and "7" becomes "8". It is raised after the players are stored, so whoever sees the
            // new number can also find the new rows.
            store->SetSetting(kStandingsEditedSetting,
                              std::to_string((edited ? std::strtoll(edited->c_str(), nullptr, 10) : 0) + 1));
            // Connecting rebuilds the shared order, which takes the new players in.
            if (rank) RedisRanking taken(*store, *rank, false);
        } else if (cmd == "rebuild-rank") {
            if (!rank) return Fail("rebuild-rank needs --rank redis://HOST:PORT");
            // The object is wanted for what its constructor does and is dropped at the end of this
            // branch.
            RedisRanking rebuilt(*store, *rank, false);
        } else if (cmd == "show") {
            nlohmann::ordered_json j;
            j["prize_details"] = store->Setting("prize_details").value_or("(default)");
            j["winners"] = nlohmann::ordered_json::array();
            for (const auto& w : store->Winners())
                j["winners"].push_back({{"name", w.name}, {"month", w.month}, {"woncount", w.woncount}});
            std::cout << j.dump(2) << "\n";
            return 0;
        } else if (cmd == "show-match") {
            if (args.size() != 2) return Fail(kUsage);
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& m : store->MatchRecords(args[1]))
                list.push_back({{"phone", m.phoneNumber},
                                {"result", m.result},
                                {"seat", m.seat},
                                {"counted", m.counted},
                                {"disputed", m.disputed},
                                {"verified", m.verified},
                                {"at", m.createdAt}});
            std::cout << list.dump(2) << "\n";
            return 0;
        } else if (cmd == "show-player") {
            if (args.size() != 2) return Fail(kUsage);
            nlohmann::ordered_json j;
            j["phone"] = args[1];
            // Tells only whether a key hash is stored; the hash itself is not printed.
            j["device_key"] = store->DeviceKeyHash(args[1]) ? "set" : "none";
            if (auto p = store->FindPlayer(args[1])) {
                j["name"] = p->playerName;
                j["coins"] = p->standing.coins;
                j["won_count"] = p->standing.wonCount;
                j["xp"] = p->xp;
                j["updated_at"] = p->updatedAt;
            } else {
                // No return here: a number without a player row still gets its records and refused
                // balances listed below.
                j["player"] = "none";
            }
            auto records = nlohmann::ordered_json::array();
            // At most 50 records are asked for, and likewise for the refused balances, which
            // bounds the output for a busy player.
            for (const auto& m : store->RecordsOf(args[1], 50))
                records.push_back({{"match", m.matchId},
                                   {"result", m.result},
                                   {"verified", m.verified},
                                   {"counted", m.counted},
                                   {"disputed", m.disputed},
                                   {"at", m.createdAt}});
            j["records"] = std::move(records);
            auto suspect = nlohmann::ordered_json::array();
            for (const auto& s : store->SuspectPushesOf(args[1], 50))
                suspect.push_back({{"match", s.matchId},
                                   {"coins_sent", s.coinsSent},
                                   {"coins_kept", s.coinsKept},
                                   {"at", s.createdAt}});
            j["suspect_pushes"] = std::move(suspect);
            std::cout << j.dump(2) << "\n";
            return 0;
        } else if (cmd == "reset-key") {
            if (args.size() != 2) return Fail(kUsage);
            // False means there was nothing to forget. That is reported in words with exit code 0,
            // and the final "ok" is skipped.
            if (!store->ResetDeviceKey(args[1])) {
                std::cout << "no device key was set for " << args[1] << "\n";
                return 0;
            }
        } else {
            return Fail("unknown command '" + cmd + "'\n" + kUsage);
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::cout << "ok\n";
    return 0;
}

}  // namespace carrom::backend
