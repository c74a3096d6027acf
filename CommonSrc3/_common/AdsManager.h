// The banner side of the ads service. The game shows no banner, so the
// bottom banner area every layout subtracts is empty.
#pragma once

#include "CommonSrc3/_common/util/Singleton.h"
#include "engine/platform/Ref.h"

class AdsManager : public qz::Ref, public Singleton<AdsManager> {
  public:
    AdsManager() = default;
    ~AdsManager() override = default;

    // Height of the bottom banner area in design pixels.
    int getAdsHeight() const { return 0; }
};
