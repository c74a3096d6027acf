// Reading and writing the records of a pack's result file, byte for byte in
// the file's little-endian layout whatever the machine. Reads never create or
// change a file.
#pragma once

#include <string>
#include <vector>

#include "data/gameSolve.h"
#include "game/catalog/GameInfo.h"

void encodeGameSolve(const gameSolve& record, unsigned char out[kGameSolveSize]);
gameSolve decodeGameSolve(const unsigned char in[kGameSolveSize]);

// The most a pack's result file can usefully hold: the records of the
// largest pack. Nothing past it is read.
inline constexpr std::size_t kMaxGameSolveFileBytes =
    static_cast<std::size_t>(kMaxPages) * kLevelsPerPage * kGameSolveSize;

// Every complete record of the file's first kMaxGameSolveFileBytes in file
// order; a trailing partial record is ignored. Empty when the file is
// missing, unreadable or no regular file.
std::vector<gameSolve> readGameSolveFile(const std::string& path);

// Whether the records of a file, as read by readGameSolveFile, lie in the
// slots of a pack of `slots` levels: false when a whole record within the
// pack names another slot (bytes lost or overwritten). Records past the end
// and a trailing partial record do not count.
bool gameSolvesInTheirSlots(const std::vector<gameSolve>& fileRecords, std::size_t slots);

// What a damaged file still says: the records found at the one of the 24
// byte alignments that holds most plausible records (so a byte lost or added
// near the start costs one record, not all), each kept at the slot it names
// when that slot lies in the pack. Records of the plain alignment that lie in
// their own slot always stand, so nothing a straight read counts is lost; where two others name one slot, a
// solved one wins over an empty one. Exactly `slots` records; empty ones where nothing was found.
std::vector<gameSolve> recoverGameSolves(const std::string& bytes, std::size_t slots);

// The file's first `maxBytes` bytes; empty when missing or unreadable.
std::string readFileStart(const std::string& path, std::size_t maxBytes);

// Writes `count` records starting at slot `firstSlot` (byte offset slot * 24),
// creating the file when missing; a gap before the first slot reads as zeros.
// The data is forced to the disk before returning true, and the completed
// write is announced (qz::storeWritten).
bool writeGameSolveSlots(const std::string& path, std::size_t firstSlot, const gameSolve* records,
                         std::size_t count);

// The record with its marks in the range every reader relies on: perfect 0
// or 1, and a best time that is finite and not negative, else 0 (no time).
gameSolve withSaneMarks(gameSolve record);

// Whether a record names the slot it lies in (slot = page * 30 + level). A
// record that does not is garbage and reads as an empty one.
bool liesInSlot(const gameSolve& record, std::size_t slot);

// Records that count as solved, and those of them solved perfectly.
struct SolveCounts {
    int clear = 0;
    int perfect = 0;
};
SolveCounts countSolves(const std::vector<gameSolve>& records);
// The same over the records of a file as loading a pack of `slots` levels sees
// them: records past the pack's end or out of their slot count nothing, so a
// count made straight from the file agrees with the loaded pack.
SolveCounts countStoredSolves(const std::vector<gameSolve>& fileRecords, std::size_t slots);
