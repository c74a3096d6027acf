/*
 * Finds resources along an ordered list of directories, reads them whole, and names the directory
 * for writable data. Lookups go through fullPathForFilename(), where the first directory holding
 * the name wins. Both the search paths and the writable path start from the environment and can be
 * replaced later; stored directories end in a slash, so a name can simply be appended.
 */
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace qz {

namespace fs = std::filesystem;

namespace {

// An empty path stays empty; adding a slash would turn it into the root directory.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        return {};
    }
    return exe.parent_path().string();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // Allocated and never deleted, so it stays usable while other static objects are destroyed at
    // exit.
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : searchPaths_(defaultSearchPaths()), writablePath_(defaultWritablePath()) {}

std::vector<std::string> FileUtils::defaultSearchPaths() {
    std::vector<std::string> paths;
    // Put first so that it takes precedence over the directories found from the executable.
    if (const char* env = std::getenv("QZ_RESOURCES"); env != nullptr && *env != '\0') {
        paths.push_back(withSlash(env));
    }
    const std::string dir = executableDir();
    if (!dir.empty()) {
        // The build tree keeps the binary in <build>/host/ and the generated
        // data in <build>/Resources/; an install keeps it under share/.
        for (const char* rel : {"/../Resources", "/Resources", "/../share/bridgeline/Resources"}) {
            // Normalising removes the "..": a binary in /b/host gives /b/Resources/ for the first
            // entry.
            paths.push_back(withSlash(fs::path(dir + rel).lexically_normal().string()));
        }
    }
    return paths;
}

std::string FileUtils::defaultWritablePath() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return withSlash(xdg) + "bridgeline/";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return withSlash(home) + ".local/share/bridgeline/";
    }
    return withSlash(fs::temp_directory_path().string()) + "bridgeline/";
}

// Drops the defaults too; an empty list leaves only absolute names to be found.
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (std::string& path : paths) {
        if (!path.empty()) {
            searchPaths_.push_back(withSlash(std::move(path)));
        }
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty()) {
        return;
    }
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), withSlash(path));
    } else {
        searchPaths_.push_back(withSlash(path));
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    // An absolute name bypasses the search paths.
    if (filename.front() == '/') {
        return exists(filename) ? filename : std::string();
    }
    const fs::path normal = fs::path(filename).lexically_normal();
    // After normalising, a name that climbs out of its search directory begins with "..": "a/../b"
    // becomes "b" and is looked up, while "a/../../b" becomes "../b" and is refused.
    if (normal.empty() || *normal.begin() == "..") {
        return {};
    }
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + normal.string();
        if (exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// A missing, unopenable or empty file all give an empty vector; callers who must tell them apart
// need isFileExist().
std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    // Read in blocks: a character at a time through the stream's iterator
    // made the start-up's largest file (the shared atlas) a long read.
    std::vector<unsigned char> data;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The size only saves reallocations. When it is unknown, the loop below still reads to the
    // end.
    if (!ec) {
        data.reserve(static_cast<std::size_t>(size));
    }
    char block[64 * 1024];
    // The last, short block makes read() fail, yet gcount() still reports its bytes. A file of
    // 100000 bytes comes as 65536 and then 34464; the next read yields 0 and ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        data.insert(data.end(), block, block + in.gcount());
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<unsigned char> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getWritablePath() const {
    std::error_code ec;
    // Runs on each call, so a directory deleted meanwhile is made again. An error is dropped and
    // the path returned regardless.
    fs::create_directories(writablePath_, ec);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    // An empty path restores the default, worked out anew from the environment.
    writablePath_ = path.empty() ? defaultWritablePath() : withSlash(path);
}

}  // namespace qz
