/*
 * Keeps players, match results, blocks, reports, device keys, settings and winners in PostgreSQL.
 * The constructor brings the schema up to date from kMigrations; after that each call borrows a
 * connection from pool_, and calls that must read, decide and write as one do so in a transaction.
 * Rules that must hold across nodes rest on advisory locks, which the server frees when the
 * transaction ends, while saveMutex_ orders only this node's saves. Times are stored and compared
 * as text, so the Utc helpers must give forms that sort by time.
 */
#include "services/backend/PostgresStore.h"

#include <random>
#include <stdexcept>

namespace carrom::backend {

namespace {

// The entry at index v takes a database from version v to v + 1, and the length of the array is
// the current version. Add new steps at the end only: an entry that is edited or moved has already
// run on existing databases and will not run there again.
const char* const kMigrations[] = {
    R"sql(
    CREATE TABLE players (
        id BIGSERIAL PRIMARY KEY,
        phone TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL,
        coins BIGINT NOT NULL,
        avatar BIGINT NOT NULL,
        xp BIGINT NOT NULL,
        won_count BIGINT NOT NULL DEFAULT 0,
        updated_at TEXT NOT NULL);
    CREATE INDEX players_by_standing ON players (won_count DESC, coins DESC, id);
    CREATE TABLE match_results (
        match_id TEXT NOT NULL,
        phone TEXT NOT NULL,
        result TEXT NOT NULL,
        opponent TEXT NOT NULL,
        coins BIGINT NOT NULL,
        xp BIGINT NOT NULL,
        created_at TEXT NOT NULL,
        PRIMARY KEY (match_id, phone));
    CREATE TABLE blocks (
        blocker TEXT NOT NULL,
        blocked TEXT NOT NULL,
        created_at TEXT NOT NULL,
        PRIMARY KEY (blocker, blocked));
    CREATE TABLE reports (
        id BIGSERIAL PRIMARY KEY,
        reporting_user TEXT NOT NULL,
        reported_user TEXT NOT NULL,
        reason TEXT NOT NULL,
        created_at TEXT NOT NULL);
    CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE winners (
        position BIGINT PRIMARY KEY,
        name TEXT NOT NULL,
        image TEXT NOT NULL,
        woncount BIGINT NOT NULL,
        giftimage TEXT NOT NULL,
        month TEXT NOT NULL);
    )sql",
    // Which of a match's two places a record took (0: neither), whether it counted a win, whether
    // it is disputed. Records from before were taken as they came.
    R"sql(
    ALTER TABLE match_results ADD COLUMN seat BIGINT NOT NULL DEFAULT 1;
    ALTER TABLE match_results ADD COLUMN counted BIGINT NOT NULL DEFAULT 0;
    ALTER TABLE match_results ADD COLUMN disputed BIGINT NOT NULL DEFAULT 0;
    UPDATE match_results SET counted = 1 WHERE result = 'won';
    )sql",
    // Every change of a player's standing takes the next number, so nodes that share a rank order
    // elsewhere apply a late copy of an older standing as nothing.
    R"sql(
    CREATE SEQUENCE rank_versions;
    ALTER TABLE players ADD COLUMN rank_version BIGINT NOT NULL DEFAULT 0;
    )sql",
    // Each number's device key (its hash), and reports found by sender and time for their budget.
    R"sql(
    CREATE TABLE device_keys (
        phone TEXT PRIMARY KEY,
        key_hash TEXT NOT NULL,
        created_at TEXT NOT NULL);
    CREATE INDEX reports_by_sender ON reports (reporting_user, created_at);
    )sql",
    // Results are verified by match tickets (a ticket serves one record per number); records from
    // before were taken as they came. Balances a player sends are bounded: the gains of the day
    // counted so far, and the pushes refused.
    R"sql(
    ALTER TABLE match_results ADD COLUMN verified BIGINT NOT NULL DEFAULT 1;
    CREATE INDEX match_results_by_phone ON match_results (phone, created_at);
    CREATE TABLE used_tickets (
        ticket TEXT NOT NULL,
        phone TEXT NOT NULL,
        created_at TEXT NOT NULL,
        PRIMARY KEY (ticket, phone));
    ALTER TABLE players ADD COLUMN gain_day TEXT NOT NULL DEFAULT '';
    ALTER TABLE players ADD COLUMN gain_used BIGINT NOT NULL DEFAULT 0;
    CREATE TABLE suspect_pushes (
        id BIGSERIAL PRIMARY KEY,
        phone TEXT NOT NULL,
        match_id TEXT NOT NULL,
        coins_sent BIGINT NOT NULL,
        coins_kept BIGINT NOT NULL,
        created_at TEXT NOT NULL);
    CREATE INDEX suspect_pushes_by_phone ON suspect_pushes (phone, created_at);
    )sql",
};

