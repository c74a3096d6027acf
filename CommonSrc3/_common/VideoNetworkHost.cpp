/*
 * Holds the one set of ads services and fills in defaults for the host, scheduler and clock. The
 * choice is made on each call, so services set later take effect at the next use. Host and
 * scheduler are plain pointers that are not owned here and must outlive their use.
 */
#include "CommonSrc3/_common/VideoNetworkHost.h"

#include <chrono>

#include "CommonSrc3/_common/HostVideoNetworks.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "qz_video_network_keys.h"

namespace {

AdsServices& current() {
    static AdsServices instance;
    return instance;
}

}  // namespace

// Values are matched to fields by position; as the fields are all strings, a swapped pair would
// still compile.
VideoNetworkKeys AdsServices::buildVideoNetworkKeys() {
    return {qz::config::kUnityAdsGameId, qz::config::kChartboostAppId, qz::config::kChartboostSignature,
            qz::config::kTapjoySdkKey};
}

const AdsServices& adsServices() {
    return current();
}

void setAdsServices(AdsServices services) {
    current() = std::move(services);
}

VideoNetworkHost& adsHost() {
    static HostVideoNetworks bridge;
    return current().host != nullptr ? *current().host : bridge;
}

qz::Scheduler* adsScheduler() {
    return current().scheduler != nullptr ? current().scheduler : qz::Director::getInstance()->getScheduler();
}

double adsNow() {
    if (current().clock) {
        return current().clock();
    }
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

void postToMainThread(std::function<void()> work) {
    adsScheduler()->performFunctionInMainThread(std::move(work));
}
