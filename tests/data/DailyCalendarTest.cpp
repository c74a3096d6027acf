#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <vector>

#include "data/DailyCalendar.h"

namespace {

using namespace qz::daily;

TEST(DailyCalendar, DatesReadAndWriteExactly) {
    struct Row {
        const char* text;
        bool valid;
        int weekday;
    };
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

// On-time clears as day offsets from the start, the offset taken as today,
// and the streaks they make.
TEST(DailyCalendar, StreakForgivesOneMissedDayAWeek) {
    struct Row {
        std::vector<int> onTime;
        std::vector<int> late;
        int today;
        int current;
        int longest;
    };
    const Row rows[] = {
        {{}, {}, 0, 0, 0},
        {{0}, {}, 0, 1, 1},
        {{0, 1, 2}, {}, 3, 3, 3},                           // today still open
        {{0, 1, 2}, {}, 4, 3, 3},                           // yesterday can be the grace day
        {{0, 1, 2}, {}, 5, 0, 3},                           // two days missed
        {{0, 1, 3, 4}, {}, 4, 4, 4},                        // one grace day
        {{0, 1, 3, 4}, {}, 6, 2, 4},                        // yesterday forgiven, so not the 2nd
        {{0, 2, 4}, {}, 4, 2, 2},                           // two grace days within a week
        {{0, 1, 2, 4, 5, 6, 7, 8, 9, 11}, {}, 11, 10, 10},  // grace days a week apart
        {{0, 1, 2, 4, 5, 6, 7, 8, 10}, {}, 10, 6, 8},       // six days apart
        {{0, 2}, {1}, 2, 2, 2},                             // a late day is a missed day
        {{0}, {1}, 3, 0, 1},                                // late days never mend the streak
        {{5, 6}, {}, 20, 0, 2},
    };
    const Day base = *parseDay("2026-11-02");
    for (const Row& row : rows) {
        DayResults results;
        for (int d : row.onTime) {
            results[base + d].onTime = true;
        }
        for (int d : row.late) {
            results[base + d].onTime = false;
        }
        EXPECT_EQ(currentStreak(results, base + row.today), row.current) << "today " << row.today;
        EXPECT_EQ(longestStreak(results), row.longest) << "today " << row.today;
    }
}

TEST(DailyCalendar, LocalDateFollowsTheTimeZone) {
    const char* old = std::getenv("TZ");
    const std::string kept = old ? old : "";
    // 2026-12-31 20:00 UTC.
    const int64_t t = int64_t{*parseDay("2026-12-31")} * 86400 + 20 * 3600;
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
