/*
 * Writes progress text to a new file in a folder and finds the latest such file again. folder
 * picks a directory that can be given to keep and newest. keep leaves the exclusive creation and
 * the writing to desktop_share, while newest scans the directory and compares modification times.
 * newest filters by kNamePrefix and kNameSuffix, so a file kept under another kind of name is not
 * found by it.
 */
#include "CommonSrc3/_common/desktop/DesktopProgressFile.h"

#include <dirent.h>
#include <sys/stat.h>

#include "CommonSrc3/_common/paths/PathManager.h"

namespace desktop_progress {

namespace {

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string folder(const desktop_share::Env& env, const std::string& fallback) {
    const std::string documents = desktop_share::documentsDir(env);
    return documents.empty() ? fallback : documents;
}

std::string keep(const std::string& dir, const std::string& name, const std::string& text) {
    std::string target = dir;
    if (target.empty() || !PathManager::getInstance()->createFolder(target)) {
        return {};
    }
    if (target.back() != '/') {
        target += '/';
    }
    // Splits the name so that a number lands before the extension: "a.json" gives dot 1, stem "a"
    // and suffix ".json", so the second file is "a-2.json". For any other ending the suffix is
    // empty and the number goes last.
    const std::size_t dot =
        endsWith(name, kNameSuffix) ? name.size() - std::string(kNameSuffix).size() : name.size();
    return desktop_share::createNumbered(target + name.substr(0, dot), name.substr(dot), [&text](int fd) {
        return desktop_share::writeAll(fd, text.data(), text.size());
    });
}

std::string newest(const std::string& dir) {
    // An empty `dir` stays empty, so opendir fails and the result is ""; adding a slash would scan
    // the root folder instead.
    std::string base = dir;
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    DIR* d = ::opendir(base.c_str());
    if (d == nullptr) {
        return {};
    }
    std::string best;
    struct timespec bestTime {};
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name.rfind(kNamePrefix, 0) != 0 || !endsWith(name, kNameSuffix)) {
            continue;
        }
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file counts. An entry that vanished
        // since readdir is skipped.
        if (::stat((base + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        // Seconds decide first, then nanoseconds, then the greater path, so files with equal times
        // give the same result whatever order readdir returns them in.
        const bool newer = best.empty() || st.st_mtim.tv_sec > bestTime.tv_sec ||
                           (st.st_mtim.tv_sec == bestTime.tv_sec &&
                            (st.st_mtim.tv_nsec > bestTime.tv_nsec ||
                             (st.st_mtim.tv_nsec == bestTime.tv_nsec && base + name > best)));
        if (newer) {
            best = base + name;
            bestTime = st.st_mtim;
        }
    }
    ::closedir(d);
    return best;
}

}  // namespace desktop_progress
