#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/app/AppLoop.h"
#include "engine/app/WindowPlacement.h"
#include "engine/drawing/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/PlatformSandbox.h"

namespace qz {
namespace {

// Runs a scene and then stops the frame loop (as minimising the window
// does), hides the window, or just runs.
enum class Launch { Run, Stop, HideWindow };

class LoopApp : public Application {
  public:
    explicit LoopApp(Launch launch) : launch_(launch) {}
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->runWithScene(Scene::create());
        if (launch_ == Launch::Stop) {
            director->stopAnimation();
        } else if (launch_ == Launch::HideWindow && director->getRenderer() != nullptr) {
            SDL_HideWindow(director->getRenderer()->window());
        }
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    Launch launch_;
};

// An event source that never has anything to hand out. It counts how the
// loop asks; a few blocking waits or a long run of polls end the loop with
// one quit event.
struct CountingEvents {
    static constexpr int kQuitAfterPolls = 20;  // a third of a second of frames
    int polls = 0;
    int waits = 0;
    int shortestWaitMs = 1 << 30;

    EventSource source() {
        auto quit = [](SDL_Event& e) {
            e = SDL_Event{};
            e.type = SDL_QUIT;
            return true;
        };
        return {[this, quit](SDL_Event& e) { return ++polls == kQuitAfterPolls ? quit(e) : false; },
                [this, quit](SDL_Event& e, int timeoutMs) {
                    ++waits;
                    shortestWaitMs = std::min(shortestWaitMs, timeoutMs);
                    return waits == 3 ? quit(e) : false;
                }};
    }
};

HostOptions run(bool headless) {
    HostOptions options;
    options.headless = headless;
    options.window = {64, 64};
    options.windowGiven = true;
    return options;
}

// A stopped or hidden game sleeps in the event wait instead of polling
// round and round, and so does a window whose screen stands still; a
// running headless one keeps stepping frames without blocking.
TEST(AppLoop, StoppedOrHiddenLoopBlocksWaitingForEventsRunningLoopDoesNot) {
    const struct {
        Launch launch;
        bool headless;
        bool blocks;
    } cases[] = {
        {Launch::Stop, true, true},
        {Launch::HideWindow, false, true},  // a (dummy-driver) window
        {Launch::Run, true, false},
        {Launch::Run, false, true},  // a still window draws nothing and waits for input
    };
    for (const auto& c : cases) {
        CountingEvents events;
        LoopApp app(c.launch);
        EXPECT_EQ(runApplication(app, run(c.headless), events.source()), 0);
        if (c.blocks) {
            EXPECT_EQ(events.waits, 3) << int(c.launch);
            EXPECT_GT(events.shortestWaitMs, 0) << int(c.launch);
            EXPECT_LT(events.polls, 10) << int(c.launch);  // one drain after each wake-up, no spin
        } else {
            EXPECT_EQ(events.waits, 0) << int(c.launch);
            EXPECT_GE(events.polls, CountingEvents::kQuitAfterPolls) << int(c.launch);
        }
    }
}

// Opens the window, notes its size, and resizes it as a player's drag does;
// the events then tell of the resize and end the run.
class ResizingApp : public Application {
  public:
    explicit ResizingApp(Size dragTo) : dragTo_(dragTo) {}
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->runWithScene(Scene::create());
        SDL_Window* window = director->getRenderer()->window();
        SDL_GetWindowSize(window, &opened.width, &opened.height);
        if (dragTo_.width > 0) {
            SDL_SetWindowSize(window, int(dragTo_.width), int(dragTo_.height));
        }
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    ScreenRect opened;

  private:
    Size dragTo_;
};

// One resize event, then nothing until the next frame, then the quit.
EventSource resizedThenQuit() {
    auto step = std::make_shared<int>(0);
    auto next = [step](SDL_Event& e) {
        e = SDL_Event{};
        const int now = (*step)++;
        if (now == 0) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_RESIZED;
            e.window.windowID = SDL_GetWindowID(Director::getInstance()->getRenderer()->window());
            return true;
        }
        if (now == 2) {
            e.type = SDL_QUIT;
            return true;
        }
        return false;
    };
    return {next, [next](SDL_Event& e, int) { return next(e); }};
}

// Without --window the window fits the display (the dummy driver's is
// 1024×768) in the default frame's shape; the size the player drags it to
// is stored, and the next start opens at it.
TEST(AppLoop, FirstWindowFitsTheDisplayAndTheDraggedSizeComesBack) {
    testing::PlatformSandbox sandbox;
    HostOptions options;  // no --window
    ResizingApp first(Size{300, 500});
    ASSERT_EQ(runApplication(first, options, resizedThenQuit()), 0);
    EXPECT_EQ(first.opened.height, 768 - 56);
    EXPECT_EQ(first.opened.width, 401);  // 712 × 540 / 960, rounded
    EXPECT_EQ(rememberedWindowSize(*UserDefault::getInstance()), Size(300, 500));

    ResizingApp second(Size{});
    ASSERT_EQ(runApplication(second, options, resizedThenQuit()), 0);
    EXPECT_EQ(second.opened.width, 300);
    EXPECT_EQ(second.opened.height, 500);

    // --window wins over the remembered size.
    options.window = {200, 240};
    options.windowGiven = true;
    ResizingApp given(Size{});
    ASSERT_EQ(runApplication(given, options, resizedThenQuit()), 0);
    EXPECT_EQ(given.opened.width, 200);
    EXPECT_EQ(given.opened.height, 240);
}

}  // namespace
}  // namespace qz
