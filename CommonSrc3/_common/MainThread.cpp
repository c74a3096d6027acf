/*
 * Hands a function to the installed poster, or to the director's scheduler when none is installed.
 */
#include "CommonSrc3/_common/MainThread.h"

#include <mutex>
#include <utility>

#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace main_thread {

namespace {
std::mutex posterMutex;
Poster& installed() {
    static Poster poster;
    return poster;
}
}  // namespace

void setPoster(Poster poster) {
    std::lock_guard<std::mutex> lock(posterMutex);
    installed() = std::move(poster);
}

void post(std::function<void()> work) {
    Poster poster;
    {
        // The lock covers only the copy; the poster runs unlocked, so it may itself call post or
        // setPoster without deadlock.
        std::lock_guard<std::mutex> lock(posterMutex);
        poster = installed();
    }
    if (poster) {
        poster(std::move(work));
    } else {
        qz::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
    }
}

}  // namespace main_thread
