#pragma once
// Boards that are rotations or reflections of each other play the same, so
// the content keeps only one board of each such family.
#include <string>

#include "puzzle/levels/Level.h"

namespace qz::levels {

// The grid under one of the eight symmetries of the square (0 = identity).
// The stored solution is transformed with it.
Level transformed(const Level& level, int symmetry);
// The same text for all eight images of a grid.
std::string canonicalKey(const Level& level);

}  // namespace qz::levels
