/*
 * Keeps players, match results, blocks, reports and settings in one SQLite file in WAL mode.
 * Changes go through a single writer connection under writeMutex_, while queries lease pooled
 * reader connections and see the last committed state without waiting for that mutex. Match
 * uploads are queued, and one of the waiting threads commits the whole queue in one transaction,
 * with a savepoint per upload. A background thread copies the log into the database file, because
 * automatic checkpoints are off on the writer. The schema is brought up to date in the
 * constructor, before that thread starts.
 */
#include "services/backend/SqliteStore.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace carrom::backend {

namespace {

// Each entry moves the schema one version up; PRAGMA user_version records how far a file has got.
const char* const kMigrations[] = {
    R"sql(
    CREATE TABLE players (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        phone TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL,
        coins INTEGER NOT NULL,
        avatar INTEGER NOT NULL,
        xp INTEGER NOT NULL,
        won_count INTEGER NOT NULL DEFAULT 0,
        updated_at TEXT NOT NULL);
    CREATE INDEX players_by_standing ON players (won_count DESC, coins DESC, id);
    CREATE TABLE match_results (
        match_id TEXT NOT NULL,
        phone TEXT NOT NULL,
        result TEXT NOT NULL,
        opponent TEXT NOT NULL,
        coins INTEGER NOT NULL,
        xp INTEGER NOT NULL,
        created_at TEXT NOT NULL,
        PRIMARY KEY (match_id, phone));
    CREATE TABLE blocks (
        blocker TEXT NOT NULL,
        blocked TEXT NOT NULL,
        created_at TEXT NOT NULL,
        PRIMARY KEY (blocker, blocked));
    CREATE TABLE reports (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        reporting_user TEXT NOT NULL,
        reported_user TEXT NOT NULL,
        reason TEXT NOT NULL,
        created_at TEXT NOT NULL);
    CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE winners (
        position INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        image TEXT NOT NULL,
        woncount INTEGER NOT NULL,
        giftimage TEXT NOT NULL,
        month TEXT NOT NULL);
    )sql",
    // Which of a match's two places a record took (0: neither), whether it counted a win, whether
    // it is disputed. Records from before were taken as they came.
    R"sql(
    ALTER TABLE match_results ADD COLUMN seat INTEGER NOT NULL DEFAULT 1;
    ALTER TABLE match_results ADD COLUMN counted INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE match_results ADD COLUMN disputed INTEGER NOT NULL DEFAULT 0;
    UPDATE match_results SET counted = 1 WHERE result = 'won';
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
    ALTER TABLE match_results ADD COLUMN verified INTEGER NOT NULL DEFAULT 1;
    CREATE INDEX match_results_by_phone ON match_results (phone, created_at);
    CREATE TABLE used_tickets (
        ticket TEXT NOT NULL,
        phone TEXT NOT NULL,
        created_at TEXT NOT NULL,
        PRIMARY KEY (ticket, phone));
    ALTER TABLE players ADD COLUMN gain_day TEXT NOT NULL DEFAULT '';
    ALTER TABLE players ADD COLUMN gain_used INTEGER NOT NULL DEFAULT 0;
    CREATE TABLE suspect_pushes (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        phone TEXT NOT NULL,
        match_id TEXT NOT NULL,
        coins_sent INTEGER NOT NULL,
        coins_kept INTEGER NOT NULL,
        created_at TEXT NOT NULL);
    CREATE INDEX suspect_pushes_by_phone ON suspect_pushes (phone, created_at);
    )sql",
};

// Reads columns by position, so the indexes here must follow the order of kPlayerColumns: a column
// inserted in the middle of that list shifts every later one. The first three fill the standing as
// id, wins, coins.
PlayerRecord ReadPlayer(const SqliteStatement& s) {
    PlayerRecord p;
    p.standing = {s.Int(0), s.Int(1), s.Int(2)};
    p.phoneNumber = s.Text(3);
    p.playerName = s.Text(4);
    p.avatarIndex = s.Int(5);
    p.xp = s.Int(6);
    p.updatedAt = s.Text(7);
    return p;
}

constexpr const char* kPlayerColumns = "id, won_count, coins, phone, name, avatar, xp, updated_at";

}  // namespace

