/*
 * Collects what one data directory holds about a player into a plain struct, then renders that
 * struct as text. The directory is checked first, then the pack files are counted, and the
 * settings file yields the installation id that the settings, the player state and the daily store
 * are decrypted with; the SQLite database needs no id and comes last. Each reader fills its own
 * fields and returns early when its store is absent or unreadable, leaving the defaults, so one
 * broken store does not hide the others. The formatter works from the struct and the pack names of
 * the catalogue, and touches no file.
 */
#include "data/ProgressSnapshot.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "data/AESCrypt.h"
#include "data/DailyStore.h"
#include "data/PlayerCrypto.h"
#include "data/PlayerStateFile.h"
#include "data/dbBaseClass.h"
#include "data/gameSolveFile.h"
#include "data/privateInfo.h"
#include "engine/platform/UserDefault.h"
#include "game/catalog/GameInfo.h"

namespace {

// Key names are encrypted in the store, so the settings are looked up by this list instead of
// being enumerated; a key not named here does not appear in the snapshot.
const char* const kSettingKeys[] = {
    "sound.bgm",      "sound.eff_normal",     "sound.eff_game", "sound.vib_touch",
    "sound.vib_miss", "gamecenter.login_try", "fb_login_succ",  "frun",
    "jcons"};

// A failing stat of whatever cause counts as no file. Links are followed, so a link to a regular
// file passes and a directory does not.
bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The same decryption as the settings manager, for a given installation id
// and without writing defaults back.
void readSettings(qz::UserDefault& store, const std::string& uid, ProgressSnapshot& out) {
    // Key names are encrypted under the app passphrase followed by the id, so the lookup finds an
    // entry only with the id it was written under.
    const std::string device = appPassphrase() + uid;
    for (const char* key : kSettingKeys) {
        const std::string stored = store.getStringForKey(AESEncrypt(key, device), "");
        if (stored.empty()) {
            continue;
        }
        // The value is wrapped twice: the outer layer comes off with the installation id, the
        // inner one with the plain key name as passphrase. An empty result at either step leaves
        // the key out of the map.
        const std::string inner = AESDecryptWithInstallation(stored, uid);
        const std::string text = inner.empty() ? std::string() : AESDecrypt(inner, key);
        if (!text.empty()) {
            out.settings[key] = text;
        }
    }
}

void readPlayerState(const std::string& document, const std::string& uid, ProgressSnapshot& out) {
    const std::string path = document + "config/" + privateInfo::kFileName;
    if (!isFile(path)) {
        return;
    }
    // Set before decryption is tried, so that the report can tell an unreadable file from a
    // missing one.
    out.hasStateFile = true;
    // The game's own reading of the file, with this installation's id.
    std::string json;
    if (readPlayerStateFile(path, uid, json) != PlayerStateRead::kRead) {
        return;
    }
    // privateInfo's constructor would read the live state file; a default
    // object filled from this JSON only is what is wanted here.
    privateInfo state(privateInfo::kNoLoad);
    if (!state.resetData(json, false)) {
        return;
    }
    out.stateReadable = true;
    out.hintCount = state.hintCount;
    out.starCount = state.starCount;
    out.howToShown = state.howToShown;
    out.reviewDone = state.reviewDone;
    out.reviewCounter = state.reviewCounter;
    // Writes into out.packs by index, so the caller must have sized it to kPackCount beforehand.
    for (int pack = 0; pack < kPackCount; ++pack) {
        out.packs[pack].page = state.getPageNoWithGameNo(pack);
    }
}

void readDaily(const std::string& document, const std::string& uid, ProgressSnapshot& out) {
    const std::string path = document + qz::daily::DailyStore::kFileName;
    out.hasDailyFile = isFile(path);
    std::string json;
    // This reader is also called without an id; the file's presence is then recorded, but no
    // decryption is tried.
    if (!out.hasDailyFile || uid.empty() || readPlayerStateFile(path, uid, json) != PlayerStateRead::kRead) {
        return;
    }
    qz::daily::DailyStore store(qz::daily::DailyStore::kNoLoad);
    if (!store.fromJson(json)) {
        return;
    }
    out.dailyReadable = true;
    out.dailyDaysPlayed = store.daysPlayed();
    out.dailyBestStreak = store.bestStreak();
    for (const auto& [day, result] : store.results()) {
        out.dailyOnTime += result.onTime ? 1 : 0;
    }
    // An empty container has no last element to dereference, so the day text stays empty when
    // nothing was played.
    if (!store.results().empty()) {
        out.dailyLastDay = qz::formatDay(store.results().rbegin()->first);
    }
}

bool isDamage(sqlite3* db) {
    // The low byte of an extended SQLite code is its primary code: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT.
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The same check the game runs before it uses the database.
bool passesQuickCheck(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        // A check that cannot start for another reason, such as a busy file, is not taken as
        // damage.
        return !isDamage(db);
    }
    const int step = sqlite3_step(stmt);
    // The error code belongs to the latest call on the connection, so it is read straight after
    // the step. A returned row then overrides this verdict: its text is "ok" or the first problem
    // found.
    bool sound = !isDamage(db);
    if (step == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        sound = text != nullptr && std::string(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(stmt);
    return sound;
}

void readDatabase(const std::string& path, ProgressSnapshot& out) {
    if (!isFile(path)) {
        return;
    }
    sqlite3* db = nullptr;
    // Read-only mode without the create flag keeps SQLite from making a file. Opening does not yet
    // read the header, so a file that is no database can get past this point and is caught by the
    // quick check.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    out.hasDatabase = true;
    out.databaseReadable = passesQuickCheck(db);
    if (!out.databaseReadable) {
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    // If the table is missing the statement does not compile, the map stays empty and the next
    // query still runs.
    if (sqlite3_prepare_v2(db, "select game_no, best from U_TIME_BEST order by game_no", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            out.timeAttackBests[dbBaseClass::getIntFromStmt(stmt, 0)] = dbBaseClass::getIntFromStmt(stmt, 1);
        }
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select acid, cnt from U_ACHIEVEMENT order by acid", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* id = sqlite3_column_text(stmt, 0);
            // A NULL id is filed under the empty string, since a std::string cannot be built from
            // a null pointer.
            out.achievementCounts[id != nullptr ? reinterpret_cast<const char*>(id) : ""] =
                dbBaseClass::getIntFromStmt(stmt, 1);
        }
    }
    sqlite3_finalize(stmt);
    // sqlite3_close refuses while statements are open, so both are finalised before it.
    sqlite3_close(db);
}

const char* yesNo(bool b) {
    return b ? "yes" : "no";
}

}  // namespace

bool readProgressSnapshot(const std::string& dataDir, ProgressSnapshot& out, std::string& error) {
    // Clears results of an earlier call, which matters because the readers set fields only on
    // success and the on-time count is added up in place.
    out = ProgressSnapshot{};
    // "/a/b" becomes "/a/b/" and "/a/b/" stays as it is. An empty name stays empty, so that it is
    // refused below and does not turn into the root directory.
    out.dataDir = dataDir.empty() || dataDir.back() == '/' ? dataDir : dataDir + "/";
    if (dataDir.empty()) {
        error = "no data directory given (an empty name)";
        return false;
    }
    struct stat st {};
    if (::stat(out.dataDir.c_str(), &st) != 0) {
        // Saved at once, because building the message may change errno. With the trailing slash, a
        // plain file usually fails here as ENOTDIR, before the S_ISDIR test.
        const int err = errno;
        error = err == ENOENT    ? "no such directory: " + dataDir
                : err == ENOTDIR ? "not a directory: " + dataDir
                                 : "cannot read the directory " + dataDir + ": " + std::strerror(err);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = "not a directory: " + dataDir;
        return false;
    }
    const std::string document = out.dataDir + "document/";
    // Must come before readPlayerState, which stores each pack's remembered page in these entries.
    out.packs.resize(kPackCount);
    for (int pack = 0; pack < kPackCount; ++pack) {
        char name[16];
        std::snprintf(name, sizeof name, "data_%02d.dat", pack);
        PackProgress& p = out.packs[pack];
        p.levels = gGameInfo[pack].pageCount * kLevelsPerPage;
        p.hasFile = isFile(document + name);
        SolveCounts counts =
            countStoredSolves(readGameSolveFile(document + name), static_cast<std::size_t>(p.levels));
        p.solved = counts.clear;
        p.perfect = counts.perfect;
    }

    // Only ever read: this store object is never flushed.
    qz::UserDefault settings(out.dataDir + qz::UserDefault::kFileName);
    out.settingsUnreadable = settings.isUnreadable();
    std::string uid = readInstalledUID(settings);
    // The kept copy of the id is consulted only when the settings file could be read but held
    // none; with an unreadable file the id is reported as unknown.
    if (uid.empty() && !out.settingsUnreadable) {
        uid = readKeptUID(document + "config/" + kKeptUIDFileName);
    }
    out.hasInstallationId = !uid.empty();
    if (out.hasInstallationId) {
        readSettings(settings, uid, out);
        readPlayerState(document, uid, out);
    } else {
        out.hasStateFile = isFile(document + "config/" + privateInfo::kFileName);
    }
    readDaily(document, uid, out);
    readDatabase(document + "new_userdata.bin", out);
    // True means only that the directory could be examined; callers learn from the has and
    // readable flags which stores gave data.
    return true;
}

std::string formatProgressSnapshot(const ProgressSnapshot& s) {
    std::ostringstream os;
    os << "data directory: " << s.dataDir << "\n";
    os << "installation id: "
       << (s.hasInstallationId    ? "present"
           : s.settingsUnreadable ? "unknown, settings file unreadable"
                                  : "missing")
       << "\n";
    if (!s.hasStateFile) {
        os << "player state: no file (a new player: 10 hints, no stars)\n";
    } else if (!s.stateReadable) {
        os << "player state: file present but unreadable\n";
    } else {
        os << "hints: " << s.hintCount << "\n"
           << "stars: " << s.starCount << "\n"
           << "how-to-play shown: " << yesNo(s.howToShown) << "\n"
           << "review answered: " << yesNo(s.reviewDone) << "\n"
           << "clears towards review: " << s.reviewCounter << "\n";
    }
    os << "settings:";
    if (s.settings.empty()) {
        os << " none stored";
    }
    for (const auto& [key, value] : s.settings) {
        os << " " << key << "=" << value;
    }
    os << "\npacks:\n";
    char line[160];
    for (int pack = 0; pack < static_cast<int>(s.packs.size()); ++pack) {
        const PackProgress& p = s.packs[pack];
        // snprintf cuts a line that would exceed the buffer. The page is also 0 when the player
        // state could not be read.
        std::snprintf(line, sizeof line, "  %2d %-14s solved %3d/%3d  perfect %3d  page %d%s\n", pack,
                      gGameInfo[pack].name, p.solved, p.levels, p.perfect, p.page,
                      p.hasFile ? "" : "  (no file)");
        os << line;
    }
    os << "time attack bests:";
    if (!s.hasDatabase) {
        os << " no database";
    } else if (!s.databaseReadable) {
        os << " database unreadable (corrupt or not a database; the game makes it anew)";
    } else {
        // Index i is shown as the board side i + 4, so 0 prints as 4x4 and 4 as 8x8. An index
        // without a row prints 0, and stored indexes outside 0 to 4 are not shown.
        for (int i = 0; i < 5; ++i) {
            auto it = s.timeAttackBests.find(i);
            os << " " << (i + 4) << "x" << (i + 4) << "=" << (it == s.timeAttackBests.end() ? 0 : it->second);
        }
    }
    os << "\nachievement counters:";
    // With no database the map is empty, so that case prints "none"; only a damaged database gets
    // its own wording.
    if (s.hasDatabase && !s.databaseReadable) {
        os << " database unreadable";
    } else if (s.achievementCounts.empty()) {
        os << " none";
    }
    for (const auto& [id, count] : s.achievementCounts) {
        os << " " << id << "=" << count;
    }
    os << "\ndaily puzzle:";
    if (!s.hasDailyFile) {
        os << " no file";
    } else if (!s.dailyReadable) {
        os << " file present but unreadable";
    } else {
        os << " " << s.dailyDaysPlayed << " days played (" << s.dailyOnTime << " on their day), best streak "
           << s.dailyBestStreak;
        if (!s.dailyLastDay.empty()) {
            os << ", last " << s.dailyLastDay;
        }
    }
    os << "\n";
    return os.str();
}
