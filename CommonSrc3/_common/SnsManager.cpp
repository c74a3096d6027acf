#include "CommonSrc3/_common/SnsManager.h"

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/MainThread.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/util/UrlCoding.h"

bool SnsManager::shareNeedsNetwork() const {
    return !HostBridge::current()->offers(HostBridge::Capability::OfflineShare);
}

bool SnsManager::sendImageShare(const std::string& title, const std::string& message,
                                const std::string& imagePath) {
    return HostBridge::current()->openShareLink(title, message, imagePath);
}

bool SnsManager::available(TSNSTYPE type) {
    // Only kinds 2 and 3 depend on the host's answer; the others are fixed here.
    switch (type) {
        case 0:
            return true;
        case 2:
            return availableKakao();
        case 3:
            return availableLine();
        case 4:
        case 5:
            return true;
        default:
            return false;  // Twitter (1) has no sender, and unknown kinds none
    }
}

bool SnsManager::availableKakao() {
    return HostBridge::current()->availableKakao();
}

bool SnsManager::availableLine() {
    return HostBridge::current()->availableLine();
}

void SnsManager::sendLine(const std::string& title, const std::string& message) {
    // Title and message are encoded as one string, so the space between them is encoded too and
    // the link prefix stays as written.
    PlatformManager::getInstance()->runURL("line://msg/text/" + URLencode(title + " " + message));
}

void SnsManager::sendKakao(const std::string& title, const std::string& message, const std::string& extra,
                           int width, int height, const std::map<std::string, std::string>& params) {
    std::string joined;
    for (const auto& [key, value] : params) {
        // The separator goes before each pair but the first: a=1 and b=2 give "a=1&b=2", and an
        // empty map gives "". Keys and values are not encoded.
        if (!joined.empty()) {
            joined += "&";
        }
        joined += key + "=" + value;
    }
    HostBridge::current()->openKakaoAppLink(title, message, joined, extra, width, height);
}

void SnsManager::sendCallback(std::function<void(bool)> callback, bool result) {
    if (callback) {
        // The callback does not run inside this call, so the caller can finish its own work first;
        // an empty callback posts nothing.
        main_thread::post([callback = std::move(callback), result] { callback(result); });
    }
}