SqliteStore::SqliteStore(const std::string& path, const StoreOptions& options)
    : path_(path),
      options_(options),
      readers_([this] { return std::make_unique<SqliteConnection>(path_, false); }) {
    // The writer comes first because it alone may create the file; the reader factory passes false
    // and needs it to exist.
    writer_ = std::make_unique<SqliteConnection>(path_, true);
    writer_->Exec("PRAGMA journal_mode=WAL");
    // WAL with NORMAL sync survives a crash of the process; only a power cut can lose the last commits.
    writer_->Exec("PRAGMA synchronous=NORMAL");
    writer_->Exec("PRAGMA foreign_keys=ON");
    // Commits on the writer no longer checkpoint by themselves, which leaves the work, and the
    // size of the log, to CheckpointLoop.
    writer_->Exec("PRAGMA wal_autocheckpoint=0");
    // When a writer starts the log over, a file grown past the limit is cut back to it.
    writer_->Exec(("PRAGMA journal_size_limit=" + std::to_string(options_.walLimitBytes)).c_str());
    Migrate();
    // Started last, once the file exists, is in WAL mode and has its schema, since the loop opens
    // it without permission to create it.
    checkpointer_ = std::jthread([this](std::stop_token stop) { CheckpointLoop(stop); });
}

// Entry v of kMigrations takes a file from version v to v + 1. A new file reports 0 and runs all
// four entries; a file at 2 runs entries 2 and 3 and ends at 4. Entries already applied to some
// file must therefore stay as they are, and new ones go at the end.
void SqliteStore::Migrate() {
    std::lock_guard lock(writeMutex_);
    auto& s = writer_->Prepare("PRAGMA user_version");
    int64_t version = s.Step() ? s.Int(0) : 0;
    // Only one row was stepped, so the statement is still active; the reset ends its read before
    // the first transaction begins.
    s.Reset();
    const int64_t target = static_cast<int64_t>(std::size(kMigrations));
    if (version > target)
        throw std::runtime_error("database schema version " + std::to_string(version) +
                                 " is newer than this program knows");
    for (int64_t v = version; v < target; ++v) {
        Transaction<SqliteConnection> tx(*writer_, "BEGIN IMMEDIATE");
        writer_->Exec(kMigrations[v]);
        writer_->Exec(("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
        tx.Commit();
    }
}

// One waiting upload. It lives on the stack of the SaveMatch call that made it and points at that
// call's arguments, which stay valid because the call does not return before done is set. The
// thread that commits the batch fills in outcome and error, then sets done under queueMutex_.
struct SqliteStore::PendingSave {
    const MatchRecord* record;
    const Committed* committed;
    SaveOutcome outcome;
    std::exception_ptr error;
    bool done = false;
};

SqliteStore::~SqliteStore() {
    // The stop request ends the loop's timed wait early. The thread is joined when the jthread
    // member is destroyed, after this body.
    checkpointer_.request_stop();
    checkpointCv_.notify_all();
}

// Wakes about four times a second and works on a connection of its own, so it takes neither
// writeMutex_ nor a pooled reader. The connection is opened inside the try block, so a failed open
// is simply attempted again on the next round.
void SqliteStore::CheckpointLoop(std::stop_token stop) {
    std::unique_ptr<SqliteConnection> c;
    const std::string wal = path_ + "-wal";
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(checkpointMutex_);
            // The predicate is always false, so a notification alone does not end the wait: it
            // lasts the full 250 ms unless a stop is requested.
            checkpointCv_.wait_for(lock, stop, std::chrono::milliseconds(250), [] { return false; });
        }
        if (stop.stop_requested()) break;
        try {
            if (!c) {
                c = std::make_unique<SqliteConnection>(path_, false);
                // A full checkpoint holds new writes back while it waits for readers to move on, so it
                // waits only briefly; one that gives up is tried again on the next round.
                c->SetBusyTimeout(100);
            }
            // A passive checkpoint copies what it can without holding anyone up. Past the limit the log
            // is then copied to its end and truncated, or under steady traffic it would only ever grow;
            // that holds new writes back, but only for the little the passive pass left over.
            c->Exec("PRAGMA wal_checkpoint(PASSIVE)");
            // The error_code form keeps a missing log file from throwing; the round then ends
            // without truncating. The size is that of the file, which a passive pass leaves
            // unchanged even when it has copied every page.
            std::error_code ec;
            const auto size = std::filesystem::file_size(wal, ec);
            if (!ec && static_cast<int64_t>(size) > options_.walLimitBytes)
                c->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        } catch (const std::exception&) {
            // A checkpoint can fail while the file is busy; the next one catches up.
        }
    }
}

