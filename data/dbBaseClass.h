// The small SQLite wrapper that the level store and the progress store derive
// from. Every operation reports failure by its result (false, null, "") and
// leaves the object usable; with no database open all of them fail.
#pragma once

#include <sqlite3.h>

#include <string>

#include "engine/platform/Ref.h"

class dbBaseClass : public qz::Ref {
  public:
    dbBaseClass() = default;
    ~dbBaseClass() override;

    // Closes any open database, then opens (or creates) `path`. On failure no
    // database is left open.
    bool open(const char* path);
    void close();
    bool isOpen() const { return db != nullptr; }

    // Runs statements that return no rows. The flag is kept for callers of
    // the old signature and has no effect; error texts are dropped.
    bool execute(const char* sql, bool unused = false);
    // Whether SQLite found the open file damaged or not a database at all
    // (the primary result code of the last failing call). An I/O error, a
    // busy or a missing file is no damage.
    bool lastErrorIsDamage() const;
    // Runs SQLite's quick consistency check; false only when it finds damage.
    bool passesQuickCheck();

    // Prepares the whole of `sql`; the caller binds, steps and finalises it.
    // Null when no database is open or the statement does not compile.
    sqlite3_stmt* query(const char* sql);

    // The column's text with textDecoding applied; "" for NULL.
    static std::string getDecTextFromStmt(sqlite3_stmt* stmt, int column);
    // The column's integer read as the 64 bits SQLite keeps, then held
    // within int. sqlite3_column_int keeps only the low 32 bits: a stored
    // INT64_MAX would read as -1, and 2^32 + 1 as a plausible 1.
    static int getIntFromStmt(sqlite3_stmt* stmt, int column);

    // Every "'" becomes "[QUATO]", so the text can stand between single quotes
    // in a statement; textDecoding turns it back.
    static std::string textEncoding(const char* text);
    static std::string textEncoding(const std::string& text);
    static std::string textDecoding(const char* text);
    static std::string textDecoding(const std::string& text);

  protected:
    sqlite3* db = nullptr;
};
