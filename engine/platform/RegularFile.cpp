#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qz {

RegularFileRead readRegularFile(const std::string& path, std::size_t limit, std::string& out) {
    out.clear();
    // O_NONBLOCK: opening a FIFO for reading returns at once instead of
    // waiting for a writer. It changes nothing for a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return errno == ENOENT ? RegularFileRead::kMissing : RegularFileRead::kFailed;
    }
    struct stat st {};
    RegularFileRead result = RegularFileRead::kRead;
    if (::fstat(fd, &st) != 0) {
        result = RegularFileRead::kFailed;
    } else if (!S_ISREG(st.st_mode)) {
        result = RegularFileRead::kNotRegular;
    } else {
        // The size is only a hint for the buffer: the file may change while
        // it is read, so the limit is kept by the count of bytes read.
        out.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), limit));
        char chunk[64 * 1024];
        for (;;) {
            // One byte past the limit tells a file of exactly `limit` bytes
            // from a longer one.
            const std::size_t want = std::min(sizeof chunk, limit + 1 - out.size());
            const ssize_t n = ::read(fd, chunk, want);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                result = RegularFileRead::kFailed;
                break;
            }
            if (n == 0) {
                break;
            }
            out.append(chunk, static_cast<std::size_t>(n));
            if (out.size() > limit) {
                out.resize(limit);
                result = RegularFileRead::kTooBig;
                break;
            }
        }
    }
    ::close(fd);
    if (result == RegularFileRead::kNotRegular || result == RegularFileRead::kFailed) {
        out.clear();
    }
    return result;
}

}  // namespace qz
