#include "web/WebLoop.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/SdlInput.h"

namespace qz {

namespace {

// The page learns that the first frame is on the screen, and that the game
// has ended, through functions it may set on the module object.
EM_JS(void, qz_page_first_frame, (), {
    if (Module["qzFirstFrame"])
        Module["qzFirstFrame"]();
});
EM_JS(void, qz_page_exited, (int code), {
    if (Module["qzExited"])
        Module["qzExited"](code);
});

// How often a still page steps its timers and per-frame updates (any input
// steps it at once); as the desktop loop's.
constexpr double kStillSeconds = 0.1;

struct WebRun {
    Application* app = nullptr;
    HostOptions options;
    FrameHook hook;
    std::function<int(int)> onExit;
    SdlInput input;
    bool fixedStep = false;
    bool onDemand = false;
    int frame = 0;
    int exitCode = 0;
    Uint64 last = 0;
    double ticksPerSecond = 1.0;
};

// The run the page's animation frames step; null before the start and after
// the end.
WebRun* gRun = nullptr;

void finish(WebRun* run) {
    gRun = nullptr;
    emscripten_cancel_main_loop();
    Director::getInstance()->reset();
    TTF_Quit();
    SDL_Quit();
    std::function<int(int)> onExit = std::move(run->onExit);
    const int code = onExit ? onExit(run->exitCode) : run->exitCode;
    delete run;
    std::fflush(stdout);
    std::fflush(stderr);
    qz_page_exited(code);
}

void step(void* arg) {
    auto* run = static_cast<WebRun*>(arg);
    Director* director = Director::getInstance();
    SDL_Event event;
    bool input = false;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
            event.type == SDL_RENDER_DEVICE_RESET) {
            director->requestRedraw();
        }
        run->input.handle(event, run->app);
        input = true;
    }
    if (run->onDemand && !input && run->frame > 0 && !director->isEnding()) {
        // The page's animation frames come anyway: on a still screen most of
        // them are let go by without a step (and a step that changes nothing
        // draws nothing).
        const double since =
            static_cast<double>(SDL_GetPerformanceCounter() - run->last) / run->ticksPerSecond;
        if (since < director->secondsUntilNextFrame(kStillSeconds)) {
            return;
        }
    }
    if (director->isEnding()) {
        finish(run);
        return;
    }
    if (run->hook) {
        const FrameStep next = run->hook();
        if (next != FrameStep::Continue) {
            // A finished script ends the run, as a headless one does on the
            // desktop, so that the page can report how it ended.
            finish(run);
            return;
        }
    }
    const float interval = director->getAnimationInterval();
    float dt = interval;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (!run->fixedStep) {
        dt = static_cast<float>(static_cast<double>(now - run->last) / run->ticksPerSecond);
        // A tab that slept in the background does not replay the time.
        dt = std::clamp(dt, 0.0f, 0.25f);
    }
    run->last = now;
    const bool lastFrame = run->options.frames > 0 && run->frame + 1 >= run->options.frames;
    if (lastFrame && !run->options.screenshot.empty()) {
        director->captureScreen(
            [run](bool ok, const std::string& path) {
                if (!ok) {
                    std::fprintf(stderr, "Could not write the screenshot %s\n", path.c_str());
                    run->exitCode = 1;
                }
            },
            run->options.screenshot);
    }
    director->mainLoop(dt);
    if (run->frame == 0) {
        qz_page_first_frame();
    }
    run->frame += 1;
    if (lastFrame) {
        finish(run);
    }
}

}  // namespace

bool startWebApplication(Application& app, const HostOptions& options, FrameHook hook,
                         std::function<int(int)> onExit) {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return false;
    }
    Director* director = Director::getInstance();
    const bool ready = options.headless ? director->initHeadless(options.window)
                                        : director->initWithWindow("Bridgeline", options.window);
    if (!ready) {
        std::fprintf(stderr, "The canvas could not be set up (%s).\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    if (!app.applicationDidFinishLaunching()) {
        director->reset();
        SDL_Quit();
        return false;
    }
    auto run = std::make_unique<WebRun>();
    run->app = &app;
    run->options = options;
    run->fixedStep = options.frames > 0 || static_cast<bool>(hook);
    // The page draws a frame only when something on it changed; a script's
    // or a counted run's pictures come out as on the desktop's headless run.
    run->onDemand = !run->fixedStep && !options.headless;
    director->setDrawOnDemand(run->onDemand);
    run->hook = std::move(hook);
    run->onExit = std::move(onExit);
    run->last = SDL_GetPerformanceCounter();
    run->ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    gRun = run.get();
    // 0 frames a second: the browser's own animation frames pace the loop.
    emscripten_set_main_loop_arg(step, run.release(), 0, 0);
    return true;
}

}  // namespace qz

// The page hidden (another tab, the phone's home screen) or shown again: what
// a minimised and a restored window are on the desktop. Called by the page
// at once, since a hidden page gets no animation frames to poll SDL's events
// in, and its sounds would play on until it came back.
extern "C" EMSCRIPTEN_KEEPALIVE void qz_web_page_hidden(int hidden) {
    if (qz::gRun == nullptr) {
        return;
    }
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = hidden != 0 ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    qz::gRun->input.handle(event, qz::gRun->app);
}
