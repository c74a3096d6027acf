/*
 * Passes ad-network calls out to the current host bridge and brings the host's video events back
 * to the network managers. The calls look the bridge up at the moment they are made and keep no
 * state here, so a bridge has to be current before the first of them. Apart from the direct play
 * query, they return nothing; outcomes come in through the handlers that listen() puts into the
 * shared HostEvents object. listen() therefore has to run before the first event is expected.
 */
#include "CommonSrc3/_common/HostVideoNetworks.h"

#include "CommonSrc3/_common/ChartboostManager.h"
#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/Tapjoy11Manager.h"
#include "CommonSrc3/_common/UnityAdsManager.h"

namespace {

// Finds the manager that a rewarded-video event belongs to. A network without a case here gives
// null and the handlers in listen() drop its event silently, so a new rewarded-video network needs
// its own case.
RewardedVideoNetworkManager* managerOf(VideoNetwork network) {
    switch (network) {
        case VideoNetwork::UnityAds:
            return UnityAdsManager::getInstance();
        case VideoNetwork::Chartboost:
            return ChartboostManager::getInstance();
        default:
            return nullptr;
    }
}

}  // namespace

void HostVideoNetworks::connectUnityAds(const std::string& gameId, const std::string& extra) {
    HostBridge::current()->connectUnityAds(gameId, extra);
}

void HostVideoNetworks::showUnityAdsRewardedVideo() {
    // Both rewarded-video networks go through the same bridge call; the enum value alone tells the
    // host which one to show.
    HostBridge::current()->showRewardedVideo(VideoNetwork::UnityAds);
}

void HostVideoNetworks::connectChartBoost(const std::string& appId, const std::string& signature) {
    HostBridge::current()->connectChartBoost(appId, signature);
}

void HostVideoNetworks::showChartboostRewardedVideo() {
    HostBridge::current()->showRewardedVideo(VideoNetwork::Chartboost);
}

void HostVideoNetworks::connectTapjoy(const std::string& sdkKey, const std::string& extra) {
    HostBridge::current()->connectTapjoy(sdkKey, extra);
}

void HostVideoNetworks::makeVideoUnit(bool directPlay, const std::string& directPlayName, bool offerwall,
                                      const std::string& offerwallName) {
    HostBridge::current()->tapjoyMakeVideoUnit(directPlay, directPlayName, offerwall, offerwallName);
}

bool HostVideoNetworks::isDirectPlayAvailable() {
    return HostBridge::current()->tapjoyIsDirectPlayAvailable();
}

void HostVideoNetworks::showDirectPlayVideo() {
    HostBridge::current()->tapjoyShowDirectPlayVideo();
}

void HostVideoNetworks::getTapPoints() {
    HostBridge::current()->tapjoyGetTapPoints();
}

void HostVideoNetworks::getTapPointsEarn() {
    HostBridge::current()->tapjoyGetTapPointsEarn();
}

void HostVideoNetworks::spendTapPoints(int amount) {
    HostBridge::current()->tapjoySpendTapPoints(amount);
}

void HostVideoNetworks::awardTapPoints(int amount) {
    HostBridge::current()->tapjoyAwardTapPoints(amount);
}

void HostVideoNetworks::listen() {
    HostEvents& events = HostEvents::get();
    // The manager is looked up when the event arrives, not when the handler is installed, so these
    // three handlers capture nothing.
    events.videoReady = [](VideoNetwork network, bool ready) {
        if (RewardedVideoNetworkManager* manager = managerOf(network)) {
            manager->onReady(ready);
        }
    };
    events.videoComplete = [](VideoNetwork network, bool complete) {
        if (RewardedVideoNetworkManager* manager = managerOf(network)) {
            manager->onComplete(complete);
        }
    };
    events.videoFinish = [](VideoNetwork network, bool finish) {
        if (RewardedVideoNetworkManager* manager = managerOf(network)) {
            manager->onFinish(finish);
        }
    };
    // Tapjoy has events of its own and bypasses managerOf(). The handlers below hold this raw
    // pointer, so the manager must outlive them.
    Tapjoy11Manager* tapjoy = Tapjoy11Manager::getInstance();
    events.tapjoyConnectFinished = [tapjoy](bool ok) { tapjoy->onConnectFinished(ok); };
    events.tapjoyCurrency = [tapjoy](bool ok, const std::string& name, int amount) {
        tapjoy->onCurrency(ok, name, amount);
    };
    events.tapjoyReward = [tapjoy](int amount) { tapjoy->onReward(amount); };
    events.tapjoyDirectPlayClosed = [tapjoy] { tapjoy->onDirectPlayClosed(); };
    events.tapjoyOfferWallFinished = [tapjoy](bool ok) { tapjoy->onOfferwallFinished(ok); };
    events.tapjoyOfferWallClosed = [tapjoy] { tapjoy->onOfferwallClosed(); };
}
