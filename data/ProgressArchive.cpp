/*
 * Packs the player's stores into one checksummed JSON text and puts such a text back in their
 * place. Export runs from collectStores to writeArchive; import runs from readArchive, which
 * checks everything, to restoreStores, with summarize giving the figures of either side. A restore
 * copies the current files aside, writes each new file under a staged name, records the plan in a
 * journal and only then renames. The journal is the turning point: recoverInterruptedRestore
 * finishes a restore that has one and clears away the staged files of one that has not.
 */
#include "data/ProgressArchive.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "CommonSrc3/_common/paths/PathManager.h"
#include "data/AESCrypt.h"
#include "data/DailyStore.h"
#include "data/LineInProgress.h"
#include "data/PlayerCrypto.h"
#include "data/PlayerStateFile.h"
#include "data/Sha256.h"
#include "data/gameSolveFile.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "data/publicInfo.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/StoreSync.h"
#include "engine/platform/UserDefault.h"
#include "game/catalog/GameInfo.h"

namespace qz::progress {

namespace {

constexpr const char* kState = "state";
constexpr const char* kPublic = "public";
constexpr const char* kSettings = "settings";
constexpr const char* kDaily = "daily";
constexpr const char* kResults = "results";
constexpr const char* kLines = "lines";
constexpr const char* kServices = "services";
constexpr const char* kResultsDatabase = "new_userdata.bin";
constexpr const char* kServicesDatabase = "gameservices.db";
constexpr std::size_t kMaxSmallFile = 1u << 20;
// Appended to the target's full path, so a staged file lies in the same folder as the file it
// replaces and a plain rename can put it there. Recovery finds leftovers by this same suffix.
constexpr const char* kStagedSuffix = ".import-new";
constexpr int kNoCrash = -2;
constexpr int kCrashBeforeJournal = -1;
// How far the next restore goes before it stops as if the process had died: kNoCrash lets it run
// through, kCrashBeforeJournal stops it with all files staged, and zero or more is a number of
// journal entries to apply. restoreStores sets it back when it takes the value, so it acts once.
int gCrashAfterRenames = kNoCrash;

// The schemas of the two databases, as their owners make them.
constexpr const char* kResultsSchema =
    "CREATE TABLE IF NOT EXISTS U_TIME_BEST ( game_no    int, best       int  ) ;"
    "CREATE UNIQUE INDEX U_TIME_BEST_UIDX ON U_TIME_BEST (game_no);"
    "CREATE TABLE IF NOT EXISTS U_ACHIEVEMENT ( acid       text, cnt        int   ) ;"
    "CREATE UNIQUE INDEX U_ACHIEVEMENT_UIDX ON U_ACHIEVEMENT(acid);";
constexpr const char* kServicesSchema =
    "CREATE TABLE IF NOT EXISTS achievement (id TEXT PRIMARY KEY, steps INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS leaderboard (id TEXT PRIMARY KEY, score INTEGER NOT NULL,"
    " set_at INTEGER NOT NULL);";

// The name of a pack's store inside an archive, with two digits: pack 7 is "pack.07". Its file on
// the disk is named by packFile, "data_07.dat".
std::string packName(int pack) {
    char name[16];
    std::snprintf(name, sizeof name, "pack.%02d", pack);
    return name;
}

std::string packFile(int pack) {
    char name[16];
    std::snprintf(name, sizeof name, "data_%02d.dat", pack);
    return PathManager::getInstance()->getDocumentPath(name);
}

// The stores an archive must hold. storesAreSound refuses a file that lacks one of them, so a name
// added here makes every archive written before count as damaged.
const std::vector<std::string>& allNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {kState, kPublic, kSettings, kDaily, kResults, kLines, kServices};
        for (int pack = 0; pack < kPackCount; ++pack) {
            n.push_back(packName(pack));
        }
        return n;
    }();
    return names;
}

std::string linesFile() {
    return FileUtils::getInstance()->getWritablePath() + line_in_progress::kFileName;
}

// --- base64 -----------------------------------------------------------------

constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size, not i < size - 2: the size is unsigned, and for fewer than two
    // bytes the subtraction would wrap round to a huge number.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    // One or two bytes are left over. Two give three characters and one "=", one gives two
    // characters and "==": "Ma" is 0x4D 0x61, v is 0x4D6100, and its groups of six bits 19, 22 and
    // 4 come out as "TWE=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += two ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Strict: whole groups of four, padding only at the end.
bool fromBase64(const std::string& text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the third or fourth place of the last group. Once it has
            // begun, the test below refuses any other character, so "TW=x" fails.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0 || (v[k] = base64Value(c)) < 0) {
                return false;
            }
        }
        const unsigned n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += static_cast<char>((n >> 16) & 0xff);
        // Each "=" stands for one byte less: "TWE=" has a pad of 1 and gives two bytes, "TQ==" has
        // a pad of 2 and gives one.
        if (pad < 2)
            out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1)
            out += static_cast<char>(n & 0xff);
    }
    return true;
}

// --- the checksum -----------------------------------------------------------

