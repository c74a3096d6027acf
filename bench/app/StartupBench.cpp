// Run: build/<dir>/bench/app/bench_startup
// One launch of the game, headless, from the application's start to the
// main menu standing alone on screen (fade over), with frames stepped by the
// wall clock as the desktop loop does. The start-up chain waits 0.01 + 0.1 +
// 0.8 s and fades for 0.3 s; `beyond_delays_ms` is what the launch takes on
// top of those 1.21 s (goal: under 100 ms). `longest_frame_ms` is the
// slowest frame on the way. A launch counts only once per process (the
// services are made on first use), so each run measures one launch.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/platform/FileUtils.h"
#include "game/app/AppDelegate.h"
#include "game/app/introScene.h"
#include "game/app/mainScene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kChainSeconds =
    introScene::kFirstDelay + introScene::kMiddleDelay + introScene::kVersionDelay + introScene::kFadeSeconds;

bool menuStandsAlone(qz::Director* director) {
    qz::Scene* running = director->getRunningScene();
    return mainScene::_this != nullptr && mainScene::_this->isRunning() && running != nullptr &&
           dynamic_cast<qz::TransitionScene*>(running) == nullptr;
}

void BM_LaunchToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        const std::string data =
            (std::filesystem::temp_directory_path() / ("qz-bench-" + std::to_string(::getpid()))).string();
        qz::FileUtils::getInstance()->setWritablePath(data);
        SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
        qz::Director* director = qz::Director::getInstance();
        director->initHeadless({540, 960});

        const Clock::time_point start = Clock::now();
        AppDelegate app;
        if (!app.applicationDidFinishLaunching()) {
            state.SkipWithError("the launch failed");
            break;
        }
        const double launch = std::chrono::duration<double>(Clock::now() - start).count();
        double menuMade = 0.0;
        Clock::time_point last = Clock::now();
        double longest = 0.0;
        int frames = 0;
        while (!menuStandsAlone(director) && frames < 100000) {
            const Clock::time_point now = Clock::now();
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            director->mainLoop(dt);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - now).count());
            ++frames;
            if (menuMade == 0.0 && mainScene::_this != nullptr) {
                menuMade = std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(total);
        state.counters["beyond_delays_ms"] = (total - kChainSeconds) * 1000.0;
        state.counters["longest_frame_ms"] = longest * 1000.0;
        state.counters["frames"] = frames;
        state.counters["launch_call_ms"] = launch * 1000.0;
        state.counters["menu_made_beyond_chain_ms"] =
            (menuMade - (kChainSeconds - introScene::kFadeSeconds)) * 1000.0;
        director->reset();
        SDL_Quit();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
}
BENCHMARK(BM_LaunchToMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QZ_RESOURCES", QZ_BINARY_DIR "/Resources", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
