/*
 * Finds the user's folders from the environment and writes new files without touching existing
 * ones. The folder lookups share userDir, which tries the variable itself, then user-dirs.dirs,
 * then a default under the home folder. createNumbered claims a free name and hands the open
 * descriptor to a callback; keepPicture supplies one that copies the picture through writeAll.
 * shownFolder turns a written path back into text for display. Failures come back as false or an
 * empty string.
 */
#include "CommonSrc3/_common/desktop/DesktopShare.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "CommonSrc3/_common/paths/PathManager.h"

namespace desktop_share {

namespace {

// An empty string stays empty, because it means "no folder" and must not become the root "/".
std::string withSlash(std::string s) {
    if (!s.empty() && s.back() != '/') {
        s.push_back('/');
    }
    return s;
}

// The value of `variable` in a user-dirs.dirs file: a line
// XDG_..._DIR="$HOME/..." or an absolute path; "" when none.
std::string fromUserDirs(const std::string& file, const std::string& home, const std::string& variable) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The "=" is part of the key, so a longer variable name with the same beginning does not
        // match.
        const std::string key = variable + "=";
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            value = home + value.substr(5);
        }
        // The first matching line decides, even when its value is unusable; a relative path gives
        // "", and userDir then takes its default.
        return !value.empty() && value.front() == '/' ? value : std::string();
    }
    return {};
}

bool copyInto(int fd, const std::string& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        return false;
    }
    char buffer[65536];
    // The last, short read fails the stream, but gcount still tells how many bytes arrived, so
    // they are written before the loop ends. A picture of 70000 bytes goes out as 65536 and then
    // 4464.
    while (in) {
        in.read(buffer, sizeof buffer);
        if (!writeAll(fd, buffer, static_cast<std::size_t>(in.gcount()))) {
            return false;
        }
    }
    // Tells a real end of file from a read error; on the latter createNumbered removes the partial
    // copy.
    return in.eof();
}

}  // namespace

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes nothing counts as a failure, since retrying it could loop forever.
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string createNumbered(const std::string& stem, const std::string& suffix,
                           const std::function<bool(int)>& fill) {
    // Tries the plain name and then "-2" to "-999" before giving up.
    for (int n = 1; n < 1000; ++n) {
        const std::string path = stem + (n > 1 ? "-" + std::to_string(n) : std::string()) + suffix;
        // O_EXCL: an earlier file of the same name is never replaced.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name is worth another number; other errors, such as a missing folder,
            // end the search.
            if (errno == EEXIST) {
                continue;
            }
            return {};
        }
        // fsync runs only when `fill` succeeded. The close below stands first in its condition so
        // that the descriptor is released after a failure too, and its own error also fails the
        // file.
        bool ok = fill(fd) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ::unlink(path.c_str());
            return {};
        }
        return path;
    }
    return {};
}

std::string userDir(const Env& env, const char* variable, const char* fallback) {
    const char* homeEnv = env("HOME");
    const std::string home = homeEnv != nullptr ? homeEnv : "";
    // A relative value is ignored here and for XDG_CONFIG_HOME, so neither depends on the working
    // directory.
    if (const char* direct = env(variable); direct != nullptr && direct[0] == '/') {
        return withSlash(direct);
    }
    std::string config;
    if (const char* xdg = env("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        config = withSlash(xdg);
    } else if (!home.empty()) {
        config = withSlash(home) + ".config/";
    }
    if (!config.empty()) {
        if (std::string dir = fromUserDirs(config + "user-dirs.dirs", home, variable); !dir.empty()) {
            return withSlash(dir);
        }
    }
    return home.empty() ? std::string() : withSlash(home) + fallback + "/";
}

std::string picturesDir(const Env& env) {
    return userDir(env, "XDG_PICTURES_DIR", "Pictures");
}

std::string documentsDir(const Env& env) {
    return userDir(env, "XDG_DOCUMENTS_DIR", "Documents");
}

std::string keepPicture(const std::string& source, const std::string& folder, std::time_t now) {
    if (folder.empty()) {
        return {};
    }
    std::string target = withSlash(folder) + "Bridgeline/";
    if (!PathManager::getInstance()->createFolder(target)) {
        return {};
    }
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) {
        return {};
    }
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Two pictures kept within the same second share a stamp; createNumbered gives the second one
    // "-2".
    return createNumbered(target + "Bridgeline-" + stamp, ".png",
                          [&source](int fd) { return copyInto(fd, source); });
}

std::string shownFolder(const std::string& kept, const Env& env) {
    const std::size_t slash = kept.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : kept.substr(0, slash + 1);
    const char* home = env ? env("HOME") : nullptr;
    std::string root = home != nullptr ? home : "";
    // Trailing slashes are dropped so that "/home/u/" and "/home/u" act alike. A home of "/"
    // becomes empty and is never shortened to "~".
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    // The slash is compared too, so "/home/u2/" is not taken for a folder inside "/home/u". With
    // that home, "/home/u/Pictures/" becomes "~/Pictures/".
    if (!root.empty() && folder.compare(0, root.size() + 1, root + "/") == 0) {
        return "~" + folder.substr(root.size());
    }
    return folder;
}

}  // namespace desktop_share