// Every field the file carries, each with its length, so that no two
// different files give the same bytes.
std::string checksumOf(int version, const std::string& build, const std::string& created,
                       const Stores& stores) {
    // The version comes from the caller: readArchive passes the one the file names, so an older
    // file is checked under its own number. A field such as the build "ab" goes in as "2:ab" and a
    // line feed. The stores go in as the container hands them out, so writing and reading must go
    // through them in the same order.
    std::string payload = std::string(kFormatName) + "\n" + std::to_string(version) + "\n";
    auto field = [&payload](const std::string& text) {
        payload += std::to_string(text.size());
        payload += ':';
        payload += text;
        payload += '\n';
    };
    field(build);
    field(created);
    for (const auto& [name, bytes] : stores) {
        field(name);
        field(bytes);
    }
    return sha256Hex(payload);
}

// Always UTC, whatever the time zone of the device: 0 gives "1970-01-01T00:00:00Z", 20 characters
// of the 32 there are.
std::string isoTime(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string jsonText(const rapidjson::Document& doc) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// --- the stores as they are read --------------------------------------------

bool readStateFile(const std::string& path, const std::string& fallback, std::string& out) {
    // A missing file gives the caller's fallback, so that a new player's archive still holds a
    // store the import accepts. A file that is there but does not read fails instead: exported as
    // a blank state, it would later replace real progress.
    switch (readPlayerStateFile(path, out)) {
        case PlayerStateRead::kRead:
            return true;
        case PlayerStateRead::kMissing:
            out = fallback;
            return true;
        default:
            return false;
    }
}

// Tells a decrypted text from the result of a wrong key: empty text and any control character are
// refused. Bytes from 0x80 up pass, so UTF-8 text is kept.
bool isPlainText(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// Every setting the device passphrase encrypts, in plain text, by key.
// Entries under another key (the window size), the installation id and
// anything that does not decrypt to text are left out.
std::map<std::string, std::string> deviceSettings() {
    std::map<std::string, std::string> settings;
    const std::string device = getInstalledEncID();
    for (const auto& [storedKey, storedValue] : UserDefault::getInstance()->entries()) {
        const std::string key = AESDecrypt(storedKey, device);
        // A key kept under another passphrase (the id's, the window size's
        // plain one) gives no text, or bytes no key name is made of. Where the
        // device passphrase and the application's share their first 32
        // characters, the id's key decrypts too: it is named to be left out.
        if (!isPlainText(key) || key == kInstalledUIDKey) {
            continue;
        }
        // A value has two layers, the device passphrase outside and its own key name inside, so
        // they come off in that order; stageSettings puts them on in reverse. When the outer layer
        // gives nothing, the inner one is not tried.
        const std::string inner = AESDecryptWithDevice(storedValue);
        const std::string text = inner.empty() ? std::string() : AESDecrypt(inner, key);
        if (isPlainText(text)) {
            settings[key] = text;
        }
    }
    return settings;
}

std::string settingsJson() {
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& alloc = doc.GetAllocator();
    for (const auto& [key, text] : deviceSettings()) {
        // c_str() cuts nothing off here, because isPlainText has refused keys and values with a
        // zero byte in them.
        doc.AddMember(rapidjson::Value(key.c_str(), alloc), rapidjson::Value(text.c_str(), alloc), alloc);
    }
    return jsonText(doc);
}

// The rows of a database as JSON arrays, one per query; a missing or
// unreadable database gives empty lists (the game makes such a one anew).
std::string rowsJson(const std::string& path,
                     const std::vector<std::pair<const char*, const char*>>& queries) {
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& alloc = doc.GetAllocator();
    sqlite3* db = nullptr;
    struct stat st {};
    // The file is looked at first, so a path that is missing or no regular file is not opened at
    // all. The connection then stays null, which sqlite3_close accepts.
    const bool open = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    for (const auto& [name, sql] : queries) {
        // Each query gets its member even when the database did not open or the statement did not
        // compile: rowsHaveShape refuses an object that lacks a list, but takes an empty one.
        rapidjson::Value rows(rapidjson::kArrayType);
        sqlite3_stmt* stmt = nullptr;
        if (open && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                rapidjson::Value row(rapidjson::kArrayType);
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    // Everything that is not text is read as a 64-bit integer; a NULL column comes
                    // out as 0.
                    if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                        row.PushBack(rapidjson::Value(text != nullptr ? text : "", alloc), alloc);
                    } else {
                        row.PushBack(rapidjson::Value(static_cast<int64_t>(sqlite3_column_int64(stmt, c))),
                                     alloc);
                    }
                }
                rows.PushBack(row, alloc);
            }
        }
        // The statement is still null when it was not prepared; finalizing null does nothing.
        sqlite3_finalize(stmt);
        // StringRef keeps the pointer and copies nothing. The names are string literals of the
        // query lists, so they outlive the document.
        doc.AddMember(rapidjson::StringRef(name), rows, alloc);
    }
    sqlite3_close(db);
    return jsonText(doc);
}

