#include "engine/app/AppLoop.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Director.h"
#include "engine/app/WindowPlacement.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace qz {

namespace {

volatile std::sig_atomic_t gStop = 0;

void onSignal(int) {
    gStop = 1;
}

// How long an idle loop sleeps in the event wait before it looks at the
// stop signal again (a signal does not wake SDL's wait).
constexpr int kIdleWaitMs = 250;
// How often a still screen (nothing moving, nothing drawn) still steps its
// timers and per-frame updates; any input wakes it at once.
constexpr double kStillSeconds = 0.1;

// Events after which the window's pixels must be drawn anew whatever the
// scene holds.
bool needsFullFrame(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
           event.type == SDL_RENDER_DEVICE_RESET;
}

// Nothing to draw and no time to keep: the frames are stopped (in the
// background) or the window cannot be seen.
bool idle(Director* director) {
    if (!director->isAnimating()) {
        return true;
    }
    Renderer* renderer = director->getRenderer();
    SDL_Window* window = renderer != nullptr ? renderer->window() : nullptr;
    return window != nullptr &&
           (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

// The first window's place: on the first display's usable area (without its
// panels), at the size the player left it at, or in the default frame's
// shape as large as fits.
ScreenRect firstWindowPlace(const Size& shape) {
    SDL_Rect usable{};
    // Video stays started for the window (SDL counts the starts).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(shape.width),
                static_cast<int>(shape.height)};
    }
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0) {
        usable = {0, 0, static_cast<int>(shape.width), static_cast<int>(shape.height)};
    }
    const ScreenRect place = placeWindow({usable.x, usable.y, usable.w, usable.h}, shape,
                                         rememberedWindowSize(*UserDefault::getInstance()));
    return place;
}

// Keeps the size the player drags the window to. A drag sends a stream of
// resizes, so the size is stored once it has rested for half a second, and
// at the end. A maximised or full-screen window keeps the size it had before.
class WindowSizeKeeper {
  public:
    void note(const SDL_Event& event, SDL_Window* window) {
        if (window != nullptr && event.type == SDL_WINDOWEVENT &&
            event.window.event == SDL_WINDOWEVENT_RESIZED &&
            event.window.windowID == SDL_GetWindowID(window)) {
            pending_ = true;
            since_ = SDL_GetTicks();
        }
    }
    void settle(SDL_Window* window, bool atEnd) {
        if (!pending_ || window == nullptr || (!atEnd && SDL_GetTicks() - since_ < kRestMs)) {
            return;
        }
        pending_ = false;
        if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) {
            return;
        }
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        rememberWindowSize(*UserDefault::getInstance(), width, height);
    }

  private:
    static constexpr Uint32 kRestMs = 500;
    bool pending_ = false;
    Uint32 since_ = 0;
};

SDL_Window* windowOf(Director* director) {
    Renderer* renderer = director->getRenderer();
    return renderer != nullptr ? renderer->window() : nullptr;
}

}  // namespace

EventSource sdlEventSource() {
    return {[](SDL_Event& event) { return SDL_PollEvent(&event) != 0; },
            [](SDL_Event& event, int timeoutMs) { return SDL_WaitEventTimeout(&event, timeoutMs) != 0; }};
}

int runApplication(Application& app, const HostOptions& options, FrameHook hook) {
    return runApplication(app, options, sdlEventSource(), std::move(hook));
}

int runApplication(Application& app, const HostOptions& options, const EventSource& events, FrameHook hook) {
    if (!options.dataDir.empty()) {
        FileUtils::getInstance()->setWritablePath(options.dataDir);
    }
    if (options.headless) {
        // Nothing may open an audio device or a display.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    Director* director = Director::getInstance();
    bool ready = false;
    if (options.headless) {
        ready = director->initHeadless(options.window);
    } else if (options.windowGiven) {
        ready = director->initWithWindow("Bridgeline", options.window);
    } else {
        ready = director->initWithWindowAt("Bridgeline", firstWindowPlace(options.window));
    }
    if (!ready) {
        std::fprintf(stderr, "No window could be opened (%s); try --headless.\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    if (!options.headless) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            std::fprintf(stderr, "No display found: running without a visible window.\n");
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!app.applicationDidFinishLaunching()) {
        director->reset();
        SDL_Quit();
        return 1;
    }

    int exitCode = 0;
    SdlInput input;
    WindowSizeKeeper windowSize;
    // A headless script runs at the fixed step too, so that its frames, and
    // the clocks they drive, come out the same on every run.
    const bool fixedStep = options.frames > 0 || (options.headless && hook);
    // A window draws a frame only when something on it changed; the
    // headless runs draw every frame (their pictures and timings are what
    // the tests compare).
    const bool onDemand = !fixedStep && !options.headless;
    director->setDrawOnDemand(onDemand);
    auto handle = [&](const SDL_Event& event) {
        if (needsFullFrame(event)) {
            director->requestRedraw();
        }
        windowSize.note(event, windowOf(director));
        input.handle(event, &app);
    };
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; !director->isEnding() && gStop == 0; ++frame) {
        SDL_Event event;
        // A stopped or hidden game sleeps until something happens instead
        // of spinning through empty frames (vsync does not pace a window
        // that is not shown).
        if (!fixedStep && idle(director)) {
            if (events.wait(event, kIdleWaitMs)) {
                handle(event);
            }
        } else if (onDemand) {
            // A still screen sleeps until input comes or its next step is
            // due (the drifting background's, or a timer's at the still pace).
            // SDL's wait may come back early without an event (the display
            // woke it), so it is taken up again until the time is out.
            const Uint64 due =
                SDL_GetPerformanceCounter() +
                static_cast<Uint64>(director->secondsUntilNextFrame(kStillSeconds) * ticksPerSecond);
            for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
                // Rounded up: a frame a moment early would find nothing due
                // and wait again.
                const int ms =
                    static_cast<int>(std::ceil(static_cast<double>(due - now) * 1000.0 / ticksPerSecond));
                if (events.wait(event, ms)) {
                    handle(event);
                    break;
                }
            }
        }
        while (events.poll(event)) {
            handle(event);
        }
        windowSize.settle(windowOf(director), false);
        if (hook) {
            const FrameStep step = hook();
            if (step == FrameStep::Stop || (step == FrameStep::Finished && options.headless)) {
                break;
            }
            if (step == FrameStep::Finished) {
                hook = nullptr;
            }
        }
        const float interval = director->getAnimationInterval();
        float dt = interval;
        if (!fixedStep) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
            // A long stall (a debugger, a drag of the window) is not replayed.
            dt = std::min(dt, 0.25f);
            last = now;
        }
        const bool lastFrame = options.frames > 0 && frame + 1 >= options.frames;
        if (lastFrame && !options.screenshot.empty()) {
            director->captureScreen(
                [&exitCode](bool ok, const std::string& path) {
                    if (!ok) {
                        std::fprintf(stderr, "Could not write the screenshot %s\n", path.c_str());
                        exitCode = 1;
                    }
                },
                options.screenshot);
        }
        director->mainLoop(dt);
        if (lastFrame) {
            break;
        }
        if (!fixedStep && (!onDemand || director->secondsUntilNextFrame(kStillSeconds) <= 0.0)) {
            // Vsync paces most windows; where it does not (a virtual
            // display, a driver without it, a frame that drew nothing) the
            // rest of the interval is slept out, so a running game never
            // spins a core. A still screen waits for input above instead.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
            if (spent < interval) {
                SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
            }
        }
    }
    windowSize.settle(windowOf(director), true);
    director->reset();
    TTF_Quit();
    SDL_Quit();
    return exitCode;
}

}  // namespace qz