// ReadPlayer reads these columns by position, so a change to the order here must be made there
// too.
constexpr const char* kPlayerColumns = "id, won_count, coins, phone, name, avatar, xp, updated_at, rank_version";

// The row must come from a query that selects kPlayerColumns. The version is the last column and
// is therefore set apart from the other three standing fields.
PlayerRecord ReadPlayer(const PgResult& r, int row) {
    PlayerRecord p;
    p.standing = {r.Int(row, 0), r.Int(row, 1), r.Int(row, 2)};
    p.phoneNumber = r.Text(row, 3);
    p.playerName = r.Text(row, 4);
    p.avatarIndex = r.Int(row, 5);
    p.xp = r.Int(row, 6);
    p.updatedAt = r.Text(row, 7);
    p.standing.version = r.Int(row, 8);
    return p;
}

// Exec takes only strings, so numbers are sent as decimal text and the server converts them to the
// column's type.
std::string N(int64_t v) {
    return std::to_string(v);
}

}  // namespace

// Connections are made on demand by the first lambda, and the second tells the pool whether one is
// still usable. Migrate runs before the constructor returns, so no other method meets an old
// schema; its exceptions leave the constructor.
PostgresStore::PostgresStore(const std::string& uri, const StoreOptions& options)
    : uri_(uri),
      options_(options),
      pool_([this] { return std::make_unique<PostgresConnection>(uri_); },
            [](const PostgresConnection& c) { return c.Healthy(); }) {
    Migrate();
}

// Runs the missing steps and records the new version in one transaction, so the stored version and
// the tables change together. With five entries, a database at version 3 runs indexes 3 and 4 and
// ends at 5; one already at 5 runs nothing.
void PostgresStore::Migrate() {
    auto c = pool_.Acquire();
    Transaction<PostgresConnection> tx(*c);
    // Several nodes may start at once; the lock lets one of them migrate while the others wait.
    c->Exec("SELECT pg_advisory_xact_lock(7305523)");
    // Comes after the lock, so nodes starting together do not create the table at the same moment.
    c->Exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    // An empty table gives a NULL maximum; coalesce makes it 0, which means that all the steps are
    // to run.
    auto r = c->Exec("SELECT coalesce(max(version), 0) FROM schema_version");
    int64_t version = r.Int(0, 0);
    const int64_t target = static_cast<int64_t>(std::size(kMigrations));
    // A newer schema may have rules this program does not keep, so it stops rather than write to
    // it.
    if (version > target)
        throw std::runtime_error("database schema version " + N(version) +
                                 " is newer than this program knows");
    for (int64_t v = version; v < target; ++v) c->ExecScript(kMigrations[v]);
    if (version < target) {
        // Replaces whatever was there, which leaves a single row holding the target.
        c->Exec("DELETE FROM schema_version");
        c->Exec("INSERT INTO schema_version (version) VALUES ($1)", {N(target)});
    }
    tx.Commit();
}