// The names and the order of the columns must agree in three places: the queries here and in
// serviceQueries, the shapes that storesAreSound tests, and the insert statements in
// restoreStores. A column moved in one place alone would be refused or land in the wrong field.
const std::vector<std::pair<const char*, const char*>>& resultQueries() {
    static const std::vector<std::pair<const char*, const char*>> q = {
        {"timeBests", "select game_no, best from U_TIME_BEST order by game_no"},
        {"achievements", "select acid, cnt from U_ACHIEVEMENT order by acid"}};
    return q;
}

const std::vector<std::pair<const char*, const char*>>& serviceQueries() {
    static const std::vector<std::pair<const char*, const char*>> q = {
        {"steps", "select id, steps from achievement order by id"},
        {"bests", "select id, score, set_at from leaderboard order by id"}};
    return q;
}

// --- checking a file's stores -----------------------------------------------

bool parseObject(const std::string& json, rapidjson::Document& doc) {
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    return !doc.HasParseError() && doc.IsObject();
}

// Rows of `name` whose columns are, in turn, text ('s') or integers ('i').
bool rowsHaveShape(const rapidjson::Document& doc, const char* name, const char* shape) {
    // With the shape "sii" a row must be a text and two integers; a row of two columns is refused
    // by its size. An empty list passes. writeDatabase and bindRow rely on this test: they take
    // the lists and the values without asking again.
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsArray()) {
        return false;
    }
    const auto columns = static_cast<rapidjson::SizeType>(std::char_traits<char>::length(shape));
    for (const auto& row : it->value.GetArray()) {
        if (!row.IsArray() || row.Size() != columns) {
            return false;
        }
        for (rapidjson::SizeType c = 0; c < columns; ++c) {
            if (shape[c] == 's' ? !row[c].IsString() : !row[c].IsInt64()) {
                return false;
            }
        }
    }
    return true;
}

// What the game would make of each store: a store it could not take makes
// the whole file count as damaged, before anything is written.
bool storesAreSound(const Stores& stores) {
    // Comes first, because every at() below, and those in restoreStores, would throw for a missing
    // name.
    for (const std::string& name : allNames()) {
        if (stores.find(name) == stores.end()) {
            return false;
        }
    }
    std::string state = stores.at(kState);
    // A local object without the player's data takes the text, so that checking a file does not go
    // through sharedInfo().
    privateInfo info(privateInfo::kNoLoad);
    if (state.empty() || state.size() > kMaxSmallFile || !info.resetData(state, false)) {
        return false;
    }
    rapidjson::Document doc;
    // Must really parse: an empty text is kEmpty and refused here. collectStores never gives one,
    // since it puts an object in place of a missing file.
    if (parsePlayerStateJson(stores.at(kPublic), doc) != PlayerStateJson::kParsed) {
        return false;
    }
    daily::DailyStore daily(daily::DailyStore::kNoLoad);
    if (stores.at(kDaily).size() > kMaxSmallFile || !daily.fromJson(stores.at(kDaily))) {
        return false;
    }
    rapidjson::Document settings;
    if (!parseObject(stores.at(kSettings), settings)) {
        return false;
    }
    // Const iterators: C++20 finds rapidjson's mutable ones ambiguous to compare.
    for (const auto& member : std::as_const(settings).GetObject()) {
        // deviceSettings leaves out empty keys and values, so an archive made here has none.
        if (!member.value.IsString() || member.value.GetStringLength() == 0 ||
            member.name.GetStringLength() == 0) {
            return false;
        }
    }
    rapidjson::Document results;
    if (!parseObject(stores.at(kResults), results) || !rowsHaveShape(results, "timeBests", "ii") ||
        !rowsHaveShape(results, "achievements", "si")) {
        return false;
    }
    rapidjson::Document services;
    if (!parseObject(stores.at(kServices), services) || !rowsHaveShape(services, "steps", "si") ||
        !rowsHaveShape(services, "bests", "sii")) {
        return false;
    }
    // Only the size is tested. Line entries that do not parse are skipped when the file is read,
    // and an empty text is a proper value: it means there was no file.
    if (stores.at(kLines).size() > kMaxSmallFile) {
        return false;
    }
    for (int pack = 0; pack < kPackCount; ++pack) {
        if (stores.at(packName(pack)).size() > kMaxGameSolveFileBytes) {
            return false;
        }
    }
    return true;
}

// --- writing ----------------------------------------------------------------

bool copyInto(const std::string& from, const std::string& to) {
    std::string bytes;
    // Only a file that is there but cannot be copied, being too big or failing to read, stops the
    // restore: replaced without a copy, it would be lost.
    switch (readRegularFile(from, kMaxArchiveBytes, bytes)) {
        case RegularFileRead::kMissing:
        case RegularFileRead::kNotRegular:
            return true;  // nothing of the player's there to keep
        case RegularFileRead::kRead:
            return writeFileAtomically(to, bytes);
        default:
            return false;
    }
}

bool makeFolder(std::string path) {
    return PathManager::getInstance()->createFolder(path);
}