// Group commit: a caller queues its record and either waits for a running commit or becomes the
// one that commits. If A is committing while B, C and D arrive, the first of them to get the lock
// afterwards takes all three into one transaction, and the other two wake to find their results
// ready. An error is rethrown in the call whose record it belongs to.
SaveOutcome SqliteStore::SaveMatch(const MatchRecord& r, const Committed& committed) {
    PendingSave mine{&r, &committed, {}, nullptr};
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
        if (committing_) {
            queueCv_.wait(lock);
            continue;
        }
        committing_ = true;
        std::vector<PendingSave*> batch;
        // This caller's own entry is in the queue here: it was added above, and an entry taken by
        // another batch is marked done before committing_ is cleared. The lock is released during
        // the commit so that new uploads can queue up for the next batch.
        batch.swap(queue_);
        lock.unlock();
        CommitBatch(batch);
        lock.lock();
        for (auto* p : batch) p->done = true;
        committing_ = false;
        // Everyone has to wake: the finished callers to return, and one of those queued meanwhile
        // to commit the next batch.
        queueCv_.notify_all();
    }
    if (mine.error) std::rethrow_exception(mine.error);
    return mine.outcome;
}

// Saves the batch in one transaction. If the second of three uploads fails, the first and third
// are still committed and only the second caller gets an error.
void SqliteStore::CommitBatch(const std::vector<PendingSave*>& batch) {
    std::lock_guard lock(writeMutex_);
    try {
        // IMMEDIATE takes SQLite's write lock at the start, so what SaveOne reads cannot be
        // changed by another process before it writes.
        Transaction<SqliteConnection> tx(*writer_, "BEGIN IMMEDIATE");
        for (auto* p : batch) {
            // Each upload in its own savepoint: one that fails leaves the others in the batch.
            writer_->Exec("SAVEPOINT upload");
            try {
                p->outcome = SaveOne(*p->record);
                writer_->Exec("RELEASE upload");
            } catch (...) {
                p->error = std::current_exception();
                writer_->Exec("ROLLBACK TO upload");
                // ROLLBACK TO undoes the changes but leaves the savepoint open, so it still has to
                // be released before the next upload opens its own.
                writer_->Exec("RELEASE upload");
            }
        }
        tx.Commit();
    } catch (...) {
        // The begin or the commit failed, so no upload may be reported as saved. Those that
        // already have an error of their own keep it, and no callback runs.
        for (auto* p : batch)
            if (!p->error) p->error = std::current_exception();
        return;
    }
    // Callbacks run after the commit and still under writeMutex_, so they see changes in the order
    // they were committed. A callback must not call a writing method of this store, because its
    // thread already holds that mutex.
    for (auto* p : batch)
        if (!p->error && *p->committed) (*p->committed)(p->outcome);
}

