/*
 * Checks the Redis client, first the parsing of addresses, which needs no server, and then
 * connections to a real redis-server. Each fixture test starts its own empty RedisProcess and
 * dials it through At(). The failure tests pause, stop or restart that process while a Connection
 * is open, so the order of those calls decides which error is seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/redis/RedisConnection.h"
#include "tests/services/redis/RedisProcess.h"

namespace carrom::redis {
namespace {

using carrom::testing::RedisProcess;

// A missing port becomes 6379 and a lone trailing slash is accepted. Another scheme, an empty
// host, a longer path, or a port that is 0, too large or not all digits is refused with a reason.
TEST(RedisUrl, ParsesHostAndPortOrSaysWhy) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"redis://127.0.0.1:7001", true, "127.0.0.1", 7001},
        {"redis://cache.internal", true, "cache.internal", 6379},
        {"redis://cache:6380/", true, "cache", 6380},
        {"http://cache:6380", false, "", 0},
        {"redis://:6380", false, "", 0},
        {"redis://cache:0", false, "", 0},
        {"redis://cache:70000", false, "", 0},
        {"redis://cache:63x", false, "", 0},
        {"redis://cache/extra", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto a = ParseUrl(c.url, &why);
        EXPECT_EQ(a.has_value(), c.ok) << c.url;
        if (a) {
            EXPECT_EQ(a->host, c.host) << c.url;
            EXPECT_EQ(a->port, c.port) << c.url;
        } else {
            EXPECT_FALSE(why.empty()) << c.url;
        }
    }
}

class RedisConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here also keeps the test body from running, so At() does not meet the null
        // server_.
        if (!RedisProcess::Binary()) GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
        server_ = std::make_unique<RedisProcess>();
    }
    Address At() const { return Address{"127.0.0.1", server_->Port()}; }
    std::unique_ptr<RedisProcess> server_;
};

TEST_F(RedisConnectionTest, PipelinedRepliesComeBackInOrderAndArgumentsAreBinarySafe) {
    Connection c(At(), 2000);
    // The explicit length of 11 keeps the bytes after the zero. The line break and "*1" look like
    // protocol framing, so only length-prefixed arguments carry them through.
    const std::string awkward("a b\r\n*1\0end", 11);
    auto replies = c.Pipeline({{"SET", "k", awkward}, {"GET", "k"}, {"INCR", "n"}, {"GET", "missing"}, {"NOPE"}});
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[0].type, Reply::Type::Status);
    EXPECT_EQ(replies[1].text, awkward);
    EXPECT_EQ(replies[2].integer, 1);
    EXPECT_TRUE(replies[3].IsNil());
    EXPECT_TRUE(replies[4].IsError());
    // A command's own error leaves the connection usable.
    EXPECT_FALSE(c.Broken());
    EXPECT_EQ(c.Run({"GET", "k"}).text, awkward);
}

TEST_F(RedisConnectionTest, ScriptsRunBeforeAndAfterTheServerForgetsThem) {
    Connection c(At(), 2000);
    const std::string script = "return redis.call('INCRBY', KEYS[1], ARGV[1])";
    EXPECT_EQ(c.Eval(script, {"counter"}, {"5"}).integer, 5);
    EXPECT_EQ(c.Eval(script, {"counter"}, {"2"}).integer, 7);
    c.Run({"SCRIPT", "FLUSH"});
    // The flush drops cached scripts but not keys, so 7 + 1 = 8 shows that the script was supplied
    // again and ran once.
    EXPECT_EQ(c.Eval(script, {"counter"}, {"1"}).integer, 8);
    // A script Redis cannot compile is its error reply, and the connection stays usable.
    EXPECT_TRUE(c.Eval("return (", {}, {}).IsError());
    EXPECT_FALSE(c.Broken());
    EXPECT_EQ(c.Eval(script, {"counter"}, {"1"}).integer, 9);
}

TEST_F(RedisConnectionTest, AHungServerIsATimedOutConnectionErrorAndALostOneIsNot) {
    Connection c(At(), 200);
    server_->Pause();
    bool timedOut = false;
    try {
        c.Run({"PING"});
    } catch (const ConnectionError& e) {
        timedOut = e.timedOut;
    }
    // Running again before the second connection is made, which needs a server that answers.
    server_->Resume();
    EXPECT_TRUE(timedOut);
    EXPECT_TRUE(c.Broken());

    Connection d(At(), 2000);
    server_->Stop();
    // Starts as true so that the final check fails unless an exception arrives and clears it.
    timedOut = true;
    try {
        d.Run({"PING"});
    } catch (const ConnectionError& e) {
        timedOut = e.timedOut;
    }
    EXPECT_FALSE(timedOut);
}

TEST_F(RedisConnectionTest, ALostServerIsAConnectionErrorAndTheConnectionStaysBroken) {
    Connection c(At(), 2000);
    EXPECT_EQ(c.Run({"PING"}).text, "PONG");
    server_->Stop();
    EXPECT_THROW(c.Run({"PING"}), ConnectionError);
    EXPECT_TRUE(c.Broken());
    server_->Start();
    // The server is back on the same port, so this failure comes from the old connection, which
    // does not redial. A new one works.
    EXPECT_THROW(c.Run({"PING"}), ConnectionError);
    EXPECT_EQ(Connection(At(), 2000).Run({"PING"}).text, "PONG");
    server_->Stop();
    EXPECT_THROW(Connection(At(), 500), ConnectionError);
}

}  // namespace
}  // namespace carrom::redis
