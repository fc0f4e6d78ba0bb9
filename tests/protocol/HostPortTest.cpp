#include "protocol/HostPort.h"

#include <gtest/gtest.h>

namespace carrom::protocol {
namespace {

TEST(HostPortTest, SplitsGoodAddressesAndRefusesBadOnes) {
    struct Case {
        std::string text;
        HostPortRules rules;
        bool ok;
        std::string host;
        int port;
    };
    const HostPortRules any{0, std::nullopt};
    const HostPortRules redis{1, 6379};
    const Case cases[] = {
        {"127.0.0.1:7000", {}, true, "127.0.0.1", 7000},
        {"relay.example:1", {}, true, "relay.example", 1},
        {"localhost:65535", {}, true, "localhost", 65535},
        {"0.0.0.0:0", any, true, "0.0.0.0", 0},
        {"[::1]:8080", {}, true, "::1", 8080},
        {"::1:8080", {}, true, "::1", 8080},  // the last ':' ends the host
        {"cache", redis, true, "cache", 6379},
        {"[::1]", redis, true, "::1", 6379},
        {"cache:6380", redis, true, "cache", 6380},
        // refused
        {"0.0.0.0:0", {}, false, "", 0},
        {"host:65536", {}, false, "", 0},
        {"host:-1", {}, false, "", 0},
        {"host:+80", {}, false, "", 0},
        {"host:80x", {}, false, "", 0},
        {"host: 80", {}, false, "", 0},
        {"host:", {}, false, "", 0},
        {":7000", {}, false, "", 0},
        {"host", {}, false, "", 0},
        {"", {}, false, "", 0},
        {"[]:80", {}, false, "", 0},
        {"[::1:80", {}, false, "", 0},
        {"[::1]80", {}, false, "", 0},
        {"[::1]:", {}, false, "", 0},
        {"cache:", redis, false, "", 0},
        {"host:99999999999999999999", {}, false, "", 0},
    };
    for (const auto& c : cases) {
        auto parsed = ParseHostPort(c.text, c.rules);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->host, c.host) << c.text;
        EXPECT_EQ(parsed->port, c.port) << c.text;
    }
}

}  // namespace
}  // namespace carrom::protocol
