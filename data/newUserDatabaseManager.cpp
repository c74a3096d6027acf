#include "data/newUserDatabaseManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "CommonSrc3/_common/paths/PathManager.h"
#include "data/gameSolveFile.h"
#include "data/privateInfo.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/StoreSync.h"
#include "game/catalog/GameInfo.h"

namespace {

constexpr int kSecondsWithoutTime = 3600;

bool validPack(int game_no) {
    return game_no >= 0 && game_no < kPackCount;
}

// An invalid pack has 0 pages and so 0 slots, which makes it load as an empty pack instead of
// reading past gGameInfo.
int pageCountOf(int game_no) {
    return validPack(game_no) ? gGameInfo[game_no].pageCount : 0;
}

std::size_t slotCountOf(int game_no) {
    return static_cast<std::size_t>(pageCountOf(game_no)) * kLevelsPerPage;
}

std::size_t slotOf(int page, int level) {
    return static_cast<std::size_t>(page) * kLevelsPerPage + static_cast<std::size_t>(level);
}

// The record names its own slot, so it passes liesInSlot when read back; its best move of 0 marks
// the level unsolved.
gameSolve emptyRecord(std::size_t slot) {
    gameSolve record;
    record.page = static_cast<uint8_t>(slot / kLevelsPerPage);
    record.level_no = static_cast<uint8_t>(slot % kLevelsPerPage);
    return record;
}

// Runs a prepared statement that yields one integer; `fallback` when it fails
// or yields no row.
int queryInt(sqlite3_stmt* stmt, int fallback, bool* found = nullptr) {
    int value = fallback;
    if (found != nullptr) {
        *found = false;
    }
    if (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
        value = dbBaseClass::getIntFromStmt(stmt, 0);
        if (found != nullptr) {
            *found = true;
        }
    }
    sqlite3_finalize(stmt);
    return value;
}

// Runs a prepared statement that yields no rows; false when it fails (a full
// disk, a read-only or damaged file), in which case SQLite has rolled the
// statement back and the database holds what it held before.
bool stepOnce(sqlite3_stmt* stmt) {
    if (stmt == nullptr) {
        return false;
    }
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return done;
}

}  // namespace

newUserDatabaseManager* newUserDatabaseManager::sharedManager() {
    // The static's initializer runs once, so no caller sees the manager before init() has been
    // tried.
    static newUserDatabaseManager* instance = [] {
        auto* manager = new newUserDatabaseManager();
        manager->init();
        return manager;
    }();
    return instance;
}

newUserDatabaseManager::newUserDatabaseManager() = default;

std::string newUserDatabaseManager::packFilePath(int game_no) {
    char name[32];
    std::snprintf(name, sizeof name, "data_%02d.dat", game_no);
    return PathManager::getInstance()->getDocumentPath(name);
}

void newUserDatabaseManager::init() {
    cachedGameNo = -1;
    gameSolves.clear();
    repaired_ = false;
    unsaved_.clear();
    unsavedBests_.clear();
    unsavedCounters_.clear();
    const std::string path = PathManager::getInstance()->getDocumentPath(kDatabaseName);
    if (!open(path.c_str())) {
        return;
    }
    // The database only holds time-attack bests and counters, which are worth
    // less than a game that can store them again. What SQLite cannot read is
    // kept aside, never deleted. A journal or WAL left with it belongs to the
    // damaged file and would be played into the new one.
    if (!passesQuickCheck()) {
        close();
        bool moved = true;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            moved = qz::moveFileAside(path + suffix) && moved;
        }
        if (!moved || !open(path.c_str())) {
            close();
            return;
        }
        repaired_ = true;
    }
    // The index statements fail once the index exists; that is expected.
    if (execute("CREATE TABLE IF NOT EXISTS U_TIME_BEST ( game_no    int, best       int  ) ", false)) {
        execute("CREATE UNIQUE INDEX U_TIME_BEST_UIDX ON U_TIME_BEST (game_no)", false);
        if (execute("CREATE TABLE IF NOT EXISTS U_ACHIEVEMENT ( acid       text, cnt        int   ) ",
                    false)) {
            execute("CREATE UNIQUE INDEX U_ACHIEVEMENT_UIDX ON U_ACHIEVEMENT(acid)", false);
        }
    }
}

