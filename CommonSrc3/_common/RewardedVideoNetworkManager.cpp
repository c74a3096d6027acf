/*
 * Keeps the configuration and callbacks of a rewarded video network and leaves the connecting and
 * showing to the subclass. A successful connect must come before showRewardedVideo; the host's
 * natives then report back through handlers posted to the main thread.
 */
#include "CommonSrc3/_common/RewardedVideoNetworkManager.h"

#include "CommonSrc3/_common/VideoNetworkHost.h"

void RewardedVideoNetworkManager::connect(const std::string& first, const std::string& second) {
    if (!acceptsConfiguration(first, second)) {
        return;
    }
    config1 = first;
    config2 = second;
    hostConnect(first, second);
}

bool RewardedVideoNetworkManager::showRewardedVideo(std::function<void(bool)> finished) {
    // Only the configuration is checked, not didLoad, so callers who need a loaded video ask
    // isRewardedVideoDidLoad first.
    if (config1.empty()) {
        if (finished) {
            finished(false);
        }
        return false;
    }
    // Stored before hostShow, so even an immediate finish finds it. A second show before the
    // finish replaces the earlier callback.
    finishedCallback = std::move(finished);
    hostShow();
    return true;
}

void RewardedVideoNetworkManager::nativeReady(bool ready) {
    // The posted work holds a plain this, so the manager must outlive it.
    postToMainThread([this, ready] { onReady(ready); });
}

void RewardedVideoNetworkManager::nativeComplete(bool complete) {
    postToMainThread([this, complete] { onComplete(complete); });
}

void RewardedVideoNetworkManager::nativeFinish(bool finish) {
    postToMainThread([this, finish] { onFinish(finish); });
}

void RewardedVideoNetworkManager::onReady(bool ready) {
    didLoad = ready;
    if (readyCallback) {
        readyCallback(ready);
    }
}

void RewardedVideoNetworkManager::onComplete(bool complete) {
    if (completedCallback) {
        completedCallback(complete);
    }
}

void RewardedVideoNetworkManager::onFinish(bool finish) {
    didLoad = false;
    // Taken out before the call, so the callback may start another video without its new callback
    // being cleared afterwards.
    std::function<void(bool)> callback = std::move(finishedCallback);
    finishedCallback = nullptr;
    if (callback) {
        callback(finish);
    }
}

void RewardedVideoNetworkManager::reset() {
    config1.clear();
    config2.clear();
    didLoad = false;
    completedCallback = nullptr;
    readyCallback = nullptr;
    finishedCallback = nullptr;
}
