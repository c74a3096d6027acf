#pragma once
// Random complete lines for a board with bridges: a Hamiltonian path of the
// graph whose nodes are the ordinary cells and, per bridge, one node for its
// horizontal pass and one for its vertical pass. A bridge node has only the
// two neighbours it passes between, so every line of this graph crosses its
// bridges straight. A first path is found by a Warnsdorff-ordered search and
// then reshaped by many backbite moves, which reach every shape of line.
#include <vector>

#include "puzzle/levels/Level.h"
#include "puzzle/levels/Rng.h"

namespace qz::levels {

// Interior cells chosen at random to hold `count` bridges.
std::vector<Cell> randomBridges(int size, int count, Rng& rng);

// A random walk covering the board (bridges twice, straight through), with
// both ends on ordinary cells; empty when none was found within the budget.
std::vector<Cell> randomLine(int size, const std::vector<Cell>& bridges, Rng& rng);

}  // namespace qz::levels
