/*
 * Checks rows in passes and gathers what is wrong into one report. The cheap checks run first on
 * the calling thread and fill one slot per row with the decoded level or a fault. Worker threads
 * then take the slots still without a fault, prove uniqueness and measure difficulty. A last
 * sequential pass walks the rows in their given order to report those faults and to find repeated
 * rows, repeated boards, absent rows and breaks in the curve, so the order of the report does not
 * depend on thread timing.
 */
#include "tools/levels/LevelVerifier.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/LineReplay.h"
#include "puzzle/levels/SimulatedPlayer.h"
#include "puzzle/levels/Solver.h"
#include "puzzle/levels/Symmetry.h"
#include "tools/levels/ContentPlan.h"

namespace qz::levels {
namespace {

// What the later passes need to know about a row. Only rows with graded set enter the curve, so
// the initial zeros are never taken for measures.
struct Checked {
    const BridgeClass* cls = nullptr;
    double grade = 0;
    double player = 0;
    bool graded = false;
};

// The checks of one row before its proof; the game's own check runs here,
// on one thread, since the game's board model is not made to be shared.
std::string rowFault(const SourceRow& row, const VerifyOptions& options, Level& level, Checked& info) {
    // Each check leans on the ones before it: cls must be known before its bridge range is read,
    // and the level decoded before its grid is looked at. The first failure is returned, so a row
    // with several faults shows one per run.
    info.cls = classOfRow(row.gtype, row.num);
    if (info.cls == nullptr) {
        return "row is not part of the catalogue";
    }
    // Data shorter than two characters, even empty, fails here too, since compare then sees a
    // shorter string.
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
    // An empty std::function tests false, so callers without an extra check pass through.
    if (options.extraCheck) {
        if (std::string fault = options.extraCheck(row); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

// Uniqueness and both measures: the costly part, run on several threads.
// Each row keeps its own timings, added up afterwards.
struct Proof {
    // Empty both for a proven row and for one that was never tried.
    std::string fault;
    uint64_t nodes = 0;
    double proofSeconds = 0, gradeSeconds = 0, playerSeconds = 0;
};

// Expects a level that passed rowFault. It stops at the first failing step, which leaves the later
// timings at zero, and writes only to its result and to the row's own info, so calls for different
// rows can run side by side.
Proof prove(const Level& level, Checked& info) {
    Proof out;
    const auto t0 = std::chrono::steady_clock::now();
    const SolveResult r = solveLevel(level, {2, 0});
    const auto t1 = std::chrono::steady_clock::now();
    out.proofSeconds = std::chrono::duration<double>(t1 - t0).count();
    out.nodes = r.nodes;
    // Nodes and time are already stored, so rows that fail here still count in the totals.
    if (r.solutions != 1) {
        out.fault = r.solutions == 0 ? "no solution" : "more than one solution";
        return out;
    }
    const LevelGrade g = gradeLevel(level);
    const auto t2 = std::chrono::steady_clock::now();
    out.gradeSeconds = std::chrono::duration<double>(t2 - t1).count();
    if (!g.finished) {
        out.fault = g.contradiction ? "the grader's rules contradict the level"
                                    : "a person needs a guess: the grader's rules stop before the end";
        return out;
    }
    const PlayerEffort p = simulatePlayer(level);
    out.playerSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
    if (!p.finished) {
        out.fault = "the simulated player gets stuck: a person needs a guess";
        return out;
    }
    // Filled only after all three steps have passed, so info is never half set.
    info.grade = g.score;
    info.player = p.cells;
    info.graded = true;
    return out;
}

}  // namespace

VerifyReport verifyRows(const std::vector<SourceRow>& rows, const VerifyOptions& options) {
    VerifyReport report;
    report.rows = static_cast<int>(rows.size());
    auto fault = [&](int gtype, int num, std::string message) {
        report.faults.push_back({gtype, num, std::move(message)});
    };
    struct Checking {
        std::string fault;
        Level level;
        Checked info;
    };
    // Sized before the threads start and never resized, so each worker can write to its own slot
    // without a lock.
    std::vector<Checking> checks(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        checks[i].fault = rowFault(rows[i], options, checks[i].level, checks[i].info);
    }
    if (options.prove) {
        std::vector<Proof> proofs(rows.size());
        std::atomic<size_t> next{0};
        auto worker = [&] {
            // The atomic increment gives each index to one worker only. With three rows and two
            // workers, one may take 0 and 2 and the other 1; both then draw an index past the end
            // and stop.
            for (size_t i = next++; i < rows.size(); i = next++) {
                if (checks[i].fault.empty()) {
                    proofs[i] = prove(checks[i].level, checks[i].info);
                }
            }
        };
        std::vector<std::thread> threads;
        // Counting starts at 1 because the calling thread works too: 4 jobs start three threads
        // for ten rows, one for two rows and none for a single row.
        for (int t = 1; t < std::min<int>(options.jobs, static_cast<int>(rows.size())); ++t) {
            threads.emplace_back(worker);
        }
        worker();
        // The workers use locals of this function and the merge below reads their results without
        // a lock, so all of them must have ended first.
        for (std::thread& t : threads) {
            t.join();
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            report.totalEffort += proofs[i].nodes;
            report.proofSeconds += proofs[i].proofSeconds;
            report.gradeSeconds += proofs[i].gradeSeconds;
            report.playerSeconds += proofs[i].playerSeconds;
            if (checks[i].fault.empty()) {
                checks[i].fault = proofs[i].fault;
            }
        }
    }
    // seen records faulty rows as well, or they would also be reported as missing. boards maps
    // each canonical board to the first row that had it.
    std::map<std::pair<int, int>, Checked> seen;
    std::map<std::string, std::pair<int, int>> boards;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SourceRow& row = rows[i];
        const auto key = std::make_pair(row.gtype, row.num);
        if (seen.count(key) != 0) {
            fault(row.gtype, row.num, "row appears twice");
            continue;
        }
        if (!checks[i].fault.empty()) {
            fault(row.gtype, row.num, checks[i].fault);
            // A default entry marks the row as present while graded stays false, which keeps it
            // out of the curve.
            seen[key] = {};
            continue;
        }
        seen[key] = checks[i].info;
        // emplace leaves an existing entry alone, so a third copy is also reported against the
        // first row.
        auto [it, fresh] = boards.emplace(canonicalKey(checks[i].level), key);
        if (!fresh) {
            fault(row.gtype, row.num,
                  "same board as row " + std::to_string(it->second.second) + " under rotation or reflection");
        }
    }
    for (int size = kMinSize; size <= kMaxSize && options.requireAll; ++size) {
        for (int num = 1; num <= rowsForSize(size); ++num) {
            // Numbers without a class are not part of the catalogue and cannot be missing.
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
