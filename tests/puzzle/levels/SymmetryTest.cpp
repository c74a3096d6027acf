#include <gtest/gtest.h>

#include <set>

#include "puzzle/levels/LevelGenerator.h"
#include "puzzle/levels/LineReplay.h"
#include "puzzle/levels/Symmetry.h"

namespace qz::levels {
namespace {

Level sample(int size, int bridges, uint64_t seed) {
    GeneratorOptions options;
    options.size = size;
    options.bridges = bridges;
    return generateLevelWithRetries(options, seed)->level;
}

TEST(Symmetry, AllEightImagesShareOneKey) {
    const Level level = sample(5, 2, 3);
    std::set<std::string> grids;
    for (int s = 0; s < 8; ++s) {
        const Level image = transformed(level, s);
        grids.insert(image.moves);
        EXPECT_EQ(canonicalKey(image), canonicalKey(level)) << "symmetry " << s;
        // The solution moves with the board and still plays.
        EXPECT_EQ(replayFault(image), "") << "symmetry " << s;
    }
    EXPECT_EQ(grids.size(), 8u);  // the eight images really differ
}

TEST(Symmetry, DifferentBoardsHaveDifferentKeys) {
    EXPECT_NE(canonicalKey(sample(5, 0, 1)), canonicalKey(sample(5, 0, 2)));
    // One cell changed is another board.
    const Level a = sample(6, 0, 9);
    Level b = a;
    b.cells[7] = b.cells[7] == kEmpty ? 30 : kEmpty;
    EXPECT_NE(canonicalKey(a), canonicalKey(b));
}

}  // namespace
}  // namespace qz::levels
