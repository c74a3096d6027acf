/*
 * Checks the two clocks of a time attack run, the modes on offer and the rule for a new best. Time
 * is taken from the board's allowance first and then from the reserve, and advance returns true
 * once both are overrun.
 */
#include <gtest/gtest.h>

#include "game/session/TimeAttackRun.h"

namespace {

struct RunCase {
    const char* name;
    TimeAttackRun start;
    double elapsed;
    TimeAttackRun end;
    bool over;
};

// Clocks are {board, reserve}. From {1.0, 20.0}, 3 s overrun the board by 2 and leave 18 in
// reserve. Reaching zero exactly isn't the end: {1.0, 2.0} survives 3 s but not 3.5, and the
// reserve stops at 0 rather than going negative.
const RunCase kRunCases[] = {
    {"the board's allowance counts down", {4.0, 20.0}, 1.5, {2.5, 20.0}, false},
    {"an allowance used up exactly leaves the reserve", {4.0, 20.0}, 4.0, {0.0, 20.0}, false},
    {"an overrun comes out of the reserve", {1.0, 20.0}, 3.0, {0.0, 18.0}, false},
    {"a reserve used up exactly is not over", {1.0, 2.0}, 3.0, {0.0, 0.0}, false},
    {"a spent reserve ends the run", {1.0, 2.0}, 3.5, {0.0, 0.0}, true},
    {"on the reserve alone", {0.0, 5.0}, 0.5, {0.0, 4.5}, false},
    {"no time passing changes nothing", {3.0, 7.0}, 0.0, {3.0, 7.0}, false},
};

TEST(TimeAttackRun, ClocksRunDownAndEndTheRun) {
    for (const RunCase& c : kRunCases) {
        TimeAttackRun run = c.start;
        EXPECT_EQ(run.advance(c.elapsed), c.over) << c.name;
        EXPECT_DOUBLE_EQ(run.board, c.end.board) << c.name;
        EXPECT_DOUBLE_EQ(run.reserve, c.end.reserve) << c.name;
    }
}

TEST(TimeAttackRun, ManySmallStepsMatchOneLargeStep) {
    TimeAttackRun run{2.0, 3.0};
    int steps = 0;
    // A quarter is exact in binary, so the steps add up without rounding error.
    while (!run.advance(0.25)) {
        ++steps;
        // Keeps a run that never ends from looping forever.
        ASSERT_LT(steps, 100);
    }
    // 2 s of allowance and 3 s of reserve: the 21st quarter-second ends it.
    EXPECT_EQ(steps, 20);
    EXPECT_DOUBLE_EQ(run.reserve, 0.0);
}

struct ModeCase {
    int index;
    bool offered;
    int boardSize;
    int boardSeconds;
    int reserveSeconds;
};

// Board size is the index plus 4. The zeros for -1 and 5 are fillers, as no mode is returned to
// compare them with.
const ModeCase kModeCases[] = {
    {-1, false, 0, 0, 0}, {0, true, 4, 4, 20},  {1, true, 5, 8, 30}, {2, true, 6, 16, 40},
    {3, true, 7, 24, 50}, {4, true, 8, 32, 60}, {5, false, 0, 0, 0},
};

TEST(TimeAttackRun, MenuModesAreTheSizesFourToEight) {
    for (const ModeCase& c : kModeCases) {
        const std::optional<TimeAttackMode> mode = timeAttackMode(c.index);
        ASSERT_EQ(mode.has_value(), c.offered) << c.index;
        if (mode) {
            EXPECT_EQ(mode->boardSize, c.boardSize) << c.index;
            EXPECT_EQ(mode->boardSeconds, c.boardSeconds) << c.index;
            EXPECT_EQ(mode->reserveSeconds, c.reserveSeconds) << c.index;
        }
    }
}

}  // namespace

namespace {

TEST(TimeAttackRun, OnlyMoreBoardsThanTheBestIsANewBest) {
    // A tie is no new best, and neither are 0 boards against a stored 0.
    const struct {
        int stored;
        int solved;
        bool best;
    } cases[] = {{0, 0, false}, {0, 1, true}, {5, 4, false}, {5, 5, false}, {5, 6, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(isNewTimeAttackBest(c.stored, c.solved), c.best) << c.stored << " " << c.solved;
    }
}

}  // namespace
