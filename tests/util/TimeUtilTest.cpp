/*
 * Checks duration texts, calendar texts, date arithmetic and clock readings. Tests that expect
 * fixed local times hold a ZoneGuard for their whole scope, so the result does not depend on the
 * machine's zone. Readings of the running clock are compared within one or two seconds, because
 * time passes between two calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>

#include "CommonSrc3/_common/util/TimeUtil.h"

namespace {

// Pins the process time zone to a POSIX rule (no zone database needed) and
// restores it afterwards.
class ZoneGuard {
  public:
    explicit ZoneGuard(const char* tz) {
        const char* old = std::getenv("TZ");
        // An unset TZ and an empty one are different states, so the flag is kept beside the text.
        // The text must be copied before setenv, which may invalidate the pointer from getenv.
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (had_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library takes up the changed variable through tzset, so restoring TZ alone would
        // not be enough.
        tzset();
    }

  private:
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST(TimeUtil, SecondsToString) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The flag only matters below one hour: from
    // 3600 on, the hours appear without it.
    const struct {
        long long seconds;
        bool withHours;
        const char* text;
    } cases[] = {
        {59, false, "00:59"},
        {59, true, "00:00:59"},
        {3599, false, "59:59"},
        {3600, false, "01:00:00"},
        {90061, false, "1day 01:01:01"},
        {90061, true, "1day 01:01:01"},
        {86400, false, "1day 00:00:00"},
        {0, false, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(secondsToString(c.seconds, c.withHours), c.text) << c.seconds;
}

TEST(TimeUtil, CalendarTextsInLocalTime) {
    // The sign in a POSIX rule is reversed, so -9 means UTC+9: 22:13:20 becomes 07:13:20 on the
    // next day.
    ZoneGuard zone("XST-9");    // nine hours east of UTC
    const long t = 1700000000;  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(__getDateStr(t), "2023/11/15");
    EXPECT_EQ(__getDateTimeStr(t), "2023/11/15 07:13:20");
    EXPECT_EQ(timeTostring(t), "2023/11/15 07:13:20");
    EXPECT_FLOAT_EQ(localTimeZoneHours(), 9.0f);
}

TEST(TimeUtil, OffsetTimesCountTheZoneOnce) {
    ZoneGuard zone("XST+3:30");  // three and a half hours west of UTC
    const long t = 0;
    // An explicit offset counts from UTC and the process zone must not be added to it: 0 plus nine
    // hours is 09:00, whatever TZ says.
    EXPECT_EQ(timeTostring(t, 9.0f), "1970/01/01 09:00:00");
    EXPECT_EQ(timeTostring(t, -1.5f), "1969/12/31 22:30:00");
    // Three and a half hours before midnight UTC is 20:30 of the day before.
    EXPECT_EQ(timeTostringWithSystemGMT(t), "1969/12/31 20:30:00");
    EXPECT_EQ(timeTostringWithSystemGMT(t), timeTostring(t));
}

// Times and zone offsets can come from stored files: extreme values give a
// text, never an overflow.
TEST(TimeUtil, OffsetTimesOfExtremeValues) {
    // An offset that is not finite counts as zero.
    EXPECT_EQ(timeTostring(0, std::nanf("")), "1970/01/01 00:00:00");
    EXPECT_EQ(timeTostring(0, HUGE_VALF), "1970/01/01 00:00:00");
    // Adding an hour to LONG_MAX would overflow, so the expected text is that of the unshifted
    // time.
    EXPECT_EQ(timeTostring(LONG_MAX, 1.0f), timeTostring(LONG_MAX, 0.0f));
    EXPECT_EQ(timeTostring(LONG_MIN, -1.0f), timeTostring(LONG_MIN, 0.0f));
}

// Only the first eight characters are read, so "20240430xx" passes. Text that is too short, not
// numeric or not a real date gives an empty string.
TEST(TimeUtil, NextDayOfDateText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"20231231", "20240101"},
        {"20240228", "20240229"},
        {"20230228", "20230301"},
        {"20240430xx", "20240501"},
        {"2024", ""},
        {"2024ab01", ""},
        {"20241301", ""},
        {"20230229", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(__getNextDayStr(std::string(c.in)), c.out) << c.in;
}

TEST(TimeUtil, TodayAndTomorrowAgree) {
    const std::string before = __getTodayStr();
    const std::string tomorrow = __getNextDayStr();
    // If the date changed between the calls, the two texts may belong to different days and cannot
    // be compared.
    if (before != __getTodayStr())
        GTEST_SKIP() << "crossed midnight";
    EXPECT_TRUE(std::regex_match(before, std::regex(R"(\d{8})")));
    EXPECT_EQ(tomorrow, __getNextDayStr(before));
}

TEST(TimeUtil, ClockValuesAgreeWithTheSystemClock) {
    const double now = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(__getCurrentTick(), now, 2.0);
    EXPECT_NEAR(__getLocalGmtTime(), now, 2.0);
    EXPECT_NEAR(__getCurrentSecs(), now, 2.0);
    // Casting to an integer and back changes nothing only when the value is a whole number of
    // seconds.
    EXPECT_EQ(__getCurrentSecs(), static_cast<double>(static_cast<long long>(__getCurrentSecs())));
    EXPECT_NEAR(__getCalcTick(100) - __getCurrentTick(), 100.0, 1.0);

    const std::string tick = __getCurrentTickStr();
    EXPECT_TRUE(std::regex_match(tick, std::regex(R"(\d+\.\d\d)"))) << tick;
    // The tick text is in milliseconds with two decimals, while __getCurrentTick returns seconds,
    // hence the division.
    EXPECT_NEAR(std::atof(tick.c_str()) / 1000.0, now, 2.0);
    // A tick text from five seconds ago gives a duration of about +5, so the duration runs from
    // the given tick to now.
    EXPECT_NEAR(__getDuration(__getCalcTickStr(-5).c_str()), 5.0, 1.0);
    EXPECT_NEAR(__getDuration(tick.c_str()), 0.0, 1.0);
    EXPECT_EQ(__getDuration(nullptr), 0.0);
    EXPECT_TRUE(std::regex_match(__getCurTimeStr(), std::regex(R"(\d\d:\d\d:\d\d)")));
}

TEST(TimeUtil, RemainingSecondsOfToday) {
    ZoneGuard zone("UTC0");
    // In UTC midnight falls on multiples of 86400, so the remainder gives the seconds already gone
    // today.
    const double expected = 86400.0 - static_cast<double>(std::time(nullptr) % 86400);
    const double remain = __getTodayRemainSecs();
    EXPECT_GT(remain, 0.0);
    EXPECT_LE(remain, 86400.0);
    EXPECT_NEAR(remain, expected, 2.0);
}
