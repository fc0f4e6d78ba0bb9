// Start-up failures end the process at once with one clear line.
#include <gtest/gtest.h>

#include "tests/services/backend/BackendProcess.h"

namespace carrom::testing {
namespace {

// Counts newline characters, so a message that lacks its final newline counts as 0 and "a\nb\n"
// counts as 2. Expecting 1 therefore also demands that the line is ended.
size_t Lines(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(BackendStartup, RefusesAPortThatIsTaken) {
    BackendProcess running;
    // The port comes from a backend that is still running, and the second one gets a database file
    // of its own, so the taken port is what stops it.
    auto r = RunProgram({CARROM_BACKEND_BIN, "--listen", "127.0.0.1:" + std::to_string(running.Port()),
                         "--db", "sqlite:" + (running.Dir() / "other.sqlite").string()},
                        (running.Dir() / "second.log").string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(Lines(r.stderrText), 1u) << r.stderrText;
    EXPECT_NE(r.stderrText.find("cannot listen"), std::string::npos) << r.stderrText;
}

TEST(BackendStartup, RefusesADatabaseItCannotWrite) {
    auto log =
        std::filesystem::temp_directory_path() / ("carrom-backend-startup-" + std::to_string(getpid()));
    // In turn: a folder that does not exist, a folder where a file should be, a scheme that is not
    // supported, and a scheme with no path after it.
    const std::string dbs[] = {"sqlite:/nonexistent-folder/x/backend.sqlite",
                               "sqlite:" + std::filesystem::temp_directory_path().string(), "mysql://nope",
                               "sqlite:"};
    for (const auto& db : dbs) {
        // A free port is picked for each run, so a refusal comes from the database and not from
        // the address.
        auto r = RunProgram(
            {CARROM_BACKEND_BIN, "--listen", "127.0.0.1:" + std::to_string(FreeLoopbackPort()), "--db", db},
            log.string());
        EXPECT_NE(r.exitCode, 0) << db;
        EXPECT_EQ(Lines(r.stderrText), 1u) << db << ": " << r.stderrText;
    }
    std::filesystem::remove(log);
}

TEST(BackendStartup, RefusesBadOptions) {
    auto log =
        std::filesystem::temp_directory_path() / ("carrom-backend-options-" + std::to_string(getpid()));
    // An address without a port, a port above 65535, an unknown flag, and a flag whose value is
    // missing.
    const std::vector<std::string> bad[] = {
        {"--listen", "nocolon"}, {"--listen", "127.0.0.1:99999"}, {"--frobnicate"}, {"--db"}};
    for (const auto& extra : bad) {
        std::vector<std::string> argv = {CARROM_BACKEND_BIN};
        argv.insert(argv.end(), extra.begin(), extra.end());
        auto r = RunProgram(argv, log.string());
        EXPECT_NE(r.exitCode, 0) << extra[0];
        EXPECT_EQ(Lines(r.stderrText), 1u) << r.stderrText;
    }
    std::filesystem::remove(log);
}

}  // namespace
}  // namespace carrom::testing
