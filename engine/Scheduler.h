// The frame clock's dispatcher: per-frame updates ordered by priority,
// interval and one-shot timers keyed by (target, key), pausing by target, and
// a thread-safe queue of functions run on the main thread at the start of the
// next frame. Everything but performFunctionInMainThread is main-thread only.
//
// Callbacks may schedule and unschedule anything, themselves included, while
// the scheduler runs: removals during a frame only mark the entry and it is
// dropped after the pass; entries added during a frame first run next frame.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qz {

constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls callback(elapsed) first after `delay` seconds, then every
    // `interval` seconds (interval 0: every frame), repeat + 1 times in all,
    // or for ever with kRepeatForever. One timer per (target, key): when that
    // timer is still pending this only sets its interval.
    void schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(std::function<void(float)> callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update of a target; lower priorities run first, equal ones in
    // the order they were scheduled. A second call for the same target only
    // replaces the callback and priority.
    void scheduleUpdate(void* target, int priority, std::function<void(float)> callback, bool paused = false);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe. The functions run on the main thread, in posting order, at
    // the start of the next update.
    void performFunctionInMainThread(std::function<void()> function);

    // Slows down or speeds up every timer and update (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

  private:
    struct Timer;
    struct UpdateEntry;

    Timer* findTimer(const std::string& key, const void* target) const;
    UpdateEntry* findUpdate(const void* target) const;
    void runMainThreadQueue();
    void compact();
    void setPaused(const void* target, bool paused);

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    // Targets paused before any of their entries existed stay paused.
    std::vector<const void*> pausedTargets_;
    bool updating_ = false;
    bool needsCompact_ = false;
    float timeScale_ = 1.0f;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace qz