bool bindRow(sqlite3_stmt* stmt, const rapidjson::Value& row) {
    for (rapidjson::SizeType c = 0; c < row.Size(); ++c) {
        // SQLite numbers its parameters from 1, so column 0 of the row goes to the first "?".
        const int index = static_cast<int>(c) + 1;
        const int rc = row[c].IsString()
                           ? sqlite3_bind_text(stmt, index, row[c].GetString(),
                                               static_cast<int>(row[c].GetStringLength()), SQLITE_TRANSIENT)
                           : sqlite3_bind_int64(stmt, index, row[c].GetInt64());
        if (rc != SQLITE_OK) {
            return false;
        }
    }
    // The reset makes the statement ready for the next row, which binds every parameter anew. A
    // row that breaks a unique index, such as a second entry for one game_no, does not end in
    // SQLITE_DONE, and the whole database counts as failed.
    return sqlite3_step(stmt) == SQLITE_DONE && sqlite3_reset(stmt) == SQLITE_OK;
}

// A new database at `path` with `schema` and the rows of `json`, one insert
// statement per list.
bool writeDatabase(const std::string& path, const char* schema, const std::string& json,
                   const std::vector<std::pair<const char*, const char*>>& inserts) {
    ::unlink(path.c_str());
    ::unlink((path + "-journal").c_str());
    rapidjson::Document doc;
    if (!parseObject(json, doc)) {
        return false;
    }
    sqlite3* db = nullptr;
    // The path must be empty at this point, which the unlinks above see to: kResultsSchema makes
    // its indexes without IF NOT EXISTS, so running it on a database that already has them would
    // fail. Schema and rows share one transaction.
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    // After the first failure ok stays false, and the lists that follow are neither prepared nor
    // inserted; the COMMIT is then skipped as well.
    for (const auto& [name, sql] : inserts) {
        sqlite3_stmt* stmt = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
        if (ok) {
            for (const auto& row : doc[name].GetArray()) {
                ok = ok && bindRow(stmt, row);
            }
        }
        sqlite3_finalize(stmt);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The close stands on the left of && so that it runs after a failure too and the connection is
    // not leaked.
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    if (ok) {
        // Forced to the disk before it is renamed into place.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return ok;
}

void syncFolder(const std::string& dir) {
    // A rename or an unlink changes the folder, not the file, so it is the folder that has to be
    // flushed for the change to outlast a power cut. A failure is not reported: the files are in
    // place by then.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The player's files under the writable directory, relative to it.
std::vector<std::string> storeFiles() {
    // The list serves three ends: what is copied aside, which names a journal may hold, and where
    // leftovers are looked for. Every target restoreStores stages must be in it; a journal naming
    // any other file is refused at the next start and the restore would not be finished. The copy
    // of the installation id is kept aside too, but no restore replaces it.
    std::vector<std::string> files = {UserDefault::kFileName,
                                      std::string("document/config/") + privateInfo::kFileName,
                                      std::string("document/config/") + publicInfo::kFileName,
                                      std::string("document/config/") + kKeptUIDFileName,
                                      std::string("document/") + daily::DailyStore::kFileName,
                                      std::string("document/") + kResultsDatabase,
                                      std::string("document/") + kServicesDatabase,
                                      line_in_progress::kFileName};
    for (int pack = 0; pack < kPackCount; ++pack) {
        char name[32];
        std::snprintf(name, sizeof name, "document/data_%02d.dat", pack);
        files.push_back(name);
    }
    return files;
}

// The settings as they will be after the restore, written whole under a
// staged name beside the file: the installation id and the window size as
// they are now, the device settings those of `json`.
bool stageSettings(const std::string& json, const std::string& stagedPath) {
    rapidjson::Document doc;
    if (!parseObject(json, doc)) {
        return false;
    }
    UserDefault* current = UserDefault::getInstance();
    // Without the current entries the installation id would be missing from the new file, and the
    // state files encrypted under it could not be read.
    if (current->isUnreadable()) {
        return false;
    }
    ::unlink(stagedPath.c_str());
    UserDefault staged(stagedPath);
    // The order matters: everything is copied, then the device settings go, then those of the
    // archive come in. Without the middle step a setting that the archive lacks would live on from
    // the player who is being replaced.
    for (const auto& [key, value] : current->entries()) {
        staged.setStringForKey(key, value);
    }
    // Removing by the encrypted name works because a key name encrypts to the same text each time;
    // the lookup of the installation id rests on the same property.
    for (const auto& [key, text] : deviceSettings()) {
        staged.removeKey(AESEncryptWithDevice(key));
    }
    for (const auto& member : std::as_const(doc).GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        const std::string text(member.value.GetString(), member.value.GetStringLength());
        // As TavrixUserDefaultManager keeps a value: under the key name, then the device.
        staged.setStringForKey(AESEncryptWithDevice(key), AESEncryptWithDevice(AESEncrypt(text, key)));
    }
    return staged.flush();
}

// --- the journal of a restore -----------------------------------------------
//
// Written (crash-safely) once every staged file is complete, before the first
// rename, and removed after the last: while it is there the restore is
// decided and the next start finishes it; without it no rename has happened
// and the staged files are leftovers. It names each store file (relative to
// the writable directory, always one of storeFiles()) that takes its staged
// file's place, or that goes.

constexpr const char* kJournalHeader = "bridgeline-import-journal 1";
constexpr const char* kJournalEnd = "end";
constexpr const char* kJournalRename = "rename ";
constexpr const char* kJournalRemove = "remove ";

// One step of a restore. By default the staged file of the target takes its place; with remove set
// there is no staged file and the target is deleted.
struct JournalEntry {
    std::string target;  // relative to the writable directory
    bool remove = false;
};

// One line for each part: the header, then for example "rename document/data_03.dat" and "remove
// line_in_progress.txt", then "end". The last line shows that the text is complete.
std::string journalText(const std::vector<JournalEntry>& entries) {
    std::string text = std::string(kJournalHeader) + "\n";
    for (const JournalEntry& e : entries) {
        text += (e.remove ? kJournalRemove : kJournalRename) + e.target + "\n";
    }
    return text + kJournalEnd + "\n";
}

// False for anything but a whole journal of this form naming only store files.
bool parseJournal(const std::string& text, std::vector<JournalEntry>& out) {
    const std::vector<std::string> known = storeFiles();
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            return false;  // every line, the last too, ends with a line feed
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // A journal cut off after a full line still ends with a line feed, but not with "end", and is
    // refused here. The header and "end" alone are a valid journal with no steps.
    if (lines.size() < 2 || lines.front() != kJournalHeader || lines.back() != kJournalEnd) {
        return false;
    }
    out.clear();
    // Starts after the header and stops before the "end" line.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        JournalEntry entry;
        // rfind with position 0 looks at the start of the line only: it asks whether the line
        // begins with the word.
        if (line.rfind(kJournalRename, 0) == 0) {
            entry.target = line.substr(std::char_traits<char>::length(kJournalRename));
        } else if (line.rfind(kJournalRemove, 0) == 0) {
            entry.target = line.substr(std::char_traits<char>::length(kJournalRemove));
            entry.remove = true;
        } else {
            return false;
        }
        // The names come from a file on the disk, and applyJournal deletes and renames what they
        // say. Only exact names from storeFiles() pass, so a damaged journal cannot reach any
        // other path.
        bool isStore = false;
        for (const std::string& file : known) {
            isStore = isStore || file == entry.target;
        }
        if (!isStore) {
            return false;
        }
        out.push_back(std::move(entry));
    }
    return true;
}

// Puts every staged file of the journal in its place (those already renamed
// have no staged file left) and removes the files that go. Each step may run
// again after a crash half-way.
void applyJournal(const std::string& root, const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& e : entries) {
        const std::string target = root + e.target;
        if (e.remove) {
            ::unlink(target.c_str());
            continue;
        }
        const std::string from = target + kStagedSuffix;
        // No staged file means that an earlier run has already renamed it; the target is then the
        // new file and must stay.
        if (::access(from.c_str(), F_OK) == 0) {
            std::rename(from.c_str(), target.c_str());
        }
    }
    // Flushed before the caller deletes the journal. Otherwise the deletion could reach the disk
    // ahead of the renames, and after a power cut nothing would tell the next start to finish
    // them.
    syncFolder(root + "document/");
    syncFolder(root + "document/config/");
    syncFolder(root);
}

void removeStagedFiles(const std::string& root) {
    for (const std::string& file : storeFiles()) {
        // The second name is the rollback journal SQLite keeps beside a database while it writes;
        // a crash inside writeDatabase can leave one. Unlinking a name that is not there does
        // nothing.
        const std::string staged = root + file + kStagedSuffix;
        ::unlink(staged.c_str());
        ::unlink((staged + "-journal").c_str());
    }
}

}  // namespace

