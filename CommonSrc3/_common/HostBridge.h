// The one border between the game and its host application: every operation
// the game asks of the host (the service class, the social and Facebook
// handlers, the video networks) is a virtual function here, and every body of
// this base class is what the game gets when the host lacks that operation.
// A host that offers an operation overrides it; the managers talk to the host
// only through HostBridge::current().
//
// The host's answers come back through the native entry points of
// HostNatives.h, which post their work to the main thread.
#pragma once

#include <string>

enum class VideoNetwork { Tapjoy, Chartboost, UnityAds };

class HostBridge {
  public:
    virtual ~HostBridge() = default;

    // The host in use; never null. Until the program installs its host (the
    // desktop program installs DesktopHost at start) it is a host without
    // any operation: every answer is the default below, and nothing leaves
    // the process, which is what the tests of the layers above rely on.
    static HostBridge* current();
    // Installs a host (null goes back to the host without operations). The
    // caller keeps ownership and keeps it alive while installed.
    static void setCurrent(HostBridge* host);

    // What a host offers beyond its operations. The host answers from what
    // it is, never by asking across its border, so a phone's host keeps
    // exactly the Java methods it has. A host without an answer offers
    // nothing.
    enum class Capability {
        // The system has the store whose pages the game links to (the
        // game's page for a review or an update, the publisher's page).
        StorePages,
        // openShareLink keeps the picture on this machine and needs no
        // network.
        OfflineShare,
        // The game is a page in the browser's history: leaving it is the
        // browser's back, so the game has no quit of its own and its top
        // screen hands the back key over (leaveToSystem).
        BrowserHistory,
        // The host showed the splash picture while the program loaded, so
        // start-up waits no longer than its own work takes.
        SplashWhileLoading,
        // Work the main menu does not need (decoding the sound effects)
        // waits until the menu is up: a page's player has already waited
        // for the download, and every moment of start-up counts.
        LoadAfterMenu,
    };
    virtual bool offers(Capability capability) { return false; }

    // --- The service class ---
    virtual bool isNetworkAvailable() { return false; }
    virtual bool isNetworkReachability3G() { return false; }
    // Two-letter codes; an empty answer is read as "en" by the caller too.
    virtual std::string getDeviceLanguageCode() { return "en"; }
    virtual std::string getDeviceCountryCode() { return "en"; }
    virtual std::string getAppVersion() { return "1.0"; }
    virtual std::string getAppDisplayName() { return {}; }
    virtual std::string getAppBundleID() { return {}; }
    virtual std::string getDeviceModel() { return {}; }
    virtual std::string getDeviceOSVersion() { return {}; }
    // Offset of the local time zone from UTC, in hours.
    virtual float getDeviceTimeZone() { return 0.0f; }
    virtual std::string getMacAddress() { return {}; }
    virtual std::string getHttpUserAgent() { return {}; }
    virtual void setKeepScreenOn(bool on) {}
    // Hands the player back to what came before the game (the browser's
    // previous page). Only hosts that offer BrowserHistory are asked.
    virtual void leaveToSystem() {}
    // The player has progress worth keeping: a host whose storage the
    // system may clear on its own (a browser's, for a site not visited for
    // a while) asks for it to be kept.
    virtual void keepPlayerData() {}
    virtual void setPortraitOnDevice(bool portrait) {}
    virtual bool getPortraitOnDevice() { return false; }
    // The negation of the host's getPortraitOnDevice answer; false when the
    // host has no such method (so a host without it is neither).
    virtual bool getLandscapeOnDevice() { return false; }
    // Opens the URL with the system; false when the host refused it or has
    // no way to open it.
    virtual bool openIntent(const std::string& url) { return false; }
    virtual bool isAppInstalled(const std::string& package) { return false; }
    virtual void playVibration(int ms) {}
    // Whether playVibration makes the device vibrate; the settings offer the
    // vibration switch only then.
    virtual bool canVibrate() { return false; }
    virtual void setBadgeIconCount(int count) {}
    virtual void setLocalNotification(int id, const std::string& appName, const std::string& message, int a,
                                      int b) {}
    virtual void clearLocalNotification(int id, const std::string& appName, const std::string& message, int a,
                                        int b) {}
    virtual void clearAllLocalNotification() {}
    virtual void sendFeedbackEmail(const std::string& to, const std::string& subject, const std::string& body,
                                   const std::string& extra) {}
    virtual void sendInviteEmail(const std::string& a, const std::string& b, const std::string& htmlBody,
                                 const std::string& c) {}
    virtual void runSystemGC() {}
    // The player pressed OK on the message the host asked to show
    // (host_natives::nativeShowHostMessage) under `id`.
    virtual void hostMessageConfirmed(int id) {}
    // Where an earlier version of the game left its files on this device
    // (its settings file and progress database, only ever read); "" when
    // the host knows of none.
    virtual std::string getLegacyDataDirectory() { return {}; }
    // Asks the host to report network changes through
    // nativeChangedNetworkState, or to stop.
    virtual void registNetworkStateReceiver() {}
    virtual void unregistNetworkStateReceiver() {}
    virtual void sendHitScreenUsingGA(const std::string& trackingId, const std::string& clientId,
                                      const std::string& screenName) {}
    virtual void sendEventUsingGA(const std::string& trackingId, const std::string& clientId,
                                  const std::string& category, const std::string& action,
                                  const std::string& label, int value) {}

