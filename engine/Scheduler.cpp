#include "engine/Scheduler.h"

#include <algorithm>

namespace qz {

struct Scheduler::Timer {
    std::function<void(float)> callback;
    void* target = nullptr;
    std::string key;
    float interval = 0.0f;
    float delay = 0.0f;
    unsigned repeat = 0;  // firings after the first; kRepeatForever for no end
    unsigned fired = 0;
    float elapsed = 0.0f;
    bool waitingDelay = true;
    bool paused = false;
    bool dead = false;
    bool fresh = true;  // added during the current pass; runs from the next
};

struct Scheduler::UpdateEntry {
    std::function<void(float)> callback;
    void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool dead = false;
    bool fresh = true;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            return t.get();
        }
    }
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    for (const auto& u : updates_) {
        if (!u->dead && u->target == target) {
            return u.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) {
        return;
    }
    interval = std::max(0.0f, interval);
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->delay = std::max(0.0f, delay);
    // Without a delay the first firing comes one interval after scheduling.
    timer->waitingDelay = timer->delay > 0.0f;
    timer->repeat = repeat;
    timer->paused = paused || isTargetPaused(target);
    timer->fresh = updating_;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(key, target)) {
        t->dead = true;
        needsCompact_ = true;
        if (!updating_) {
            compact();
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, std::function<void(float)> callback, bool paused) {
    if (!callback) {
        return;
    }
    if (UpdateEntry* existing = findUpdate(target)) {
        if (!updating_ && existing->priority == priority) {
            existing->callback = std::move(callback);
            return;
        }
        // Replaced by a new entry: the old callable may be running right now
        // and stays untouched until the pass ends.
        existing->dead = true;
        needsCompact_ = true;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused || isTargetPaused(target);
    entry->fresh = updating_;
    // After every entry of the same or lower priority: stable for equals.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (updating_) {
        // Inserting would shift the entries being walked; append and let
        // compact() put it in place after the pass.
        updates_.push_back(std::move(entry));
        needsCompact_ = true;
    } else {
        updates_.insert(pos, std::move(entry));
        if (needsCompact_) {
            compact();
        }
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    if (UpdateEntry* u = findUpdate(target)) {
        u->dead = true;
        needsCompact_ = true;
        if (!updating_) {
            compact();
        }
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : timers_) {
        if (t->target == target) {
            t->dead = true;
        }
    }
    for (auto& u : updates_) {
        if (u->target == target) {
            u->dead = true;
        }
    }
    std::erase(pausedTargets_, target);
    needsCompact_ = true;
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) {
        t->dead = true;
    }
    for (auto& u : updates_) {
        u->dead = true;
    }
    pausedTargets_.clear();
    needsCompact_ = true;
    if (!updating_) {
        compact();
    }
}

void Scheduler::setPaused(const void* target, bool paused) {
    for (auto& t : timers_) {
        if (t->target == target) {
            t->paused = paused;
        }
    }
    for (auto& u : updates_) {
        if (u->target == target) {
            u->paused = paused;
        }
    }
}

void Scheduler::pauseTarget(void* target) {
    setPaused(target, true);
    if (!isTargetPaused(target)) {
        pausedTargets_.push_back(target);
    }
}

void Scheduler::resumeTarget(void* target) {
    setPaused(target, false);
    std::erase(pausedTargets_, target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (!function) {
        return;
    }
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(function));
}

void Scheduler::runMainThreadQueue() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        running_.swap(queue_);
    }
    // Functions posted while these run wait for the next frame.
    for (auto& f : running_) {
        f();
    }
    running_.clear();
}

void Scheduler::compact() {
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    std::erase_if(updates_, [](const std::unique_ptr<UpdateEntry>& u) { return u->dead; });
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const std::unique_ptr<UpdateEntry>& l, const std::unique_ptr<UpdateEntry>& r) {
                         return l->priority < r->priority;
                     });
    needsCompact_ = false;
}

void Scheduler::update(float dt) {
    runMainThreadQueue();
    dt *= timeScale_;
    updating_ = true;
    for (auto& t : timers_) {
        t->fresh = false;
    }
    for (auto& u : updates_) {
        u->fresh = false;
    }
    // Index loops: callbacks may append, which may move the vectors' storage;
    // the entries themselves stay put behind their unique_ptr.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* u = updates_[i].get();
        if (!u->dead && !u->paused && !u->fresh) {
            // Entries are never freed or reassigned during the pass, so the
            // callable can run in place (no copy, no allocation per frame).
            u->callback(dt);
        }
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->paused || t->fresh) {
            continue;
        }
        t->elapsed += dt;
        const float due = t->waitingDelay ? t->delay : t->interval;
        // Summed frame times drift by a few ulps; within this a timer is due.
        if (t->elapsed + 1e-5f < due) {
            continue;
        }
        // Fires at most once a frame; the time past the due point carries
        // over so that the rhythm stays exact over many frames.
        const float firedAfter = t->elapsed;
        t->elapsed = due > 0.0f ? std::min(t->elapsed - due, std::max(t->interval, 0.0f)) : 0.0f;
        t->waitingDelay = false;
        const bool last = t->repeat != kRepeatForever && t->fired >= t->repeat;
        ++t->fired;
        if (last) {
            t->dead = true;
            needsCompact_ = true;
        }
        t->callback(firedAfter);
    }
    updating_ = false;
    if (needsCompact_) {
        compact();
    }
}

}  // namespace qz