bool collectStores(Stores& out, std::string& error) {
    out.clear();
    // The first file that does not read ends the export, and the map is then only partly filled:
    // callers must not use it after false. The fallbacks are the states of a player who has no
    // file yet.
    if (!readStateFile(privateInfo::filePath(), privateInfo(privateInfo::kNoLoad).toJson(), out[kState]) ||
        !readStateFile(publicInfo::filePath(), "{\"D\":{}}", out[kPublic]) ||
        !readStateFile(daily::DailyStore::filePath(), daily::DailyStore(daily::DailyStore::kNoLoad).toJson(),
                       out[kDaily])) {
        error = "a state file does not read";
        return false;
    }
    out[kSettings] = settingsJson();
    out[kResults] = rowsJson(PathManager::getInstance()->getDocumentPath(kResultsDatabase), resultQueries());
    out[kServices] =
        rowsJson(PathManager::getInstance()->getDocumentPath(kServicesDatabase), serviceQueries());
    for (int pack = 0; pack < kPackCount; ++pack) {
        // A pack whose text is empty is stored as such, and the restore deletes that pack's file.
        out[packName(pack)] = readFileStart(packFile(pack), kMaxGameSolveFileBytes);
    }
    std::string lines;
    const RegularFileRead read = readRegularFile(linesFile(), kMaxSmallFile, lines);
    // Unlike the three state files, a lines file that does not read does not fail the export; it
    // counts as empty.
    out[kLines] = read == RegularFileRead::kRead ? lines : std::string();
    return true;
}

