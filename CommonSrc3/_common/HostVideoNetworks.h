// The video networks over the host seam: the operations go to
// HostBridge::current(), and the host's video natives (HostEvents) reach the
// network managers. This is what the ads layer uses unless a test hands it
// a host of its own (AdsServices::host).
#pragma once

#include "CommonSrc3/_common/VideoNetworkHost.h"

class HostVideoNetworks : public VideoNetworkHost {
  public:
    void connectUnityAds(const std::string& gameId, const std::string& extra) override;
    void showUnityAdsRewardedVideo() override;
    void connectChartBoost(const std::string& appId, const std::string& signature) override;
    void showChartboostRewardedVideo() override;
    void connectTapjoy(const std::string& sdkKey, const std::string& extra) override;
    void makeVideoUnit(bool directPlay, const std::string& directPlayName, bool offerwall,
                       const std::string& offerwallName) override;
    bool isDirectPlayAvailable() override;
    void showDirectPlayVideo() override;
    void getTapPoints() override;
    void getTapPointsEarn() override;
    void spendTapPoints(int amount) override;
    void awardTapPoints(int amount) override;

    // Points the host's video natives at the network managers. The natives
    // have posted to the main thread already, so the handlers run at once.
    static void listen();
};
