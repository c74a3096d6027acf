/*
 * Picks a rewarded-video network from a rotating queue and relays its events to the game's
 * callbacks. Polling isAvaivableShowVideo drives everything: it connects the front network when
 * needed, reports it if a video is ready, and otherwise rotates the queue after a long enough
 * wait. The network it returns is then passed to showVideo. The callbacks are shared by the
 * networks and looked up when an event arrives, so replacing one also affects events still to
 * come.
 */
#include "CommonSrc3/_common/VideoAdsManager.h"

#include <cmath>

#include "CommonSrc3/_common/ChartboostManager.h"
#include "CommonSrc3/_common/HostVideoNetworks.h"
#include "CommonSrc3/_common/Tapjoy11Manager.h"
#include "CommonSrc3/_common/UnityAdsManager.h"
#include "CommonSrc3/_common/VideoNetworkHost.h"

namespace {

// Whole seconds, rounded down: 100.9 gives 100.
int nowSeconds() {
    return static_cast<int>(std::floor(adsNow()));
}

}  // namespace

VideoAdsManager::VideoAdsManager() {
    setAdsPriority({UNITYADS, CHARTBOOST, TAPJOY});
}

std::string VideoAdsManager::getAdsName(AdsType type) {
    switch (type) {
        case TAPJOY:
            return "TapJoy";
        case ADCOLONY:
        case ADCOLONY_V4VC:
            return "Adcolony";
        case CHARTBOOST:
            return "ChartBoost";
        case UNITYADS:
            return "UnityAds";
        default:
            return "";
    }
}

// Rebuilds the queue with its entries marked unconnected, so a network already in use is connected
// again when next checked at the front. The two ADCOLONY values stay in adsPriority but never
// enter the queue.
void VideoAdsManager::setAdsPriority(std::vector<AdsType> priority) {
    adsPriority = std::move(priority);
    adsQueue.clear();
    for (AdsType type : adsPriority) {
        if (type != ADCOLONY && type != ADCOLONY_V4VC) {
            adsQueue.push_back({type, false, 0});
        }
    }
}

void VideoAdsManager::connect(std::function<void(AdsType, bool)> connected,
                              std::function<void(AdsType, bool)> ready,
                              std::function<void(AdsType, int)> completed) {
    connectedCallback = std::move(connected);
    readyCallback = std::move(ready);
    completedCallback = std::move(completed);
}

// Has side effects beyond the answer: it may connect the front network or rotate the queue. Only
// the front is examined, so false does not mean that the other networks have no video. On false,
// out is NONE.
bool VideoAdsManager::isAvaivableShowVideo(AdsType& out) {
    out = NONE;
    if (adsQueue.empty()) {
        return false;
    }
    const int now = nowSeconds();
    AdsData& front = adsQueue.front();
    if (!front.connected) {
        connectNetwork(front.network);
        // Records that a connection was attempted, not that it succeeded, so later checks do not
        // repeat it. Starting lastCheck here gives the network its full waiting time to load a
        // video.
        front.connected = true;
        front.lastCheck = now;
    }
    if (isNetworkReady(front.network)) {
        out = front.network;
        front.lastCheck = now;
        return true;
    }
    // With lastCheck at 100, a check at 160 keeps the front and one at 161 rotates it. The front
    // reference must not be used after the rotation, which removes that element.
    if (now - front.lastCheck > kRotateSeconds) {
        setNextAdsPriority();
    }
    return false;
}

bool VideoAdsManager::isNetworkReady(AdsType type) {
    switch (type) {
        case TAPJOY:
            return Tapjoy11Manager::getInstance()->isDirectPlayAvailable();
        case CHARTBOOST:
            return ChartboostManager::getInstance()->isRewardedVideoDidLoad();
        case UNITYADS:
            return UnityAdsManager::getInstance()->isRewardedVideoDidLoad();
        default:
            return false;
    }
}

