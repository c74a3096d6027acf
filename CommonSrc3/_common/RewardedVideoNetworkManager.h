// What the Unity Ads and Chartboost managers share: two configuration
// strings, the loaded flag and the three callbacks the host's natives drive.
// Natives may be called on any thread; they post their work to the main
// thread, where every callback runs.
#pragma once

#include <functional>
#include <string>

class RewardedVideoNetworkManager {
  public:
    virtual ~RewardedVideoNetworkManager() = default;

    // Does nothing when a required string is empty.
    void connect(const std::string& first, const std::string& second);
    bool isRewardedVideoDidLoad() const { return didLoad; }
    // False (after finished(false)) without a configuration; otherwise the
    // host is asked to show and finished waits for the finish native.
    bool showRewardedVideo(std::function<void(bool)> finished);

    void setCompletedCallback(std::function<void(bool)> callback) { completedCallback = std::move(callback); }
    void setReadyCallback(std::function<void(bool)> callback) { readyCallback = std::move(callback); }

    // The host's natives, from any thread: each posts its handler below.
    void nativeReady(bool ready);
    void nativeComplete(bool complete);
    void nativeFinish(bool finish);
    // The handlers, on the main thread.
    void onReady(bool ready);
    void onComplete(bool complete);
    void onFinish(bool finish);

    // Back to the state of a fresh process, for tests.
    void reset();

  protected:
    virtual bool acceptsConfiguration(const std::string& first, const std::string& second) const {
        return !first.empty();
    }
    virtual void hostConnect(const std::string& first, const std::string& second) = 0;
    virtual void hostShow() = 0;

  private:
    std::string config1;
    std::string config2;
    bool didLoad = false;
    std::function<void(bool)> completedCallback;
    std::function<void(bool)> readyCallback;
    std::function<void(bool)> finishedCallback;  // one-shot
};
