#pragma once
// Turns a random line into a level: balls are added where a second solution
// leaves the line, then removed one by one while the solution stays unique.
#include <cstdint>
#include <optional>

#include "puzzle/levels/Level.h"
#include "puzzle/levels/Rng.h"

namespace qz::levels {

struct GeneratorOptions {
    int size = 5;
    int bridges = 0;
    int maxBalls = kMaxBalls;
    // Budget of one uniqueness proof. A removal whose proof needs more is
    // refused, which keeps every shipped level provable in a blink.
    uint64_t proofBudget = 20000;
    // Keep only levels a person can finish without a guess: a ball is taken
    // away only while the grader still solves the level.
    bool requireGrade = true;
};

struct GeneratedLevel {
    Level level;
    uint64_t effort = 0;  // solver nodes of the uniqueness proof
    double grade = 0;     // the grader's score: the reasoning a person needs
    int hardestTier = 0;
};

// One level from the stream of `rng`; empty when this attempt failed (no line
// for the bridges, or uniqueness needed too many balls). Callers retry.
std::optional<GeneratedLevel> generateLevel(const GeneratorOptions& options, Rng& rng);

// Retries generateLevel until it succeeds (bounded); empty only if every
// attempt failed.
std::optional<GeneratedLevel> generateLevelWithRetries(const GeneratorOptions& options, uint64_t seed);

}  // namespace qz::levels