void newUserDatabaseManager::loadGameSolve(int game_no) {
    if (game_no == cachedGameNo) {
        return;
    }
    gameSolves.clear();
    cachedGameNo = game_no;
    readPack(game_no);
    // What could not be written yet is what the player has.
    for (const auto& [where, record] : unsaved_) {
        if (where.first == game_no && where.second < gameSolves.size()) {
            gameSolves[where.second] = record;
        }
    }
}

void newUserDatabaseManager::readPack(int game_no) {
    const std::size_t slots = slotCountOf(game_no);
    if (slots == 0) {
        return;
    }
    const std::string path = packFilePath(game_no);
    std::vector<gameSolve> stored = readGameSolveFile(path);
    if (!gameSolvesInTheirSlots(stored, slots)) {
        recoverDamagedPack(path, slots);
        return;
    }
    if (stored.size() > slots) {
        stored.resize(slots);
    }
    for (gameSolve& record : stored) {
        record = withSaneMarks(record);
    }
    const std::size_t present = stored.size();
    gameSolves = std::move(stored);
    for (std::size_t i = present; i < slots; ++i) {
        gameSolves.push_back(emptyRecord(i));
    }
    if (present < slots) {
        lastSaveFailed_ = !writeGameSolveSlots(path, present, gameSolves.data() + present, slots - present);
    }
}

void newUserDatabaseManager::recoverDamagedPack(const std::string& path, std::size_t slots) {
    // Bytes lost or overwritten: the records no longer lie in their slots.
    // What they still say is kept, and the damaged file too, under another
    // name, before anything is written in its place. A second name (a link)
    // leaves the file where it is until the rewrite replaces it; where links
    // cannot be made it is renamed.
    gameSolves = recoverGameSolves(readFileStart(path, (slots + 1) * kGameSolveSize), slots);
    if (!qz::keepFileAside(path) && !qz::moveFileAside(path)) {
        lastSaveFailed_ = true;  // the session keeps what was recovered
        return;
    }
    std::string bytes(gameSolves.size() * kGameSolveSize, '\0');
    for (std::size_t i = 0; i < gameSolves.size(); ++i) {
        encodeGameSolve(gameSolves[i], reinterpret_cast<unsigned char*>(bytes.data()) + i * kGameSolveSize);
    }
    lastSaveFailed_ = !qz::writeFileAtomically(path, bytes);
}

int newUserDatabaseManager::getSolveCntWithGameNo(int game_no) {
    if (!validPack(game_no)) {
        return 0;
    }
    return countStoredSolves(readGameSolveFile(packFilePath(game_no)), slotCountOf(game_no)).clear;
}

// The result is the cache itself, not a copy. Loading another pack replaces its contents under a
// caller that still holds the reference.
std::vector<gameSolve>& newUserDatabaseManager::getBestMoveAndDurWithGameNo(int game_no, int* solvedCnt) {
    loadGameSolve(game_no);
    if (solvedCnt != nullptr) {
        *solvedCnt = countSolves(gameSolves).clear;
    }
    return gameSolves;
}

gameSolve newUserDatabaseManager::getBestMoveAndDurWithGameNo(int game_no, int page, int level) {
    loadGameSolve(game_no);
    // Without the level check, page 0 with level 30 would land on slot 30, which is page 1, level
    // 0.
    if (page < 0 || level < 0 || level >= kLevelsPerPage) {
        return gameSolve{};
    }
    const std::size_t slot =
        static_cast<std::size_t>(page) * kLevelsPerPage + static_cast<std::size_t>(level);
    return slot < gameSolves.size() ? gameSolves[slot] : gameSolve{};
}