// Saves a player's profile and balance and, unless the record is a profile push, the match result
// with its effect on win counts. The order is: locks, old standing, repeat and ticket checks,
// balance, player row, result row, win counts, commit, callback. A repeated record still updates
// the player row but adds no result and no win.
SaveOutcome PostgresStore::SaveMatch(const MatchRecord& r, const Committed& committed) {
    // Held until after the callback, so callbacks run in the order of this node's commits. The
    // mutex is not recursive: the callback must not call SaveMatch on this store.
    std::lock_guard lock(saveMutex_);
    auto c = pool_.Acquire();
    Transaction<PostgresConnection> tx(*c);
    SaveOutcome out;
    const std::string now = UtcNowText();
    // Nodes may take a match's two records at once: its seats are decided one record at a time. The
    // lock comes before any player row's, so two records of one match never wait on each other's rows.
    if (r.matchId != kProfilePushMatchId)
        c->Exec("SELECT pg_advisory_xact_lock(7305524, hashtext($1))", {r.matchId});
    // A new player's row is taken by the first of two racing saves; the second waits here for it.
    c->Exec("SELECT pg_advisory_xact_lock(7305527, hashtext($1))", {r.phoneNumber});
    // FOR UPDATE keeps the row locked until the transaction ends, so the coins and the day's gains
    // that the decision rests on cannot change before they are written back. No row means a new
    // player, and out.before is left unset.
    auto before = c->Exec("SELECT id, won_count, coins, gain_day, gain_used FROM players WHERE phone = $1 FOR UPDATE",
                          {r.phoneNumber});
    std::string gainDay;
    int64_t gainUsed = 0;
    if (before.Rows() == 1) {
        out.before = Standing{before.Int(0, 0), before.Int(0, 1), before.Int(0, 2)};
        gainDay = before.Text(0, 3);
        gainUsed = before.Int(0, 4);
    }
    const std::string today = UtcDayText();
    const bool push = r.matchId == kProfilePushMatchId;
    // The age of the earlier record does not matter here: the table's primary key allows one
    // record per match id and phone, even after the match window has passed.
    const bool repeated = !push && c->Exec("SELECT 1 FROM match_results WHERE match_id = $1 AND phone = $2",
                                           {r.matchId, r.phoneNumber})
                                           .Rows() > 0;
    // A repeat is not verified again, so it neither spends a ticket nor earns the free raise.
    bool verified = !push && !repeated && r.verified;
    // RETURNING gives a row only if the insert took place. A ticket this phone has already used
    // gives none, and the record becomes unverified. The ticket is spent in the same transaction
    // as the save, so a save that does not commit does not use it up.
    if (verified && !r.ticketId.empty())
        verified = c->Exec(
                        "INSERT INTO used_tickets (ticket, phone, created_at) VALUES ($1, $2, $3) ON CONFLICT DO "
                        "NOTHING RETURNING 1",
                        {r.ticketId, r.phoneNumber, now})
                       .Rows() == 1;
    out.verified = verified;
    // The stored coins, not the sent ones, are the starting point, and a new player has none to
    // compare with. Only a verified record brings its freeRaise; for others it is 0.
    const BalanceDecision balance = DecideBalance(r, out.before ? std::optional(out.before->coins) : std::nullopt,
                                                  gainDay, gainUsed, verified ? r.freeRaise : 0, today);
    out.suspect = balance.suspect;
    // Rows are kept up to a daily number per phone, so a client that repeats a refused push cannot
    // grow the table without end. Past that number out.suspect is still set, but no row is added.
    if (balance.suspect &&
        c->Exec("SELECT count(*) FROM suspect_pushes WHERE phone = $1 AND created_at >= $2", {r.phoneNumber, today})
                .Int(0, 0) < kSuspectPushesKeptPerDay)
        c->Exec(
            "INSERT INTO suspect_pushes (phone, match_id, coins_sent, coins_kept, created_at) VALUES ($1, $2, $3, "
            "$4, $5)",
            {r.phoneNumber, r.matchId, N(r.coins), N(balance.coins), now});
    // Inserts a new player with no wins or updates the existing one. won_count is absent from the
    // update list on purpose of the flow: only the seating steps below change it, and the value
    // returned here is the one before this record counts.
    auto up = c->Exec(
        "INSERT INTO players (phone, name, coins, avatar, xp, won_count, updated_at, gain_day, gain_used) "
        "VALUES ($1, $2, $3, $4, $5, 0, $6, $7, $8) ON CONFLICT (phone) DO UPDATE SET name = EXCLUDED.name, "
        "coins = EXCLUDED.coins, avatar = EXCLUDED.avatar, xp = EXCLUDED.xp, updated_at = "
        "EXCLUDED.updated_at, gain_day = EXCLUDED.gain_day, gain_used = EXCLUDED.gain_used, "
        "rank_version = nextval('rank_versions') RETURNING id, won_count, rank_version",
        {r.phoneNumber, r.playerName, N(balance.coins), N(r.avatarIndex), N(r.xp), now, balance.gainDay,
         N(balance.gainUsed)});
    int64_t id = up.Int(0, 0);
    int64_t won = up.Int(0, 1);
    int64_t version = up.Int(0, 2);
    if (!push && !repeated && !verified) {
        // Kept for the record, in no seat: it can neither count nor dispute the match's real records.
        c->Exec(
            "INSERT INTO match_results (match_id, phone, result, opponent, coins, xp, created_at, seat, counted, "
            "disputed, verified) VALUES ($1, $2, $3, $4, $5, $6, $7, 0, 0, 0, 0)",
            {r.matchId, r.phoneNumber, r.result, r.opponent, N(r.coins), N(r.xp), now});
        // The result is stored even though it takes no seat, so it does count as recorded, and the
        // same match id and phone will be a repeat next time.
        out.resultRecorded = true;
    } else if (!push) {
        if (!repeated) {
            std::vector<SeatedRecord> seated;
            // A match id may be used again, so only a seat 1 record within the window opens the
            // current game. With a window of 600 seconds, a first record 700 seconds old is passed
            // over, and this record is seated as if it were the first.
            auto open = c->Exec(
                "SELECT max(created_at) FROM match_results WHERE match_id = $1 AND seat = 1 AND created_at "
                ">= $2",
                {r.matchId, UtcTextSecondsAgo(options_.matchWindowSeconds)});
            // max always gives one row, but it is NULL when nothing matched, and that reads as
            // empty text.
            const std::string opened = open.Rows() == 1 ? open.Text(0, 0) : std::string();
            if (!opened.empty()) {
                // Starting at the opening record's time leaves out seats of an earlier game under
                // the same id, and seat > 0 leaves out unverified records. The order by seat
                // matters: seated[0] below has to be the first seat.
                auto seats = c->Exec(
                    "SELECT phone, result, counted FROM match_results WHERE match_id = $1 AND seat > 0 AND "
                    "created_at >= $2 ORDER BY seat",
                    {r.matchId, opened});
                for (int i = 0; i < seats.Rows(); ++i)
                    seated.push_back({seats.Text(i, 0), seats.Text(i, 1), seats.Int(i, 2) != 0});
            }
            // Decides from the seated records and this result which seat it takes, whether it
            // counts as a win and whether the first record has to change.
            const Seating seat = SeatRecord(seated, r.result);
            c->Exec(
                "INSERT INTO match_results (match_id, phone, result, opponent, coins, xp, created_at, seat, "
                "counted, "
                "disputed) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
                {r.matchId, r.phoneNumber, r.result, r.opponent, N(r.coins), N(r.xp), now, N(seat.seat),
                 N(seat.counted), N(seat.disputed)});
            out.resultRecorded = true;
            // The first record loses its counted mark together with becoming disputed. Its
            // player's win is taken back separately, below.
            if (seat.disputeFirst)
                c->Exec(
                    "UPDATE match_results SET disputed = 1, counted = 0 WHERE match_id = $1 AND phone = $2",
                    {r.matchId, seated[0].phone});
            // Takes the win back from the other player. The won_count > 0 condition keeps the
            // count from going negative; if it stops the update, no row comes back and
            // otherChanged is left alone.
            if (seat.uncountFirst) {
                auto back = c->Exec(
                    "UPDATE players SET won_count = won_count - 1, rank_version = nextval('rank_versions') "
                    "WHERE phone = $1 AND won_count > 0 RETURNING id, won_count, coins, rank_version",
                    {seated[0].phone});
                if (back.Rows() == 1) {
                    const Standing after{back.Int(0, 0), back.Int(0, 1), back.Int(0, 2), back.Int(0, 3)};
                    // RETURNING shows the row after the change, so the old standing is rebuilt by
                    // adding the win back: a returned count of 6 gives 7 before and 6 after. The
                    // callback needs both to move the player in a rank order.
                    out.otherChanged = {Standing{after.id, after.wonCount + 1, after.coins}, after};
                }
            }
            // Adds this player's own win. The count and version returned by the upsert are now out
            // of date, so both are replaced: 4 wins become 5, with a later version number.
            if (seat.counted) {
                auto w = c->Exec(
                    "UPDATE players SET won_count = won_count + 1, rank_version = nextval('rank_versions') "
                    "WHERE id = $1 RETURNING won_count, rank_version",
                    {N(id)});
                won = w.Int(0, 0);
                version = w.Int(0, 1);
            }
        }
    }
    tx.Commit();
    // Uses the coins that were kept, which may differ from the coins the player sent.
    out.after = Standing{id, won, balance.coins, version};
    // Runs only once the commit has succeeded, so it never reports a save that was not stored. An
    // exception thrown by the callback reaches the caller but does not undo the save.
    if (committed) committed(out);
    return out;
}

