#include "CommonSrc3/_common/web/WebHost.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CommonSrc3/_common/DeviceLanguage.h"
#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/desktop/DesktopOpener.h"
#include "engine/platform/RegularFile.h"
#include "qz_config.h"
#include "qz_device_config.h"

namespace {

// A string the page hands back: malloc'd UTF-8, owned by the caller.
std::string adopt(char* text) {
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? std::string(owned.get()) : std::string();
}

// clang-format off
// The bodies are JavaScript: no === or !== (the preprocessor splits them),
// and no formatting by the C++ rules.
EM_JS(char*, qz_web_navigator, (int what), {
    var n = typeof navigator != "undefined" ? navigator : {};
    var value = what == 0 ? (n.language || "") : what == 1 ? (n.userAgent || "") : (n.platform || "");
    return stringToNewUTF8(String(value));
});

EM_JS(int, qz_web_online, (), {
    return typeof navigator == "undefined" || navigator.onLine != false ? 1 : 0;
});

EM_JS(int, qz_web_timezone_minutes, (), {
    return -new Date().getTimezoneOffset();
});

EM_JS(void, qz_web_wake_lock, (int on), {
    if (Module["qzWakeLock"]) Module["qzWakeLock"](!!on);
});

EM_JS(void, qz_web_leave, (), {
    if (Module["qzLeave"]) Module["qzLeave"]();
});

EM_JS(void, qz_web_keep_data, (), {
    if (Module["qzKeepData"]) Module["qzKeepData"]();
});

// With noopener the browser hands back null even when the tab opened, so
// there is nothing to learn from window.open's answer.
EM_JS(int, qz_web_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});

// 0: nothing could be done; 1: the share sheet was offered; 2: the picture
// was downloaded and the message copied; 3: downloaded, no clipboard.
EM_JS(int, qz_web_share, (const char* title, const char* message, const char* path, const char* name), {
    if (!Module["qzShare"]) return 0;
    return Module["qzShare"](UTF8ToString(title), UTF8ToString(message), UTF8ToString(path), UTF8ToString(name));
});

// 0: neither a share sheet nor a clipboard; 1: the share sheet was offered
// (the clipboard takes the text if the sheet refuses); 2: copied.
EM_JS(int, qz_web_share_text, (const char* title, const char* text), {
    if (!Module["qzShareText"]) return 0;
    return Module["qzShareText"](UTF8ToString(title), UTF8ToString(text));
});
// 1: the download was started; 0: the page cannot download.
EM_JS(int, qz_web_download_text, (const char* name, const char* text), {
    if (!Module["qzDownloadText"]) return 0;
    return Module["qzDownloadText"](UTF8ToString(name), UTF8ToString(text));
});

// 1: the picker is open, and qz_web_progress_file_picked follows once a
// file is chosen; 0: the page has no picker.
EM_JS(int, qz_web_pick_progress_file, (const char* path), {
    if (!Module["qzPickFile"]) return 0;
    return Module["qzPickFile"](UTF8ToString(path));
});
// clang-format on

}  // namespace

// The page calls this once the chosen file's bytes are at kPickedFilePath
// (`ok` 0: the file could not be read).
extern "C" EMSCRIPTEN_KEEPALIVE void qz_web_progress_file_picked(int ok) {
    std::string text;
    const bool read = ok != 0 && qz::readRegularFile(WebHost::kPickedFilePath, (16u << 20) + 1, text) ==
                                     qz::RegularFileRead::kRead;
    std::remove(WebHost::kPickedFilePath);
    host_natives::nativeProgressFileArrived(read, read ? text : std::string());
}

WebHost* WebHost::shared() {
    static WebHost host;
    return &host;
}

void WebHost::install(Services services) {
    WebHost* host = shared();
    host->services_ = std::move(services);
    HostBridge::setCurrent(host);
}

bool WebHost::isNetworkAvailable() {
    return qz_web_online() != 0;
}

std::string WebHost::getDeviceLanguageCode() {
    if (const char* chosen = std::getenv("LANGUAGE"); chosen != nullptr && *chosen != '\0') {
        return deviceLanguageCodeFromEnvironment([](const char* name) { return std::getenv(name); });
    }
    const std::string code = languageCodeFromLocale(adopt(qz_web_navigator(0)));
    return code.empty() ? "en" : code;
}

std::string WebHost::getDeviceCountryCode() {
    // "ko-KR" -> "KR", as the desktop reads its locale.
    const std::string country = countryFromLocale(adopt(qz_web_navigator(0)));
    return country.empty() ? "en" : country;
}

std::string WebHost::getDeviceModel() {
    return "browser";
}

std::string WebHost::getDeviceOSVersion() {
    return adopt(qz_web_navigator(2));
}

float WebHost::getDeviceTimeZone() {
    return static_cast<float>(qz_web_timezone_minutes()) / 60.0f;
}

std::string WebHost::getHttpUserAgent() {
    return userAgentOn("web");
}

void WebHost::setKeepScreenOn(bool on) {
    qz_web_wake_lock(on ? 1 : 0);
}

bool WebHost::offers(Capability capability) {
    return capability == Capability::BrowserHistory || capability == Capability::SplashWhileLoading ||
           capability == Capability::LoadAfterMenu;
}

void WebHost::leaveToSystem() {
    qz_web_leave();
}

void WebHost::keepPlayerData() {
    qz_web_keep_data();
}

bool WebHost::openIntent(const std::string& url) {
    if (!desktop_opener::isOpenableUrl(url)) {
        std::fprintf(stderr, "Refusing to open a link that is not web or e-mail: %s\n", url.c_str());
        return false;
    }
    return qz_web_open_tab(url.c_str()) != 0;
}

HostBridge::TextShare WebHost::shareText(const std::string& title, const std::string& text) {
    switch (qz_web_share_text(title.c_str(), text.c_str())) {
        case 1:
            return TextShare::kSheet;
        case 2:
            return TextShare::kCopied;
        default:
            return TextShare::kNone;
    }
}

bool WebHost::openShareLink(const std::string& title, const std::string& message,
                            const std::string& imagePath) {
    const std::string name = std::string(qz::device_config::kAppDisplayName) + ".png";
    const int how = qz_web_share(title.c_str(), message.c_str(), imagePath.c_str(), name.c_str());
    if (how == 0) {
        return false;
    }
    if (how == 1) {
        return true;  // the browser's sheet says the rest
    }
    toastSharedPicture(how == 2, name, services_.toast);
    return true;
}

bool WebHost::saveProgressFile(const std::string& name, const std::string& text, std::string& shownWhere) {
    shownWhere.clear();  // the browser's downloads decide
    return qz_web_download_text(name.c_str(), text.c_str()) != 0;
}

HostBridge::ProgressFileAsk WebHost::askForProgressFile() {
    return qz_web_pick_progress_file(kPickedFilePath) != 0 ? ProgressFileAsk::kComing
                                                           : ProgressFileAsk::kNone;
}
