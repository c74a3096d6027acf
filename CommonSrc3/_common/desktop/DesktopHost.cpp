/*
 * Answers the host bridge's questions from the Linux system and carries out its requests through
 * the functions in services_. Environment lookups go through env(), so a replaced getenv affects
 * locale and folders alike. A missing optional service turns its operation into a no-op or a "not
 * done" result. Progress files make a round trip: saveProgressFile writes into progressFolder(),
 * askForProgressFile picks the newest one there, and fileDropped reads it and passes it to the
 * game, as it does for a file dropped on the window.
 */
#include "CommonSrc3/_common/desktop/DesktopHost.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "CommonSrc3/_common/DeviceLanguage.h"
#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/desktop/DesktopProgressFile.h"
#include "CommonSrc3/_common/util/TimeUtil.h"
#include "engine/platform/RegularFile.h"

namespace {

// A value of /etc/os-release ("PRETTY_NAME"), unquoted; "" when missing.
std::string osRelease(const char* key) {
    // The second file is consulted when the first lacks the key or cannot be opened, since a
    // failed open simply yields no lines.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        std::string line;
        // The "=" is part of the prefix, so a longer key that merely starts with the same letters
        // does not match.
        const std::string prefix = std::string(key) + "=";
        while (std::getline(in, line)) {
            if (line.rfind(prefix, 0) == 0) {
                std::string value = line.substr(prefix.size());
                // A quoted "Linux" has 7 characters; substr(1, 5) leaves the 5 inside. The size
                // test also keeps front() off an empty value.
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
                    value = value.substr(1, value.size() - 2);
                }
                return value;
            }
        }
    }
    return {};
}

}  // namespace

DesktopHost::DesktopHost() = default;

DesktopHost::DesktopHost(Services services) : services_(std::move(services)) {}

DesktopHost* DesktopHost::shared() {
    static DesktopHost host;
    return &host;
}

void DesktopHost::install(Services services) {
    DesktopHost* host = shared();
    // The services go in before the host becomes current, so that no bridge call meets it half set
    // up.
    host->setServices(std::move(services));
    HostBridge::setCurrent(host);
}

const char* DesktopHost::env(const char* name) const {
    return services_.getenv ? services_.getenv(name) : std::getenv(name);
}

bool DesktopHost::isNetworkAvailable() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return false;
    }
    bool up = false;
    for (ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        // Loopback is up even on a machine with no network, and an interface without an address
        // has a null ifa_addr, which must not be read below.
        if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        int family = i->ifa_addr->sa_family;
        // Only an IP address counts; link-level entries leave up false and the loop goes on. This
        // shows a configured interface, not that the internet can be reached.
        up = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return up;
}

std::string DesktopHost::getDeviceLanguageCode() {
    return deviceLanguageCodeFromEnvironment([this](const char* name) { return env(name); });
}

std::string DesktopHost::getDeviceCountryCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (value != nullptr && *value != '\0') {
            std::string country = countryFromLocale(value);
            // The first variable that is set and not empty decides. If it names no country the
            // fallback is returned, and the later variables are not asked.
            return country.empty() ? "en" : country;
        }
    }
    return "en";
}

std::string DesktopHost::getDeviceModel() {
    utsname name{};
    return ::uname(&name) == 0 ? std::string(name.machine) : std::string();
}

std::string DesktopHost::getDeviceOSVersion() {
    std::string pretty = osRelease("PRETTY_NAME");
    utsname name{};
    std::string kernel = ::uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : std::string();
    if (pretty.empty()) {
        return kernel;
    }
    // With both parts known the form is "pretty name (system release)"; with one missing, the
    // other stands alone without brackets.
    return kernel.empty() ? pretty : pretty + " (" + kernel + ")";
}

float DesktopHost::getDeviceTimeZone() {
    return localTimeZoneHours();
}

std::string DesktopHost::getHttpUserAgent() {
    utsname name{};
    std::string system = ::uname(&name) == 0 ? std::string(name.sysname) + " " + name.machine : "Linux";
    return userAgentOn(system);
}

void DesktopHost::setKeepScreenOn(bool on) {
    if (services_.keepScreenOn) {
        services_.keepScreenOn(on);
    }
}

bool DesktopHost::openIntent(const std::string& url) {
    return desktop_opener::open(url, services_.spawn);
}

HostBridge::TextShare DesktopHost::shareText(const std::string& title, const std::string& text) {
    return services_.setClipboardText && services_.setClipboardText(text) ? TextShare::kCopied
                                                                          : TextShare::kNone;
}

bool DesktopHost::openShareLink(const std::string& title, const std::string& message,
                                const std::string& imagePath) {
    const std::string folder = desktop_share::picturesDir([this](const char* name) { return env(name); });
    const std::time_t now = services_.now ? services_.now() : std::time(nullptr);
    // The picture is kept before the clipboard is touched: if that fails, the share reports false
    // and the player's clipboard still holds what it did.
    const std::string kept = desktop_share::keepPicture(imagePath, folder, now);
    if (kept.empty()) {
        return false;
    }
    // A failed copy does not fail the share; the flag goes to the toast call instead.
    const bool copied = services_.setClipboardText && services_.setClipboardText(message);
    toastSharedPicture(copied,
                       desktop_share::shownFolder(kept, [this](const char* name) { return env(name); }),
                       services_.toast);
    return true;
}

std::string DesktopHost::progressFolder() const {
    return desktop_progress::folder([this](const char* name) { return env(name); },
                                    services_.dataDir ? services_.dataDir() : std::string());
}

bool DesktopHost::saveProgressFile(const std::string& name, const std::string& text,
                                   std::string& shownWhere) {
    const std::string kept = desktop_progress::keep(progressFolder(), name, text);
    if (kept.empty()) {
        return false;
    }
    // The file name is whatever follows the last slash of kept, so ".../progress.txt" adds
    // "progress.txt". It comes from kept rather than from name, and shownWhere is written only on
    // success.
    shownWhere = desktop_share::shownFolder(kept, [this](const char* n) { return env(n); }) +
                 kept.substr(kept.rfind('/') + 1);
    return true;
}

HostBridge::ProgressFileAsk DesktopHost::askForProgressFile() {
    const std::string path = desktop_progress::newest(progressFolder());
    if (path.empty()) {
        return ProgressFileAsk::kNotFound;
    }
    // The file is read before this returns, and kComing is the answer even when reading fails;
    // that failure travels in the flag given to nativeProgressFileArrived.
    fileDropped(path);
    return ProgressFileAsk::kComing;
}

std::string DesktopHost::progressFileFolder() {
    // shownFolder is given a file's path elsewhere, so a dummy name "x" is added to the folder.
    return desktop_share::shownFolder(progressFolder() + "x", [this](const char* n) { return env(n); });
}

void DesktopHost::fileDropped(const std::string& path) {
    // A little above the largest file the game reads, so that a larger one is
    // told apart from one cut short.
    constexpr std::size_t kLimit = (16u << 20) + 1;
    std::string text;
    const bool read = qz::readRegularFile(path, kLimit, text) == qz::RegularFileRead::kRead;
    // A failed read hands over an empty text, never a partial one.
    host_natives::nativeProgressFileArrived(read, read ? text : std::string());
}
