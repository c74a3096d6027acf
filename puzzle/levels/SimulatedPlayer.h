#pragma once
// A second measure of the effort a person needs, made another way than the
// grader: a simulated player who looks at cells in a random order, takes the
// first deduction it sees there, and, when a look over the whole board shows
// none, tries links one at a time and follows what they force until one ends
// in a contradiction. Its effort is the number of cells it examines, averaged
// over seeded runs. It knows only what a cell, its links and the chains
// through it say, and whether the board still hangs together; it has none of
// the grader's stretch, region or colour rules, and finds what those tell
// through its trials instead.
#include <cstdint>

#include "puzzle/levels/Level.h"

namespace qz::levels {

struct PlayerOptions {
    int runs = 3;       // seeded runs averaged
    uint64_t seed = 1;  // of the first run; the runs after it use seed + 1, ...
};

struct PlayerEffort {
    bool finished = false;  // every run found the whole line without a guess
    double cells = 0;       // cells examined, mean over the runs
    int deepest = 0;        // deepest trial needed: 0 none, 1 short, 2 followed to the end, 3 nested
};

PlayerEffort simulatePlayer(const Level& level, const PlayerOptions& options = {});

}  // namespace qz::levels
