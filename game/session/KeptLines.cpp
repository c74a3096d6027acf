/*
 * Keeps a level's unfinished line in the writable folder, translating between the board's form of
 * a line and the store's. Forgetting is a save of an empty line, so it takes the same path as
 * keeping one.
 */
#include "game/session/KeptLines.h"

#include <string>

#include "data/LineInProgress.h"
#include "engine/platform/FileUtils.h"

namespace KeptLines {

namespace {

std::string folder() {
    return qz::FileUtils::getInstance()->getWritablePath();
}

}  // namespace

std::optional<Line> lineOf(int pack, int page, int level) {
    std::optional<line_in_progress::KeptLine> kept = line_in_progress::load(folder(), pack, page, level);
    if (!kept) {
        return std::nullopt;
    }
    return Line{kept->moves, std::move(kept->cells)};
}

bool keep(int pack, int page, int level, const Line& line) {
    line_in_progress::KeptLine kept;
    kept.moves = line.moves;
    // A single cell is ball 1 alone, so the cells are left empty, which is also how forget writes
    // them.
    if (line.cells.size() >= 2) {
        kept.cells = line.cells;
    }
    return line_in_progress::save(folder(), pack, page, level, kept);
}

bool forget(int pack, int page, int level) {
    return line_in_progress::save(folder(), pack, page, level, {});
}

}  // namespace KeptLines
