/*
 * Replaces files through a synced temporary neighbour, clears up temporaries left behind, and sets
 * files aside under a free name. The write path runs in a fixed order: create, set the mode,
 * write, sync, close, rename, then sync the directory. Successful writes and set-asides end with
 * storeWritten().
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/StoreSync.h"

namespace qz {

namespace {

// write() may take only part of the data, so the loop advances by what was accepted. An
// interrupted call is repeated; a result of 0 counts as failure, since retrying it could loop
// forever.
bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a directory.
std::string directoryOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// Makes the rename durable. Some file systems refuse fsync on a directory;
// the data itself is already on the disk then, so that is not a failure.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

constexpr const char* kTempMark = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;  // the XXXXXX of mkostemp

bool isTempName(const std::string& name) {
    const std::size_t mark = std::char_traits<char>::length(kTempMark);
    // The mark must sit exactly before the last six characters, with at least one character ahead
    // of it: "s.tmp-ab12CD" matches, ".tmp-ab12CD" does not.
    return name.size() > mark + kTempRandomChars &&
           name.compare(name.size() - kTempRandomChars - mark, mark, kTempMark) == 0;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
    if (path.empty() || (data == nullptr && size > 0)) {
        return false;
    }
    std::string temp = path + kTempMark + std::string(kTempRandomChars, 'X');
    // Replaces the X characters in place, so temp holds the real name for the rename and the
    // unlink below.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // mkostemp makes the file private; the stores have always been 0644.
    bool ok = ::fchmod(fd, 0644) == 0;
    ok = ok && writeAll(fd, static_cast<const unsigned char*>(data), size);
    // The content must reach the disk before the rename, or a power cut could leave the new name
    // on incomplete data.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is closed even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    storeWritten();
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
    return writeFileAtomically(path, content.data(), content.size());
}

int removeStaleTempFiles(const std::string& directory) {
    int removed = 0;
    std::error_code ec;
    namespace fs = std::filesystem;
    fs::recursive_directory_iterator it(directory, fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        // A failed status skips just this entry, as increment() sets ec anew; an error from
        // increment() itself ends the walk.
        if (!ec && fs::is_regular_file(status) && isTempName(it->path().filename().string()) &&
            ::unlink(it->path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

namespace {

// Gives the file at `path` the first free name "<path>.unreadable",
// ".unreadable.1", ...: a hard link beside it with `keep`, else a rename.
bool setFileAside(const std::string& path, bool keep) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // With nothing at the path, a move has reached its goal, but there is nothing to keep.
        return !keep && errno == ENOENT;
    }
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = path + ".unreadable" + (n == 0 ? std::string() : "." + std::to_string(n));
        // lstat() also sees a dangling link, so such a name counts as taken. An error other than
        // ENOENT leaves the name in doubt, and the next is tried, up to ".unreadable.999".
        if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT) {
            continue;
        }
        // rename() would replace an existing file, so the check above is what preserves those set
        // aside earlier.
        const int done = keep ? ::link(path.c_str(), aside.c_str()) : ::rename(path.c_str(), aside.c_str());
        if (done == 0) {
            syncDirectory(directoryOf(path));
            storeWritten();
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

bool moveFileAside(const std::string& path) {
    return setFileAside(path, false);
}

bool keepFileAside(const std::string& path) {
    return setFileAside(path, true);
}

}  // namespace qz
