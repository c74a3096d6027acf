#include <gtest/gtest.h>

#include "engine/AppLoop.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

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

}  // namespace
}  // namespace qz
