#include "tools/levels/LevelVerifier.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "tools/levels/ContentPlan.h"
#include "tools/levels/Grader.h"
#include "tools/levels/LevelCodec.h"
#include "tools/levels/LineReplay.h"
#include "tools/levels/SimulatedPlayer.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Symmetry.h"

namespace qz::levels {
namespace {

struct Checked {
    const BridgeClass* cls = nullptr;
    double grade = 0;
    double player = 0;
    bool graded = false;
};

std::string rowFault(const SourceRow& row, const VerifyOptions& options, Level& level, Checked& info,
                     VerifyReport& report) {
    info.cls = classOfRow(row.gtype, row.num);
    if (info.cls == nullptr) {
        return "row is not part of the catalogue";
    }
    if (row.data.compare(0, 2, "00") != 0) {
        return "data does not begin with \"00\"";
    }
    if (!decodeLevel(row.gtype, row.data, row.data2, level)) {
        return "level strings do not decode for a " + std::to_string(row.gtype) + "x" +
               std::to_string(row.gtype) + " board";
    }
    if (!gridIsWellFormed(level)) {
        return "grid is malformed (balls 1..K each once, bridges on interior cells)";
    }
    if (level.ballCount() > kMaxBalls) {
        return std::to_string(level.ballCount()) + " balls, more than the palette's " +
               std::to_string(kMaxBalls);
    }
    const int bridges = level.bridgeCount();
    if (bridges < info.cls->minBridges || bridges > info.cls->maxBridges) {
        return std::to_string(bridges) + " bridges, block holds " + info.cls->name();
    }
    if (std::string fault = replayFault(level); !fault.empty()) {
        return fault;
    }
    if (options.extraCheck) {
        if (std::string fault = options.extraCheck(row); !fault.empty()) {
            return fault;
        }
    }
    if (options.prove) {
        const auto t0 = std::chrono::steady_clock::now();
        const SolveResult r = solveLevel(level, {2, 0});
        report.proofSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        report.totalEffort += r.nodes;
        if (r.solutions != 1) {
            return r.solutions == 0 ? "no solution" : "more than one solution";
        }
        const auto t1 = std::chrono::steady_clock::now();
        const LevelGrade g = gradeLevel(level);
        report.gradeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        if (!g.finished) {
            return g.contradiction ? "the grader's rules contradict the level"
                                   : "a person needs a guess: the grader's rules stop before the end";
        }
        const auto t2 = std::chrono::steady_clock::now();
        const PlayerEffort p = simulatePlayer(level);
        report.playerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
        if (!p.finished) {
            return "the simulated player gets stuck: a person needs a guess";
        }
        info.grade = g.score;
        info.player = p.cells;
        info.graded = true;
    }
    return {};
}

}  // namespace

VerifyReport verifyRows(const std::vector<SourceRow>& rows, const VerifyOptions& options) {
    VerifyReport report;
    report.rows = static_cast<int>(rows.size());
    auto fault = [&](int gtype, int num, std::string message) {
        report.faults.push_back({gtype, num, std::move(message)});
    };
    std::map<std::pair<int, int>, Checked> seen;
    std::map<std::string, std::pair<int, int>> boards;
    for (const SourceRow& row : rows) {
        const auto key = std::make_pair(row.gtype, row.num);
        if (seen.count(key) != 0) {
            fault(row.gtype, row.num, "row appears twice");
            continue;
        }
        Level level;
        Checked info;
        if (std::string f = rowFault(row, options, level, info, report); !f.empty()) {
            fault(row.gtype, row.num, f);
            seen[key] = {};
            continue;
        }
        seen[key] = info;
        auto [it, fresh] = boards.emplace(canonicalKey(level), key);
        if (!fresh) {
            fault(row.gtype, row.num,
                  "same board as row " + std::to_string(it->second.second) + " under rotation or reflection");
        }
    }
    for (int size = kMinSize; size <= kMaxSize && options.requireAll; ++size) {
        for (int num = 1; num <= rowsForSize(size); ++num) {
            if (classOfRow(size, num) != nullptr && seen.count({size, num}) == 0) {
                fault(size, num, "row is missing");
            }
        }
    }
    if (options.prove) {
        // The curve a player meets, by the grade, and the grade's agreement
        // with the simulated player.
        Measured measured;
        for (const auto& [key, info] : seen) {
            if (info.graded) {
                measured[key] = {info.grade, info.player};
            }
        }
        report.curve = checkCurve(measured);
        for (const CurveFault& f : report.curve.faults) {
            fault(f.gtype, f.num, f.message);
        }
    }
    return report;
}

}  // namespace qz::levels
