#pragma once
// Counts the lines that solve a level: from ball 1 through the balls in order
// to ball K, every ordinary cell once, every bridge once across and once up
// and down, never turning on a bridge.
//
// A bridge is passed straight, so its horizontal pass always joins the nearest
// ordinary cells left and right of it, and likewise vertically. The search
// therefore runs on the ordinary cells only, with these joins as forced
// "jump" edges, on 64-bit boards (bit x * 8 + y).
#include <cstdint>
#include <vector>

#include "puzzle/levels/Level.h"

namespace qz::levels {

// The pruning rules beyond the plain search (which only refuses cells without
// two free neighbours and regions cut off from the head). All on by default;
// switched off one by one to measure what each is worth.
enum SolverRule : unsigned {
    kRuleForcedMoves = 1,  // a cell whose only free ends are the head and one other is entered next
    kRuleParity = 2,       // colour count must fit a line from ball 1 to the last ball (root only)
    kRuleBallOrder = 4,    // the next ball must be reachable without passing a later one
    kAllRules = 7,
};

struct SolveLimits {
    int maxSolutions = 2;   // stop after this many; 2 proves or refutes uniqueness
    uint64_t maxNodes = 0;  // search budget, 0 for none
    unsigned rules = kAllRules;
};

struct SolveResult {
    int solutions = 0;
    uint64_t nodes = 0;    // search nodes visited: the effort
    bool complete = true;  // false when the node budget ran out first
    bool valid = true;     // false when the grid cannot be searched at all
    // The walks found (up to maxSolutions), each cell of the line in order,
    // bridges twice: totalPasses() cells.
    std::vector<std::vector<Cell>> walks;
};

SolveResult solveLevel(const Level& level, const SolveLimits& limits = {});

// Whether `level`'s grid is well formed for the solver and the game: balls 1..K
// each once with K >= 2, bridges only on interior cells.
bool gridIsWellFormed(const Level& level);

}  // namespace qz::levels
