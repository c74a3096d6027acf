// Which level row a board plays.
#pragma once

#include <cstdint>
#include <functional>

#include "puzzle/PlayState.h"

using RandomSource = std::function<std::uint32_t()>;

// Rows a time-attack board of size n draws from (1..count), 0 for sizes
// outside 4..8.
int timeAttackRowCount(int n);

// The `num` of the row for the play state: the catalogue's row of the pack,
// page and level in regular play, a uniformly drawn row in time attack.
// Returns 0 when the play state names no row (unknown mode, board size outside
// 4..8, pack, page or level outside the catalogue).
int chooseLevelRow(const PlayState& play, const RandomSource& random);

// A random source seeded from the system's entropy.
RandomSource defaultRandomSource();
