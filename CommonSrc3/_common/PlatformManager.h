// The general device services of the host: network state, device and
// application facts, store links, orientation, the device id and the
// passphrases of the player's files. Every question for the host goes
// through HostBridge::current(); empty answers of the language and country
// become "en".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "CommonSrc3/_common/util/Singleton.h"

class PlatformManager : public Singleton<PlatformManager> {
  public:
    PlatformManager();
    virtual ~PlatformManager() = default;

    bool isNetworkAvailable() const;
    // Replaces the host's answer to isNetworkAvailable (tests and hosts that
    // learn the state another way); clearNetworkOverride gives it back.
    void setNetworkAvailable(bool available) { networkOverride = available; }
    void clearNetworkOverride() { networkOverride.reset(); }
    bool isNetworkReachability3G() const;

    std::string getDeviceLanguageCode() const;
    std::string getDeviceCountryCode() const;
    std::string getAppVersion() const;
    std::string getAppDisplayName() const;
    std::string getAppBundleID() const;
    std::string getDeviceModel() const;
    std::string getDeviceOSVersion() const;
    // Offset of the local time zone from UTC, in hours.
    float getDeviceTimeZone() const;
    std::string getMacAddress() const;
    // Asked of the host until it gives a non-empty answer, then kept.
    std::string getHttpUserAgent();
    std::string getDeviceOSName() const { return "android"; }
    std::string getDeviceOSNameCode() const { return "A"; }
    bool isIPad() const { return false; }
    bool isRetinaDevice() const { return false; }

    void setKeepScreenOn(bool on);
    // Whether the game offers its own quit: not where the browser's back
    // leaves it (then leaveToSystem goes back instead).
    bool hasOwnQuit() const;
    void leaveToSystem();
    // Whether start-up may skip its fixed waits: the host showed the splash
    // while the program loaded.
    bool splashShownWhileLoading() const;
    // The host offers LoadAfterMenu (HostBridge).
    bool loadsAfterMenu() const;
    // A level was cleared: the host is asked to keep the player's data.
    void keepPlayerData();
    void setPortraitOnDevice(bool isPortrait);
    bool getPortraitOnDevice() const;
    bool getLandscapeOnDevice() const;
    bool isPortraitOnDevice() const { return portrait; }
    // The game never turns; this reapplies the stored orientation and tells
    // the listener.
    void performDeviceOrientation(bool ignored);
    void setOrientationPortraitEventListener(std::function<void(bool)> listener) {
        orientationListener = std::move(listener);
    }
    void clearOrientationPortraitEventListener() { orientationListener = nullptr; }

    // Opens a link with the system; false when the host refused it.
    bool runURL(const std::string& url);
    bool isAppInstalled(const std::string& package) const;

    // Where the store and download links lead: the build's settings unless
    // a test hands in others.
    struct Links {
        std::string appPackage;
        std::string publisherStoreName;
        std::string storeDetailsUrl;
        std::string storeSearchUrl;
        std::string downloadPageUrl;
    };
    static Links buildLinks();
    void setLinks(Links links) { links_ = std::move(links); }

    // Whether a store page stands behind these links here: the host's
    // system has the store (a phone) and the build names the page. Where
    // none does, the buttons that would lead to it are left out.
    bool canRunAppStore(const std::string& package) const;
    bool canSendReviewApp() const;
    // An update is found on the store page, else on the project's download
    // page (the desktop).
    bool canSendAppUpdate() const;

    // The store page of `package`, or with an empty one the publisher's page.
    // When the build has no such page configured, a toast says so and the
    // result is false.
    bool runAppStore(const std::string& package);
    // The store page of the game itself.
    bool sendReviewApp();
    // The store page of the game where there is a store, else the project's
    // download page.
    bool sendAppUpdate();

    void playVibration(int ms);
    bool canVibrate();
    void setBadgeIconCount(int count);
    void setLocalNotification(int id, const std::string& message, int a, int b);
    void clearLocalNotification(int id, const std::string& message, int a, int b);
    void clearAllLocalNotification();
    void sendFeedbackEmail(const std::string& to, const std::string& subject, const std::string& body,
                           const std::string& extra);
    void runSystemGC();
    void setNetworkChangedCallback(std::function<void()> callback);
    void removeNetworkChangedCallback();
    void runNetworkChangedCallback();

    // Captures the design area into the document folder's "capture.png" and
    // calls done(success, path) when the file is written.
    void captureScreen(std::function<void(bool, std::string)> done);

    // The id shared by the publisher's games on this device, kept in
    // "keychain.key" of the publisher folder; the installation id when that
    // file can be neither read nor written.
    std::string getDeviceUID();

    void setExpansionFilePath(std::string path) { expansionFilePath = std::move(path); }
    const std::string& getExpansionFilePath() const { return expansionFilePath; }
    // An incoming phone call (the host reports it): runs the handler the
    // launch registered; false when there is none.
    void setTelCallingEvent(std::function<void()> callback) { telCallingCallback = std::move(callback); }
    bool runTelCallingEvent();
    // A message the host wants the player to see: shown through the handler
    // registered at start-up, as an alert whose OK runs `action`; false when
    // no handler is registered (the message is dropped).
    void setAlertHandler(std::function<void(const std::string&, std::function<void()>)> handler) {
        alertHandler = std::move(handler);
    }
    bool showHostMessage(const std::string& message, std::function<void()> action);

    // The level file's passphrase, a build setting.
    std::string getAppEncKey() const;
    // The installation's id and its encrypted form, kept by the player state
    // (a layer above this one), which hands them in through setIdentity; empty
    // until then.
    std::string getInstalledUID() const;
    std::string getInstalledEncID() const;

    struct Identity {
        std::function<std::string()> installedUID;
        std::function<std::string()> installedEncID;
    };
    void setIdentity(Identity identity) { identity_ = std::move(identity); }

  private:
    bool portrait = true;
    std::function<void(bool)> orientationListener;
    std::string deviceUID;
    std::string userAgent;
    std::string expansionFilePath;
    std::function<void(const std::string&, std::function<void()>)> alertHandler;
    std::function<void()> networkChangedCallback;
    std::function<void()> telCallingCallback;
    std::optional<bool> networkOverride;
    Identity identity_;
    Links links_ = buildLinks();
};
