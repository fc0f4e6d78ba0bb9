#pragma once
// The local wall clock. Stored keys keep instants as ticks: 100-nanosecond units since
// 0001-01-01 00:00 local time (proleptic Gregorian), so day arithmetic is plain integer work.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int millisecond = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

    int64_t Ticks() const;
    static DateTime FromTicks(int64_t ticks);
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return {year, month, day}; }
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"
    auto operator<=>(const DateTime& o) const { return Ticks() <=> o.Ticks(); }
    bool operator==(const DateTime& o) const { return Ticks() == o.Ticks(); }
};

class Clock {
public:
    static DateTime Now();  // local time
    static DateTime UtcNow();
    static int64_t NowTicks() { return Now().Ticks(); }
    // Tests and replays pin the clock; it then advances only through Advance.
    static void SetOverride(std::optional<DateTime> now);
    static void Advance(double seconds);
};

}  // namespace engine
