#include "CommonSrc3/_common/PlatformManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/paths/PathManager.h"
#include "CommonSrc3/_common/util/UrlCoding.h"
#include "engine/Director.h"
#include "engine/drawing/TextureCache.h"
#include "qz_config.h"
#include "qz_device_config.h"

namespace {

// Fetched anew for each call, so a bridge installed later takes effect at once. The result is
// dereferenced directly, so a bridge must exist by then.
HostBridge* host() {
    return HostBridge::current();
}

std::string orEn(std::string code) {
    return code.empty() ? "en" : code;
}

// Always false, so that a store method can show the toast and fail in a single return statement.
bool notConfigured() {
    NoticePresenter::current()->showToast(
        LocalizeManager::getInstance()->getString("msg_store_not_configured", nullptr), 2.5f);
    return false;
}

}  // namespace

// Seeds the drand48 family for the whole process. The seed has a resolution of one second, so two
// starts within the same second draw the same sequence.
PlatformManager::PlatformManager() {
    ::srand48(static_cast<long>(std::time(nullptr)));
}

// Tests whether an override is present, not its value: an override of false answers false without
// asking the host.
bool PlatformManager::isNetworkAvailable() const {
    return networkOverride ? *networkOverride : host()->isNetworkAvailable();
}

bool PlatformManager::isNetworkReachability3G() const {
    return host()->isNetworkReachability3G();
}

std::string PlatformManager::getDeviceLanguageCode() const {
    return orEn(host()->getDeviceLanguageCode());
}

std::string PlatformManager::getDeviceCountryCode() const {
    return orEn(host()->getDeviceCountryCode());
}

std::string PlatformManager::getAppVersion() const {
    return host()->getAppVersion();
}

std::string PlatformManager::getAppDisplayName() const {
    return host()->getAppDisplayName();
}

std::string PlatformManager::getAppBundleID() const {
    return host()->getAppBundleID();
}

std::string PlatformManager::getDeviceModel() const {
    return host()->getDeviceModel();
}

std::string PlatformManager::getDeviceOSVersion() const {
    return host()->getDeviceOSVersion();
}

float PlatformManager::getDeviceTimeZone() const {
    return host()->getDeviceTimeZone();
}

std::string PlatformManager::getMacAddress() const {
    return host()->getMacAddress();
}

std::string PlatformManager::getHttpUserAgent() {
    if (userAgent.empty()) {
        userAgent = host()->getHttpUserAgent();
    }
    return userAgent;
}

void PlatformManager::setKeepScreenOn(bool on) {
    host()->setKeepScreenOn(on);
}

bool PlatformManager::hasOwnQuit() const {
    return !host()->offers(HostBridge::Capability::BrowserHistory);
}

void PlatformManager::leaveToSystem() {
    if (!hasOwnQuit()) {
        host()->leaveToSystem();
    }
}

bool PlatformManager::splashShownWhileLoading() const {
    return host()->offers(HostBridge::Capability::SplashWhileLoading);
}

bool PlatformManager::loadsAfterMenu() const {
    return host()->offers(HostBridge::Capability::LoadAfterMenu);
}

void PlatformManager::keepPlayerData() {
    host()->keepPlayerData();
}

// Stores the value and tells the host, but does not call the orientation listener; that waits for
// performDeviceOrientation, which passes on the value stored here.
void PlatformManager::setPortraitOnDevice(bool isPortrait) {
    portrait = isPortrait;
    host()->setPortraitOnDevice(isPortrait);
}

// Asks the host, so the answer may differ from isPortraitOnDevice, which returns the value last
// stored here.
bool PlatformManager::getPortraitOnDevice() const {
    return host()->getPortraitOnDevice();
}

bool PlatformManager::getLandscapeOnDevice() const {
    return host()->getLandscapeOnDevice();
}

// The argument is ignored: the listener receives the stored orientation, and without a listener
// nothing happens.
void PlatformManager::performDeviceOrientation(bool) {
    if (orientationListener) {
        orientationListener(portrait);
    }
}

bool PlatformManager::runURL(const std::string& url) {
    return host()->openIntent(url);
}

bool PlatformManager::isAppInstalled(const std::string& package) const {
    return host()->isAppInstalled(package);
}

PlatformManager::Links PlatformManager::buildLinks() {
    namespace config = qz::device_config;
    return {config::kAppPackage, config::kPublisherStoreName, config::kStoreDetailsUrl,
            config::kStoreSearchUrl, config::kDownloadPageUrl};
}

bool PlatformManager::canRunAppStore(const std::string& package) const {
    return host()->offers(HostBridge::Capability::StorePages) &&
           (!package.empty() || !links_.publisherStoreName.empty());
}

bool PlatformManager::canSendReviewApp() const {
    return !links_.appPackage.empty() && canRunAppStore(links_.appPackage);
}

bool PlatformManager::canSendAppUpdate() const {
    return canSendReviewApp() || !links_.downloadPageUrl.empty();
}

bool PlatformManager::runAppStore(const std::string& package) {
    if (!package.empty()) {
        return runURL(links_.storeDetailsUrl + URLencode(package));
    }
    const std::string& publisher = links_.publisherStoreName;
    if (publisher.empty()) {
        return notConfigured();
    }
    return runURL(links_.storeSearchUrl + URLencode("pub:" + publisher));
}

