#include "CommonSrc3/_common/PlatformManager.h"

#include <ctime>

#include "qz_config.h"

// Stands in until the desktop host's vibration exists: a desktop does not vibrate.
void PlatformManager::playVibration(int ms) {}

// Stands in until the store links exist: there is no store page to open yet.
void PlatformManager::sendReviewApp() {}

// Stands in until the host bridge exists: the C library's local time zone.
float PlatformManager::getDeviceTimeZone() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(local.tm_gmtoff) / 3600.0f;
}

std::string PlatformManager::getAppEncKey() const {
    return qz::config::kAppPassphrase;
}

std::string PlatformManager::getInstalledUID() const {
    return identity_.installedUID ? identity_.installedUID() : std::string();
}

std::string PlatformManager::getInstalledEncID() const {
    return identity_.installedEncID ? identity_.installedEncID() : std::string();
}
