#include "data/gameSolveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/platform/RegularFile.h"
#include "engine/platform/StoreSync.h"
#include "game/catalog/GameInfo.h"

void encodeGameSolve(const gameSolve& record, unsigned char out[kGameSolveSize]) {
    // The reserved bytes, 4 to 7 and 17 to 23, go out as zero whatever the record holds there.
    std::memset(out, 0, kGameSolveSize);
    out[0] = record.page;
    out[1] = record.level_no;
    out[2] = record.bestmove;
    out[3] = record.perfect;
    // The builtin, not std::bit_cast: the browser build's library lacks it.
    const uint64_t bits = __builtin_bit_cast(uint64_t, record.dur);
    // Lowest byte first: 1.0 has the bits 0x3FF0000000000000, so out[14] becomes 0xF0, out[15]
    // 0x3F and the other six 0.
    for (int i = 0; i < 8; ++i) {
        out[8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    out[16] = record.star_given;
}

gameSolve decodeGameSolve(const unsigned char in[kGameSolveSize]) {
    gameSolve record;
    record.page = in[0];
    record.level_no = in[1];
    record.bestmove = in[2];
    record.perfect = in[3];
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= static_cast<uint64_t>(in[8 + i]) << (8 * i);
    }
    record.dur = __builtin_bit_cast(double, bits);
    record.star_given = in[16];
    return record;
}

std::vector<gameSolve> readGameSolveFile(const std::string& path) {
    std::vector<gameSolve> records;
    std::string bytes;
    // A FIFO or a device in the file's place is refused unread: reading one
    // would block the start. No pack has more slots than the largest, so
    // bytes past them are never read: a huge (or sparse) file costs no more
    // memory than a whole pack.
    const qz::RegularFileRead read = qz::readRegularFile(path, kMaxGameSolveFileBytes, bytes);
    if (read != qz::RegularFileRead::kRead && read != qz::RegularFileRead::kTooBig) {
        return records;
    }
    records.reserve(bytes.size() / kGameSolveSize);
    for (std::size_t at = 0; at + kGameSolveSize <= bytes.size(); at += kGameSolveSize) {
        records.push_back(decodeGameSolve(reinterpret_cast<const unsigned char*>(bytes.data()) + at));
    }
    return records;
}

bool gameSolvesInTheirSlots(const std::vector<gameSolve>& fileRecords, std::size_t slots) {
    const std::size_t end = std::min(slots, fileRecords.size());
    for (std::size_t slot = 0; slot < end; ++slot) {
        if (!liesInSlot(fileRecords[slot], slot)) {
            return false;
        }
    }
    return true;
}

namespace {

std::size_t namedSlot(const gameSolve& r) {
    return static_cast<std::size_t>(r.page) * kLevelsPerPage + r.level_no;
}

// What play and the migration write: a slot of the pack, marks in range,
// the reserved bytes zero, and an unsolved record without marks.
bool plausible(const unsigned char* in, std::size_t slots) {
    const gameSolve r = decodeGameSolve(in);
    for (int i : {4, 5, 6, 7, 17, 18, 19, 20, 21, 22, 23}) {
        if (in[i] != 0) {
            return false;
        }
    }
    return r.level_no < kLevelsPerPage && namedSlot(r) < slots && r.perfect <= 1 &&
           r.star_given <= kStarOwed && std::isfinite(r.dur) && r.dur >= 0.0 &&
           (r.bestmove != 0 || (r.perfect == 0 && r.dur == 0.0));
}

}  // namespace

std::vector<gameSolve> recoverGameSolves(const std::string& bytes, std::size_t slots) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t bestShift = 0;
    int bestCount = -1;
    for (std::size_t shift = 0; shift < kGameSolveSize; ++shift) {
        int count = 0;
        for (std::size_t at = shift; at + kGameSolveSize <= bytes.size(); at += kGameSolveSize) {
            count += plausible(data + at, slots) ? 1 : 0;
        }
        if (count > bestCount) {
            bestCount = count;
            bestShift = shift;
        }
    }
    std::vector<gameSolve> records(slots);
    std::vector<bool> found(slots, false);
    std::vector<bool> own(slots, false);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        records[slot].page = static_cast<uint8_t>(slot / kLevelsPerPage);
        records[slot].level_no = static_cast<uint8_t>(slot % kLevelsPerPage);
    }
    // First the records that lie where they belong, at whatever alignment
    // the rest is found: what a straight read counts is never lost. Then
    // those found elsewhere that name a slot still empty.
    {
        for (std::size_t slot = 0; slot < slots && (slot + 1) * kGameSolveSize <= bytes.size(); ++slot) {
            const gameSolve r = decodeGameSolve(data + slot * kGameSolveSize);
            if (liesInSlot(r, slot)) {
                records[slot] = withSaneMarks(r);
                found[slot] = true;
                own[slot] = true;
            }
        }
    }
    for (std::size_t at = bestShift; at + kGameSolveSize <= bytes.size(); at += kGameSolveSize) {
        if (!plausible(data + at, slots)) {
            continue;
        }
        const gameSolve r = decodeGameSolve(data + at);
        const std::size_t slot = namedSlot(r);
        if (!found[slot] || (!own[slot] && records[slot].bestmove == 0 && r.bestmove != 0)) {
            records[slot] = withSaneMarks(r);
            found[slot] = true;
        }
    }
    return records;
}

