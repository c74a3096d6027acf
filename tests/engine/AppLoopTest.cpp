#include <gtest/gtest.h>

#include "engine/AppLoop.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace qz {
namespace {

// Runs a scene and, when asked, stops the frame loop at once, as minimising
// the window does.
class LoopApp : public Application {
  public:
    explicit LoopApp(bool stop) : stop_(stop) {}
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->runWithScene(Scene::create());
        if (stop_) {
            Director::getInstance()->stopAnimation();
        }
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    bool stop_;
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

HostOptions headlessRun() {
    HostOptions options;
    options.headless = true;
    options.window = {64, 64};
    return options;
}

// A stopped game sleeps in the event wait instead of polling round and
// round; a running one keeps stepping frames without blocking.
TEST(AppLoop, StoppedLoopBlocksWaitingForEventsRunningLoopDoesNot) {
    {
        CountingEvents events;
        LoopApp app(true);
        EXPECT_EQ(runApplication(app, headlessRun(), events.source()), 0);
        EXPECT_EQ(events.waits, 3);
        EXPECT_GT(events.shortestWaitMs, 0);
        EXPECT_LT(events.polls, 10);  // one drain after each wake-up, no spin
    }
    {
        CountingEvents events;
        LoopApp app(false);
        EXPECT_EQ(runApplication(app, headlessRun(), events.source()), 0);
        EXPECT_EQ(events.waits, 0);
        EXPECT_GE(events.polls, CountingEvents::kQuitAfterPolls);
    }
}

}  // namespace
}  // namespace qz
