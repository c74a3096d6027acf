// Unity Ads rewarded video over the host's Unity Ads class.
#pragma once

#include "CommonSrc3/_common/RewardedVideoNetworkManager.h"
#include "CommonSrc3/_common/util/Singleton.h"

class UnityAdsManager : public RewardedVideoNetworkManager, public Singleton<UnityAdsManager> {
  protected:
    void hostConnect(const std::string& gameId, const std::string& extra) override;
    void hostShow() override;
};
