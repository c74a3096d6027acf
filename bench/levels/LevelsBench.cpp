// Run: bench_levels [--benchmark_filter=...]. The corpus is the committed
// level source, so the figures follow the shipped content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/NextDeduction.h"
#include "puzzle/levels/SimulatedPlayer.h"
#include "puzzle/levels/Solver.h"
#include "tools/levels/ContentGenerator.h"
#include "tools/levels/ContentPlan.h"
#include "tools/levels/LevelSource.h"

namespace {

using namespace qz::levels;

// Each accepted level is stored twice, once in `all` and once in its class's list, so the class
// lists together hold the same levels as `all`.
struct Corpus {
    std::vector<Level> all;
    std::vector<std::vector<Level>> byClass;  // indexed like contentClasses()
};

// Read and decoded once, at the first call, and shared from then on. The benchmarks call it before
// their timed loops, so reading the file is in none of the figures.
const Corpus& corpus() {
    static const Corpus c = [] {
        Corpus out;
        // Sized before the file is read: when reading or parsing fails, byClass[i] is still a
        // valid, empty list and the benchmark skips with an error.
        out.byClass.resize(contentClasses().size());
        std::string text, error;
        std::vector<SourceRow> rows;
        if (!readTextFile(std::string(QZ_SOURCE_DIR) + "/tools/levels/content/levels.tsv", text) ||
            !parseSource(text, rows, error)) {
            return out;
        }
        for (const SourceRow& r : rows) {
            Level level;
            const BridgeClass* cls = classOfRow(r.gtype, r.num);
            // A row that has no class or does not decode is dropped without a message; the
            // "levels" counter shows how many were kept.
            if (cls != nullptr && decodeLevel(r.gtype, r.data, r.data2, level)) {
                out.all.push_back(level);
                // The subtraction gives the class's index only while cls points into the array
                // that contentClasses() returns.
                out.byClass[cls - contentClasses().data()].push_back(level);
            }
        }
        return out;
    }();
    return c;
}

// Times whole passes over the levels, with `rules` as the bit mask of pruning rules. The node
// count restarts at zero in each pass, so its counter is the search size of one pass, however many
// passes the library runs.
void prove(benchmark::State& state, const std::vector<Level>& levels, unsigned rules) {
    if (levels.empty()) {
        state.SkipWithError("no level source");
        return;
    }
    uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (const Level& level : levels) {
            SolveLimits limits;
            limits.rules = rules;
            const SolveResult r = solveLevel(level, limits);
            nodes += r.nodes;
            benchmark::DoNotOptimize(r.solutions);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["nodes"] = static_cast<double>(nodes);
    // The library multiplies the levels by the iterations, divides by the time and inverts: 200
    // levels in 10 passes taking 1 s are 2000 a second, so 0.0005 s a level, which the console
    // shows as 500u.
    state.counters["us_per_level"] =
        benchmark::Counter(static_cast<double>(levels.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// All levels, uniqueness proved (up to 2 solutions); arg = pruning rules.
void BM_ProveAllLevels(benchmark::State& state) {
    prove(state, corpus().all, static_cast<unsigned>(state.range(0)));
}
// The run with mask 0 is the baseline: its "nodes" counter against the others' shows how much
// search a rule saves, its time whether the rule pays for itself.
BENCHMARK(BM_ProveAllLevels)
    ->Arg(kAllRules)
    ->Arg(0)
    ->Arg(kRuleForcedMoves)
    ->Arg(kRuleBallOrder)
    ->Arg(kRuleForcedMoves | kRuleBallOrder)
    ->Unit(benchmark::kMillisecond);

void BM_ProveClass(benchmark::State& state) {
    const size_t i = static_cast<size_t>(state.range(0));
    state.SetLabel(contentClasses()[i].name());
    prove(state, corpus().byClass[i], kAllRules);
}
// Both ends are included, so this makes 18 runs. The argument indexes contentClasses() and byClass
// without a check: the range must stay within the number of classes, and a class added past 17 is
// not measured until it is widened.
BENCHMARK(BM_ProveClass)->DenseRange(0, 17)->Unit(benchmark::kMicrosecond);

// Grading by the model of a person solving, on one thread. "what_if" counts
// the probe steps the content needs.
void grade(benchmark::State& state, const std::vector<Level>& levels) {
    if (levels.empty()) {
        state.SkipWithError("no level source");
        return;
    }
    // Declared outside the loop because the counters are set after it; reset inside it, so that
    // they hold one pass and not the sum of all passes.
    int whatIf = 0, unfinished = 0;
    for (auto _ : state) {
        whatIf = unfinished = 0;
        for (const Level& level : levels) {
            const LevelGrade g = gradeLevel(level);
            whatIf += g.steps[kGradeTiers - 1];
            unfinished += g.finished ? 0 : 1;
            benchmark::DoNotOptimize(g.score);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["what_if"] = whatIf;
    state.counters["unfinished"] = unfinished;
    state.counters["us_per_level"] =
        benchmark::Counter(static_cast<double>(levels.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GradeAllLevels(benchmark::State& state) {
    grade(state, corpus().all);
}
BENCHMARK(BM_GradeAllLevels)->Unit(benchmark::kMillisecond);

void BM_GradeClass(benchmark::State& state) {
    const size_t i = static_cast<size_t>(state.range(0));
    state.SetLabel(contentClasses()[i].name());
    grade(state, corpus().byClass[i]);
}
BENCHMARK(BM_GradeClass)->DenseRange(0, 17)->Unit(benchmark::kMillisecond);

// The second measure, the simulated player (three seeded runs a level), on
// one thread over all levels.
void BM_SimulatePlayerAllLevels(benchmark::State& state) {
    const std::vector<Level>& levels = corpus().all;
    if (levels.empty()) {
        state.SkipWithError("no level source");
        return;
    }
    int unfinished = 0;
    for (auto _ : state) {
        unfinished = 0;
        for (const Level& level : levels) {
            const PlayerEffort p = simulatePlayer(level);
            unfinished += p.finished ? 0 : 1;
            benchmark::DoNotOptimize(p.cells);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["unfinished"] = unfinished;
}
BENCHMARK(BM_SimulatePlayerAllLevels)->Unit(benchmark::kMillisecond);

// The whole content from its seed, on the given number of threads.
void BM_GenerateContent(benchmark::State& state) {
    for (auto _ : state) {
        ContentOptions options;
        options.seed = 20261223;
        options.jobs = static_cast<int>(state.range(0));
        std::vector<ContentRow> rows;
        benchmark::DoNotOptimize(generateContent(options, rows));
    }
}
// One iteration, whatever its length. Read the wall time here: by default the library's CPU time
// covers only the benchmark's own thread, not work done on others.
BENCHMARK(BM_GenerateContent)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

// One block of 30 levels of a size (bridges as the size's second class), on
// one thread.
void BM_GenerateBlock(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int bridges = static_cast<int>(state.range(1));
    const BridgeClass block{size, bridges, bridges, {0}};
    // A new seed per iteration averages over easy and hard blocks. Counting from 1 keeps the
    // sequence the same on every run, though a run with more iterations reaches further along it.
    uint64_t seed = 1;
    for (auto _ : state) {
        ContentOptions options;
        options.seed = seed++;
        options.jobs = 1;
        std::vector<ContentRow> rows;
        benchmark::DoNotOptimize(generateClass(block, options, rows));
    }
}
BENCHMARK(BM_GenerateBlock)
    ->Args({4, 0})
    ->Args({5, 0})
    ->Args({6, 2})
    ->Args({7, 0})
    ->Args({7, 4})
    ->Args({8, 1})
    ->Args({8, 5})
    ->Unit(benchmark::kMillisecond);

// "Why?" on the 8x8 boards (goal: well within a frame, under 5 ms): every
// shipped 8x8 level asked from every cell of its solution, the empty line
// included; the time is per answer, `worst_ms` the slowest single answer.
void BM_Why8x8(benchmark::State& state) {
    // Points into corpus().all, which is static and constant, so the pointer stays good for the
    // whole benchmark.
    struct Ask {
        const Level* level;
        std::vector<Cell> walk;
    };
    std::vector<Ask> asks;
    for (const Level& level : corpus().all) {
        if (level.size != 8) {
            continue;
        }
        const std::vector<Cell> solution = walkOf(level.start, level.moves);
        // One question per proper prefix of the solution: cells a, b, c give the walks {}, {a} and
        // {a, b}. The finished walk is left out, as nothing follows it.
        for (size_t n = 0; n < solution.size(); ++n) {
            asks.push_back(
                {&level, std::vector<Cell>(solution.begin(), solution.begin() + static_cast<long>(n))});
        }
    }
    if (asks.empty()) {
        state.SkipWithError("no 8x8 levels in the corpus");
        return;
    }
    // The slowest answer is sought in a pass of its own, so that the clock reads do not weigh on
    // the timed loop. Each question is timed once, so a single interruption by the system can show
    // up in this figure.
    double worst = 0;
    for (const Ask& a : asks) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(explainNext(*a.level, a.walk));
        worst = std::max(
            worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(explainNext(*asks[i].level, asks[i].walk));
        // One question per iteration, starting over after the last. The mean weighs the questions
        // evenly only if the iterations cover the list many times or in whole rounds.
        i = (i + 1) % asks.size();
    }
    state.counters["worst_ms"] = worst;
    state.counters["asks"] = static_cast<double>(asks.size());
}
BENCHMARK(BM_Why8x8)->Unit(benchmark::kMicrosecond);

}  // namespace
