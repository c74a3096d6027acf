/*
 * Prints how the grader solves one row, step by step. It loads the whole file, finds the row by
 * size and number, grades it with the step log kept, and ends with a summary and the simulated
 * player's effort. The exit code is 0 only when the grader finishes without a guess, 2 for bad
 * arguments and 1 otherwise.
 */
#include <cstdio>

#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/SimulatedPlayer.h"
#include "tools/levels/ContentPlan.h"
#include "tools/levels/cli/Commands.h"

namespace qz::levels::cli {

int runExplain(const Args& args) {
    const std::vector<std::string> paths = positional(args, {});
    uint64_t gtype = 0, num = 0;
    // The count is tested first, so paths[1] and paths[2] are read only when they exist. The upper
    // bounds keep both numbers small enough for the casts to int below.
    if (paths.size() != 3 || !parseNumber(paths[1], kMinSize, kMaxSize, gtype) ||
        !parseNumber(paths[2], 1, 100000, num)) {
        std::fputs("usage: qz-levels explain FILE GTYPE NUM\n", stderr);
        return 2;
    }
    std::vector<SourceRow> rows;
    std::string error;
    if (!loadRows(paths[0], rows, error)) {
        std::fprintf(stderr, "explain: %s\n", error.c_str());
        return 1;
    }
    // The first matching row ends the search with a return, so a second row with the same key
    // would not be shown.
    for (const SourceRow& row : rows) {
        if (row.gtype != static_cast<int>(gtype) || row.num != static_cast<int>(num)) {
            continue;
        }
        Level level;
        if (!decodeLevel(row.gtype, row.data, row.data2, level)) {
            std::fprintf(stderr, "explain: row %d %d does not decode\n", row.gtype, row.num);
            return 1;
        }
        const GradeBoard board(level);
        GradeOptions options;
        options.keepSteps = true;
        const LevelGrade g = gradeLevel(level, options);
        // Strings can decode and still describe a malformed grid, so this needs its own message.
        if (!g.valid) {
            std::fprintf(stderr, "explain: row %d %d is not a well-formed grid\n", row.gtype, row.num);
            return 1;
        }
        std::printf("%dx%d level %d: %d balls, %d bridges; cells (x,y) from the bottom left, #n a ball\n",
                    level.size, level.size, row.num, level.ballCount(), level.bridgeCount());
        for (size_t i = 0; i < g.log.size(); ++i) {
            const GradeStep& st = g.log[i];
            std::printf("%3zu %s\n", i + 1, describeStep(board, st).c_str());
            // The same fields carry other meanings here: open counts the tries that refute and
            // undecided the tries, where other rules count open places and undecided cells. Other
            // steps of tier 0 print no cost.
            if (st.rule == GradeRule::kWhatIf) {
                std::printf("      cost %.1f: %d of %d tries refute, the shortest in %d steps\n", st.cost,
                            st.open, st.undecided, st.chain);
            } else if (tierOf(st.rule) > 0) {
                std::printf("      cost %.1f: tier %d, %d place%s open among %d undecided cells\n", st.cost,
                            tierOf(st.rule), st.open, st.open == 1 ? "" : "s", st.undecided);
            }
        }
        std::printf("%s; hardest tier %d; steps per tier",
                    g.finished        ? "solved without a guess"
                    : g.contradiction ? "CONTRADICTION"
                                      : "STUCK: needs a guess",
                    g.hardestTier);
        for (int t = 0; t < kGradeTiers; ++t) {
            std::printf(" %d", g.steps[t]);
        }
        std::printf("; grade %.1f (dearest step %.1f); simulated player %.0f cells\n", g.score, g.hardestStep,
                    simulatePlayer(level).cells);
        return g.finished ? 0 : 1;
    }
    std::fprintf(stderr, "explain: no row %llu %llu\n", static_cast<unsigned long long>(gtype),
                 static_cast<unsigned long long>(num));
    return 1;
}

}  // namespace qz::levels::cli
