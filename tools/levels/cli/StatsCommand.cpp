/*
 * Measures each usable row with the grader and the simulated player, then prints the results per
 * page and per size. One loop over the rows fills two stores: pages holds running totals for the
 * page lines, and measured holds the single grades that checkCurve needs to compare levels with
 * each other. Rows outside the catalogue or with malformed levels are left out.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/SimulatedPlayer.h"
#include "puzzle/levels/Solver.h"
#include "tools/levels/ContentCurve.h"
#include "tools/levels/ContentPlan.h"
#include "tools/levels/cli/Commands.h"

namespace qz::levels::cli {
namespace {

struct PageStats {
    int levels = 0;
    int unfinished = 0;
    std::array<int, kGradeTiers> hardest{};  // levels per hardest tier
    // sum and player are totals, divided by levels when printed. lo starts far above the grades,
    // so the first level replaces it.
    double sum = 0, lo = 1e300, hi = 0, player = 0;
    int ties = 0;
};

}  // namespace

int runStats(const Args& args) {
    const std::vector<std::string> paths = positional(args, {});
    std::vector<SourceRow> rows;
    std::string error;
    if (paths.size() != 1) {
        std::fputs("usage: qz-levels stats FILE\n", stderr);
        return 2;
    }
    if (!loadRows(paths[0], rows, error)) {
        std::fprintf(stderr, "stats: %s\n", error.c_str());
        return 1;
    }
    std::map<std::pair<int, int>, PageStats> pages;  // (gtype, block)
    Measured measured;
    double gradeSeconds = 0, playerSeconds = 0;
    int unfinished = 0;
    for (const SourceRow& row : rows) {
        Level level;
        // Skipped without a message and without effect on the exit code, unless no row is left at
        // all.
        if (classOfRow(row.gtype, row.num) == nullptr ||
            !decodeLevel(row.gtype, row.data, row.data2, level) || !gridIsWellFormed(level)) {
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const LevelGrade g = gradeLevel(level);
        const auto t1 = std::chrono::steady_clock::now();
        const PlayerEffort p = simulatePlayer(level);
        const auto t2 = std::chrono::steady_clock::now();
        gradeSeconds += std::chrono::duration<double>(t1 - t0).count();
        playerSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Row numbers start at 1, hence the shift: rows 1 to kBlockRows fall into block 0, and row
        // kBlockRows + 1 opens block 1.
        PageStats& s = pages[{row.gtype, (row.num - 1) / kBlockRows}];
        ++s.levels;
        // A level counts as done only if both measures reach the end; one that stops either of
        // them is counted for its page and for the exit code.
        const bool done = g.finished && p.finished;
        s.unfinished += done ? 0 : 1;
        unfinished += done ? 0 : 1;
        ++s.hardest[g.hardestTier];
        s.sum += g.score;
        s.lo = std::min(s.lo, g.score);
        s.hi = std::max(s.hi, g.score);
        s.player += p.cells;
        // Looks back one row, so a tie is found only if the lower number was measured earlier in
        // the loop. The remainder is 0 for the first row of a page, whose predecessor belongs to
        // another page. Grades tie only when exactly equal.
        if (auto prev = measured.find({row.gtype, row.num - 1});
            prev != measured.end() && (row.num - 1) % kBlockRows != 0 && prev->second.grade == g.score) {
            ++s.ties;
        }
        measured[{row.gtype, row.num}] = {g.score, p.cells};
    }
    if (measured.empty()) {
        std::fprintf(stderr, "stats: %s holds no level of the catalogue\n", paths[0].c_str());
        return 1;
    }
    std::printf(
        "page (rows): levels, levels per hardest tier 0..%d, grade mean [min, max], ties, "
        "simulated player's mean cells\n",
        kGradeTiers - 1);
    for (const BridgeClass& cls : contentClasses()) {
        std::printf("%s\n", cls.name().c_str());
        // cls is const, so a copy is sorted to print the pages in row order.
        std::vector<int> blocks = cls.blocks;
        std::sort(blocks.begin(), blocks.end());
        for (int block : blocks) {
            // find adds no entry for an absent page. Each entry that exists has counted at least
            // one level, so the means below never divide by zero.
            auto it = pages.find({cls.size, block});
            if (it == pages.end()) {
                continue;
            }
            const PageStats& s = it->second;
            std::printf("  rows %4d-%-4d %2d  tiers", block * kBlockRows + 1, (block + 1) * kBlockRows,
                        s.levels);
            for (int n : s.hardest) {
                std::printf(" %2d", n);
            }
            std::printf("  grade %7.1f [%6.1f, %7.1f]  ties %d  player %7.0f", s.sum / s.levels, s.lo, s.hi,
                        s.ties, s.player / s.levels);
            if (s.unfinished > 0) {
                std::printf("  %d need a guess", s.unfinished);
            }
            std::printf("\n");
        }
    }
    const CurveReport curve = checkCurve(measured);
    std::printf(
        "size: levels, grade vs simulated player (rank correlation), adjacent ties, falls, pages falling;\n"
        "  by the simulated player: play order vs effort within a page, adjacent levels that get easier\n");
    for (const SizeCurve& s : curve.sizes) {
        // Stands in for a zero divisor when a size has no adjacent levels. Otherwise 3 ties in 60
        // pairs print as 5.0 %.
        const double pairs = s.pairs ? s.pairs : 1;
        std::printf(
            "  %dx%d %4d  agreement %.2f  ties %d of %d (%.1f %%)  falls %d  pages falling %d;  order %.2f  "
            "easier %.0f %%\n",
            s.size, s.size, s.levels, s.agreement, s.ties, s.pairs, 100.0 * s.ties / pairs, s.falls,
            s.pagesFalling, s.playerOrder, 100.0 * s.playerFalls / pairs);
    }
    for (const CurveFault& f : curve.faults) {
        std::printf("  curve: %s\n", f.message.c_str());
    }
    std::printf("graded %zu levels in %.3f s; simulated player %.3f s\n", measured.size(), gradeSeconds,
                playerSeconds);
    // Curve faults are printed but leave the exit code alone; only levels that need a guess change
    // it.
    return unfinished == 0 ? 0 : 1;
}

}  // namespace qz::levels::cli
