/*
 * Keeps half-drawn lines in one small text file that is read whole and rewritten whole. load and
 * save both start from readAll, which turns each line into an Entry and drops those that do not
 * parse; save then puts the changed level in front and hands the new text to writeFileAtomically.
 * Nothing is held in memory between calls, so the order of lines in the file is the only record of
 * age, and it decides which levels go when there are more than kMaxLevels.
 */
#include "data/LineInProgress.h"

#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.h"

namespace line_in_progress {

namespace {

// Compared with the whole first line: under any other first line the file reads as empty, and the
// next save that writes replaces it.
constexpr const char* kVersion = "bridgeline-line 1";
// A board has at most 8 x 8 cells and each bridge a second pass.
constexpr std::size_t kMaxCells = 200;

struct Entry {
    int pack = 0;
    int page = 0;
    int level = 0;
    KeptLine line;
};

bool parseEntry(const std::string& text, Entry& out) {
    std::istringstream in(text);
    if (!(in >> out.pack >> out.page >> out.level >> out.line.moves)) {
        return false;
    }
    if (out.pack < 0 || out.page < 0 || out.level < 0 || out.line.moves < 0) {
        return false;
    }
    std::string cell;
    while (in >> cell) {
        const std::size_t comma = cell.find(',');
        if (comma == std::string::npos || out.line.cells.size() >= kMaxCells) {
            return false;
        }
        // stoi throws on text without a number and on overflow, hence the catch. The count of
        // characters used refuses trailing ones: in "3a,4" one is used but the comma is at 2.
        try {
            std::size_t used = 0;
            const int x = std::stoi(cell.substr(0, comma), &used);
            if (used != comma) {
                return false;
            }
            const std::string rest = cell.substr(comma + 1);
            const int y = std::stoi(rest, &used);
            if (used != rest.size() || x < 0 || y < 0 || x > 15 || y > 15) {
                return false;
            }
            out.line.cells.emplace_back(x, y);
        } catch (...) {
            return false;
        }
    }
    return !out.line.cells.empty();
}

std::vector<Entry> readAll(const std::string& dir) {
    std::vector<Entry> entries;
    std::ifstream in(dir + kFileName);
    std::string line;
    if (!in || !std::getline(in, line) || line != kVersion) {
        return entries;
    }
    // Lines that do not parse take no place in the count.
    while (std::getline(in, line) && entries.size() < kMaxLevels) {
        Entry entry;
        if (parseEntry(line, entry)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

}  // namespace

std::optional<KeptLine> load(const std::string& dir, int pack, int page, int level) {
    for (Entry& entry : readAll(dir)) {
        if (entry.pack == pack && entry.page == page && entry.level == level) {
            // Moving out is fine: the list is a temporary of this loop.
            return std::move(entry.line);
        }
    }
    return std::nullopt;
}

bool save(const std::string& dir, int pack, int page, int level, const KeptLine& line) {
    std::vector<Entry> entries = readAll(dir);
    bool had = false;
    // Goes through the whole list, so duplicates of the level leave too.
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->pack == pack && it->page == page && it->level == level) {
            it = entries.erase(it);
            had = true;
        } else {
            ++it;
        }
    }
    if (line.cells.empty() && !had) {
        return true;  // nothing kept, nothing to forget: no write
    }
    if (!line.cells.empty()) {
        entries.insert(entries.begin(), Entry{pack, page, level, line});  // newest first
    }
    // With 64 levels kept and a new one in front there are 65; the last, the oldest, is cut.
    if (entries.size() > kMaxLevels) {
        entries.resize(kMaxLevels);
    }
    std::ostringstream out;
    out << kVersion << '\n';
    for (const Entry& entry : entries) {
        out << entry.pack << ' ' << entry.page << ' ' << entry.level << ' ' << entry.line.moves;
        for (const auto& [x, y] : entry.line.cells) {
            out << ' ' << x << ',' << y;
        }
        out << '\n';
    }
    return qz::writeFileAtomically(dir + kFileName, out.str());
}

}  // namespace line_in_progress
