/*
 * Builds the game's folder paths and creates the folders on the way, so asking for a path also
 * touches the disk. The document, cache and config getters start from the engine's writable path,
 * the SD card getter from an external root; they all end in withFolders, which relies on
 * createFolder. removeFolder is the reverse and deletes a whole tree.
 */
#include "CommonSrc3/_common/paths/PathManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/FileUtils.h"

namespace {

bool endsWithSlash(const std::string& s) {
    return !s.empty() && s.back() == '/';
}

// Creates the folder named by `base + sub` when `sub` names a folder, and the
// folder `base` in any case.
std::string withFolders(std::string base, const char* sub) {
    PathManager* paths = PathManager::getInstance();
    paths->createFolder(base);
    std::string full = base + (sub != nullptr ? sub : "");
    // Only a closing slash marks a folder: "a/b/" is created with its parents, but for "a/b.txt"
    // the folder "a" is not. The path is returned even if creation failed.
    if (sub != nullptr && endsWithSlash(full)) {
        paths->createFolder(full);
    }
    return full;
}

}  // namespace

std::string PathManager::underWritable(const char* folder, const char* sub) {
    return withFolders(qz::FileUtils::getInstance()->getWritablePath() + folder, sub);
}

std::string PathManager::getDocumentPath(const char* sub) {
    return underWritable("document/", sub);
}

std::string PathManager::getCachePath(const char* sub) {
    return underWritable("cache/", sub);
}

std::string PathManager::getConfigPath() {
    return getDocumentPath("config/");
}

std::string PathManager::getSDCardPath(const char* sub) {
    // The default is worked out once and then kept, so a later change of the environment has no
    // effect; a root already set wins.
    if (externalRoot.empty()) {
        externalRoot = desktopDataHome();
    }
    return withFolders(externalRoot, sub);
}

std::string PathManager::desktopDataHome() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        std::string root = xdg;
        return endsWithSlash(root) ? root : root + "/";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        std::string root = home;
        return (endsWithSlash(root) ? root : root + "/") + ".local/share/";
    }
    // Without either, the folder that holds the game's writable directory.
    std::string writable = qz::FileUtils::getInstance()->getWritablePath();
    // Needs a path ending in "/". Without that slash the search finds the one before the last
    // name: "/x/game/" gives "/x/".
    writable.pop_back();
    std::string::size_type slash = writable.find_last_of('/');
    return slash == std::string::npos ? writable + "/" : writable.substr(0, slash + 1);
}

void PathManager::setSDCardPath(std::string path) {
    if (!endsWithSlash(path)) {
        path.push_back('/');
    }
    externalRoot = std::move(path);
}

bool PathManager::isExist(const std::string& path) {
    return qz::FileUtils::getInstance()->isFileExist(path);
}

// Works by recursion: when the folder is missing, its parent is created first. The climb ends at
// the first folder that exists, or fails at a name with no slash before it or only the one of the
// root. The caller's string is left unchanged.
bool PathManager::createFolder(std::string& path) {
    std::string folder = endsWithSlash(path) ? path : path + "/";
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode);
    }
    std::string trimmed = folder.substr(0, folder.size() - 1);
    std::string::size_type slash = trimmed.find_last_of('/');
    if (slash == std::string::npos || slash == 0) {
        return false;
    }
    std::string parent = trimmed.substr(0, slash + 1);
    if (!createFolder(parent)) {
        return false;
    }
    // The second look accepts a folder that someone else made between the first stat and mkdir.
    return ::mkdir(trimmed.c_str(), 0777) == 0 || (::stat(trimmed.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// Empties the folder depth first, since rmdir takes only empty ones. The first failure stops the
// work, and what was deleted by then stays deleted.
int PathManager::removeFolder(std::string path) {
    while (path.size() > 1 && endsWithSlash(path)) {
        path.pop_back();
    }
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return -1;
    }
    int result = 0;
    while (result == 0) {
        dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            break;
        }
        std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        std::string child = path + "/" + name;
        struct stat st {};
        // lstat looks at the link itself, so a link to a folder goes to unlink and its target is
        // not entered.
        if (::lstat(child.c_str(), &st) != 0) {
            result = -1;
        } else if (S_ISDIR(st.st_mode)) {
            result = removeFolder(child);
        } else {
            result = ::unlink(child.c_str());
        }
    }
    ::closedir(dir);
    if (result != 0) {
        return result;
    }
    return ::rmdir(path.c_str());
}