bool PlatformManager::sendReviewApp() {
    if (links_.appPackage.empty()) {
        return notConfigured();
    }
    return runAppStore(links_.appPackage);
}

bool PlatformManager::sendAppUpdate() {
    if (canSendReviewApp() || links_.downloadPageUrl.empty()) {
        return sendReviewApp();
    }
    // The desktop's opener takes only web links, started without a shell.
    return runURL(links_.downloadPageUrl);
}

void PlatformManager::playVibration(int ms) {
    host()->playVibration(ms);
}

bool PlatformManager::canVibrate() {
    return host()->canVibrate();
}

void PlatformManager::setBadgeIconCount(int count) {
    host()->setBadgeIconCount(count);
}

// The host also receives the application's display name, read from it at the time of the call.
void PlatformManager::setLocalNotification(int id, const std::string& message, int a, int b) {
    host()->setLocalNotification(id, getAppDisplayName(), message, a, b);
}

void PlatformManager::clearLocalNotification(int id, const std::string& message, int a, int b) {
    host()->clearLocalNotification(id, getAppDisplayName(), message, a, b);
}

void PlatformManager::clearAllLocalNotification() {
    host()->clearAllLocalNotification();
}

void PlatformManager::sendFeedbackEmail(const std::string& to, const std::string& subject,
                                        const std::string& body, const std::string& extra) {
    host()->sendFeedbackEmail(to, subject, body, extra);
}

void PlatformManager::runSystemGC() {
    host()->runSystemGC();
}

void PlatformManager::setNetworkChangedCallback(std::function<void()> callback) {
    // Stored before the host starts listening, so a change reported during registration already
    // finds the callback.
    networkChangedCallback = std::move(callback);
    host()->registNetworkStateReceiver();
}

void PlatformManager::removeNetworkChangedCallback() {
    // Cleared first, so a change that still arrives while the host unregisters finds an empty
    // function and does nothing.
    networkChangedCallback = nullptr;
    host()->unregistNetworkStateReceiver();
}

bool PlatformManager::runTelCallingEvent() {
    if (!telCallingCallback) {
        return false;
    }
    telCallingCallback();
    return true;
}

bool PlatformManager::showHostMessage(const std::string& message, std::function<void()> action) {
    if (!alertHandler) {
        return false;
    }
    alertHandler(message, std::move(action));
    return true;
}

void PlatformManager::runNetworkChangedCallback() {
    if (networkChangedCallback) {
        networkChangedCallback();
    }
}

void PlatformManager::captureScreen(std::function<void(bool, std::string)> done) {
    const std::string file = PathManager::getInstance()->getDocumentPath("capture.png");
    qz::Director* director = qz::Director::getInstance();
    // Every capture uses the same path. A texture cached from an earlier capture is dropped, or a
    // later load by this key could show the old picture.
    director->getTextureCache()->removeTextureForKey(file);
    director->captureScreen(
        [done = std::move(done)](bool ok, const std::string& path) {
            if (done) {
                done(ok, path);
            }
        },
        file);
}

// The first non-empty id is cached and returned from then on. Otherwise the key file is tried, and
// the installation's id is used when the file is missing, unreadable or empty. With no identity
// set that id is empty too: nothing is written, and the next call tries again.
std::string PlatformManager::getDeviceUID() {
    if (!deviceUID.empty()) {
        return deviceUID;
    }
    PathManager* paths = PathManager::getInstance();
    const std::string folder = paths->getSDCardPath(qz::device_config::kPublisherFolder);
    // No separator is added between the two, so the folder path has to end with one.
    const std::string file = folder + "keychain.key";
    bool write = !paths->isExist(file);
    if (!write) {
        if (std::FILE* in = std::fopen(file.c_str(), "r")) {
            char line[1024] = {};
            if (std::fgets(line, sizeof line, in) != nullptr) {
                deviceUID = line;
                // fgets keeps the line end, so "abc\r\n" becomes "abc" here. Otherwise the id read
                // back could differ from the one that was written.
                while (!deviceUID.empty() && (deviceUID.back() == '\n' || deviceUID.back() == '\r')) {
                    deviceUID.pop_back();
                }
            }
            std::fclose(in);
        }
        // An unreadable or empty key file is replaced by this installation's id.
        write = deviceUID.empty();
    }
    if (write) {
        deviceUID = getInstalledUID();
        if (!deviceUID.empty()) {
            // A failed open is ignored: the id still serves this run, and the next process tries
            // to write it again.
            if (std::FILE* out = std::fopen(file.c_str(), "w")) {
                std::fputs(deviceUID.c_str(), out);
                std::fclose(out);
            }
        }
    }
    return deviceUID;
}

std::string PlatformManager::getAppEncKey() const {
    return qz::config::kAppPassphrase;
}

std::string PlatformManager::getInstalledUID() const {
    // Calls the supplied function each time instead of keeping a copy, so a change in the player
    // state shows at once; the empty function of a default Identity gives an empty string.
    return identity_.installedUID ? identity_.installedUID() : std::string();
}

std::string PlatformManager::getInstalledEncID() const {
    return identity_.installedEncID ? identity_.installedEncID() : std::string();
}
