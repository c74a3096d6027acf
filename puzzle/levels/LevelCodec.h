#pragma once
// The two level strings of a level row. data: "00", start x and y as two
// decimal digits each, then the solution's move characters. data2: size*size
// fields of two decimal digits, x the outer loop and y the inner, "99" a
// bridge, "00" empty, otherwise a ball number.
#include <string>

#include "puzzle/levels/Level.h"

namespace qz::levels {

std::string encodeData(const Level& level);
std::string encodeGrid(const Level& level);
// False when the strings are malformed for the size (short, non-digit fields,
// start off the board); `out` then holds no meaningful level.
bool decodeLevel(int size, const std::string& data, const std::string& data2, Level& out);

}  // namespace qz::levels