// Applies one upload inside the caller's transaction and savepoint, with writeMutex_ held. The
// order matters: the old standing, the repeat check and the ticket are settled first, because the
// balance decision depends on them; then the player row is written, and last the match record,
// which may change the win count of this player or of the opponent.
SaveOutcome SqliteStore::SaveOne(const MatchRecord& r) {
    SaveOutcome out;
    const std::string now = UtcNowText();
    const std::string today = UtcDayText();
    auto& find = writer_->Prepare("SELECT id, won_count, coins, gain_day, gain_used FROM players WHERE phone = ?1");
    find.Bind(1, r.phoneNumber);
    std::string gainDay;
    int64_t gainUsed = 0;
    if (find.Step()) {
        out.before = Standing{find.Int(0), find.Int(1), find.Int(2)};
        gainDay = find.Text(3);
        gainUsed = find.Int(4);
    }
    find.Reset();

    const bool push = r.matchId == kProfilePushMatchId;
    // A record is unique per match and number, so a second upload of the same result adds no row
    // and counts no win, yet it still updates the player's name, avatar, xp and balance. A profile
    // push is no match at all and skips the lookup.
    bool repeated = false;
    if (!push) {
        auto& dup = writer_->Prepare("SELECT 1 FROM match_results WHERE match_id = ?1 AND phone = ?2");
        dup.Bind(1, r.matchId).Bind(2, r.phoneNumber);
        repeated = dup.Step();
        dup.Reset();
    }
    bool verified = !push && !repeated && r.verified;
    // Inserting the row is the claim. The key is ticket plus number, so two numbers can each use
    // the same ticket once, but one number cannot use it twice. The claim sits in the upload's
    // savepoint, so an upload that fails later gives the ticket back.
    if (verified && !r.ticketId.empty()) {
        writer_
            ->Prepare(
                "INSERT INTO used_tickets (ticket, phone, created_at) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING")
            .Bind(1, r.ticketId)
            .Bind(2, r.phoneNumber)
            .Bind(3, now)
            .Run();
        verified = writer_->Changes() == 1;  // a ticket already used by this number verifies nothing
    }
    out.verified = verified;
    // The free raise is passed on only for a verified result; a push, a repeat or a used ticket
    // gets 0. From here on balance.coins is what the player row stores, while the match record
    // keeps r.coins as it was sent.
    const BalanceDecision balance = DecideBalance(r, out.before ? std::optional(out.before->coins) : std::nullopt,
                                                  gainDay, gainUsed, verified ? r.freeRaise : 0, today);
    out.suspect = balance.suspect;
    if (balance.suspect) {
        // A few a day per number are kept for the operator; a flood of refused pushes adds nothing.
        auto& count =
            writer_->Prepare("SELECT count(*) FROM suspect_pushes WHERE phone = ?1 AND created_at >= ?2");
        // The timestamps are compared as text, so the day text must sort at or before every
        // timestamp of that day.
        count.Bind(1, r.phoneNumber).Bind(2, today);
        const int64_t n = count.Step() ? count.Int(0) : 0;
        count.Reset();
        if (n < kSuspectPushesKeptPerDay)
            writer_
                ->Prepare(
                    "INSERT INTO suspect_pushes (phone, match_id, coins_sent, coins_kept, created_at) VALUES "
                    "(?1, ?2, ?3, ?4, ?5)")
                .Bind(1, r.phoneNumber)
                .Bind(2, r.matchId)
                .Bind(3, r.coins)
                .Bind(4, balance.coins)
                .Bind(5, now)
                .Run();
    }

    int64_t id = 0;
    if (out.before) {
        // The row is updated without touching won_count, which changes only further down, when a
        // result is seated.
        id = out.before->id;
        writer_
            ->Prepare(
                "UPDATE players SET name = ?2, coins = ?3, avatar = ?4, xp = ?5, updated_at = ?6, gain_day = ?7, "
                "gain_used = ?8 WHERE id = ?1")
            .Bind(1, id)
            .Bind(2, r.playerName)
            .Bind(3, balance.coins)
            .Bind(4, r.avatarIndex)
            .Bind(5, r.xp)
            .Bind(6, now)
            .Bind(7, balance.gainDay)
            .Bind(8, balance.gainUsed)
            .Run();
    } else {
        auto& ins = writer_->Prepare(
            "INSERT INTO players (phone, name, coins, avatar, xp, won_count, updated_at, gain_day, gain_used) "
            "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6, ?7, ?8) RETURNING id");
        ins.Bind(1, r.phoneNumber).Bind(2, r.playerName).Bind(3, balance.coins).Bind(4, r.avatarIndex);
        ins.Bind(5, r.xp).Bind(6, now).Bind(7, balance.gainDay).Bind(8, balance.gainUsed);
        if (!ins.Step()) throw std::runtime_error("sqlite: insert returned no id");
        // The returned id has to be read before the reset, which discards the row.
        id = ins.Int(0);
        ins.Reset();
    }
    // Follows won_count by hand so the new standing needs no second read; it must change wherever
    // this player's won_count does.
    int64_t won = out.before ? out.before->wonCount : 0;

    if (!push && !repeated && !verified) {
        // Kept for the record, in no seat: it can neither count nor dispute the match's real records.
        writer_
            ->Prepare(
                "INSERT INTO match_results (match_id, phone, result, opponent, coins, xp, created_at, seat, "
                "counted, disputed, verified) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, 0, 0, 0)")
            .Bind(1, r.matchId)
            .Bind(2, r.phoneNumber)
            .Bind(3, r.result)
            .Bind(4, r.opponent)
            .Bind(5, r.coins)
            .Bind(6, r.xp)
            .Bind(7, now)
            .Run();
        out.resultRecorded = true;
    } else if (!push) {
        if (!repeated) {
            // The match this record belongs to: the latest one of its id opened within the window.
            std::vector<SeatedRecord> seated;
            auto& open = writer_->Prepare(
                "SELECT max(created_at) FROM match_results WHERE match_id = ?1 AND seat = 1 AND created_at "
                ">= ?2");
            open.Bind(1, r.matchId).Bind(2, UtcTextSecondsAgo(options_.matchWindowSeconds));
            // max() yields one row even when nothing matches, with NULL read as an empty string,
            // which here means no open match. With a window of 3600 seconds, a seat 1 record from
            // 50 minutes ago is found and one from 70 minutes ago is not, so the upload is then
            // seated as the first of a new match.
            const std::string opened = open.Step() ? open.Text(0) : std::string();
            open.Reset();
            if (!opened.empty()) {
                // Starting from the opening time leaves out seats of an older match that used the
                // same id. The order by seat puts the first record at seated[0], which the dispute
                // and uncount steps below rely on.
                auto& seats = writer_->Prepare(
                    "SELECT phone, result, counted FROM match_results WHERE match_id = ?1 AND seat > 0 AND "
                    "created_at >= ?2 ORDER BY seat");
                seats.Bind(1, r.matchId).Bind(2, opened);
                while (seats.Step()) seated.push_back({seats.Text(0), seats.Text(1), seats.Int(2) != 0});
                seats.Reset();
            }
            const Seating seat = SeatRecord(seated, r.result);
            writer_
                ->Prepare(
                    "INSERT INTO match_results (match_id, phone, result, opponent, coins, xp, created_at, "
                    "seat, "
                    "counted, disputed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
                .Bind(1, r.matchId)
                .Bind(2, r.phoneNumber)
                .Bind(3, r.result)
                .Bind(4, r.opponent)
                .Bind(5, r.coins)
                .Bind(6, r.xp)
                .Bind(7, now)
                .Bind(8, int64_t{seat.seat})
                .Bind(9, int64_t{seat.counted})
                .Bind(10, int64_t{seat.disputed})
                .Run();
            out.resultRecorded = true;
            // This step and the next read seated[0], so SeatRecord may set their flags only when
            // at least one record is seated.
            if (seat.disputeFirst) {
                writer_
                    ->Prepare(
                        "UPDATE match_results SET disputed = 1, counted = 0 WHERE match_id = ?1 AND phone = "
                        "?2")
                    .Bind(1, r.matchId)
                    .Bind(2, seated[0].phone)
                    .Run();
            }
            // Takes back a win already counted for the first record. That row belongs to another
            // number, since one of this number would have made the upload a repeat, so won is not
            // affected. RETURNING gives the values after the change and the old standing is
            // rebuilt from them: 6 wins returned means 7 before. A player already at 0 matches no
            // row, and no other change is reported.
            if (seat.uncountFirst) {
                auto& back = writer_->Prepare(
                    "UPDATE players SET won_count = won_count - 1 WHERE phone = ?1 AND won_count > 0 "
                    "RETURNING id, won_count, coins");
                back.Bind(1, seated[0].phone);
                if (back.Step()) {
                    const Standing after{back.Int(0), back.Int(1), back.Int(2)};
                    out.otherChanged = {Standing{after.id, after.wonCount + 1, after.coins}, after};
                }
                back.Reset();
            }
            if (seat.counted) {
                writer_->Prepare("UPDATE players SET won_count = won_count + 1 WHERE id = ?1")
                    .Bind(1, id)
                    .Run();
                ++won;
            }
        }
    }
    // Put together from the values just written. A player with id 5, 3 wins and 1000 coins whose
    // balance is set to 1200 and whose win counts ends as 5, 4, 1200.
    out.after = Standing{id, won, balance.coins};
    return out;
}

std::optional<PlayerRecord> SqliteStore::FindPlayer(const std::string& phoneNumber) {
    auto c = readers_.Acquire();
    static const std::string sql = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE phone = ?1";
    auto& s = c->Prepare(sql.c_str());
    s.Bind(1, phoneNumber);
    std::optional<PlayerRecord> p;
    if (s.Step()) p = ReadPlayer(s);
    // A statement left on a row keeps its read transaction open. The pooled connection would go on
    // seeing an old snapshot, and the log could not be truncated past it, so the reads in this
    // class reset before the lease ends.
    s.Reset();
    return p;
}

std::vector<MatchResultRecord> SqliteStore::MatchRecords(const std::string& matchId) {
    auto c = readers_.Acquire();
    // Records with equal timestamps fall back to rowid, which follows the order of insertion.
    auto& s = c->Prepare(
        "SELECT match_id, phone, result, seat, counted, disputed, created_at, verified FROM match_results WHERE "
        "match_id = ?1 ORDER BY created_at, rowid");
    s.Bind(1, matchId);
    std::vector<MatchResultRecord> out;
    while (s.Step())
        out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4) != 0, s.Int(5) != 0, s.Text(6), s.Int(7) != 0});
    s.Reset();
    return out;
}

