// Run: build/<dir>/bench/app/bench_app
// The whole program: the host launched headless to its first screen (first
// start on an empty data folder, and a later start on that folder) with its
// peak memory, the frame time of the screens in this process with and
// without the raster, and the headless host's own frame time on the 8x8
// game beside it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Types.h"
#include "engine/drawing/Renderer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/GameManager.h"
#include "game/app/AppDelegate.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("qz_bench_app_" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Child {
    double firstScreenMs = 0;  // from fork to the state line of the first drawn frame
    double peakMiB = 0;
    double totalMs = 0;  // from fork to exit
    bool ok = false;
};

// Runs the host binary on `dataDir` with a script that prints the state after
// the first frame, then lets it run `frames` frames in all before it quits.
Child launchHost(const fs::path& dataDir, const fs::path& script, int frames,
                 const std::vector<std::string>& extra = {}) {
    const std::string host = QZ_BINARY_DIR "/host/bridgeline";
    std::vector<std::string> args = {host,       "--headless",    "--data-dir", dataDir.string(),
                                     "--script", script.string(), "--frames",   std::to_string(frames)};
    args.insert(args.end(), extra.begin(), extra.end());
    int fds[2];
    Child result;
    if (::pipe(fds) != 0) {
        return result;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::unsetenv("QZ_RESOURCES");
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) {
        if (result.firstScreenMs == 0 && out.find('\n') == std::string::npos) {
            out.append(buffer.data(), static_cast<std::size_t>(n));
            if (out.find('\n') != std::string::npos) {
                result.firstScreenMs =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            }
        }
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && out.rfind("{\"scene\"", 0) == 0;
    return result;
}

void report(benchmark::State& state, std::vector<double>& ms, const std::string& name) {
    if (ms.empty()) {
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters[name + "_median_ms"] = ms[ms.size() / 2];
    state.counters[name + "_max_ms"] = ms.back();
}

// Arg 0: every launch on a new, empty data folder (the first start copies
// the level file and creates the stores). Arg 1: every launch on the folder
// of one earlier start. 120 frames: two seconds of the first screen, so that
// the peak includes the screen at rest, not only its first frame.
void BM_LaunchToFirstScreen(benchmark::State& state) {
    const bool fresh = state.range(0) == 0;
    const fs::path work = scratch("launch");
    const fs::path script = work / "first-screen.script";
    std::ofstream(script) << "wait 1\nstate\n";
    const fs::path kept = work / "kept";
    if (!fresh && !launchHost(kept, script, 2).ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    std::vector<double> ms;
    double peak = 0;
    int run = 0;
    for (auto _ : state) {
        const Child child = launchHost(fresh ? work / ("fresh" + std::to_string(run++)) : kept, script, 120);
        if (!child.ok) {
            state.SkipWithError("the host failed");
            break;
        }
        ms.push_back(child.firstScreenMs);
        peak = std::max(peak, child.peakMiB);
    }
    report(state, ms, "first_screen");
    state.counters["peak_rss_MiB"] = peak;
    fs::remove_all(work.parent_path());
}

int countNodes(qz::Node* node) {
    int n = 1;
    for (qz::Node* child : node->getChildren()) {
        n += countNodes(child);
    }
    return n;
}

// The game manager lives as long as the process, as in the game, and keeps
// the background effect; Director::reset drops the textures and sprite
// frames under them. Before another launch in this process they are made
// again for the new renderer, so that every launch draws what the game
// draws: the atlas's pictures and the drifting background.
void renewGameResources() {
    GameManager* manager = GameManager::getInstance();
    if (manager->backEffect != nullptr) {
        manager->backEffect->removeFromParentAndCleanup(true);
        manager->backEffect->release();
        manager->backEffect = nullptr;
    }
    manager->init();
}

// A screen as the application opens it, after three seconds of frames (the
// start-up steps and fades are over, a board has grown in). Arg 0 times the
// frame without the raster: the game's and the engine's own work, the figure
// that stays comparable across machines; arg 1 with the software raster.
void BM_ScreenFrame(benchmark::State& state, LaunchLevel level) {
    const bool raster = state.range(0) == 1;
    qz::FileUtils::getInstance()->addSearchPath(QZ_BINARY_DIR "/Resources", true);
    qz::FileUtils::getInstance()->setWritablePath(scratch("screen").string());
    qz::Director* director = qz::Director::getInstance();
    director->reset();
    if (!director->initHeadless(qz::Size(540, 960))) {
        state.SkipWithError("no headless renderer");
        return;
    }
    renewGameResources();
    AppDelegate app(level);
    if (!app.applicationDidFinishLaunching()) {
        state.SkipWithError("the application did not launch");
        return;
    }
    for (int i = 0; i < 180; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    director->getRenderer()->setRasterEnabled(raster);
    std::vector<double> us;
    us.reserve(1000000);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        director->mainLoop(1.0f / 60.0f);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["nodes"] = countNodes(director->getRunningScene());
    state.counters["draw_calls"] = static_cast<double>(director->getRenderer()->getDrawCallCount());
    state.counters["quads"] = static_cast<double>(director->getRenderer()->getQuadCount());
    director->getRenderer()->setRasterEnabled(true);
    director->reset();
}

// The headless host's own frame on the 8x8 game (software raster, the same
// 540 x 960): two runs on the level, of 60 and of 60 + kFrames frames (a
// script that waits so long, then quits), and the difference of their times
// over kFrames, so that the launch drops out.
void BM_HostFrame(benchmark::State& state) {
    constexpr int kFrames = 600;
    const fs::path work = scratch("host-frame");
    const fs::path shortScript = work / "short.script";
    const fs::path longScript = work / "long.script";
    std::ofstream(shortScript) << "state\nwait 60\n";
    std::ofstream(longScript) << "state\nwait " << 60 + kFrames << "\n";
    const std::vector<std::string> level = {"--level", "13:1:0"};
    std::vector<double> ms;
    for (auto _ : state) {
        const Child shortRun = launchHost(work / "data", shortScript, 100000, level);
        const Child longRun = launchHost(work / "data", longScript, 100000, level);
        if (!shortRun.ok || !longRun.ok) {
            state.SkipWithError("the host failed");
            break;
        }
        ms.push_back((longRun.totalMs - shortRun.totalMs) / kFrames);
    }
    report(state, ms, "host_frame");
    fs::remove_all(work);
}

BENCHMARK(BM_LaunchToFirstScreen)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
// The screen a player first sees, and the game scene on the smallest and on
// the largest board (8 x 8 with bridges).
BENCHMARK_CAPTURE(BM_ScreenFrame, first_screen, LaunchLevel{})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_ScreenFrame, game_4x4, LaunchLevel{true, 0, 0, 0})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_ScreenFrame, game_8x8, LaunchLevel{true, 13, 1, 0})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK(BM_HostFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Nothing of the game may open a display or an audio device.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("qz_bench_app_" + std::to_string(::getpid())), ec);
    return 0;
}
