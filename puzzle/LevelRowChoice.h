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
// page and level in regular play, a uniformly drawn row in time attack, the
// one row of the day in the daily puzzle.
// Returns 0 when the play state names no row (unknown mode, board size outside
// 4..8, pack, page or level outside the catalogue).
int chooseLevelRow(const PlayState& play, const RandomSource& random);

// A random source seeded from the system's entropy; after
// seedDefaultRandomSources, one that draws from the seeded engine.
RandomSource defaultRandomSource();

// From now on every default random source, made before or after, draws from
// one engine seeded with `seed`, in the order the draws come: a replayed
// session then meets the same time-attack boards.
void seedDefaultRandomSources(std::uint32_t seed);