std::optional<PlayerRecord> PostgresStore::FindPlayer(const std::string& phoneNumber) {
    auto c = pool_.Acquire();
    static const std::string sql = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE phone = $1";
    auto r = c->Exec(sql.c_str(), {phoneNumber});
    if (r.Rows() == 0) return std::nullopt;
    return ReadPlayer(r, 0);
}

// Oldest first. For equal times, seat = 0 is false for seated records and false sorts first, so
// these come before the unseated ones, in seat order.
std::vector<MatchResultRecord> PostgresStore::MatchRecords(const std::string& matchId) {
    auto c = pool_.Acquire();
    auto r = c->Exec(
        "SELECT match_id, phone, result, seat, counted, disputed, created_at, verified FROM match_results WHERE "
        "match_id = $1 ORDER BY created_at, seat = 0, seat",
        {matchId});
    std::vector<MatchResultRecord> out;
    for (int i = 0; i < r.Rows(); ++i)
        out.push_back({r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), r.Int(i, 3), r.Int(i, 4) != 0, r.Int(i, 5) != 0,
                       r.Text(i, 6), r.Int(i, 7) != 0});
    return out;
}

// Newest first, at most limit rows. The columns must stay in the order of MatchResultRecord's
// fields, as in MatchRecords.
std::vector<MatchResultRecord> PostgresStore::RecordsOf(const std::string& phoneNumber, int64_t limit) {
    auto c = pool_.Acquire();
    auto r = c->Exec(
        "SELECT match_id, phone, result, seat, counted, disputed, created_at, verified FROM match_results WHERE "
        "phone = $1 ORDER BY created_at DESC LIMIT $2",
        {phoneNumber, N(limit)});
    std::vector<MatchResultRecord> out;
    for (int i = 0; i < r.Rows(); ++i)
        out.push_back({r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), r.Int(i, 3), r.Int(i, 4) != 0, r.Int(i, 5) != 0,
                       r.Text(i, 6), r.Int(i, 7) != 0});
    return out;
}