// Newest records first. SQLite takes a negative limit as no limit, so the caller has to pass the
// bound it wants.
std::vector<MatchResultRecord> SqliteStore::RecordsOf(const std::string& phoneNumber, int64_t limit) {
    auto c = readers_.Acquire();
    auto& s = c->Prepare(
        "SELECT match_id, phone, result, seat, counted, disputed, created_at, verified FROM match_results WHERE "
        "phone = ?1 ORDER BY created_at DESC, rowid DESC LIMIT ?2");
    s.Bind(1, phoneNumber).Bind(2, limit);
    std::vector<MatchResultRecord> out;
    while (s.Step())
        out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4) != 0, s.Int(5) != 0, s.Text(6), s.Int(7) != 0});
    s.Reset();
    return out;
}

std::vector<SuspectPush> SqliteStore::SuspectPushesOf(const std::string& phoneNumber, int64_t limit) {
    auto c = readers_.Acquire();
    // Ordered by the autoincrement id, so the latest push comes first even when timestamps are
    // equal.
    auto& s = c->Prepare(
        "SELECT match_id, coins_sent, coins_kept, created_at FROM suspect_pushes WHERE phone = ?1 "
        "ORDER BY id DESC LIMIT ?2");
    s.Bind(1, phoneNumber).Bind(2, limit);
    std::vector<SuspectPush> out;
    while (s.Step()) out.push_back({s.Text(0), s.Int(1), s.Int(2), s.Text(3)});
    s.Reset();
    return out;
}

