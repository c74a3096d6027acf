#include <gtest/gtest.h>

#include <vector>

#include "data/DailyCalendar.h"

namespace {

using namespace qz::daily;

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

}  // namespace
