/*
 * Keeps one row per id in each of two SQLite tables and lets the upsert statements decide whether
 * a new value replaces the stored one. open sets db_ only after the file was opened and the tables
 * exist. The reads and writes each build a local Statement on db_; with a null handle it is never
 * ok, which is how a closed store yields false or an empty list. Those statements are finalized
 * before their method returns, so none is left when close runs.
 */
#include "CommonSrc3/_common/desktop/LocalGameServiceStore.h"

#include <sqlite3.h>

namespace {

// Runs at each open, hence IF NOT EXISTS. The primary keys are what the ON CONFLICT(id) clauses
// below rely on.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievement (id TEXT PRIMARY KEY, steps INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS leaderboard (id TEXT PRIMARY KEY, score INTEGER NOT NULL,"
    " set_at INTEGER NOT NULL);";

// A prepared statement that finalizes itself.
class Statement {
  public:
    // A null `db` or a failed prepare leaves stmt_ null, so callers test ok() before they bind or
    // step.
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    // Finalizing a null statement does nothing. Copying is deleted because two owners would
    // finalize the same statement twice.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so `text` need not outlive the bind.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The pointer is null for an SQL NULL and otherwise valid only until the next step, so the
    // text is copied out at once.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

LocalGameServiceStore::~LocalGameServiceStore() {
    close();
}

bool LocalGameServiceStore::open(const std::string& path) {
    // The old connection goes first, so a failed open leaves the store closed and not still on the
    // earlier file.
    close();
    sqlite3* db = nullptr;
    // SQLite may open a file without reading it, so running the schema is what shows whether it is
    // a usable database. A failed open can still hand back a handle, so both failures close it.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Not a database of ours, or unwritable: leave it untouched.
        sqlite3_close(db);
        return false;
    }
    // Waits up to 1000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 1000);
    db_ = db;
    return true;
}

void LocalGameServiceStore::close() {
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// True means the statement ran, not that the value rose: with 7 stored, offering 5 leaves 7 and
// still returns true.
bool LocalGameServiceStore::raiseSteps(const std::string& id, int steps) {
    Statement stmt(db_,
                   "INSERT INTO achievement (id, steps) VALUES (?1, ?2)"
                   " ON CONFLICT(id) DO UPDATE SET steps = MAX(steps, excluded.steps)");
    if (!stmt.ok()) {
        return false;
    }
    stmt.bind(1, id);
    stmt.bind(2, static_cast<long long>(steps));
    return sqlite3_step(stmt.get()) == SQLITE_DONE;
}

bool LocalGameServiceStore::offerScore(const std::string& id, long long score, bool lowerIsBetter,
                                       long long setAt) {
    // The comparison is strict, so an equal score changes nothing and the earlier set_at stays.
    // With 100 stored and higher better, 100 is ignored and 101 replaces both columns.
    Statement stmt(db_, lowerIsBetter ? "INSERT INTO leaderboard (id, score, set_at) VALUES (?1, ?2, ?3)"
                                        " ON CONFLICT(id) DO UPDATE SET score = excluded.score,"
                                        " set_at = excluded.set_at WHERE excluded.score < score"
                                      : "INSERT INTO leaderboard (id, score, set_at) VALUES (?1, ?2, ?3)"
                                        " ON CONFLICT(id) DO UPDATE SET score = excluded.score,"
                                        " set_at = excluded.set_at WHERE excluded.score > score");
    if (!stmt.ok()) {
        return false;
    }
    stmt.bind(1, id);
    stmt.bind(2, score);
    stmt.bind(3, setAt);
    // The step also ends as done when the WHERE clause rejects the score; the change count tells
    // them apart, 1 for a first or better score and 0 otherwise.
    return sqlite3_step(stmt.get()) == SQLITE_DONE && sqlite3_changes(db_) > 0;
}

std::vector<LocalGameServiceStore::Steps> LocalGameServiceStore::allSteps() const {
    std::vector<Steps> rows;
    Statement stmt(db_, "SELECT id, steps FROM achievement ORDER BY id");
    // The loop ends at the last row or at an error, and the rows read so far are returned in both
    // cases.
    while (stmt.ok() && sqlite3_step(stmt.get()) == SQLITE_ROW) {
        rows.push_back({columnText(stmt.get(), 0), sqlite3_column_int(stmt.get(), 1)});
    }
    return rows;
}

std::vector<LocalGameServiceStore::Best> LocalGameServiceStore::allBests() const {
    std::vector<Best> rows;
    Statement stmt(db_, "SELECT id, score, set_at FROM leaderboard ORDER BY id");
    while (stmt.ok() && sqlite3_step(stmt.get()) == SQLITE_ROW) {
        rows.push_back({columnText(stmt.get(), 0), sqlite3_column_int64(stmt.get(), 1),
                        sqlite3_column_int64(stmt.get(), 2)});
    }
    return rows;
}
