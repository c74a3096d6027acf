/*
 * Owns at most one SQLite connection and turns SQLite's result codes into plain false, null or
 * empty results. open() sets the handle that execute(), query() and the damage checks use, and
 * close() clears it. Statements from query() belong to the caller, who passes them to the static
 * column readers and finalises them.
 */
#include "data/dbBaseClass.h"

#include <algorithm>
#include <limits>

#include "CommonSrc3/_common/util/StrUtil.h"

namespace {
constexpr const char* kQuote = "'";
// Stored text carries this exact spelling, so changing it would leave existing rows undecoded.
constexpr const char* kQuoteMark = "[QUATO]";
}  // namespace

dbBaseClass::~dbBaseClass() {
    close();
}

bool dbBaseClass::open(const char* path) {
    // Comes before the path check, so even a null path leaves the object closed.
    close();
    if (path == nullptr)
        return false;
    sqlite3* handle = nullptr;
    if (sqlite3_open(path, &handle) != SQLITE_OK) {
        // sqlite3_open hands back a handle even on failure; it must be closed.
        sqlite3_close(handle);
        return false;
    }
    // Assigned only after success, so isOpen() never reports a failed handle.
    db = handle;
    return true;
}

void dbBaseClass::close() {
    if (db == nullptr)
        return;
    // close_v2 defers the close until statements a caller forgot are
    // finalised, instead of failing and leaking the connection.
    sqlite3_close_v2(db);
    // Makes a second close harmless, such as the destructor's after an explicit one.
    db = nullptr;
}

bool dbBaseClass::execute(const char* sql, bool) {
    if (db == nullptr || sql == nullptr)
        return false;
    // Execution stops at the first failing statement; earlier ones keep their effect unless a
    // transaction is rolled back.
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool dbBaseClass::lastErrorIsDamage() const {
    if (db == nullptr)
        return false;
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool dbBaseClass::passesQuickCheck() {
    sqlite3_stmt* stmt = query("PRAGMA quick_check");
    if (stmt == nullptr)
        return !lastErrorIsDamage();
    // One row "ok" when sound; otherwise one row per problem found.
    const int step = sqlite3_step(stmt);
    bool sound = true;
    if (step == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        sound = text != nullptr && std::string(reinterpret_cast<const char*>(text)) == "ok";
    } else if (step != SQLITE_DONE) {
        // A busy file or an I/O error leaves the verdict at sound, because callers should see
        // false only for damage.
        sound = !lastErrorIsDamage();
    }
    sqlite3_finalize(stmt);
    return sound;
}

sqlite3_stmt* dbBaseClass::query(const char* sql) {
    if (db == nullptr || sql == nullptr)
        return nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

int dbBaseClass::getIntFromStmt(sqlite3_stmt* stmt, int column) {
    if (stmt == nullptr)
        return 0;
    // 5000000000 comes back as 2147483647, and a NULL column as 0.
    const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    return static_cast<int>(
        std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string dbBaseClass::getDecTextFromStmt(sqlite3_stmt* stmt, int column) {
    if (stmt == nullptr)
        return {};
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr)
        return {};
    // Asked for after the text, so that it counts the bytes of the UTF-8 form; using the length
    // keeps embedded zero bytes.
    const int bytes = sqlite3_column_bytes(stmt, column);
    return textDecoding(std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)));
}

std::string dbBaseClass::textEncoding(const std::string& text) {
    // "it's" becomes "it[QUATO]s".
    return StrUtil::ReplaceString(text, kQuote, kQuoteMark);
}

std::string dbBaseClass::textEncoding(const char* text) {
    // Constructing a std::string from null is undefined, hence the test.
    return text == nullptr ? std::string() : textEncoding(std::string(text));
}

std::string dbBaseClass::textDecoding(const std::string& text) {
    return StrUtil::ReplaceString(text, kQuoteMark, kQuote);
}

std::string dbBaseClass::textDecoding(const char* text) {
    return text == nullptr ? std::string() : textDecoding(std::string(text));
}
