#include <gtest/gtest.h>

#include "puzzle/DailyLevel.h"
#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/Solver.h"

namespace {

using namespace qz::daily;

// What the generator made for these dates when the daily puzzle began. A
// player's day must stay the level they played: if this fails, the change
// moved the output and must be undone (or kept only for dates not yet come).
struct Pinned {
    const char* date;
    int size;
    int bridges;
    int hardestTier;
    const char* data;
    const char* data2;
};
const Pinned kPinned[] = {
    {"2027-01-04", 5, 0, 2, "000202423244111132332223111144",
     "00040300050000000000000201000000000000000000060000"},
    {"2027-01-05", 5, 1, 2, "0003013313224232444413311144223",
     "00000000000003000000050600020000019900000004000000"},
    {"2027-01-06", 6, 0, 2, "00030132423324441111132313332442232231114",
     "000000040800000300000000000000000000000102000900000005070006000000000000"},
    {"2027-01-07", 6, 1, 5, "000202411413332424422333113113222423244444",
     "070000000000000400000000000201000600009900000000000000030000000000000500"},
    {"2027-01-08", 7, 1, 5, "0000064444441111332232441111413323133322242324411413314",
     "00000000000001000004000007000200000300000000000000000600009900080000000000000010090000000500000000"},
    {"2027-01-09", 7, 2, 5, "00030223314224411111422222233331323114131441133244414223",
     "00000004000000000000000500000000009900060000000100020000000000090007000000000099000000030000000800"},
    {"2027-01-10", 8, 2, 5, "00020241422231323113313322244413311131413144244132232441441314422233233",
     "0000000006050000000400000000000000020100000000000003000012009900000000000000000700090800000000000000000"
     "0990000001100100000000000"},
    {"2026-12-31", 6, 1, 5, "000503444222223331132231114113244241422231",
     "000000020004000600000000000007000300000000000000000005009900000000010000"},
    {"2030-02-28", 6, 1, 5, "000302414223332444233333141314411332444144",
     "040000000000000000030500000000000000000001000000000200990000080000060007"},
};

TEST(DailyLevel, PinnedDatesKeepTheirLevels) {
    for (const Pinned& pin : kPinned) {
        const auto level = makeDailyLevel(*parseDay(pin.date));
        ASSERT_TRUE(level.has_value()) << pin.date;
        EXPECT_EQ(level->size, pin.size) << pin.date;
        EXPECT_EQ(level->bridges, pin.bridges) << pin.date;
        EXPECT_EQ(level->hardestTier, pin.hardestTier) << pin.date;
        EXPECT_EQ(level->data, pin.data) << pin.date;
        EXPECT_EQ(level->data2, pin.data2) << pin.date;
    }
}

// Every pinned level is one a person can finish without a guess, with one
// solution, and the week climbs: Monday the smallest board without bridges,
// Sunday an 8x8 with bridges that needs the hardest tier of reasoning.
TEST(DailyLevel, WeekClimbsAndEveryDayIsUniqueAndFair) {
    for (const Pinned& pin : kPinned) {
        qz::levels::Level level;
        ASSERT_TRUE(qz::levels::decodeLevel(pin.size, pin.data, pin.data2, level)) << pin.date;
        EXPECT_EQ(qz::levels::solveLevel(level).solutions, 1) << pin.date;
        EXPECT_TRUE(qz::levels::gradeLevel(level).finished) << pin.date;
    }
    int lastSize = 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
        const DailyPlan plan = dailyPlanOf(weekday);
        EXPECT_GE(plan.size, lastSize) << weekday;
        lastSize = plan.size;
    }
    EXPECT_EQ(dailyPlanOf(0).bridges, 0);
    EXPECT_FALSE(dailyPlanOf(0).hardest);
    const DailyPlan sunday = dailyPlanOf(6);
    EXPECT_EQ(sunday.size, 8);
    EXPECT_GT(sunday.bridges, 0);
    EXPECT_TRUE(sunday.hardest);
    const Pinned& pinnedSunday = kPinned[6];
    EXPECT_EQ(weekdayOf(*parseDay(pinnedSunday.date)), 6);
    EXPECT_EQ(pinnedSunday.hardestTier, qz::levels::kGradeTiers - 1);
}

}  // namespace
