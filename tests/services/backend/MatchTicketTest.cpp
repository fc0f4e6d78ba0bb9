// With a ticket key, a result counts only when its match ticket is valid, fresh, names the uploader
// and its opponent, and has not served this number before; the rest are kept unverified. Balances
// rise only by what the game can pay; anything else is kept aside as suspect.
#include <ctime>
#include <map>

#include "protocol/Economy.h"
#include "tests/services/backend/BackendFixture.h"

namespace carrom::testing {
namespace {

const std::string kA = "0771200001", kB = "0771200002", kC = "0771200003", kD = "0771200004";

// The body must be a JSON object, and parse throws on malformed text. ordered_json keeps the other
// fields in the order they had, so the ticket is the one difference from the plain upload.
std::string WithTicket(std::string body, const std::string& ticket) {
    auto j = ordered_json::parse(body);
    j["Ticket"] = ticket;
    return j.dump();
}

// A profile push: the result is a draw under the profile match id, so it moves the balance and
// leaves the win count alone.
std::string Push(const std::string& phone, int64_t coins) {
    return MatchBody("Frist User", phone, "P", coins, "draw", "FrisUser");
}

// What an admin command prints.
std::string AdminOutputOf(const std::string& db, const std::vector<std::string>& args) {
    // Each argument is wrapped in single quotes so that the shell passes it on unsplit, which
    // means no argument may itself contain a single quote.
    std::string command = std::string(CARROM_BACKEND_BIN) + " admin --db '" + db + "'";
    for (const auto& a : args) command += " '" + a + "'";
    std::string out;
    // popen with "r" reads standard output alone, so error text does not end up in the result. If
    // the command cannot be started the result is an empty string.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Seconds since the epoch, the same unit as the ticket lifetime: Now() - kTicketLifetimeSeconds -
// 60 gives a ticket one minute past its end.
int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

TEST_P(BackendTest, OnlyAFreshTicketNamingBothPlayersCountsAWinAndOnlyOnce) {
    const auto signer = UseTickets();
    // Signs well-formed tickets with a different key, so that the signature is all that is wrong
    // with them.
    const protocol::TicketSigner stranger(std::string(40, 'x'));
    for (const auto& p : {kA, kB, kC, kD}) ASSERT_EQ(Post(kSave, Push(p, 5000)).status, 200);
    // The ticket names Room_COLOMBO_1001 while the match is uploaded as Room_KANDY_7 and still has
    // to count: the two ids need not agree, but the two numbers must.
    const std::string ticket = signer.Sign({"Room_COLOMBO_1001", kA, kB, Now()});
    const std::string later = signer.Sign({"Room_COLOMBO_1002", kA, kB, Now()});

    // The counts field says whether an upload raises kA's wins, not whether its ticket is good.
    // The loser's record is false here, yet it is verified below.
    const struct {
        const char* what;
        std::string body;
        bool counts;
    } uploads[] = {
        // Fakes sent first for the real match's id cannot take its seats.
        {"pre-claim without a ticket", MatchBody("Room_KANDY_7", kC, "C", 5000, "won", kD), false},
        {"pre-claim of the other seat", MatchBody("Room_KANDY_7", kD, "D", 5000, "won", kC), false},
        {"the winner of a played match", WithTicket(MatchBody("Room_KANDY_7", kA, "A", 5250, "won", kB), ticket),
         true},
        {"its loser", WithTicket(MatchBody("Room_KANDY_7", kB, "B", 4750, "lost", kA), ticket), false},
        {"the same ticket for another match", WithTicket(MatchBody("Room_X_2", kA, "A", 5250, "won", kB), ticket),
         false},
        {"a number not on the ticket", WithTicket(MatchBody("Room_X_3", kC, "C", 5000, "won", kA), ticket), false},
        {"an opponent not on the ticket", WithTicket(MatchBody("Room_X_4", kA, "A", 5250, "won", kC), later),
         false},
        {"a ticket of another key",
         WithTicket(MatchBody("Room_X_5", kA, "A", 5250, "won", kB), stranger.Sign({"Room_X_5", kA, kB, Now()})),
         false},
        {"an expired ticket",
         WithTicket(MatchBody("Room_X_6", kA, "A", 5250, "won", kB),
                    signer.Sign({"Room_X_6", kA, kB, Now() - protocol::kTicketLifetimeSeconds - 60})),
         false},
        {"a ticket that is not one", WithTicket(MatchBody("Room_X_7", kA, "A", 5250, "won", kB), "CT1.zz.zz"), false},
        {"no ticket", MatchBody("Room_X_8", kA, "A", 5250, "won", kB), false},
    };
    // The expected total is carried from step to step: 0 after the two pre-claims, 1 after the
    // real win, and still 1 after each later upload. Checking inside the loop names the upload
    // that broke it.
    int64_t wins = 0;
    for (const auto& u : uploads) {
        const auto a = Post(kSave, u.body);
        ASSERT_EQ(a.status, 200) << u.what;
        EXPECT_EQ(a.Json()["message"], "Match data saved") << u.what;  // the game sees no difference
        wins += u.counts;
        EXPECT_EQ(Profile(kA)["data"]["WonCount"], wins) << u.what;
        EXPECT_EQ(Profile(kC)["data"]["WonCount"], 0) << u.what;
        EXPECT_EQ(Profile(kD)["data"]["WonCount"], 0) << u.what;
    }
    auto store = OpenSameStore();
    for (const auto& m : store->MatchRecords("Room_KANDY_7")) {
        // Three of the four records claim the win (kC, kD and kA), yet none is disputed, because
        // the unverified ones take no part in the match.
        const bool real = m.phoneNumber == kA || m.phoneNumber == kB;
        EXPECT_EQ(m.verified, real) << m.phoneNumber;
        EXPECT_FALSE(m.disputed) << m.phoneNumber;
    }
    // The other device of a later match still has its own use of that match's ticket.
    EXPECT_EQ(Post(kSave, WithTicket(MatchBody("Room_X_9", kB, "B", 5250, "won", kA), later)).status, 200);
    // kA sent this ticket above with the wrong opponent and was refused. kB now uses it from the
    // second seat, and since kB's earlier record was a loss, this is its first win.
    EXPECT_EQ(Profile(kB)["data"]["WonCount"], 1);
}

TEST_P(BackendTest, BalancesRiseOnlyByWhatTheGameCanPay) {
    const auto signer = UseTickets();
    ASSERT_EQ(Post(kSave, Push(kA, 5000)).status, 200);
    // The steps build on one another, so their order matters. The balance goes from 5000 to 12500,
    // a gain of 7500, then down to 2000. The next rise of kMaxDailyGains comes after that gain and
    // is refused. A refused push leaves the balance as it was, and the ticketed win then adds 500
    // to reach 2500.
    const struct {
        const char* what;
        std::string body;
        int64_t stored;
        bool suspect;
    } steps[] = {
        {"the day's master strike", Push(kA, 5000 + economy::kMasterStrikeTopCoins), 12500, false},
        {"a spend", Push(kA, 2000), 2000, false},
        {"more than a day can bring", Push(kA, 2000 + economy::kMaxDailyGains), 2000, true},
        {"an unticketed win paying a stake", MatchBody("Room_Y_1", kA, "A", 999999, "won", kB), 2000, true},
        {"a ticketed win paying its stakes",
         WithTicket(MatchBody("Room_Y_2", kA, "A", 2500, "won", kB), signer.Sign({"Room_Y_2", kA, kB, Now()})), 2500,
         false},
        {"a ticketed win paying past any table",
         WithTicket(MatchBody("Room_Y_3", kA, "A", 2500 + economy::kMaxMatchGain + economy::kMaxDailyGains, "won", kB),
                    signer.Sign({"Room_Y_3", kA, kB, Now()})),
         2500, true},
    };
    int64_t suspects = 0;
    for (const auto& s : steps) {
        ASSERT_EQ(Post(kSave, s.body).status, 200) << s.what;
        EXPECT_EQ(Profile(kA)["data"]["Coins"], s.stored) << s.what;
        // Adds 1 for each refused step, so the count runs 0, 0, 1, 2, 2, 3. An accepted push must
        // leave no suspect entry.
        suspects += s.suspect;
        EXPECT_EQ(static_cast<int64_t>(OpenSameStore()->SuspectPushesOf(kA, 100).size()), suspects) << s.what;
    }
    // A new number starts from the welcome gift, not from what it claims.
    ASSERT_EQ(Post(kSave, Push(kC, 50000000)).status, 200);
    EXPECT_EQ(Profile(kC)["data"]["Coins"], economy::kWelcomeCoins);

    // The operator sees it all.
    const json shown = json::parse(AdminOutputOf(server_->Db(), {"show-player", kA}), nullptr, false);
    ASSERT_TRUE(shown.is_object());
    EXPECT_EQ(shown["device_key"], "set");
    std::map<std::string, bool> verified;  // records of one second come in no set order
    for (const auto& r : shown["records"]) verified[r["match"].get<std::string>()] = r["verified"].get<bool>();
    // Room_Y_3 is verified although its coins were refused: the ticket and the balance are judged
    // apart. The profile pushes do not appear among the records.
    EXPECT_EQ(verified, (std::map<std::string, bool>{{"Room_Y_1", false}, {"Room_Y_2", true}, {"Room_Y_3", true}}));
    ASSERT_EQ(shown["suspect_pushes"].size(), 3u);
    // Entry 1 is the middle one of three, the unticketed win, whether the list runs from the
    // oldest or from the newest.
    EXPECT_EQ(shown["suspect_pushes"][1]["coins_sent"], 999999);
    EXPECT_EQ(shown["suspect_pushes"][1]["coins_kept"], 2000);
}

}  // namespace
}  // namespace carrom::testing