std::vector<PlayerRecord> SqliteStore::TopPlayers(int limit) {
    auto c = readers_.Acquire();
    // The sort order is exactly that of the players_by_standing index, so SQLite can read the
    // first rows from it and stop at the limit without sorting the whole table.
    static const std::string sql = std::string("SELECT ") + kPlayerColumns +
                                   " FROM players ORDER BY won_count DESC, coins DESC, id LIMIT ?1";
    auto& s = c->Prepare(sql.c_str());
    s.Bind(1, static_cast<int64_t>(limit));
    std::vector<PlayerRecord> out;
    while (s.Step()) out.push_back(ReadPlayer(s));
    s.Reset();
    return out;
}

// Visits players in no particular order, within one snapshot: changes committed after the first
// step are not seen. The reader stays leased and its snapshot open while visit runs, so a slow
// visitor delays the truncation of the log.
void SqliteStore::ForEachStanding(const std::function<void(const Standing&)>& visit) {
    auto c = readers_.Acquire();
    auto& s = c->Prepare("SELECT id, won_count, coins FROM players");
    while (s.Step()) visit(Standing{s.Int(0), s.Int(1), s.Int(2)});
    s.Reset();
}

// Returns true when the pair is stored, whether now or before, and false when the list is full.
// The repeat check comes before the count, so with a limit of 100 and 100 entries, blocking a
// known number again succeeds and a new one is refused. Counting and inserting in one transaction
// keeps two calls at 99 from both getting in.
bool SqliteStore::Block(const std::string& blocker, const std::string& blocked, int64_t maxBlocks) {
    std::lock_guard lock(writeMutex_);
    Transaction<SqliteConnection> tx(*writer_, "BEGIN IMMEDIATE");
    auto& known = writer_->Prepare("SELECT 1 FROM blocks WHERE blocker = ?1 AND blocked = ?2");
    known.Bind(1, blocker).Bind(2, blocked);
    const bool repeat = known.Step();
    known.Reset();
    if (repeat) return true;
    auto& count = writer_->Prepare("SELECT count(*) FROM blocks WHERE blocker = ?1");
    count.Bind(1, blocker);
    const int64_t n = count.Step() ? count.Int(0) : 0;
    count.Reset();
    if (n >= maxBlocks) return false;
    writer_->Prepare("INSERT INTO blocks (blocker, blocked, created_at) VALUES (?1, ?2, ?3)")
        .Bind(1, blocker)
        .Bind(2, blocked)
        .Bind(3, UtcNowText())
        .Run();
    tx.Commit();
    return true;
}

