#include "CommonSrc3/_common/GoogleAnalyticsManager.h"

// Stands in until the analytics client exists: nothing is sent.
bool GoogleAnalyticsManager::sendScreenviewHit(
    const std::string& clientId, const std::string& screenName,
    std::function<void(std::string, std::string, std::string)> onSent, std::function<void()> onFailed) {
    return false;
}