// Sorted by id rather than by time, since ids grow with each insert and also separate rows of the
// same moment.
std::vector<SuspectPush> PostgresStore::SuspectPushesOf(const std::string& phoneNumber, int64_t limit) {
    auto c = pool_.Acquire();
    auto r = c->Exec(
        "SELECT match_id, coins_sent, coins_kept, created_at FROM suspect_pushes WHERE phone = $1 ORDER BY id DESC "
        "LIMIT $2",
        {phoneNumber, N(limit)});
    std::vector<SuspectPush> out;
    for (int i = 0; i < r.Rows(); ++i) out.push_back({r.Text(i, 0), r.Int(i, 1), r.Int(i, 2), r.Text(i, 3)});
    return out;
}

// The sort order equals that of the players_by_standing index and of the keys in RankIndex; change
// them together, or the list and the ranks will disagree.
std::vector<PlayerRecord> PostgresStore::TopPlayers(int limit) {
    auto c = pool_.Acquire();
    static const std::string sql = std::string("SELECT ") + kPlayerColumns +
                                   " FROM players ORDER BY won_count DESC, coins DESC, id LIMIT $1";
    auto r = c->Exec(sql.c_str(), {N(limit)});
    std::vector<PlayerRecord> out;
    for (int i = 0; i < r.Rows(); ++i) out.push_back(ReadPlayer(r, i));
    return out;
}

