// The line a player left half-drawn on a level of regular play, kept with
// the level until the level is cleared, so that a reload, a tab the browser
// discarded or a closed window finds it again when the level is opened.
//
// One small file in the writable folder, "line_in_progress.txt", replaced
// atomically: a version line, then one line per level,
//   pack page level moves x,y x,y ...
// A damaged file or line is read as no line: the level then starts empty,
// as it always did.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace line_in_progress {

constexpr const char* kFileName = "line_in_progress.txt";
// Levels kept at most: the oldest go first (a player leaves few lines).
constexpr std::size_t kMaxLevels = 64;

struct KeptLine {
    int moves = 0;
    std::vector<std::pair<int, int>> cells;  // column, row; from ball 1
};

// The line kept for a level of `dir` (the writable folder, with its slash).
std::optional<KeptLine> load(const std::string& dir, int pack, int page, int level);
// Keeps `line` for the level; a line without cells forgets the level.
// False when the file could not be written (the last one stays).
bool save(const std::string& dir, int pack, int page, int level, const KeptLine& line);

}  // namespace line_in_progress