std::string readFileStart(const std::string& path, std::size_t maxBytes) {
    // Through the regular-file reader: a FIFO in the file's place must not
    // hold the game while it keeps the damaged file's records.
    std::string bytes;
    const qz::RegularFileRead read = qz::readRegularFile(path, maxBytes, bytes);
    if (read != qz::RegularFileRead::kRead && read != qz::RegularFileRead::kTooBig) {
        bytes.clear();
    }
    return bytes;
}

bool writeGameSolveSlots(const std::string& path, std::size_t firstSlot, const gameSolve* records,
                         std::size_t count) {
    // Not blocking, and only into a regular file: a FIFO in the file's place
    // would hold the game at the open or swallow the records.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::vector<unsigned char> bytes(count * kGameSolveSize);
    for (std::size_t i = 0; i < count; ++i) {
        encodeGameSolve(records[i], bytes.data() + i * kGameSolveSize);
    }
    // One positioned write per call: an update touches only its own 24 bytes.
    std::size_t done = 0;
    const off_t offset = static_cast<off_t>(firstSlot * kGameSolveSize);
    bool ok = true;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // In place, so no atomic write announces it: in the browser the record
    // would otherwise stay out of the page's database until the page is
    // hidden, which a closing tab need not wait for.
    if (ok) {
        qz::storeWritten();
    }
    return ok;
}

gameSolve withSaneMarks(gameSolve record) {
    record.perfect = record.perfect != 0 ? 1 : 0;
    // A NaN would compare false with every new time and never be improved.
    if (!std::isfinite(record.dur) || record.dur < 0.0) {
        record.dur = 0.0;
    }
    return record;
}

bool liesInSlot(const gameSolve& record, std::size_t slot) {
    // Slot 65 is page 2, level 5. An all-zero record fits slot 0 only.
    return record.page == slot / kLevelsPerPage && record.level_no == slot % kLevelsPerPage;
}

SolveCounts countSolves(const std::vector<gameSolve>& records) {
    SolveCounts counts;
    for (const gameSolve& r : records) {
        if (r.bestmove != 0) {
            ++counts.clear;
            if (r.perfect != 0) {
                ++counts.perfect;
            }
        }
    }
    return counts;
}

SolveCounts countStoredSolves(const std::vector<gameSolve>& fileRecords, std::size_t slots) {
    SolveCounts counts;
    const std::size_t end = std::min(slots, fileRecords.size());
    for (std::size_t slot = 0; slot < end; ++slot) {
        const gameSolve& r = fileRecords[slot];
        if (liesInSlot(r, slot) && r.bestmove != 0) {
            ++counts.clear;
            if (r.perfect != 0) {
                ++counts.perfect;
            }
        }
    }
    return counts;
}
