#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace qz {

namespace {

long readPid(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) {
        return 0;
    }
    char* end = nullptr;
    const long pid = std::strtol(buf, &end, 10);
    return end != buf && pid > 0 ? pid : 0;
}

}  // namespace

InstanceLock::InstanceLock(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory.push_back('/');
    }
    path_ = directory + kFileName;
    raisePath_ = directory + kRaiseFileName;
}

InstanceLock::~InstanceLock() {
    release();
}

InstanceLock::Result InstanceLock::acquire() {
    if (held()) {
        return Result::kTaken;
    }
    holderPid_ = 0;
    // The file is never deleted: removing it while another start opens it
    // would let two processes lock two different files of the same name.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Result::kFailed;
    }
    // flock belongs to the open file, not the process, so a second object
    // of this process conflicts as well as another process does.
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        if (busy) {
            holderPid_ = readPid(fd);
        }
        ::close(fd);
        return busy ? Result::kHeldElsewhere : Result::kFailed;
    }
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        // The id is only a courtesy for the message of a second start.
        [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    // A request left by a start that gave up waiting is not for this run.
    takeRaiseRequest();
    return Result::kTaken;
}

bool InstanceLock::requestRaise() const {
    const int fd = ::open(raisePath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool InstanceLock::raiseRequestPending() const {
    return ::access(raisePath_.c_str(), F_OK) == 0;
}

void InstanceLock::withdrawRaiseRequest() const {
    ::unlink(raisePath_.c_str());
}

bool InstanceLock::takeRaiseRequest() const {
    return ::unlink(raisePath_.c_str()) == 0;
}

std::string InstanceLock::refusalMessage(Result result) const {
    const std::string dir = path_.substr(0, path_.size() - std::char_traits<char>::length(kFileName));
    switch (result) {
        case Result::kTaken:
            return {};
        case Result::kHeldElsewhere:
            return "Another copy of the game" +
                   (holderPid_ > 0 ? " (process " + std::to_string(holderPid_) + ")" : std::string()) +
                   " is using the data directory " + dir +
                   "; close it first, or start with another --data-dir.";
        case Result::kFailed:
            break;
    }
    return "The data directory " + dir + " cannot be locked (" + path_ + " cannot be opened or locked).";
}

void InstanceLock::release() {
    if (fd_ < 0) {
        return;
    }
    ::close(fd_);  // drops the lock
    fd_ = -1;
}

}  // namespace qz
