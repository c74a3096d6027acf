// A FIFO in a file's place, for the tests of readers that must refuse one.
// Opening a FIFO to read waits for a writer, so a reader that does not check
// first would hang the test. The trap watches: once `patience` has passed it
// opens the FIFO to write and closes it again, which lets a waiting reader go
// on (and read nothing), and remembers that it had to.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qz::testing {

class FifoTrap {
  public:
    explicit FifoTrap(std::string path, std::chrono::milliseconds patience = std::chrono::milliseconds(1000))
        : path_(std::move(path)), made_(::mkfifo(path_.c_str(), 0600) == 0) {
        if (made_) {
            watcher_ = std::thread([this, patience] { watch(patience); });
        }
    }
    ~FifoTrap() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (watcher_.joinable()) {
            watcher_.join();
        }
    }
    FifoTrap(const FifoTrap&) = delete;
    FifoTrap& operator=(const FifoTrap&) = delete;

    bool made() const { return made_; }
    // Whether some reader was found waiting on the FIFO and had to be let go.
    bool blockedAReader() const { return released_.load(); }

  private:
    void watch(std::chrono::milliseconds patience) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, patience, [this] { return stop_; })) {
            return;
        }
        // From now on, let every waiting reader go as soon as it waits.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; })) {
            // Without O_NONBLOCK this open would itself wait for a reader;
            // with it, it succeeds only while one has the FIFO open.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                released_ = true;
                ::close(fd);
            }
        }
    }

    std::string path_;
    bool made_ = false;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread watcher_;
};

}  // namespace qz::testing
