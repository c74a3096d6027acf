// The host of the desktop build: each operation of the host bridge in its
// desktop form. Network state comes from the system's interfaces, language
// and country from the session's locale, the application's names from the
// build's settings, the device from uname and os-release. Links open with
// the desktop's opener (web and e-mail only); a share keeps the picture in
// the pictures folder and puts the message on the clipboard. Operations
// without a desktop meaning keep the bridge's defaults.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "CommonSrc3/_common/BuildInfoHost.h"
#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/desktop/DesktopOpener.h"
#include "CommonSrc3/_common/desktop/DesktopShare.h"

class DesktopHost : public BuildInfoHost {
  public:
    // What the desktop host needs from outside its layer. The window layer
    // (SDL) fills the first two; without them there is no screen-saver
    // switch and no clipboard.
    struct Services {
        std::function<void(bool)> keepScreenOn;
        std::function<bool(const std::string&)> setClipboardText;
        desktop_opener::Spawner spawn = desktop_opener::spawnDetached;
        desktop_share::Env getenv;  // the process environment when empty
        std::function<std::time_t()> now;
        // Shows the toast that says where a shared picture went.
        std::function<void(const std::string&)> toast;
        // The game's data folder: where progress files go without a home.
        std::function<std::string()> dataDir;
    };

    DesktopHost();
    explicit DesktopHost(Services services);

    // The process's desktop host.
    static DesktopHost* shared();
    // Gives the shared desktop host its services and makes it the current
    // host; the desktop program calls it once at start.
    static void install(Services services);
    void setServices(Services services) { services_ = std::move(services); }
    Services& services() { return services_; }

    // Sharing into the pictures folder is done on this machine alone. The
    // desktop has no store of its own.
    bool offers(Capability capability) override { return capability == Capability::OfflineShare; }
    bool isNetworkAvailable() override;
    std::string getDeviceLanguageCode() override;
    std::string getDeviceCountryCode() override;
    std::string getDeviceModel() override;
    std::string getDeviceOSVersion() override;
    float getDeviceTimeZone() override;
    std::string getHttpUserAgent() override;
    void setKeepScreenOn(bool on) override;
    bool openIntent(const std::string& url) override;
    // The desktop has no share sheet: the text goes to the clipboard.
    TextShare shareText(const std::string& title, const std::string& text) override;
    bool openShareLink(const std::string& title, const std::string& message,
                       const std::string& imagePath) override;

    // Progress files go into the documents folder (desktop_progress); an
    // import takes the newest there, or a file dropped on the window.
    bool saveProgressFile(const std::string& name, const std::string& text, std::string& shownWhere) override;
    ProgressFileAsk askForProgressFile() override;
    std::string progressFileFolder() override;
    // A file dropped on the window: read and handed to the game as a
    // progress file (nativeProgressFileArrived).
    void fileDropped(const std::string& path);

  private:
    const char* env(const char* name) const;
    std::string progressFolder() const;

    Services services_;
};
