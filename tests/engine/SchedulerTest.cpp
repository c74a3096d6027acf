/*
 * Steps a scheduler by hand and checks its interval timers, per-frame updates, pausing, changes
 * made from inside callbacks and functions posted from other threads. Each test owns its scheduler
 * and moves time only through update, so no engine or window is needed. The plain int targets
 * serve only as addresses that tell timers apart.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Scheduler.h"

namespace qz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void steps(Scheduler& s, int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) {
        s.update(dt);
    }
}

TEST(Scheduler, IntervalTimerFiresOnItsRhythmAndCountsRepeats) {
    Scheduler s;
    int target = 0;
    int fired = 0;
    // Delay 0.5 s, then every 0.25 s, 2 repeats: at 0.5, 0.75, 1.0.
    s.schedule([&](float) { ++fired; }, &target, 0.25f, 2, 0.5f, false, "tick");
    // 29 frames make 0.483 s, just short of the delay; the 30th reaches 0.5 s. Two repeats come on
    // top of the first call, so three calls in all, and then the timer removes itself.
    steps(s, 29);
    EXPECT_EQ(fired, 0);
    steps(s, 1);
    EXPECT_EQ(fired, 1);
    steps(s, 15);
    EXPECT_EQ(fired, 2);
    steps(s, 15);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(s.isScheduled("tick", &target));
    steps(s, 60);
    EXPECT_EQ(fired, 3);
}

TEST(Scheduler, OneShotFiresOnceAfterItsDelay) {
    Scheduler s;
    int target = 0;
    std::vector<float> args;
    s.schedule([&](float dt) { args.push_back(dt); }, &target, 0.0f, 0, 0.1f, false, "once");
    // The sum passes 0.1 only at the fourth step, 4 * 0.03 = 0.12; the fifth shows that it does
    // not fire again.
    steps(s, 5, 0.03f);
    ASSERT_EQ(args.size(), 1u);
    EXPECT_NEAR(args[0], 0.12f, 1e-5f);  // the time since scheduling
    EXPECT_FALSE(s.isScheduled("once", &target));
}

TEST(Scheduler, ReschedulingAPendingKeyOnlyChangesItsInterval) {
    // A burst of delayed requests under one key sounds once, at the first
    // request's delay.
    Scheduler s;
    int manager = 0;
    int first = 0, second = 0;
    s.schedule([&](float) { ++first; }, &manager, 0.0f, 0, 0.1f, false, "delayed");
    steps(s, 2);
    // The key is still pending, so this callback is dropped and the first delay runs on.
    s.schedule([&](float) { ++second; }, &manager, 0.0f, 0, 0.5f, false, "delayed");
    steps(s, 4);  // 6 frames = 0.1 s
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Once it has fired the key is free again.
    s.schedule([&](float) { ++second; }, &manager, 0.0f, 0, 0.0f, false, "delayed");
    steps(s, 1);
    EXPECT_EQ(second, 1);
}

TEST(Scheduler, SameKeyOnDifferentTargetsAreSeparateTimers) {
    Scheduler s;
    int a = 0, b = 0;
    int fa = 0, fb = 0;
    s.schedule([&](float) { ++fa; }, &a, 0.0f, false, "k");
    s.schedule([&](float) { ++fb; }, &b, 0.0f, false, "k");
    steps(s, 3);
    EXPECT_EQ(fa, 3);
    EXPECT_EQ(fb, 3);
}

TEST(Scheduler, PausedTargetStopsAndResumesWhereItWas) {
    Scheduler s;
    int target = 0;
    int fired = 0, updates = 0;
    s.schedule([&](float) { ++fired; }, &target, 0.1f, false, "t");
    s.scheduleUpdate(&target, 0, [&](float) { ++updates; });
    steps(s, 3, 0.05f);  // fired at 0.1
    // The third step left 0.05 s on the timer. Paused steps add nothing, so the first step after
    // resuming completes 0.1 s.
    s.pauseTarget(&target);
    EXPECT_TRUE(s.isTargetPaused(&target));
    steps(s, 10, 0.05f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(updates, 3);
    s.resumeTarget(&target);
    steps(s, 2, 0.05f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(updates, 5);
}

TEST(Scheduler, UpdatesRunByPriorityThenInOrderOfScheduling) {
    Scheduler s;
    int a = 0, b = 0, c = 0, d = 0;
    std::string order;
    s.scheduleUpdate(&a, 5, [&](float) { order += 'a'; });
    s.scheduleUpdate(&b, -1, [&](float) { order += 'b'; });
    s.scheduleUpdate(&c, 5, [&](float) { order += 'c'; });
    s.scheduleUpdate(&d, 0, [&](float) { order += 'd'; });
    s.update(kDt);
    // Lower numbers run first; a and c tie at 5 and keep their scheduling order.
    EXPECT_EQ(order, "bdac");
}

TEST(Scheduler, CallbacksMayUnscheduleThemselvesAndOthersMidFrame) {
    Scheduler s;
    int a = 0, b = 0;
    int fa = 0, fb = 0, fc = 0;
    s.schedule(
        [&](float) {
            ++fa;
            // The lambda goes on using its captures after unscheduling itself, so the scheduler
            // must keep it alive until it returns. Timer b is gone before its turn in this same
            // frame.
            s.unschedule("a", &a);
            s.unscheduleAllForTarget(&b);
            s.schedule([&](float) { ++fc; }, &a, 0.0f, false, "c");
        },
        &a, 0.0f, false, "a");
    s.schedule([&](float) { ++fb; }, &b, 0.0f, false, "b");
    s.update(kDt);
    EXPECT_EQ(fa, 1);
    EXPECT_EQ(fb, 0);
    EXPECT_EQ(fc, 0);  // added during the frame: runs from the next one
    s.update(kDt);
    EXPECT_EQ(fa, 1);
    EXPECT_EQ(fc, 1);
}

TEST(Scheduler, FunctionsPostedFromAnotherThreadRunOnTheNextUpdateInOrder) {
    Scheduler s;
    std::vector<int> seen;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> allOnMain{true};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // Copies i, since the loop variable has moved on or gone by the time the function
            // runs.
            s.performFunctionInMainThread([&, i] {
                // One call on a wrong thread turns the flag false for good.
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                seen.push_back(i);
            });
        }
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    s.update(kDt);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[i], i);
    }
    EXPECT_TRUE(allOnMain);
}

TEST(Scheduler, FunctionPostedWhileTheQueueRunsWaitsAFrame) {
    Scheduler s;
    int later = 0;
    s.performFunctionInMainThread([&] { s.performFunctionInMainThread([&] { ++later; }); });
    s.update(kDt);
    EXPECT_EQ(later, 0);
    s.update(kDt);
    EXPECT_EQ(later, 1);
}

TEST(Scheduler, ConcurrentPostingDuringUpdatesLosesNothing) {
    Scheduler s;
    std::atomic<int> ran{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i) {
            s.performFunctionInMainThread([&] { ++ran; });
        }
        done = true;
    });
    while (!done) {
        s.update(kDt);
    }
    worker.join();
    // Picks up what was posted after the loop's last update; joining first makes sure nothing more
    // can arrive.
    s.update(kDt);
    EXPECT_EQ(ran.load(), 2000);
}

}  // namespace
}  // namespace qz
