#pragma once
// Small boards shared by the level tool's tests.
#include <string>
#include <vector>

#include "puzzle/levels/Level.h"

namespace qz::levels::test {

// A level whose balls number the given cells in order (bridges listed
// separately); the stored solution is left empty.
inline Level numbered(int size, const std::vector<Cell>& balls, const std::vector<Cell>& bridges = {}) {
    Level level;
    level.size = size;
    for (const Cell& b : bridges) {
        level.set(b.x, b.y, kBridge);
    }
    int k = 0;
    for (const Cell& c : balls) {
        level.set(c.x, c.y, ++k);
    }
    level.start = balls.front();
    return level;
}

// The ordinary cells of a walk as balls 1..K in line order, bridges kept:
// the walk is then the only line.
inline Level fullyNumbered(int size, const std::vector<Cell>& walk, const std::vector<Cell>& bridges) {
    Level level;
    level.size = size;
    for (const Cell& b : bridges) {
        level.set(b.x, b.y, kBridge);
    }
    int k = 0;
    for (const Cell& c : walk) {
        if (level.at(c.x, c.y) == kEmpty) {
            level.set(c.x, c.y, ++k);
        }
    }
    level.start = walk.front();
    level.moves = movesOf(walk);
    return level;
}

// The path of the project's own content source, for tests that need a real
// level set.
inline std::string contentSourcePath() {
    return std::string(QZ_SOURCE_DIR) + "/tools/levels/content/levels.tsv";
}

}  // namespace qz::levels::test