std::string writeArchive(const Stores& stores, const std::string& build, long long createdAt) {
    // Made into text once, since the checksum covers this very text and the reader has only the
    // text to check against.
    const std::string created = isoTime(createdAt);
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& alloc = doc.GetAllocator();
    // Must stay the first member: when a file was cut short, readArchive looks for the quoted
    // format name within the first 64 characters. Written here, its opening quote is at position
    // 10, right after the brace and the member's name.
    doc.AddMember("format", rapidjson::StringRef(kFormatName), alloc);
    doc.AddMember("version", kFormatVersion, alloc);
    doc.AddMember("build", rapidjson::Value(build.c_str(), alloc), alloc);
    doc.AddMember("created", rapidjson::Value(created.c_str(), alloc), alloc);
    rapidjson::Value body(rapidjson::kObjectType);
    for (const auto& [name, bytes] : stores) {
        body.AddMember(rapidjson::Value(name.c_str(), alloc),
                       rapidjson::Value(toBase64(bytes).c_str(), alloc), alloc);
    }
    doc.AddMember("stores", body, alloc);
    doc.AddMember("sha256",
                  rapidjson::Value(checksumOf(kFormatVersion, build, created, stores).c_str(), alloc), alloc);
    return jsonText(doc) + "\n";
}

ArchiveRead readArchive(const std::string& text, Archive& out) {
    // Decided before any parsing, so an oversized file costs no further memory.
    if (text.size() > kMaxArchiveBytes) {
        return ArchiveRead::kForeign;
    }
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    // Const iterators: C++20 finds rapidjson's mutable ones ambiguous to compare.
    const rapidjson::Document& doc = parsed;
    if (doc.HasParseError() || !doc.IsObject()) {
        // A file of ours cut short no longer parses, but still names the format
        // near its start.
        const bool ours =
            text.compare(0, 1, "{") == 0 && text.find(std::string("\"") + kFormatName + "\"") < 64;
        return ours ? ArchiveRead::kDamaged : ArchiveRead::kForeign;
    }
    auto format = doc.FindMember("format");
    if (format == doc.MemberEnd() || !format->value.IsString() ||
        format->value.GetString() != std::string(kFormatName)) {
        return ArchiveRead::kForeign;
    }
    auto version = doc.FindMember("version");
    if (version == doc.MemberEnd() || !version->value.IsInt()) {
        return ArchiveRead::kDamaged;
    }
    // Asked before the other members are looked at, so that a newer format that names or shapes
    // them differently is reported as newer and not as damaged.
    if (version->value.GetInt() > kFormatVersion) {
        return ArchiveRead::kNewer;
    }
    auto build = doc.FindMember("build");
    auto created = doc.FindMember("created");
    auto body = doc.FindMember("stores");
    auto sum = doc.FindMember("sha256");
    // A version of 0 or less was never written, so it falls under damaged with the missing or
    // mistyped members.
    if (version->value.GetInt() < 1 || build == doc.MemberEnd() || !build->value.IsString() ||
        created == doc.MemberEnd() || !created->value.IsString() || body == doc.MemberEnd() ||
        !body->value.IsObject() || sum == doc.MemberEnd() || !sum->value.IsString()) {
        return ArchiveRead::kDamaged;
    }
    Archive archive;
    archive.version = version->value.GetInt();
    archive.build = build->value.GetString();
    archive.created = created->value.GetString();
    for (const auto& member : body->value.GetObject()) {
        std::string bytes;
        if (!member.value.IsString() ||
            !fromBase64(std::string(member.value.GetString(), member.value.GetStringLength()), bytes)) {
            return ArchiveRead::kDamaged;
        }
        // A name that appears twice keeps its last value; the checksum is then made over that one.
        archive.stores[std::string(member.name.GetString(), member.name.GetStringLength())] =
            std::move(bytes);
    }
    // The checksum shows that the bytes are the ones written; storesAreSound then asks whether the
    // game can take them. It is run second, on bytes that already match.
    if (checksumOf(archive.version, archive.build, archive.created, archive.stores) !=
            sum->value.GetString() ||
        !storesAreSound(archive.stores)) {
        return ArchiveRead::kDamaged;
    }
    // The caller's archive changes only here, after every test; with any other result it keeps
    // what it held.
    out = std::move(archive);
    return ArchiveRead::kRead;
}

