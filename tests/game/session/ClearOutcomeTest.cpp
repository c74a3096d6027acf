/*
 * Checks how a finished board, the stored best and the level's place combine into one outcome: the
 * kind of clear, the merged best, the clamped time, whether to store, and the marks and lock
 * limit. Tables hold the cases, and the loops print a row's name when it fails. The calls get
 * their input as arguments, so no state passes between rows.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/session/ClearOutcome.h"

namespace {

struct KindCase {
    const char* name;
    ClearPlace place;
    bool perfect;
    ClearKind kind;
};

// Positions count from 0, so 39 is the last of 40, and there the pack's end wins over a perfect.
// The last row guards an edge: -1 equals 0 - 1, so comparing position with size minus one alone
// would wrongly find an end.
const KindCase kKindCases[] = {
    {"perfect", {3, 500, 40, false}, true, ClearKind::Perfect},
    {"complete", {3, 500, 40, false}, false, ClearKind::Complete},
    {"last of pack, perfect", {39, 500, 40, false}, true, ClearKind::PackEnd},
    {"last of pack, not perfect", {39, 500, 40, false}, false, ClearKind::PackEnd},
    {"time attack has no pack end", {39, 500, 40, true}, true, ClearKind::Perfect},
    {"unknown pack has no end", {-1, 500, 0, false}, false, ClearKind::Complete},
};

TEST(ClearOutcome, KindFollowsPlaceAndPerfect) {
    for (const KindCase& c : kKindCases) {
        EXPECT_EQ(clearKindOf(c.place, c.perfect), c.kind) << c.name;
        EXPECT_EQ(clearOutcome({5, 5, c.perfect, 10.0}, {}, c.place).kind, c.kind) << c.name;
    }
}

struct BestCase {
    const char* name;
    ClearBoard board;
    ClearBest stored;
    ClearBest best;
    double elapsed;
    bool store;
    int perfectMark;
};

// Moves and time are judged separately: 5 moves in 30 s against a stored {7, 12.5} gives {5,
// 12.5}. A stored {0, 0.0} means no best yet, not an unbeatable one.
const BestCase kBestCases[] = {
    {"first clear stores both", {7, 5, false, 12.5}, {0, 0.0}, {7, 12.5}, 12.5, true, 0},
    {"fewer moves, slower", {5, 5, true, 30.0}, {7, 12.5}, {5, 12.5}, 30.0, true, 1},
    {"faster, more moves", {9, 5, false, 8.0}, {7, 12.5}, {7, 8.0}, 8.0, true, 0},
    {"no better: nothing stored", {9, 5, true, 20.0}, {7, 12.5}, {7, 12.5}, 20.0, false, 0},
    {"equal is no better", {7, 5, false, 12.5}, {7, 12.5}, {7, 12.5}, 12.5, false, 0},
    {"an hour is clamped", {7, 5, false, 4000.0}, {0, 0.0}, {7, kMaxStoredTime}, kMaxStoredTime, true, 0},
    {"no time is clamped", {7, 5, false, 0.0}, {0, 0.0}, {7, kMinStoredTime}, kMinStoredTime, true, 0},
};

TEST(ClearOutcome, KeepsTheBetterOfEachBest) {
    const ClearPlace place{3, 500, 40, false};
    for (const BestCase& c : kBestCases) {
        const ClearOutcome out = clearOutcome(c.board, c.stored, place);
        EXPECT_EQ(out.best.moves, c.best.moves) << c.name;
        EXPECT_DOUBLE_EQ(out.best.time, c.best.time) << c.name;
        EXPECT_DOUBLE_EQ(out.elapsed, c.elapsed) << c.name;
        EXPECT_EQ(out.store, c.store) << c.name;
        EXPECT_EQ(out.perfectMark, c.perfectMark) << c.name;
        // Holds because this place is mid-pack; at a pack's end the two differ.
        EXPECT_EQ(out.starDue, c.store) << c.name;
    }
}

TEST(ClearOutcome, PackEndStoresWithoutAStar) {
    const ClearOutcome out = clearOutcome({5, 5, true, 9.0}, {}, {39, 500, 40, false});
    EXPECT_TRUE(out.store);
    EXPECT_EQ(out.perfectMark, 1);
    EXPECT_FALSE(out.starDue);
}

TEST(ClearOutcome, OpensTheNextLevelOnlyAtTheLock) {
    // Clearing position 4 at limit 4 raises it to 5; position 2 is below the limit and leaves it
    // alone.
    EXPECT_EQ(clearOutcome({5, 5, false, 9.0}, {}, {4, 4, 40, false}).lockLimit, 5);
    EXPECT_EQ(clearOutcome({5, 5, false, 9.0}, {}, {2, 4, 40, false}).lockLimit, 4);
    EXPECT_EQ(clearOutcome({5, 5, false, 9.0}, {}, {7, 500, 40, false}).lockLimit, 500);
}

struct MarkCase {
    const char* name;
    int position;
    int bestMoves;
    int storedMoves;
    int totalPasses;
    std::optional<int> mark;
};

const MarkCase kMarkCases[] = {
    {"best at least the passes", 3, 6, 0, 5, 1},    {"best kept over a worse clear", 3, 9, 6, 5, 1},
    {"best below the passes", 3, 4, 0, 5, 2},       {"outside the list", 300, 6, 0, 5, std::nullopt},
    {"before the list", -1, 6, 0, 5, std::nullopt},
};

TEST(ClearOutcome, MarksTheLevelInItsList) {
    for (const MarkCase& c : kMarkCases) {
        // The row's bestMoves goes in as this clear's moves; the mark follows the better of it and
        // storedMoves.
        const ClearOutcome out = clearOutcome({c.bestMoves, c.totalPasses, false, 9.0}, {c.storedMoves, 0.0},
                                              {c.position, 500, 0, false});
        EXPECT_EQ(out.levelMark, c.mark) << c.name;
    }
}

}  // namespace