    // --- Progress files ---
    // Keeps a progress file where the player can take it from: the desktop
    // writes it into the documents folder, the browser hands it to its
    // downloads. `name` is the file's name; `shownWhere` gets where it went,
    // as the player is told (a folder, or "" where the browser decides).
    // False when it could not be kept.
    virtual bool saveProgressFile(const std::string& name, const std::string& text, std::string& shownWhere) {
        return false;
    }
    // How a progress file to import is asked for.
    enum class ProgressFileAsk {
        kNone,      // the host has no way to give one
        kNotFound,  // the host looked where files are kept and found none
        kComing,    // the file's text comes through nativeProgressFileArrived
    };
    virtual ProgressFileAsk askForProgressFile() { return ProgressFileAsk::kNone; }
    // Where the host looks for a progress file to import, as the player is
    // told it ("" where the player picks the file).
    virtual std::string progressFileFolder() { return {}; }

    // --- The social handler ---
    // Hands title, message and picture to the system's share sheet; false
    // when the host has no share method.
    virtual bool openShareLink(const std::string& title, const std::string& message,
                               const std::string& imagePath) {
        return false;
    }
    // How shareText handed its text on.
    enum class TextShare {
        kNone,    // the host has no way to share a text
        kSheet,   // offered to the system's share sheet
        kCopied,  // put on the clipboard
    };
    // Hands a short text to the system's share sheet, or where there is none
    // puts it on the clipboard.
    virtual TextShare shareText(const std::string& title, const std::string& text) {
        return TextShare::kNone;
    }
    virtual bool availableKakao() { return false; }
    virtual void openKakaoAppLink(const std::string& title, const std::string& message,
                                  const std::string& params, const std::string& extra, int width,
                                  int height) {}
    virtual bool availableLine() { return false; }

    // --- The Facebook handler; answers come through the Facebook natives ---
    virtual void fbLogin() {}
    virtual void fbRequestWritePermissions() {}
    virtual void fbSendRequest(const std::string& message, const std::string& friendId,
                               const std::string& data) {}

    // --- The rewarded-video networks; answers come through the video natives ---
    virtual void connectTapjoy(const std::string& a, const std::string& b) {}
    virtual void tapjoyMakeVideoUnit(bool directPlay, const std::string& directPlacement, bool offerwall,
                                     const std::string& offerwallPlacement) {}
    virtual bool tapjoyIsDirectPlayAvailable() { return false; }
    virtual void tapjoyShowDirectPlayVideo() {}
    virtual void tapjoyGetTapPoints() {}
    virtual void tapjoyGetTapPointsEarn() {}
    virtual void tapjoySpendTapPoints(int amount) {}
    virtual void tapjoyAwardTapPoints(int amount) {}
    virtual void connectChartBoost(const std::string& a, const std::string& b) {}
    virtual void connectUnityAds(const std::string& a, const std::string& b) {}
    // Chartboost and Unity Ads only.
    virtual void showRewardedVideo(VideoNetwork network) {}
};
