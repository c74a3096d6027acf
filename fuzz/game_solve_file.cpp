// A pack's result file of 24-byte records, read straight and loaded into the
// progress store the way the level select loads a pack. The first byte picks
// the pack; the rest is the file.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "data/gameSolveFile.h"
#include "data/newUserDatabaseManager.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/catalog/GameInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qz::FileUtils::getInstance()->setWritablePath(qzfuzz::scratchDir());
    newUserDatabaseManager::sharedManager()->init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qzfuzz::Input in(data, size);
    const int pack = in.byte() % kPackCount;
    const std::string file = in.remaining();
    const std::string path = newUserDatabaseManager::packFilePath(pack);
    QZ_FUZZ_CHECK(qzfuzz::writeFile(path, file.data(), file.size()));

    const std::vector<gameSolve> records = readGameSolveFile(path);
    // Nothing past the largest pack's records is read.
    QZ_FUZZ_CHECK(records.size() == std::min(file.size(), kMaxGameSolveFileBytes) / kGameSolveSize);
    for (std::size_t i = 0; i < records.size(); ++i) {
        unsigned char bytes[kGameSolveSize];
        encodeGameSolve(records[i], bytes);
        // The fields the record has survive byte for byte; the reserved
        // bytes are written as zeros.
        const auto* stored = reinterpret_cast<const unsigned char*>(file.data()) + i * kGameSolveSize;
        QZ_FUZZ_CHECK(std::memcmp(bytes, stored, 4) == 0);
        QZ_FUZZ_CHECK(std::memcmp(bytes + 8, stored + 8, 9) == 0);
    }
    const std::size_t slots = static_cast<std::size_t>(gGameInfo[pack].pageCount) * kLevelsPerPage;
    const SolveCounts all = countSolves(records);
    const SolveCounts counted = countStoredSolves(records, slots);
    QZ_FUZZ_CHECK(all.perfect <= all.clear && counted.perfect <= counted.clear);
    QZ_FUZZ_CHECK(counted.clear <= all.clear && counted.clear <= static_cast<int>(slots));

    newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
    const int fromFile = store->getSolveCntWithGameNo(pack);
    store->cachedGameNo = -1;  // load this file, not the pack held from the last input
    int solved = -1;
    std::vector<gameSolve>& loaded = store->getBestMoveAndDurWithGameNo(pack, &solved);
    QZ_FUZZ_CHECK(loaded.size() == slots);
    for (std::size_t slot = 0; slot < loaded.size(); ++slot) {
        QZ_FUZZ_CHECK(liesInSlot(loaded[slot], slot));
    }
    int clear = -1;
    int perfect = -1;
    store->getClearAndPerfectCntWithGameNo(pack, clear, perfect);
    // A damaged file is read for what its records still say: never less
    // than the straight count, which counts only records in their slots.
    const bool damaged = !gameSolvesInTheirSlots(records, slots);
    QZ_FUZZ_CHECK(damaged ? clear >= fromFile : clear == fromFile);
    QZ_FUZZ_CHECK(solved == clear && perfect <= clear);
    const double score = store->getScoreTimeWithGameNo(pack);
    QZ_FUZZ_CHECK(std::isfinite(score) && score >= 0);
    // The slots the load rebuilt are on the disk now, and a damaged file
    // was kept aside (removed here, or the names aside would run out).
    QZ_FUZZ_CHECK(readGameSolveFile(path).size() >= slots);
    QZ_FUZZ_CHECK(!damaged || std::filesystem::exists(path + ".unreadable"));
    std::filesystem::remove(path + ".unreadable");
    return 0;
}