std::vector<std::string> SqliteStore::BlockedBy(const std::string& blocker, int64_t limit) {
    auto c = readers_.Acquire();
    auto& s = c->Prepare("SELECT blocked FROM blocks WHERE blocker = ?1 ORDER BY created_at, blocked LIMIT ?2");
    s.Bind(1, blocker).Bind(2, limit);
    std::vector<std::string> out;
    while (s.Step()) out.push_back(s.Text(0));
    s.Reset();
    return out;
}

bool SqliteStore::Report(const std::string& reportingUser, const std::string& reportedUser,
                         const std::string& reason, int64_t maxSince, const std::string& since) {
    std::lock_guard lock(writeMutex_);
    Transaction<SqliteConnection> tx(*writer_, "BEGIN IMMEDIATE");
    // A report without a sender has no budget to count against and is stored directly. Otherwise
    // maxSince is the number accepted from the given time on: with 5, the sixth is refused. The
    // since text must have the format of UtcNowText, as the two are compared as strings.
    if (!reportingUser.empty()) {
        auto& count =
            writer_->Prepare("SELECT count(*) FROM reports WHERE reporting_user = ?1 AND created_at >= ?2");
        count.Bind(1, reportingUser).Bind(2, since);
        const int64_t n = count.Step() ? count.Int(0) : 0;
        count.Reset();
        if (n >= maxSince) return false;
    }
    writer_
        ->Prepare(
            "INSERT INTO reports (reporting_user, reported_user, reason, created_at) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, reportingUser)
        .Bind(2, reportedUser)
        .Bind(3, reason)
        .Bind(4, UtcNowText())
        .Run();
    tx.Commit();
    return true;
}

std::optional<std::string> SqliteStore::DeviceKeyHash(const std::string& phoneNumber) {
    auto c = readers_.Acquire();
    auto& s = c->Prepare("SELECT key_hash FROM device_keys WHERE phone = ?1");
    s.Bind(1, phoneNumber);
    std::optional<std::string> v;
    if (s.Step()) v = s.Text(0);
    s.Reset();
    return v;
}

// The first hash stored for a number wins. The result is the hash now on file, the caller's own or
// the earlier one, and claimed tells which; a caller that did not claim can compare the two.
std::string SqliteStore::ClaimDeviceKey(const std::string& phoneNumber, const std::string& hash, bool& claimed) {
    std::lock_guard lock(writeMutex_);
    auto& ins = writer_->Prepare(
        "INSERT INTO device_keys (phone, key_hash, created_at) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING");
    ins.Bind(1, phoneNumber).Bind(2, hash).Bind(3, UtcNowText()).Run();
    // Changes() reports on the last write of this connection, so it is read right after the insert
    // and under the same lock. A conflict leaves it at 0.
    claimed = writer_->Changes() == 1;
    if (claimed) return hash;
    auto& s = writer_->Prepare("SELECT key_hash FROM device_keys WHERE phone = ?1");
    s.Bind(1, phoneNumber);
    std::string stored = s.Step() ? s.Text(0) : std::string();
    s.Reset();
    return stored;
}

// Returns false when the number had no key. After a reset, the next ClaimDeviceKey for that number
// stores a new one.
bool SqliteStore::ResetDeviceKey(const std::string& phoneNumber) {
    std::lock_guard lock(writeMutex_);
    writer_->Prepare("DELETE FROM device_keys WHERE phone = ?1").Bind(1, phoneNumber).Run();
    return writer_->Changes() == 1;
}

int64_t SqliteStore::ReportCount() {
    auto c = readers_.Acquire();
    auto& s = c->Prepare("SELECT count(*) FROM reports");
    int64_t n = s.Step() ? s.Int(0) : 0;
    s.Reset();
    return n;
}

// A missing key gives nullopt, which differs from a stored empty value. MemoryRanking calls this
// for each rank it answers, so it goes through a reader and does not wait for uploads.
std::optional<std::string> SqliteStore::Setting(const std::string& key) {
    auto c = readers_.Acquire();
    auto& s = c->Prepare("SELECT value FROM settings WHERE key = ?1");
    s.Bind(1, key);
    std::optional<std::string> v;
    if (s.Step()) v = s.Text(0);
    s.Reset();
    return v;
}

void SqliteStore::SetSetting(const std::string& key, const std::string& value) {
    std::lock_guard lock(writeMutex_);
    writer_
        ->Prepare(
            "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2")
        .Bind(1, key)
        .Bind(2, value)
        .Run();
}

std::vector<WinnerEntry> SqliteStore::Winners() {
    auto c = readers_.Acquire();
    auto& s = c->Prepare("SELECT name, image, woncount, giftimage, month FROM winners ORDER BY position");
    std::vector<WinnerEntry> out;
    while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Int(2), s.Text(3), s.Text(4)});
    s.Reset();
    return out;
}

