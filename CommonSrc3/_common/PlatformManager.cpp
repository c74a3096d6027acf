#include "CommonSrc3/_common/PlatformManager.h"

#include <ctime>

#include "data/AESCrypt.h"
#include "data/PlayerCrypto.h"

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
    return appPassphrase();
}

std::string PlatformManager::getInstalledUID() const {
    return ::getInstalledUID();
}

std::string PlatformManager::getInstalledEncID() const {
    return ::getInstalledEncID();
}
