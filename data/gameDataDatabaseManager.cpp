#include "data/gameDataDatabaseManager.h"

#include <cstddef>

#include "data/AESCrypt.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/RegularFile.h"

namespace {

qz::FileAccess* gFileAccess = nullptr;
gameDataDatabaseManager* gShared = nullptr;

// The shipped level file is under a megabyte; one far past that is no level
// file of ours, and is not copied into memory.
constexpr std::size_t kMaxLevelFileBytes = 64u << 20;

// The whole file; false when it cannot be read to the end, is too big or is
// no regular file.
bool readWholeFile(const std::string& path, std::string& out) {
    return qz::readRegularFile(path, kMaxLevelFileBytes, out) == qz::RegularFileRead::kRead;
}

}  // namespace

gameDataDatabaseManager* gameDataDatabaseManager::sharedManager() {
    static gameDataDatabaseManager* instance = [] {
        auto* manager = new gameDataDatabaseManager();
        manager->init();
        gShared = manager;
        return manager;
    }();
    return instance;
}

void gameDataDatabaseManager::setFileAccess(qz::FileAccess* access) {
    gFileAccess = access;
    // A store first used before its file access came stays closed no longer.
    if (gShared != nullptr && access != nullptr) {
        gShared->init();
    }
}

void gameDataDatabaseManager::init() {
    close();
    openedPath_.clear();
    if (gFileAccess == nullptr)
        return;

    const std::string resourcePath = gFileAccess->fullPathForFilename(kLevelFileName);
    std::string content;
    // Without a readable resource there is nothing trustworthy to open; an
    // old copy in the writable directory is left alone rather than read.
    if (resourcePath.empty() || !readWholeFile(resourcePath, content))
        return;

    // The copy replaces the old one atomically: on any failure the old file
    // stays whole and the resource itself is opened instead, so a torn copy
    // is never opened as if it were good.
    const std::string copyPath = gFileAccess->getWritablePath() + kLevelFileName;
    const std::string& chosen = qz::writeFileAtomically(copyPath, content) ? copyPath : resourcePath;
    if (open(chosen.c_str()))
        openedPath_ = chosen;
}

std::vector<std::string> gameDataDatabaseManager::getDataWithType(int gtype, int num) {
    // The numbers are bound, not printed into the statement text.
    sqlite3_stmt* stmt = query("select data, data2 from S_DATA where gtype = ? and num = ?");
    if (stmt == nullptr)
        return {};

    std::vector<std::string> result;
    if (sqlite3_bind_int(stmt, 1, gtype) == SQLITE_OK && sqlite3_bind_int(stmt, 2, num) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL &&
        sqlite3_column_type(stmt, 1) != SQLITE_NULL) {
        const std::string passphrase = appPassphrase();
        result.push_back(AESDecrypt(getDecTextFromStmt(stmt, 0), passphrase));
        result.push_back(AESDecrypt(getDecTextFromStmt(stmt, 1), passphrase));
    }
    sqlite3_finalize(stmt);
    return result;
}
