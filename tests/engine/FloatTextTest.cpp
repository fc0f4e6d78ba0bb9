// FloatText stands in for float to_chars/from_chars where the library lacks them: it must give
// the same text as std::to_chars here, and read strictly.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/FloatText.h"

namespace {

// Gives the reference text for the comparison. A failed conversion comes back as "?", which no
// number is written as, so it shows up as a mismatch.
std::string ToChars(float v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    return ec == std::errc() ? std::string(buf, end) : "?";
}

TEST(FloatText, WritesWhatToCharsWrites) {
    const float values[] = {1.6f, 1.0f, 100.0f, 1234567.0f, 1e10f, 0.1f, 0.0001f, 0.00001f, 2.5e-7f, -3.75f,
                            16.7f, 123456789.0f, 1e7f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.0f, -0.0f,
                            1.6f * 3, 7.0f / 3};
    // The comparison is on text, so -0.0f must keep its sign although it equals 0.0f as a number.
    for (float v : values) EXPECT_EQ(engine::FloatToText(v), ToChars(v)) << v;
    EXPECT_EQ(engine::FloatToText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(engine::FloatToText(-std::numeric_limits<float>::infinity()), "-inf");
}

TEST(FloatText, ReadsTheWholeTextOnly) {
    EXPECT_EQ(engine::TextToFloat("1.6"), 1.6f);
    EXPECT_EQ(engine::TextToFloat("-2.5e3"), -2500.0f);
    EXPECT_EQ(engine::TextToFloat("12"), 12.0f);
    // "1e50" is well formed but beyond the float maximum of about 3.4e38: out of range counts as a
    // failure, not as infinity.
    for (const char* bad : {"", " 1.6", "1.6 ", "+1", "1.6.2", "0x10", "abc", "1,5", "1e50"})
        EXPECT_FALSE(engine::TextToFloat(bad).has_value()) << bad;
}

}  // namespace
