// A host that records what the game asked of it and answers as the test
// says, and a main-thread queue the test runs itself.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/MainThread.h"

namespace host_test {

// Stands in for the platform side of the game in tests. RecordingHost answers questions from
// public fields that a test sets beforehand and logs requests for it to inspect afterwards;
// InstalledHost also makes itself the current HostBridge. MainQueue takes the place of the
// main-thread poster and holds the work until the test calls run. Both register on construction
// and clear the registration on destruction, so they must outlive the code that uses them.
class RecordingHost : public HostBridge {
  public:
    bool offers(Capability capability) override {
        for (Capability c : offered) {
            if (c == capability) {
                return true;
            }
        }
        return false;
    }
    bool isNetworkAvailable() override { return network; }
    std::string getDeviceLanguageCode() override { return language; }
    bool getPortraitOnDevice() override { return portrait; }
    // The opposite of portrait, so a host with default fields reports landscape.
    bool getLandscapeOnDevice() override { return !portrait; }
    bool openIntent(const std::string& url) override {
        // URLs go to their own list, so their order relative to the entries in calls is not kept.
        opened.push_back(url);
        return true;
    }
    std::string getHttpUserAgent() override {
        // Counting the questions lets a test tell a remembered answer from a repeated request.
        ++userAgentAsked;
        return userAgent;
    }
    void registNetworkStateReceiver() override { calls.push_back("regist"); }
    void unregistNetworkStateReceiver() override { calls.push_back("unregist"); }
    bool openShareLink(const std::string& title, const std::string& message,
                       const std::string& path) override {
        // Arguments are joined into one string: "a", "b" and "c" are logged as "share a|b|c".
        calls.push_back("share " + title + "|" + message + "|" + path);
        return true;
    }
    void leaveToSystem() override { calls.push_back("leave"); }
    void keepPlayerData() override { calls.push_back("keepPlayerData"); }
    bool availableLine() override { return true; }
    void fbLogin() override { calls.push_back("fbLogin"); }
    void fbSendRequest(const std::string& message, const std::string& friendId,
                       const std::string& data) override {
        calls.push_back("fbSendRequest " + message + "|" + friendId + "|" + data);
    }

    // Empty by default, so offers refuses every capability until a test adds some.
    std::vector<Capability> offered;
    bool network = false;
    bool portrait = false;
    std::string language;
    std::string userAgent;
    int userAgentAsked = 0;
    std::vector<std::string> opened;
    std::vector<std::string> calls;
};

// Installs itself as the host for the life of the object.
class InstalledHost : public RecordingHost {
  public:
    InstalledHost() { HostBridge::setCurrent(this); }
    // Clears the current host instead of restoring an earlier one, so keep only one alive at a
    // time.
    ~InstalledHost() override { HostBridge::setCurrent(nullptr); }
};

// Collects what is posted to the main thread; run() plays it on the calling
// thread, as the next frame would.
class MainQueue {
  public:
    MainQueue() {
        main_thread::setPoster([this](std::function<void()> work) {
            // Work may be posted from another thread while the test reads the queue.
            std::lock_guard<std::mutex> lock(mutex);
            pending.push_back(std::move(work));
        });
    }
    ~MainQueue() { main_thread::setPoster(nullptr); }
    std::size_t size() {
        std::lock_guard<std::mutex> lock(mutex);
        return pending.size();
    }
    void run() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Taking the whole batch out and releasing the lock before running it lets work post
            // more work without deadlocking. Anything posted meanwhile waits for the next run: if
            // one of two items posts a third, two run and size is then 1.
            now.swap(pending);
        }
        for (auto& work : now) {
            work();
        }
    }

  private:
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

}  // namespace host_test
