// Keeps a second copy of the game off a data directory that one copy already
// uses: two copies would each replace the other's settings, player state and
// results with their own view. The lock is an advisory lock on the file
// "instance.lock" in the directory, held for the life of the object; the
// kernel drops it when the process ends however it ends, so a crash never
// leaves the directory locked. The holder's process id is written into the
// file so that the second start can name it.
#pragma once

#include <string>

namespace qz {

class InstanceLock {
  public:
    enum class Result {
        kTaken,          // this object holds the lock now
        kHeldElsewhere,  // another open lock (another process) holds it
        kFailed,         // the lock file could not be opened or locked
    };

    // Nothing is locked until acquire().
    explicit InstanceLock(std::string directory);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries once, without waiting.
    Result acquire();
    bool held() const { return fd_ >= 0; }
    void release();

    // The process id the holder wrote, read at the last acquire() that found
    // the lock held elsewhere; 0 when unknown.
    long holderPid() const { return holderPid_; }
    const std::string& path() const { return path_; }
    // What a second start tells the player before it exits, after acquire()
    // failed: who holds the directory, or why it could not be locked.
    std::string refusalMessage(Result result) const;

    // A second start that has a window to show asks the holder to bring its
    // own window to the front instead: it leaves a request file beside the
    // lock, which the holder takes (removes) when it sees it.
    bool requestRaise() const;
    bool raiseRequestPending() const;
    void withdrawRaiseRequest() const;
    // For the holder: true once for each request left since the last call.
    bool takeRaiseRequest() const;

    static constexpr const char* kFileName = "instance.lock";
    static constexpr const char* kRaiseFileName = "raise.request";

  private:
    std::string raisePath_;
    std::string path_;
    int fd_ = -1;
    long holderPid_ = 0;
};

}  // namespace qz
