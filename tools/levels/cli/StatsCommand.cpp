/*
 * Summarises the difficulty of a level file by block. Each usable row is graded and solved, and
 * its figures are added to the totals of its (gtype, block) pair. The report then walks the
 * content plan's classes and their blocks, looking up each total, so the output follows the plan's
 * order and blocks without rows are left out.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "tools/levels/ContentPlan.h"
#include "tools/levels/Grader.h"
#include "tools/levels/LevelCodec.h"
#include "tools/levels/Solver.h"
#include "tools/levels/cli/Commands.h"

namespace qz::levels::cli {
namespace {

// Running totals for one block; means are formed when printing. lo starts at a huge value so that
// the first grade replaces it.
struct BlockStats {
    int levels = 0;
    int unfinished = 0;
    std::array<int, kGradeTiers> hardest{};  // levels per hardest tier
    double sum = 0, lo = 1e300, hi = 0;
    int balls = 0;
    uint64_t effort = 0;
};

}  // namespace

int runStats(const Args& args) {
    const std::vector<std::string> paths = positional(args, {});
    std::vector<SourceRow> rows;
    std::string error;
    // With a wrong number of paths loadRows is not called, so error is empty and the usage text is
    // printed.
    if (paths.size() != 1 || !loadRows(paths[0], rows, error)) {
        std::fprintf(stderr, "stats: %s\n", error.empty() ? "usage: qz-levels stats FILE" : error.c_str());
        return 1;
    }
    std::map<std::pair<int, int>, BlockStats> blocks;  // (gtype, block)
    double gradeSeconds = 0;
    for (const SourceRow& row : rows) {
        Level level;
        // Rows outside the content plan, undecodable rows and malformed grids are left out of the
        // block totals.
        if (classOfRow(row.gtype, row.num) == nullptr ||
            !decodeLevel(row.gtype, row.data, row.data2, level) || !gridIsWellFormed(level)) {
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const LevelGrade g = gradeLevel(level);
        gradeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Row numbers start at 1, hence the - 1: row kBlockRows still falls in block 0 and the
        // next row opens block 1. A missing entry is created with its defaults.
        BlockStats& s = blocks[{row.gtype, (row.num - 1) / kBlockRows}];
        ++s.levels;
        s.unfinished += g.finished ? 0 : 1;
        ++s.hardest[g.hardestTier];
        s.sum += g.score;
        s.lo = std::min(s.lo, g.score);
        s.hi = std::max(s.hi, g.score);
        s.balls += level.ballCount();
        // Stops at two solutions with no node budget, so the effort covers the search for a second
        // solution. It lies outside the timed part, which measures grading alone.
        s.effort += solveLevel(level, {2, 0}).nodes;
    }
    std::printf(
        "block: levels, levels per hardest tier 0..%d, grade mean [min, max], mean balls, "
        "mean solver nodes\n",
        kGradeTiers - 1);
    for (const BridgeClass& cls : contentClasses()) {
        std::printf("%s\n", cls.name().c_str());
        for (int block : cls.blocks) {
            auto it = blocks.find({cls.size, block});
            if (it == blocks.end()) {
                continue;
            }
            // An entry exists only once a level was counted in it, so the divisions by s.levels
            // below cannot be by zero.
            const BlockStats& s = it->second;
            std::printf("  rows %4d-%-4d %2d  tiers", block * kBlockRows + 1, (block + 1) * kBlockRows,
                        s.levels);
            for (int n : s.hardest) {
                std::printf(" %2d", n);
            }
            std::printf("  grade %6.1f [%4.0f, %4.0f]  balls %4.1f  nodes %6.0f", s.sum / s.levels, s.lo,
                        s.hi, static_cast<double>(s.balls) / s.levels,
                        static_cast<double>(s.effort) / s.levels);
            if (s.unfinished > 0) {
                std::printf("  %d need a guess", s.unfinished);
            }
            std::printf("\n");
        }
    }
    std::printf("graded %zu levels in %.3f s\n", rows.size(), gradeSeconds);
    return 0;
}

}  // namespace qz::levels::cli