bool newUserDatabaseManager::updateBestMoveAndDurWithGameNo(int game_no, int page, int level, int bestmove,
                                                            double dur, int perfect, bool starDue) {
    loadGameSolve(game_no);
    if (page < 0 || level < 0 || level >= kLevelsPerPage) {
        return false;
    }
    const std::size_t slot =
        static_cast<std::size_t>(page) * kLevelsPerPage + static_cast<std::size_t>(level);
    if (slot >= gameSolves.size()) {
        return false;
    }
    const int oldPerfect = gameSolves[slot].perfect;
    gameSolve record = emptyRecord(slot);
    record.bestmove = static_cast<uint8_t>(std::clamp(bestmove, 0, 255));
    record.perfect = oldPerfect != 0 || perfect > 0 ? 1 : 0;
    record.dur = dur;
    record.star_given = gameSolves[slot].star_given;
    if (perfect > 0 && oldPerfect == 0 && starDue) {
        record.star_given = kStarOwed;
    }
    record = withSaneMarks(record);
    gameSolves[slot] = record;
    const bool saved = saveGameSolve(game_no, record);
    return saved && perfect > 0 && oldPerfect == 0;
}

// Stores the record as given, so unlike the overload above it can also clear a perfect mark. The
// caller's record is changed too, its marks being brought into range. The result tells whether the
// save worked.
bool newUserDatabaseManager::updateBestMoveAndDurWithGameNo(int game_no, gameSolve& record) {
    loadGameSolve(game_no);
    if (record.level_no >= kLevelsPerPage) {
        return false;
    }
    const std::size_t slot = static_cast<std::size_t>(record.page) * kLevelsPerPage + record.level_no;
    if (slot >= gameSolves.size()) {
        return false;
    }
    record = withSaneMarks(record);
    gameSolves[slot] = record;
    return saveGameSolve(game_no, record);
}

bool newUserDatabaseManager::saveGameSolve(int game_no, gameSolve& record) {
    if (!validPack(game_no) || record.level_no >= kLevelsPerPage) {
        return false;
    }
    const std::size_t slot = static_cast<std::size_t>(record.page) * kLevelsPerPage + record.level_no;
    unsaved_[{game_no, slot}] = withSaneMarks(record);
    lastSaveFailed_ = !writeUnsaved({game_no, slot});
    return !lastSaveFailed_;
}

bool newUserDatabaseManager::writeUnsaved(std::pair<int, std::size_t> wanted) {
    // Every write tries again what an earlier one could not store.
    bool written = false;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (writeGameSolveSlots(packFilePath(it->first.first), it->first.second, &it->second, 1)) {
            written = written || it->first == wanted;
            it = unsaved_.erase(it);
        } else {
            ++it;
        }
    }
    if (!unsaved_.empty()) {
        qz::storeWriteFailed();
    }
    return written;
}

