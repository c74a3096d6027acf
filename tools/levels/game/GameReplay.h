#pragma once
// The game's own check of a level row: decoded by the game's board model and
// its stored solution played through the game's line rules.
#include <string>

#include "tools/levels/LevelSource.h"

namespace qz::levels {

// Empty when the row clears perfectly in the game; otherwise what went wrong.
std::string gameReplayFault(const SourceRow& row);

}  // namespace qz::levels
