/*
 * Keeps, replaces and forgets drawn lines, addressed by three numbers that together pick a level.
 * A line needs at least two cells to be kept; a shorter one removes what was there, and keep still
 * returns true.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "game/session/KeptLines.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

TEST(KeptLines, ALineOfBallOneAloneForgetsTheLevel) {
    qz::testing::PlatformSandbox sandbox;
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> cells;
        bool kept;
    } cases[] = {
        {"no cells", {}, false},
        {"ball 1 alone", {{0, 0}}, false},
        {"one step", {{0, 0}, {1, 0}}, true},
        {"a longer line", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
    };
    for (const auto& c : cases) {
        // An earlier line of the level, which a shorter one replaces by none.
        ASSERT_TRUE(KeptLines::keep(2, 1, 7, {5, {{3, 3}, {3, 2}, {2, 2}}})) << c.what;
        // One more than the cell count, so a move count derived from the cells would show up: 4
        // cells are kept with 5 moves.
        EXPECT_TRUE(KeptLines::keep(2, 1, 7, {int(c.cells.size()) + 1, c.cells})) << c.what;
        const std::optional<KeptLines::Line> line = KeptLines::lineOf(2, 1, 7);
        ASSERT_EQ(line.has_value(), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(line->moves, int(c.cells.size()) + 1) << c.what;
            EXPECT_EQ(line->cells, c.cells) << c.what;
        }
    }
    // Forgetting one level leaves the others.
    ASSERT_TRUE(KeptLines::keep(0, 0, 0, {1, {{0, 0}, {0, 1}}}));
    // The last row left a line here, so there is something to forget.
    EXPECT_TRUE(KeptLines::forget(2, 1, 7));
    EXPECT_FALSE(KeptLines::lineOf(2, 1, 7).has_value());
    EXPECT_TRUE(KeptLines::lineOf(0, 0, 0).has_value());
}

}  // namespace