bool newUserDatabaseManager::writeUnsavedRows(bool* bestWritten, int bestKey, bool* counterWritten,
                                              const std::string& counterKey) {
    for (auto it = unsavedBests_.begin(); it != unsavedBests_.end();) {
        if (writeBest(it->first, it->second)) {
            if (bestWritten != nullptr && it->first == bestKey) {
                *bestWritten = true;
            }
            it = unsavedBests_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = unsavedCounters_.begin(); it != unsavedCounters_.end();) {
        if (writeCounter(it->first, it->second)) {
            if (counterWritten != nullptr && it->first == counterKey) {
                *counterWritten = true;
            }
            it = unsavedCounters_.erase(it);
        } else {
            ++it;
        }
    }
    const bool allWritten = unsavedBests_.empty() && unsavedCounters_.empty();
    if (!allWritten) {
        qz::storeWriteFailed();
    }
    return allWritten;
}

bool newUserDatabaseManager::giveOwedStar(int game_no, int page, int level) {
    gameSolve record = getBestMoveAndDurWithGameNo(game_no, page, level);
    if (record.perfect == 0 || record.star_given != kStarOwed || !liesInSlot(record, slotOf(page, level))) {
        return false;
    }
    // The record is marked only once the star is on the disk: a kill between
    // the two writes leaves the star owed, paid at the next start, never lost.
    // A star that could not be saved is not counted either, so that it is
    // never paid twice.
    privateInfo* state = privateInfo::sharedInfo();
    const int64_t before = state->starCount;
    state->starCount = std::min(before + 1, privateInfo::kMaxCount);
    if (!state->save()) {
        state->starCount = before;
        return false;
    }
    record.star_given = kStarGiven;
    updateBestMoveAndDurWithGameNo(game_no, record);
    return true;
}

int newUserDatabaseManager::giveOwedStars() {
    // Straight from the files, as the totals are: loading every pack would
    // make the files of packs never played.
    std::vector<std::pair<int, gameSolve>> owed;
    for (int pack = 0; pack < kPackCount; ++pack) {
        const std::vector<gameSolve> records = readGameSolveFile(packFilePath(pack));
        const std::size_t end = std::min(records.size(), slotCountOf(pack));
        for (std::size_t slot = 0; slot < end; ++slot) {
            const gameSolve& r = records[slot];
            if (liesInSlot(r, slot) && r.perfect != 0 && r.star_given == kStarOwed) {
                owed.emplace_back(pack, r);
            }
        }
    }
    if (owed.empty()) {
        return 0;
    }
    privateInfo* state = privateInfo::sharedInfo();
    const int64_t before = state->starCount;
    state->starCount = std::min(before + static_cast<int64_t>(owed.size()), privateInfo::kMaxCount);
    if (!state->save()) {
        state->starCount = before;
        return 0;
    }
    for (auto& [pack, record] : owed) {
        record.star_given = kStarGiven;
        updateBestMoveAndDurWithGameNo(pack, record);
    }
    return static_cast<int>(owed.size());
}

double newUserDatabaseManager::getScoreTimeWithGameNo(int game_no) {
    loadGameSolve(game_no);
    double sum = 0.0;
    int timed = 0;
    for (const gameSolve& r : gameSolves) {
        // Play never stores an hour or more, but an imported or damaged time
        // can be anything; capping it at the hour a missing time costs keeps
        // the score finite and within the leaderboard's milliseconds.
        if (r.bestmove != 0 && r.dur > 0.0 && std::isfinite(r.dur)) {
            sum += std::min(r.dur, static_cast<double>(kSecondsWithoutTime));
            ++timed;
        }
    }
    const int levels = pageCountOf(game_no) * kLevelsPerPage;
    // Each level without a usable time costs an hour. With 60 levels and two solved in 40 and 5000
    // seconds, the sum is 40 + 3600 + 58 * 3600 = 212440.
    return sum + static_cast<double>(levels - timed) * kSecondsWithoutTime;
}

int newUserDatabaseManager::getBestTimeAttackGameNo(int game_no) {
    if (auto it = unsavedBests_.find(game_no); it != unsavedBests_.end()) {
        return it->second;
    }
    sqlite3_stmt* stmt = query("select best from U_TIME_BEST where game_no = ?");
    if (stmt == nullptr) {
        return 0;
    }
    sqlite3_bind_int(stmt, 1, game_no);
    return queryInt(stmt, 0);
}

bool newUserDatabaseManager::updateBestTimeAttackWithGameNo(int game_no, int best) {
    unsavedBests_[game_no] = best;
    bool written = false;
    writeUnsavedRows(&written, game_no, nullptr, std::string());
    return written;
}

bool newUserDatabaseManager::writeBest(int game_no, int best) {
    sqlite3_stmt* read = query("select best from U_TIME_BEST where game_no = ?");
    if (read == nullptr) {
        return false;
    }
    sqlite3_bind_int(read, 1, game_no);
    bool found = false;
    queryInt(read, 0, &found);
    if (found) {
        sqlite3_stmt* update = query("update U_TIME_BEST set best = ? where game_no = ?");
        if (update != nullptr) {
            sqlite3_bind_int(update, 1, best);
            sqlite3_bind_int(update, 2, game_no);
        }
        return stepOnce(update);
    }
    sqlite3_stmt* insert = query("insert into U_TIME_BEST(game_no, best) values(?,?)");
    if (insert != nullptr) {
        sqlite3_bind_int(insert, 1, game_no);
        sqlite3_bind_int(insert, 2, best);
    }
    return stepOnce(insert);
}

void newUserDatabaseManager::getTotalClearPerfectCnt(int& clear, int& perfect) {
    clear = 0;
    perfect = 0;
    for (int pack = 0; pack < kPackCount; ++pack) {
        // Going through the cache would evict the loaded pack and could write to every file;
        // reading directly does neither.
        SolveCounts counts = countStoredSolves(readGameSolveFile(packFilePath(pack)), slotCountOf(pack));
        clear += counts.clear;
        perfect += counts.perfect;
    }
}

void newUserDatabaseManager::getClearAndPerfectCntWithGameNo(int game_no, int& clear, int& perfect) {
    loadGameSolve(game_no);
    SolveCounts counts = countSolves(gameSolves);
    clear = counts.clear;
    perfect = counts.perfect;
}

int newUserDatabaseManager::getAchievementCntWithAcId(std::string acid) {
    if (auto it = unsavedCounters_.find(acid); it != unsavedCounters_.end()) {
        return it->second;
    }
    sqlite3_stmt* stmt = query("select cnt from U_ACHIEVEMENT where acid = ?");
    if (stmt == nullptr) {
        return 0;
    }
    sqlite3_bind_text(stmt, 1, acid.c_str(), static_cast<int>(acid.size()), SQLITE_TRANSIENT);
    return queryInt(stmt, 0);
}

bool newUserDatabaseManager::updateAchievementCntWithAcId(std::string acid, int cnt) {
    unsavedCounters_[acid] = cnt;
    bool written = false;
    writeUnsavedRows(nullptr, 0, &written, acid);
    return written;
}

bool newUserDatabaseManager::writeCounter(const std::string& acid, int cnt) {
    sqlite3_stmt* read = query("select cnt from U_ACHIEVEMENT where acid = ?");
    if (read == nullptr) {
        return false;
    }
    sqlite3_bind_text(read, 1, acid.c_str(), static_cast<int>(acid.size()), SQLITE_TRANSIENT);
    bool found = false;
    queryInt(read, 0, &found);
    sqlite3_stmt* write = found ? query("update U_ACHIEVEMENT set cnt = ? where acid = ?")
                                : query("insert into U_ACHIEVEMENT(acid, cnt) values(?,?)");
    if (write != nullptr) {
        if (found) {
            sqlite3_bind_int(write, 1, cnt);
            sqlite3_bind_text(write, 2, acid.c_str(), static_cast<int>(acid.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_text(write, 1, acid.c_str(), static_cast<int>(acid.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(write, 2, cnt);
        }
    }
    return stepOnce(write);
}

bool newUserDatabaseManager::resetUserDB() {
    privateInfo* state = privateInfo::sharedInfo();
    state->pageNoOfGame.clear();
    bool ok = state->save();
    for (int pack = 0; pack < kPackCount; ++pack) {
        ok = (std::remove(packFilePath(pack).c_str()) == 0 || errno == ENOENT) && ok;
    }
    // The files gone are a change to keep as much as a write.
    qz::storeWritten();
    cachedGameNo = -1;
    gameSolves.clear();
    unsaved_.clear();
    unsavedBests_.clear();
    unsavedCounters_.clear();
    // Both tables or neither: a half-done reset would look like a bug.
    if (execute("BEGIN", false) && execute("delete from U_TIME_BEST", false) &&
        execute("delete from U_ACHIEVEMENT", false) && execute("COMMIT", false)) {
        return ok;
    }
    execute("ROLLBACK", false);
    return false;
}
