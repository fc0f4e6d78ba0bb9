#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"

namespace platform {
namespace {

TEST(PercentEncodeTest, KeepsOnlyUnreservedBytesAndWritesUpperCaseHex) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Az09-_.~", "Az09-_.~"},
        {"+ &", "%2B%20%26"},
        {"+94771234567", "%2B94771234567"},
        {"1&x=2/?#", "1%26x%3D2%2F%3F%23"},
        {"!*'()", "%21%2A%27%28%29"},
        {"සි", "%E0%B7%83%E0%B7%92"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7f\x80\xff", "%7F%80%FF"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PercentEncode(in), out) << in;
}

}  // namespace
}  // namespace platform
