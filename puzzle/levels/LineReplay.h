#pragma once
// Replays a stored solution cell by cell under the line rules, independent of
// the solver: it is the check that the solver's output is a legal line.
#include <string>

#include "puzzle/levels/Level.h"

namespace qz::levels {

// Empty when `level.moves` is a complete line from ball 1 to ball K with
// T - 1 moves; otherwise what is wrong with it.
std::string replayFault(const Level& level);

}  // namespace qz::levels
