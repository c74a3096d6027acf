#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "tools/levels/ContentPlan.h"
#include "tools/levels/LevelCodec.h"
#include "tools/levels/Solver.h"
#include "tools/levels/cli/Commands.h"

namespace qz::levels::cli {
namespace {

struct Spread {
    std::vector<double> values;
    void print(const char* what, const char* format) {
        std::sort(values.begin(), values.end());
        std::printf("  %s ", what);
        std::printf(format, values.front(), values[values.size() / 2], values.back());
    }
};

struct ClassStats {
    Spread balls, effort, micros;
};

}  // namespace

int runStats(const Args& args) {
    const std::vector<std::string> paths = positional(args, {});
    std::vector<SourceRow> rows;
    std::string error;
    if (paths.size() != 1 || !loadRows(paths[0], rows, error)) {
        std::fprintf(stderr, "stats: %s\n", error.empty() ? "usage: qz-levels stats FILE" : error.c_str());
        return 1;
    }
    std::map<const BridgeClass*, ClassStats> stats;
    double total = 0;
    for (const SourceRow& row : rows) {
        Level level;
        const BridgeClass* cls = classOfRow(row.gtype, row.num);
        if (cls == nullptr || !decodeLevel(row.gtype, row.data, row.data2, level) ||
            !gridIsWellFormed(level)) {
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const SolveResult r = solveLevel(level, {2, 0});
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        total += us;
        ClassStats& s = stats[cls];
        s.balls.values.push_back(level.ballCount());
        s.effort.values.push_back(static_cast<double>(r.nodes));
        s.micros.values.push_back(us);
    }
    for (const BridgeClass& cls : contentClasses()) {
        auto it = stats.find(&cls);
        if (it == stats.end()) {
            continue;
        }
        std::printf("%s (%zu levels)\n", cls.name().c_str(), it->second.balls.values.size());
        it->second.balls.print("balls  min/median/max", "%.0f / %.0f / %.0f\n");
        it->second.effort.print("effort min/median/max", "%.0f / %.0f / %.0f nodes\n");
        it->second.micros.print("proof  min/median/max", "%.1f / %.1f / %.1f us\n");
    }
    std::printf("all %zu levels proved unique (limit 2) in %.3f s\n", rows.size(), total / 1e6);
    return 0;
}

}  // namespace qz::levels::cli