// libpq loads the whole result before the first visit, so memory grows with the number of players.
// The connection stays borrowed while visit runs.
void PostgresStore::ForEachStanding(const std::function<void(const Standing&)>& visit) {
    auto c = pool_.Acquire();
    auto r = c->Exec("SELECT id, won_count, coins, rank_version FROM players");
    for (int i = 0; i < r.Rows(); ++i) visit(Standing{r.Int(i, 0), r.Int(i, 1), r.Int(i, 2), r.Int(i, 3)});
}

// Returns true if the block exists afterwards and false if the limit stops it. An existing block
// is looked for first, so with maxBlocks at 100 and 100 stored, repeating one of them gives true
// and a new one gives false.
bool PostgresStore::Block(const std::string& blocker, const std::string& blocked, int64_t maxBlocks) {
    auto c = pool_.Acquire();
    Transaction<PostgresConnection> tx(*c);
    // One number's blocks are counted and added one at a time, whichever node takes them.
    c->Exec("SELECT pg_advisory_xact_lock(7305525, hashtext($1))", {blocker});
    if (c->Exec("SELECT 1 FROM blocks WHERE blocker = $1 AND blocked = $2", {blocker, blocked}).Rows() > 0)
        return true;
    if (c->Exec("SELECT count(*) FROM blocks WHERE blocker = $1", {blocker}).Int(0, 0) >= maxBlocks) return false;
    c->Exec("INSERT INTO blocks (blocker, blocked, created_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
            {blocker, blocked, UtcNowText()});
    tx.Commit();
    return true;
}

std::vector<std::string> PostgresStore::BlockedBy(const std::string& blocker, int64_t limit) {
    auto c = pool_.Acquire();
    auto r = c->Exec("SELECT blocked FROM blocks WHERE blocker = $1 ORDER BY created_at, blocked LIMIT $2",
                     {blocker, N(limit)});
    std::vector<std::string> out;
    for (int i = 0; i < r.Rows(); ++i) out.push_back(r.Text(i, 0));
    return out;
}

// Stores a report unless its sender already has maxSince of them from since onward, in which case
// it returns false. An empty reportingUser has no budget and is stored without a check.
bool PostgresStore::Report(const std::string& reportingUser, const std::string& reportedUser,
                           const std::string& reason, int64_t maxSince, const std::string& since) {
    auto c = pool_.Acquire();
    Transaction<PostgresConnection> tx(*c);
    if (!reportingUser.empty()) {
        // Without the lock, two reports from one sender could both count one below the limit and
        // both be added. Two senders whose hashes are equal merely wait for each other.
        c->Exec("SELECT pg_advisory_xact_lock(7305526, hashtext($1))", {reportingUser});
        if (c->Exec("SELECT count(*) FROM reports WHERE reporting_user = $1 AND created_at >= $2",
                    {reportingUser, since})
                .Int(0, 0) >= maxSince)
            return false;
    }
    c->Exec("INSERT INTO reports (reporting_user, reported_user, reason, created_at) VALUES ($1, $2, $3, $4)",
            {reportingUser, reportedUser, reason, UtcNowText()});
    tx.Commit();
    return true;
}

std::optional<std::string> PostgresStore::DeviceKeyHash(const std::string& phoneNumber) {
    auto c = pool_.Acquire();
    auto r = c->Exec("SELECT key_hash FROM device_keys WHERE phone = $1", {phoneNumber});
    if (r.Rows() == 0) return std::nullopt;
    return r.Text(0, 0);
}

