// Screen-view reports to the analytics service.
#pragma once

#include <functional>
#include <string>

#include "CommonSrc3/_common/util/Singleton.h"

class GoogleAnalyticsManager : public Singleton<GoogleAnalyticsManager> {
  public:
    GoogleAnalyticsManager() = default;
    // True when the report was sent off; the callbacks run on its answer.
    bool sendScreenviewHit(const std::string& clientId, const std::string& screenName,
                           std::function<void(std::string, std::string, std::string)> onSent,
                           std::function<void()> onFailed);
};
