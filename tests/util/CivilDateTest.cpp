/*
 * Checks that date texts turn into day numbers counted from 1970-01-01 and back, and that an
 * instant's local date follows the TZ variable. A day number times 86400 gives the UTC seconds at
 * which that day begins.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "CommonSrc3/_common/util/CivilDate.h"

namespace {

using namespace qz;

TEST(CivilDate, DatesReadAndWriteExactly) {
    struct Row {
        const char* text;
        bool valid;
        int weekday;
    };
    // Weekdays count from Monday = 0, so Thursday 1970-01-01 gives 3. Days before 1970 are
    // refused.
    const Row rows[] = {
        {"1970-01-01", true, 3}, {"2026-12-28", true, 0},  {"2027-01-03", true, 6},
        {"2024-02-29", true, 3}, {"2023-02-29", false, 0}, {"2026-13-01", false, 0},
        {"2026-1-01", false, 0}, {"2026-01-0x", false, 0}, {"1969-12-31", false, 0},
    };
    for (const Row& row : rows) {
        const auto day = parseDay(row.text);
        ASSERT_EQ(day.has_value(), row.valid) << row.text;
        if (day) {
            EXPECT_EQ(formatDay(*day), row.text);
            EXPECT_EQ(weekdayOf(*day), row.weekday) << row.text;
        }
    }
    EXPECT_EQ(*parseDay("2027-01-01") - *parseDay("2026-12-31"), 1);
    EXPECT_EQ(*parseDay("2025-03-01") - *parseDay("2024-03-01"), 365);
}

TEST(CivilDate, LocalDateFollowsTheTimeZone) {
    const char* old = std::getenv("TZ");
    const std::string kept = old ? old : "";
    // 2026-12-31 20:00 UTC.
    const int64_t t = int64_t{*parseDay("2026-12-31")} * 86400 + 20 * 3600;
    // POSIX offsets are positive to the west: JST-9 makes 20:00 UTC 05:00 of the next day, PST8
    // makes it noon of the same day.
    setenv("TZ", "JST-9", 1);
    tzset();
    EXPECT_EQ(formatDay(localDayOf(t)), "2027-01-01");
    setenv("TZ", "PST8", 1);
    tzset();
    EXPECT_EQ(formatDay(localDayOf(t)), "2026-12-31");
    if (old) {
        setenv("TZ", kept.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
