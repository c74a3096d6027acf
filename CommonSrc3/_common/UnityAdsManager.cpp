/*
 * Supplies the Unity Ads host calls behind the connect and show steps of
 * RewardedVideoNetworkManager.
 */
#include "CommonSrc3/_common/UnityAdsManager.h"

#include "CommonSrc3/_common/VideoNetworkHost.h"

void UnityAdsManager::hostConnect(const std::string& gameId, const std::string& extra) {
    adsHost().connectUnityAds(gameId, extra);
}

void UnityAdsManager::hostShow() {
    adsHost().showUnityAdsRewardedVideo();
}