Summary summarize(const Stores& stores) {
    Summary summary;
    auto state = stores.find(kState);
    if (state != stores.end()) {
        std::string json = state->second;
        privateInfo info(privateInfo::kNoLoad);
        // A state that is missing or does not read leaves stars and hints at the defaults of
        // Summary, and the packs are still counted.
        if (info.resetData(json, false)) {
            summary.stars = info.starCount;
            summary.hints = info.hintCount;
        }
    }
    for (int pack = 0; pack < kPackCount; ++pack) {
        auto it = stores.find(packName(pack));
        if (it == stores.end()) {
            continue;
        }
        std::vector<gameSolve> records;
        // Only whole records are decoded: bytes at the end that are fewer than kGameSolveSize are
        // left out, and an empty pack gives no records.
        for (std::size_t at = 0; at + kGameSolveSize <= it->second.size(); at += kGameSolveSize) {
            records.push_back(
                decodeGameSolve(reinterpret_cast<const unsigned char*>(it->second.data() + at)));
        }
        // The pack's own number of levels, pages times levels per page, goes along with the
        // records, as a file may hold a different number of them.
        const SolveCounts counts =
            countStoredSolves(records, static_cast<std::size_t>(gGameInfo[pack].pageCount * kLevelsPerPage));
        summary.solved += counts.clear;
        summary.perfect += counts.perfect;
    }
    return summary;
}

RestoreResult restoreStores(const Stores& stores, const std::string& stamp, std::string* asideDir) {
    // Taken and set back before the first return, so a restore that is refused uses the setting up
    // as well and the one after it runs normally.
    const int crashAfter = std::exchange(gCrashAfterRenames, kNoCrash);
    // Tested again although readArchive did so: the stores come from the caller, and the code
    // below takes their names and row shapes for granted.
    if (!storesAreSound(stores)) {
        return RestoreResult::kWriteFailed;
    }
    // Encrypted under an id the next start would not find, the files would be lost.
    if (!installedUIDIsKept()) {
        return RestoreResult::kRefused;
    }
    const std::string root = FileUtils::getInstance()->getWritablePath();
    std::string aside = root + "before-import-" + stamp;
    // Finds a name not in use, so an earlier copy is never written into: with the stamp "A" taken,
    // "before-import-A-1" is tried, then "before-import-A-2".
    for (int n = 1; ::access(aside.c_str(), F_OK) == 0; ++n) {
        aside = root + "before-import-" + stamp + "-" + std::to_string(n);
    }
    aside += "/";
    // The files of storeFiles() lie in the root, in document/ and in document/config/, so this one
    // path names every folder the copy needs.
    std::string configAside = aside + "document/config/";
    if (!makeFolder(configAside)) {
        return RestoreResult::kAsideFailed;
    }
    // The whole copy is made before anything is staged. A failure returns with all the player's
    // files as they were, though a partly filled folder stays behind.
    for (const std::string& file : storeFiles()) {
        if (!copyInto(root + file, aside + file)) {
            return RestoreResult::kAsideFailed;
        }
    }
    if (asideDir != nullptr) {
        *asideDir = aside;
    }

    // Every new file under its staged name first; only when all are there is
    // any renamed into place.
    const std::string document = PathManager::getInstance()->getDocumentPath();
    PathManager::getInstance()->getConfigPath();
    std::vector<JournalEntry> entries;
    std::vector<std::string> stagedPaths;
    auto relative = [&root](const std::string& target, std::string& out) {
        // The journal holds paths relative to the writable directory, because the next start joins
        // them to the directory it is given. With the root "/w/", "/w/document/data_03.dat"
        // becomes "document/data_03.dat"; a target outside the root cannot be named and fails the
        // restore.
        if (target.compare(0, root.size(), root) != 0) {
            return false;
        }
        out = target.substr(root.size());
        return true;
    };
    // A store the file holds nothing of had no file where it was made: its
    // file goes (the copy aside keeps it).
    auto stage = [&](const std::string& target, const std::string& bytes) {
        JournalEntry entry;
        if (!relative(target, entry.target)) {
            return false;
        }
        // Only the lines and the packs can be empty here: the three state files carry at least
        // their line feed, so they are always replaced and never removed.
        entry.remove = bytes.empty();
        entries.push_back(entry);
        if (entry.remove) {
            return true;
        }
        // Noted before the write, so that a file whose write failed is cleaned up with the others.
        stagedPaths.push_back(target + kStagedSuffix);
        return writeFileAtomically(target + kStagedSuffix, bytes);
    };
    // A database is never removed, unlike the files of stage: empty lists give a new one with its
    // tables and no rows, which replaces the old rows just the same.
    auto stageDatabase = [&](const std::string& target, const char* schema, const std::string& json,
                             const std::vector<std::pair<const char*, const char*>>& inserts) {
        JournalEntry entry;
        if (!relative(target, entry.target)) {
            return false;
        }
        entries.push_back(entry);
        stagedPaths.push_back(target + kStagedSuffix);
        return writeDatabase(target + kStagedSuffix, schema, json, inserts);
    };
    // Each && stops at the first failure, and the steps below ask ok before they run; nothing more
    // is staged once one file has failed.
    bool ok = stage(privateInfo::filePath(), AESEncryptWithDevice(stores.at(kState)) + "\n") &&
              stage(publicInfo::filePath(), AESEncryptWithDevice(stores.at(kPublic)) + "\n") &&
              stage(daily::DailyStore::filePath(), AESEncryptWithDevice(stores.at(kDaily)) + "\n") &&
              stage(linesFile(), stores.at(kLines));
    for (int pack = 0; ok && pack < kPackCount; ++pack) {
        ok = stage(packFile(pack), stores.at(packName(pack)));
    }
    ok = ok && stageDatabase(document + kResultsDatabase, kResultsSchema, stores.at(kResults),
                             {{"timeBests", "insert into U_TIME_BEST (game_no, best) values (?, ?)"},
                              {"achievements", "insert into U_ACHIEVEMENT (acid, cnt) values (?, ?)"}});
    ok = ok && stageDatabase(document + kServicesDatabase, kServicesSchema, stores.at(kServices),
                             {{"steps", "insert into achievement (id, steps) values (?, ?)"},
                              {"bests", "insert into leaderboard (id, score, set_at) values (?, ?, ?)"}});
    // The settings are renamed with the rest, so that a crash can never leave
    // one player's settings beside another's progress.
    if (ok) {
        const std::string settings = UserDefault::getInstance()->getFilePath();
        JournalEntry entry;
        // Fails when the settings are kept outside the writable directory, where the journal could
        // not name them.
        ok = relative(settings, entry.target);
        if (ok) {
            entries.push_back(entry);
            stagedPaths.push_back(settings + kStagedSuffix);
            ok = stageSettings(stores.at(kSettings), settings + kStagedSuffix);
        }
    }
    // Leaves every staged file and no journal, the state that recoverInterruptedRestore clears
    // away and reports as kLeftovers.
    if (ok && crashAfter == kCrashBeforeJournal) {
        return RestoreResult::kRestored;
    }
    const std::string journal = root + kRestoreJournalFileName;
    // The journal is not even tried when staging failed. On either failure the staged files go and
    // the player's own have not been touched; only the copy aside remains.
    if (!ok || !writeFileAtomically(journal, journalText(entries))) {
        for (const std::string& path : stagedPaths) {
            ::unlink(path.c_str());
        }
        return RestoreResult::kWriteFailed;
    }

    // From here the restore is decided: a crash before the journal goes is
    // finished by the next start (recoverInterruptedRestore).
    // The database is replaced, not written through: its connection goes first.
    newUserDatabaseManager::sharedManager()->close();
    if (crashAfter != kNoCrash) {
        // Capped at the number of entries: 3 applies the first three, 100 applies them all. In
        // both cases the journal stays on the disk, so the next start goes through the whole list
        // again.
        std::vector<JournalEntry> done(
            entries.begin(), entries.begin() + std::min<std::ptrdiff_t>(crashAfter, std::ssize(entries)));
        applyJournal(root, done);
        return RestoreResult::kRestored;
    }
    applyJournal(root, entries);
    ::unlink(journal.c_str());
    syncFolder(root);

    // The objects in memory still hold the replaced player's data, and their next save would write
    // it over the restored files. Each is loaded anew from the new files, and the database
    // connection closed above is opened again.
    UserDefault::getInstance()->setFilePath(UserDefault::getInstance()->getFilePath());
    privateInfo::sharedInfo()->load();
    publicInfo::sharedInfo()->load();
    daily::DailyStore::shared()->load();
    newUserDatabaseManager::sharedManager()->init();
    storeWritten();
    return RestoreResult::kRestored;
}

