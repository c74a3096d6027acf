#pragma once
// Generates the whole level content from one seed. Each level slot draws from
// its own seeded stream and duplicates are settled in slot order, so the
// result depends on the seed alone, not on the number of threads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "puzzle/levels/Level.h"
#include "tools/levels/ContentPlan.h"

namespace qz::levels {

// Bumped whenever a change to the generator changes its output for a seed.
inline constexpr int kGeneratorVersion = 3;

struct ContentRow {
    int gtype = 0;
    int num = 0;
    Level level;
    uint64_t effort = 0;
    double grade = 0;
};

struct ContentOptions {
    uint64_t seed = 1;
    int jobs = 2;
    // Only these sizes (all when empty); used by tests and the benchmark.
    std::vector<int> sizes;
    std::function<void(const std::string&)> progress;
};

// One class of levels, sorted easiest first and numbered along its blocks.
// With `above` (the rows of the class of the same size with more bridges),
// each block is dealt to be no harder than the block at the same position of
// that class. False when some slot could not be filled.
bool generateClass(const BridgeClass& cls, const ContentOptions& options, std::vector<ContentRow>& out,
                   const std::vector<ContentRow>* above = nullptr);
// Every class, rows sorted by gtype then num.
bool generateContent(const ContentOptions& options, std::vector<ContentRow>& out);

// Orders by the grade alone: no tie-break by solver effort or ball count.
bool easierThan(const ContentRow& a, const ContentRow& b);

}  // namespace qz::levels
