// The half-drawn line of each level of regular play, kept in the writable
// folder until the level is cleared, so that a reload or a closed window
// finds it again when the level is opened. The board layer keeps and draws
// it through these and never includes the line file's store.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace KeptLines {

// A line as the board draws it: its move count and its cells (column,
// row), from ball 1.
struct Line {
    int moves = 0;
    std::vector<std::pair<int, int>> cells;
};

// The line kept for the level; none when none is, or it could not be read.
std::optional<Line> lineOf(int pack, int page, int level);
// Keeps the line drawn on the level. A line of ball 1 alone is no progress:
// it forgets the level instead. False when the file could not be written.
bool keep(int pack, int page, int level, const Line& line);
// Forgets the level's line (cleared, or no longer one the level takes).
bool forget(int pack, int page, int level);

}  // namespace KeptLines
