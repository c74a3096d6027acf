// Reading a file of the player's data folder whole, without trusting what
// lies at its name. Anyone can put a FIFO, a device or a folder there: a
// plain open of a FIFO waits for a writer that never comes, and the start
// hangs before the frame loop could answer a quit. And a file can be any
// size, while each store knows how big its file can sensibly be.
#pragma once

#include <cstddef>
#include <string>

namespace qz {

enum class RegularFileRead {
    kRead,        // the whole file is in `out`
    kMissing,     // nothing has this name
    kNotRegular,  // a FIFO, a device, a folder...: nothing was read from it
    kTooBig,      // longer than the limit: `out` holds its first `limit` bytes
    kFailed,      // there but not readable (permissions, I/O error)
};

// Reads at most `limit` bytes of the regular file at `path` into `out`. The
// file is opened without blocking and its kind checked before any byte is
// read. A link is followed.
RegularFileRead readRegularFile(const std::string& path, std::size_t limit, std::string& out);

}  // namespace qz
