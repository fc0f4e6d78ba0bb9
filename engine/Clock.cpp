/*
 * Converts between calendar dates and 100-nanosecond ticks by way of a day count, and reads the
 * system clock or a pinned one. Ticks, day of year and weekday go through DaysFromCivil; FromTicks
 * comes back through CivilFromDays. While an override is set, Now and UtcNow both return that same
 * instant with no time zone shift between them.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
std::optional<int64_t>& Override() {
    static std::optional<int64_t> ticks;
    return ticks;
}

// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted epoch).
int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end and the months before it need
    // no leap test. January and February belong to the year before: 0001-01-01 becomes year 0 with
    // doy 306, and 306 - 306 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince0000_03_01 = era * 146097 + doe;
    return daysSince0000_03_01 - 306;  // 0001-01-01 is day 306 after 0000-03-01
}

// Inverse of DaysFromCivil: adds the 306 days back, then splits off 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

DateTime FromTm(const std::tm& t, int ms) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, ms};
}
}  // namespace

int64_t DateTime::Ticks() const {
    int64_t days = DaysFromCivil(year, month, day);
    int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return secs * kTicksPerSecond + static_cast<int64_t>(millisecond) * 10'000;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    int64_t totalSecs = ticks / kTicksPerSecond;
    int ms = static_cast<int>((ticks % kTicksPerSecond) / 10'000);
    int64_t days = totalSecs / 86400;
    int64_t rem = totalSecs % 86400;
    DateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rem / 3600);
    dt.minute = static_cast<int>((rem % 3600) / 60);
    dt.second = static_cast<int>(rem % 60);
    dt.millisecond = ms;
    return dt;
}

int DateTime::DayOfYear() const { return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1; }

// Day 0 gives (0 + 1) % 7 = 1, which is Monday when Sunday is 0.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DaysFromCivil(year, month, day) + 1) % 7);
}

// Adding in ticks carries over minutes, months and years: 31 December 23:59:59 plus 2 seconds is 1
// January 00:00:01.
DateTime DateTime::AddSeconds(double seconds) const {
    return FromTicks(Ticks() + static_cast<int64_t>(seconds * kTicksPerSecond));
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

DateTime Clock::Now() {
    if (Override()) return DateTime::FromTicks(*Override());
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return FromTm(local, ms);
}

DateTime Clock::UtcNow() {
    if (Override()) return DateTime::FromTicks(*Override());
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return FromTm(utc, 0);
}

void Clock::SetOverride(std::optional<DateTime> now) {
    Override() = now ? std::optional<int64_t>(now->Ticks()) : std::nullopt;
}

void Clock::Advance(double seconds) {
    // The sum is kept in ticks, so steps under a millisecond add up although FromTicks drops that
    // part. Without an override this does nothing.
    if (Override()) *Override() += static_cast<int64_t>(seconds * DateTime::kTicksPerSecond);
}

}  // namespace engine