RestoreRecovery recoverInterruptedRestore(const std::string& writableDir) {
    // Works on the given directory alone and reloads no store, so it has to run before the stores
    // are loaded; they would otherwise hold the files from before the renames. A path without its
    // slash gets one, since names are simply appended.
    std::string root = writableDir;
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    const std::string journal = root + kRestoreJournalFileName;
    std::string text;
    const RegularFileRead read = readRegularFile(journal, kMaxSmallFile, text);
    std::vector<JournalEntry> entries;
    if (read == RegularFileRead::kRead && parseJournal(text, entries)) {
        // Goes through all entries from the start, as nothing records how many were done: renamed
        // ones have no staged file left, and removed ones are already gone.
        applyJournal(root, entries);
        ::unlink(journal.c_str());
        syncFolder(root);
        storeWritten();
        return RestoreRecovery::kFinished;
    }
    // No journal, or one that cannot be trusted: no staged file is put in
    // place, so each store stays as it is (and the copy aside keeps what the
    // player had before the import began).
    bool found = read != RegularFileRead::kMissing;
    for (const std::string& file : storeFiles()) {
        const std::string staged = root + file + kStagedSuffix;
        found = found || ::access(staged.c_str(), F_OK) == 0;
    }
    // The usual start: nothing is deleted or flushed.
    if (!found) {
        return RestoreRecovery::kNone;
    }
    removeStagedFiles(root);
    if (read != RegularFileRead::kMissing) {
        ::unlink(journal.c_str());
    }
    syncFolder(root);
    storeWritten();
    return RestoreRecovery::kLeftovers;
}

void crashNextRestoreAfterRenames(int renames) {
    // 0 stops once the journal is written and before any file moves; 3 stops after three entries,
    // with removals counted like renames; -1 stops before the journal is written.
    gCrashAfterRenames = renames;
}

}  // namespace qz::progress