// The first hash stored for a phone wins. claimed tells whether this call stored it; otherwise the
// stored hash is returned for the caller to compare.
std::string PostgresStore::ClaimDeviceKey(const std::string& phoneNumber, const std::string& hash,
                                          bool& claimed) {
    auto c = pool_.Acquire();
    auto r = c->Exec(
        "INSERT INTO device_keys (phone, key_hash, created_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING "
        "RETURNING key_hash",
        {phoneNumber, hash, UtcNowText()});
    claimed = r.Rows() == 1;
    if (claimed) return hash;
    auto stored = c->Exec("SELECT key_hash FROM device_keys WHERE phone = $1", {phoneNumber});
    // The insert and this query are separate statements, so a reset in between can remove the row;
    // the result is then empty, with claimed false.
    return stored.Rows() == 1 ? stored.Text(0, 0) : std::string();
}

// True if there was a key to remove. After that, the next ClaimDeviceKey for this phone can store
// a new one.
bool PostgresStore::ResetDeviceKey(const std::string& phoneNumber) {
    auto c = pool_.Acquire();
    return c->Exec("DELETE FROM device_keys WHERE phone = $1", {phoneNumber}).Affected() == 1;
}

int64_t PostgresStore::ReportCount() {
    auto c = pool_.Acquire();
    return c->Exec("SELECT count(*) FROM reports").Int(0, 0);
}

std::optional<std::string> PostgresStore::Setting(const std::string& key) {
    auto c = pool_.Acquire();
    auto r = c->Exec("SELECT value FROM settings WHERE key = $1", {key});
    if (r.Rows() == 0) return std::nullopt;
    return r.Text(0, 0);
}

// A single statement inserts or overwrites, so two writers of a new key cannot fail on each other;
// the later value stays.
void PostgresStore::SetSetting(const std::string& key, const std::string& value) {
    auto c = pool_.Acquire();
    c->Exec("INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = $2",
            {key, value});
}

std::vector<WinnerEntry> PostgresStore::Winners() {
    auto c = pool_.Acquire();
    auto r = c->Exec("SELECT name, image, woncount, giftimage, month FROM winners ORDER BY position");
    std::vector<WinnerEntry> out;
    for (int i = 0; i < r.Rows(); ++i)
        out.push_back({r.Text(i, 0), r.Text(i, 1), r.Int(i, 2), r.Text(i, 3), r.Text(i, 4)});
    return out;
}

// Deleting and inserting in one transaction means readers see the old list or the new one, never a
// partial list. Positions count up from 0 and keep the order of the vector for Winners.
void PostgresStore::ReplaceWinners(const std::vector<WinnerEntry>& winners) {
    auto c = pool_.Acquire();
    Transaction<PostgresConnection> tx(*c);
    c->Exec("DELETE FROM winners");
    int64_t pos = 0;
    for (const auto& w : winners)
        c->Exec(
            "INSERT INTO winners (position, name, image, woncount, giftimage, month) "
            "VALUES ($1, $2, $3, $4, $5, $6)",
            {N(pos++), w.name, w.image, N(w.woncount), w.giftimage, w.month});
    tx.Commit();
}

// Adds made-up players that are the same for the same seed: seed 7 gives phones seed7-0, seed7-1
// and so on. Each player takes four random draws, in the order written, so a later run with a
// larger count leaves the existing rows alone and adds the rest. No Committed callback runs, so a
// rank order held in memory does not learn of these rows.
void PostgresStore::SeedPlayers(int64_t count, int64_t seed) {
    auto c = pool_.Acquire();
    Transaction<PostgresConnection> tx(*c);
    std::mt19937_64 rng(static_cast<uint64_t>(seed));
    const std::string now = UtcNowText();
    for (int64_t i = 0; i < count; ++i)
        c->Exec(
            "INSERT INTO players (phone, name, coins, avatar, xp, won_count, updated_at, rank_version) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7, nextval('rank_versions')) ON CONFLICT DO NOTHING",
            {"seed" + N(seed) + "-" + N(i), "Seed " + N(i), N(static_cast<int64_t>(rng() % 1000000)),
             N(static_cast<int64_t>(rng() % 10)), N(static_cast<int64_t>(rng() % 100000)),
             N(static_cast<int64_t>(rng() % 500)), now});
    tx.Commit();
}

}  // namespace carrom::backend