// Deleting and inserting in one transaction lets readers see either the old list or the new one,
// never a mix. Positions count from 0 in the order given, which is the order Winners() returns; an
// empty list clears the table.
void SqliteStore::ReplaceWinners(const std::vector<WinnerEntry>& winners) {
    std::lock_guard lock(writeMutex_);
    Transaction<SqliteConnection> tx(*writer_, "BEGIN IMMEDIATE");
    writer_->Exec("DELETE FROM winners");
    int64_t pos = 0;
    for (const auto& w : winners) {
        writer_
            ->Prepare(
                "INSERT INTO winners (position, name, image, woncount, giftimage, month) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            .Bind(1, pos++)
            .Bind(2, w.name)
            .Bind(3, w.image)
            .Bind(4, w.woncount)
            .Bind(5, w.giftimage)
            .Bind(6, w.month)
            .Run();
    }
    tx.Commit();
}

// Fills the table with generated players whose numbers look like seed7-0, seed7-1 for seed 7.
// Numbers already present are left as they are, so running the same seed twice adds nothing the
// second time. It does not change kStandingsEditedSetting itself; a running MemoryRanking picks up
// the new players only once that setting has a new value.
void SqliteStore::SeedPlayers(int64_t count, int64_t seed) {
    std::lock_guard lock(writeMutex_);
    Transaction<SqliteConnection> tx(*writer_, "BEGIN IMMEDIATE");
    // Building the standing index once at the end is much faster than keeping it up row by row.
    writer_->Exec("DROP INDEX players_by_standing");
    // A fixed seed gives the same sequence on each run. Four values are drawn per player even when
    // the insert is skipped, so player i gets the same numbers whether or not earlier ones
    // existed.
    std::mt19937_64 rng(static_cast<uint64_t>(seed));
    const std::string now = UtcNowText();
    for (int64_t i = 0; i < count; ++i) {
        writer_
            ->Prepare(
                "INSERT INTO players (phone, name, coins, avatar, xp, won_count, updated_at) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT DO NOTHING")
            .Bind(1, "seed" + std::to_string(seed) + "-" + std::to_string(i))
            .Bind(2, "Seed " + std::to_string(i))
            .Bind(3, static_cast<int64_t>(rng() % 1000000))
            .Bind(4, static_cast<int64_t>(rng() % 10))
            .Bind(5, static_cast<int64_t>(rng() % 100000))
            .Bind(6, static_cast<int64_t>(rng() % 500))
            .Bind(7, now)
            .Run();
    }
    // Must match the definition in kMigrations, since the index replaces the one dropped above and
    // TopPlayers depends on its order.
    writer_->Exec("CREATE INDEX players_by_standing ON players (won_count DESC, coins DESC, id)");
    tx.Commit();
}

}  // namespace carrom::backend
