// The host bridge over JNI: each operation calls a static Java method of the
// host's class for that role, found by class, name and exact signature.
// A missing class or method, a thread not attached to the JVM, or a Java
// exception gives the bridge's default; no call is retried. Every local
// reference made for a call, the class's included, is released before the
// operation returns. Strings cross as UTF-16, so characters outside the basic
// plane arrive whole.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "CommonSrc3/_common/HostBridge.h"

class JniHost : public HostBridge {
  public:
    // The host's classes, in JNI form ("com/example/app/HostService").
    struct Classes {
        std::string service;
        std::string social;
        std::string facebook;
        std::string tapjoy;
        std::string chartboost;
        std::string unityAds;
    };

    JniHost(JavaVM* vm, Classes classes);

    // Binds the host's natives declared by `className` (methods declared
    // "native" with the names and signatures of jni/JniNatives.h); names the
    // class does not declare are skipped. The number bound.
    static int registerNatives(JNIEnv* env, const char* className);

    // The phone's system has the store the game's links lead to; answered
    // here, so no Java method is added to the host's classes.
    bool offers(Capability capability) override { return capability == Capability::StorePages; }
    bool isNetworkAvailable() override;
    bool isNetworkReachability3G() override;
    std::string getDeviceLanguageCode() override;
    std::string getDeviceCountryCode() override;
    std::string getAppVersion() override;
    std::string getAppDisplayName() override;
    std::string getAppBundleID() override;
    std::string getDeviceModel() override;
    std::string getDeviceOSVersion() override;
    float getDeviceTimeZone() override;
    std::string getMacAddress() override;
    std::string getHttpUserAgent() override;
    void setKeepScreenOn(bool on) override;
    void setPortraitOnDevice(bool portrait) override;
    bool getPortraitOnDevice() override;
    bool getLandscapeOnDevice() override;
    bool openIntent(const std::string& url) override;
    bool isAppInstalled(const std::string& package) override;
    void playVibration(int ms) override;
    bool canVibrate() override { return true; }
    void setBadgeIconCount(int count) override;
    void setLocalNotification(int id, const std::string& appName, const std::string& message, int a,
                              int b) override;
    void clearLocalNotification(int id, const std::string& appName, const std::string& message, int a,
                                int b) override;
    void clearAllLocalNotification() override;
    void sendFeedbackEmail(const std::string& to, const std::string& subject, const std::string& body,
                           const std::string& extra) override;
    void sendInviteEmail(const std::string& a, const std::string& b, const std::string& htmlBody,
                         const std::string& c) override;
    void runSystemGC() override;
    // The service class's static onHostMessageConfirmed(int).
    void hostMessageConfirmed(int id) override;
    // The application's private folder, where the earlier version kept its
    // files: "/data/data/" + the package + "/"; "" without a package.
    std::string getLegacyDataDirectory() override;
    void registNetworkStateReceiver() override;
    void unregistNetworkStateReceiver() override;
    void sendHitScreenUsingGA(const std::string& trackingId, const std::string& clientId,
                              const std::string& screenName) override;
    void sendEventUsingGA(const std::string& trackingId, const std::string& clientId,
                          const std::string& category, const std::string& action, const std::string& label,
                          int value) override;

    bool openShareLink(const std::string& title, const std::string& message,
                       const std::string& imagePath) override;
    bool availableKakao() override;
    void openKakaoAppLink(const std::string& title, const std::string& message, const std::string& params,
                          const std::string& extra, int width, int height) override;
    bool availableLine() override;

    void fbLogin() override;
    void fbRequestWritePermissions() override;
    void fbSendRequest(const std::string& message, const std::string& friendId,
                       const std::string& data) override;

    void connectTapjoy(const std::string& a, const std::string& b) override;
    void tapjoyMakeVideoUnit(bool directPlay, const std::string& directPlacement, bool offerwall,
                             const std::string& offerwallPlacement) override;
    bool tapjoyIsDirectPlayAvailable() override;
    void tapjoyShowDirectPlayVideo() override;
    void tapjoyGetTapPoints() override;
    void tapjoyGetTapPointsEarn() override;
    void tapjoySpendTapPoints(int amount) override;
    void tapjoyAwardTapPoints(int amount) override;
    void connectChartBoost(const std::string& a, const std::string& b) override;
    void connectUnityAds(const std::string& a, const std::string& b) override;
    void showRewardedVideo(VideoNetwork network) override;

  private:
    JNIEnv* env() const;

    JavaVM* vm_;
    Classes classes_;
};
