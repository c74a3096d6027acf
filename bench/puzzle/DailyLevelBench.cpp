// Making a day's level, which the daily screen does when it opens: goal under
// 100 ms for the Sunday 8x8 on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "puzzle/DailyLevel.h"

namespace {

using namespace qz::daily;

// Day `arg` of the week starting Monday 2027-01-04; a fresh week of dates per
// iteration, so that no one lucky seed stands for the weekday.
void BM_MakeDailyLevel(benchmark::State& state) {
    const Day monday = *parseDay("2027-01-04");
    Day day = monday + static_cast<Day>(state.range(0));
    for (auto _ : state) {
        auto level = makeDailyLevel(day);
        benchmark::DoNotOptimize(level);
        day += 7;
    }
    const int size = dailyPlanOf(static_cast<int>(state.range(0))).size;
    state.SetLabel(std::to_string(size) + "x" + std::to_string(size));
}
BENCHMARK(BM_MakeDailyLevel)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
