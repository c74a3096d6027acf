// The host of the browser build: each operation of the host bridge in its
// web form. Language and network state come from the browser (a LANGUAGE
// variable the page sets wins, as on the desktop); links open in a new tab
// (web and e-mail only); a share goes to the browser's share sheet with the
// picture where it takes files, else the picture is downloaded and the
// message put on the clipboard. Operations without a browser meaning keep the
// bridge's defaults.
#pragma once

#include <functional>
#include <string>

#include "CommonSrc3/_common/BuildInfoHost.h"

class WebHost : public BuildInfoHost {
  public:
    struct Services {
        // Shows the toast that says where a shared picture went.
        std::function<void(const std::string&)> toast;
    };

    // The page's host; install() makes it the current host with its services.
    static WebHost* shared();
    static void install(Services services);

    bool offers(Capability capability) override;
    bool isNetworkAvailable() override;
    std::string getDeviceLanguageCode() override;
    std::string getDeviceCountryCode() override;
    std::string getDeviceModel() override;
    std::string getDeviceOSVersion() override;
    float getDeviceTimeZone() override;
    std::string getHttpUserAgent() override;
    void setKeepScreenOn(bool on) override;
    void leaveToSystem() override;
    void keepPlayerData() override;
    bool openIntent(const std::string& url) override;
    // The browser's share sheet where it has one, else the clipboard.
    TextShare shareText(const std::string& title, const std::string& text) override;
    bool openShareLink(const std::string& title, const std::string& message,
                       const std::string& imagePath) override;
    // A progress file is a download; an import opens the browser's file
    // picker, and the chosen file's text comes back through
    // nativeProgressFileArrived.
    bool saveProgressFile(const std::string& name, const std::string& text, std::string& shownWhere) override;
    ProgressFileAsk askForProgressFile() override;

    // Where the page puts the picked file's bytes before it tells the game.
    static constexpr const char* kPickedFilePath = "/tmp/picked-progress.json";

  private:
    Services services_;
};