void VideoAdsManager::connectNetwork(AdsType type) {
    // The host's reports on this network must find the managers; a host given
    // by a test reports through the managers' natives instead.
    if (adsServices().host == nullptr) {
        HostVideoNetworks::listen();
    }
    const VideoNetworkKeys& keys = adsServices().keys;
    if (type == UNITYADS || type == CHARTBOOST) {
        // The cast gives both branches of the conditional a common base pointer; the two manager
        // types do not convert to each other.
        RewardedVideoNetworkManager* network =
            type == UNITYADS ? static_cast<RewardedVideoNetworkManager*>(UnityAdsManager::getInstance())
                             : ChartboostManager::getInstance();
        // Handlers are installed before connect, so a report made during the connection already
        // reaches them. The close is reported from here too, while showVideo supplies only the
        // finished callback for these two networks.
        network->setCompletedCallback([this, type](bool) {
            if (completedCallback) {
                completedCallback(type, 1);
            }
            if (closedCallback) {
                closedCallback(type, 1);
            }
        });
        network->setReadyCallback([this, type](bool ready) {
            if (readyCallback) {
                readyCallback(type, ready);
            }
        });
        if (type == UNITYADS) {
            network->connect(keys.unityGameId, "");
        } else {
            network->connect(keys.chartboostAppId, keys.chartboostSignature);
        }
        // Reported as soon as the request is made, with true whatever the host later answers;
        // Tapjoy below waits for its answer.
        if (connectedCallback) {
            connectedCallback(type, true);
        }
        return;
    }
    if (type == TAPJOY && !keys.tapjoySdkKey.empty()) {
        Tapjoy11Manager* tapjoy = Tapjoy11Manager::getInstance();
        tapjoy->setPlacementNames(Tapjoy11Manager::kDirectPlayPlacement,
                                  Tapjoy11Manager::kOfferwallPlacement);
        tapjoy->setReadyCallback([this](bool ready) {
            if (readyCallback) {
                readyCallback(TAPJOY, ready);
            }
        });
        tapjoy->setPointsCallback([tapjoy](bool ok, std::string, int amount) {
            if (ok && amount > 0) {
                tapjoy->spendTapPoints(amount);
            }
        });
        tapjoy->connect(keys.tapjoySdkKey, "", [this, tapjoy](bool ok) {
            if (ok) {
                // The video unit is requested only once the connection has succeeded, for direct
                // play without the offer wall.
                tapjoy->makeVideoUnit(true, false);
            }
            if (connectedCallback) {
                connectedCallback(TAPJOY, ok);
            }
        });
    }
}

bool VideoAdsManager::showVideo(AdsType type, std::function<void(AdsType)> finished,
                                std::function<void(AdsType, int)> closed) {
    // Both callbacks are replaced before availability is checked, so a call that returns false has
    // still dropped the previous ones.
    finishedCallback = std::move(finished);
    closedCallback = std::move(closed);
    auto finish = [this, type] {
        if (finishedCallback) {
            finishedCallback(type);
        }
    };
    switch (type) {
        case UNITYADS:
        case CHARTBOOST: {
            RewardedVideoNetworkManager* network =
                type == UNITYADS ? static_cast<RewardedVideoNetworkManager*>(UnityAdsManager::getInstance())
                                 : ChartboostManager::getInstance();
            // Whatever the flag: a video closed early still counts as shown.
            return network->isRewardedVideoDidLoad() &&
                   network->showRewardedVideo([finish](bool) { finish(); });
        }
        case TAPJOY: {
            Tapjoy11Manager* tapjoy = Tapjoy11Manager::getInstance();
            if (!tapjoy->isDirectPlayAvailable()) {
                return false;
            }
            // One Tapjoy close drives three callbacks in order: finished, completed, closed.
            tapjoy->showDirectPlayVideo([this, finish](double) {
                finish();
                if (completedCallback) {
                    completedCallback(TAPJOY, 1);
                }
                if (closedCallback) {
                    closedCallback(TAPJOY, 1);
                }
            });
            return true;
        }
        default:
            return false;
    }
}

void VideoAdsManager::setNextAdsPriority() {
    if (adsQueue.empty()) {
        return;
    }
    // Copied before the pop, which destroys the element. The entry keeps its connected flag, so
    // the network is not connected again when it returns to the front.
    AdsData front = adsQueue.front();
    adsQueue.pop_front();
    adsQueue.push_back(front);
}

void VideoAdsManager::reset() {
    connectedCallback = nullptr;
    readyCallback = nullptr;
    completedCallback = nullptr;
    finishedCallback = nullptr;
    closedCallback = nullptr;
    setAdsPriority({UNITYADS, CHARTBOOST, TAPJOY});
}
