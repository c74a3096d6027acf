/*
 * Writes a level as two digit strings and reads it back by fixed offsets: the moves begin at index
 * 6 of the first string, and cell i takes characters 2 * i and 2 * i + 1 of the second. Decoding
 * checks size and grid length before it touches out, then stops at the first bad field.
 */
#include "puzzle/levels/LevelCodec.h"

#include <cctype>

namespace qz::levels {
namespace {

void appendTwoDigits(std::string& s, int v) {
    s.push_back(static_cast<char>('0' + (v / 10) % 10));
    s.push_back(static_cast<char>('0' + v % 10));
}

bool twoDigits(const std::string& s, size_t at, int& v) {
    // The length test comes first, so neither index reads past the end.
    if (at + 2 > s.size() || !std::isdigit(static_cast<unsigned char>(s[at])) ||
        !std::isdigit(static_cast<unsigned char>(s[at + 1]))) {
        return false;
    }
    v = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return true;
}

}  // namespace

std::string encodeData(const Level& level) {
    std::string s = "00";
    appendTwoDigits(s, level.start.x);
    appendTwoDigits(s, level.start.y);
    return s + level.moves;
}

std::string encodeGrid(const Level& level) {
    std::string s;
    for (int i = 0; i < level.size * level.size; ++i) {
        appendTwoDigits(s, level.cells[i]);
    }
    return s;
}

bool decodeLevel(int size, const std::string& data, const std::string& data2, Level& out) {
    if (size < kMinSize || size > kMaxSize || data2.size() != static_cast<size_t>(2 * size * size)) {
        return false;
    }
    out = Level{};
    out.size = size;
    if (!twoDigits(data, 2, out.start.x) || !twoDigits(data, 4, out.start.y) ||
        !out.onBoard(out.start.x, out.start.y)) {
        return false;
    }
    // The start y field was read at index 4, so data has at least six characters and substr cannot
    // throw.
    out.moves = data.substr(6);
    for (int i = 0; i < size * size; ++i) {
        if (!twoDigits(data2, 2 * i, out.cells[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace qz::levels
