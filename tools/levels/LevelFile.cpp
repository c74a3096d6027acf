/*
 * Writes level rows to an SQLite table and reads them back, encrypting the two text columns on the
 * way in and decrypting them on the way out. A build fills a temporary database next to the
 * target: table first, then the rows through one prepared statement in one transaction, then the
 * index and the commit. Only a finished database takes the target's name, so a failed build leaves
 * an earlier file as it was. Both directions report failure by returning false with a text in
 * `error`.
 */
#include "tools/levels/LevelFile.h"

#include <sqlite3.h>

#include <cstdio>

#include "data/AESCrypt.h"

namespace qz::levels {
namespace {

// Closes the connection and finalises the statement on every path out.
struct Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    ~Db() {
        // The statement goes first, since sqlite3_close refuses to close a connection that still
        // has one; both calls accept null, so a partly opened Db can be destroyed too.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    std::string message() const { return db ? sqlite3_errmsg(db) : "cannot open database"; }
};

std::string columnText(sqlite3_stmt* stmt, int col) {
    // An SQL NULL comes back as a null pointer, which a std::string cannot be built from. The text
    // is copied because SQLite's pointer lasts only until the next step.
    const unsigned char* t = sqlite3_column_text(stmt, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

bool buildLevelFile(const std::string& path, const std::vector<SourceRow>& rows,
                    const std::string& passphrase, std::string& error) {
    const std::string tmp = path + ".tmp";
    // A file left by an interrupted run would already hold S_DATA and make CREATE TABLE fail.
    std::remove(tmp.c_str());
    {
        // The inner block ends this connection before the rename below.
        Db d;
        if (sqlite3_open_v2(tmp.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(d.db,
                         "CREATE TABLE S_DATA (gtype INTEGER, num INTEGER, data TEXT, data2 TEXT);"
                         "BEGIN;",
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(d.db, "INSERT INTO S_DATA (gtype, num, data, data2) VALUES (?, ?, ?, ?)", -1,
                               &d.stmt, nullptr) != SQLITE_OK) {
            error = d.message();
            std::remove(tmp.c_str());
            return false;
        }
        for (const SourceRow& r : rows) {
            const std::string data = AESEncryptZeroFilled(r.data, passphrase);
            const std::string data2 = AESEncryptZeroFilled(r.data2, passphrase);
            // A stepped statement must be reset before it takes new bindings; on the first row
            // this changes nothing.
            sqlite3_reset(d.stmt);
            sqlite3_bind_int(d.stmt, 1, r.gtype);
            sqlite3_bind_int(d.stmt, 2, r.num);
            // With length -1 the text ends at its first NUL, and SQLITE_TRANSIENT makes SQLite
            // take its own copy.
            sqlite3_bind_text(d.stmt, 3, data.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(d.stmt, 4, data2.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(d.stmt) != SQLITE_DONE) {
                error = d.message();
                std::remove(tmp.c_str());
                return false;
            }
        }
        // The game looks every board up by (gtype, num); the index makes that
        // a seek instead of a scan of the whole table.
        if (sqlite3_exec(d.db, "CREATE INDEX S_DATA_KEY ON S_DATA (gtype, num); COMMIT;", nullptr, nullptr,
                         nullptr) != SQLITE_OK) {
            error = d.message();
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path;
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool readLevelFile(const std::string& path, const std::string& passphrase, std::vector<SourceRow>& rows,
                   std::string& error) {
    rows.clear();
    Db d;
    if (sqlite3_open_v2(path.c_str(), &d.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(d.db, "SELECT gtype, num, data, data2 FROM S_DATA", -1, &d.stmt, nullptr) !=
            SQLITE_OK) {
        error = path + ": " + d.message();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(d.stmt)) == SQLITE_ROW) {
        SourceRow r;
        r.gtype = sqlite3_column_int(d.stmt, 0);
        r.num = sqlite3_column_int(d.stmt, 1);
        r.data = AESDecrypt(columnText(d.stmt, 2), passphrase);
        r.data2 = AESDecrypt(columnText(d.stmt, 3), passphrase);
        rows.push_back(std::move(r));
    }
    // The loop also ends on an error. Rows read before it stay in `rows`, so callers must go by
    // the return value.
    if (rc != SQLITE_DONE) {
        error = path + ": " + d.message();
        return false;
    }
    return true;
}

}  // namespace qz::levels
