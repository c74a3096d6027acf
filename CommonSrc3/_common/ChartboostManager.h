// Chartboost rewarded video over the host's Chartboost class. Both the app id
// and the signature are needed to connect.
#pragma once

#include "CommonSrc3/_common/RewardedVideoNetworkManager.h"
#include "CommonSrc3/_common/util/Singleton.h"

class ChartboostManager : public RewardedVideoNetworkManager, public Singleton<ChartboostManager> {
  protected:
    bool acceptsConfiguration(const std::string& appId, const std::string& signature) const override {
        return !appId.empty() && !signature.empty();
    }
    void hostConnect(const std::string& appId, const std::string& signature) override;
    void hostShow() override;
};
