/*
 * Forwards connecting and showing a rewarded video to the ads host, and keeps no state here.
 */
#include "CommonSrc3/_common/ChartboostManager.h"

#include "CommonSrc3/_common/VideoNetworkHost.h"

void ChartboostManager::hostConnect(const std::string& appId, const std::string& signature) {
    adsHost().connectChartBoost(appId, signature);
}

void ChartboostManager::hostShow() {
    adsHost().showChartboostRewardedVideo();
}
