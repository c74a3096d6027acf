#include "data/dbMigration.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <thread>

#include "data/LegacySettings.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "data/userDatabaseManager.h"
#include "game/catalog/GameInfo.h"

namespace {

// The decimal number at the start of a decrypted count, held within the
// player state's range. The earlier version wrote plain text; a value that
// did not decrypt under this device's passphrase comes out as bytes that are
// almost never all printable, and reads as 0 even when it starts with a digit.
int64_t leadingCount(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return 0;
        }
    }
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        return ptr != text.data() && text[0] == '-' ? 0 : privateInfo::kMaxCount;
    }
    return ec == std::errc() ? std::clamp<int64_t>(value, 0, privateInfo::kMaxCount) : 0;
}

int64_t decryptedCount(const char* key) {
    std::string hex = ___getConfigValue(key);
    return leadingCount(__OldAESDecryptWithDevice(hex));
}

int leadingInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool sameRecord(const gameSolve& a, const gameSolve& b) {
    return a.page == b.page && a.level_no == b.level_no && a.bestmove == b.bestmove &&
           a.perfect == b.perfect && a.dur == b.dur && a.star_given == b.star_given;
}

}  // namespace

bool dbMigration::migrateSettings() {
    if (!___getStandardUserDefaults() || __OldGetMacAddress().empty()) {
        return false;
    }
    const int64_t hints = ___getConfigValue(kLegacyHintKey).empty() ? 0 : decryptedCount(kLegacyHintKey);
    const bool howTo = !___getConfigValue(kLegacyHowToKey).empty();
    const int64_t stars = ___getConfigValue(kLegacyStarKey).empty()
                              ? userDatabaseManager::sharedManager()->getTotalPerfectCnt()
                              : decryptedCount(kLegacyStarKey);
    const bool review = !___getConfigValue(kLegacyReviewKey).empty();

    // The count is replaced, not added to: the earlier version's hints are
    // the player's hints, also when it kept none.
    privateInfo* state = privateInfo::sharedInfo();
    state->hintCount = hints;
    state->starCount = std::clamp<int64_t>(stars, 0, privateInfo::kMaxCount);
    state->howToShown = howTo;
    state->reviewDone = review;
    state->save();
    return true;
}

std::shared_ptr<const dbMigration> dbMigration::start(Report report) {
    auto migration = std::make_shared<dbMigration>(std::move(report));
#if defined(__EMSCRIPTEN__)
    // The browser build has no threads (and a browser no earlier version's
    // files): the work runs at once, and the start-up screen finds it done.
    migration->RunThread();
#else
    std::thread([migration] { migration->RunThread(); }).detach();
#endif
    return migration;
}

dbMigration::dbMigration(Report report) : report_(std::move(report)) {}

void dbMigration::report(float rate) {
    if (report_) {
        report_(rate);
    }
}

void dbMigration::RunThread() {
    userDatabaseManager* legacy = userDatabaseManager::sharedManager();
    newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
    privateInfo* state = privateInfo::sharedInfo();
    for (int pack = 0; pack < kPackCount; ++pack) {
        const float rate = static_cast<float>(pack) / static_cast<float>(kPackCount);
        progress_.store(rate);
        report(rate);
        state->updatePageNoWithGameNo(pack, legacy->getPageNoWithGameNo(pack), false);
        int solved = 0;
        const std::vector<userDatabaseManager::Row> rows = legacy->getBestMoveAndDurWithGameNo(pack, &solved);
        if (solved < 1) {
            continue;
        }
        for (const userDatabaseManager::Row& row : rows) {
            gameSolve record;
            record.page =
                static_cast<uint8_t>(std::clamp(leadingInt(row[userDatabaseManager::kPage]), 0, 255));
            record.level_no =
                static_cast<uint8_t>(std::clamp(leadingInt(row[userDatabaseManager::kLevel]), 0, 255));
            // A count too large for the record's byte is kept as the largest,
            // so that a solved level never reads as unsolved.
            record.bestmove =
                static_cast<uint8_t>(std::clamp(leadingInt(row[userDatabaseManager::kBestMove]), 0, 255));
            const int perfect = leadingInt(row[userDatabaseManager::kPerfect]);
            record.perfect = static_cast<uint8_t>(std::clamp(perfect, 0, 255));
            record.dur = std::strtod(row[userDatabaseManager::kDur].c_str(), nullptr);
            record.star_given = perfect > 0 ? 1 : 0;
            // Each write forces its record to the disk; the empty slots of a
            // pack the store has just made already hold what they would write.
            if (sameRecord(record, store->getBestMoveAndDurWithGameNo(pack, record.page, record.level_no))) {
                continue;
            }
            store->updateBestMoveAndDurWithGameNo(pack, record);
        }
    }
    state->save();
    progress_.store(1.0f);
    done_.store(true);
    report(kFinished);
}
