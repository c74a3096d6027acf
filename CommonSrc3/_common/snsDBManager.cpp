/*
 * Keeps a table of request times in SQLite, with at most one row per network, friend and request
 * kind. Callers need not open it: both request methods go through ensureOpen, which opens the
 * default file when no database is open. successRequest writes or renews a row;
 * getNotAvailableRequestList first deletes the rows that are too old and then returns the rest. A
 * negative time stands for the wall clock in both.
 */
#include "CommonSrc3/_common/snsDBManager.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>

#include "CommonSrc3/_common/paths/PathManager.h"

namespace {

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

snsDBManager::~snsDBManager() {
    close();
}

bool snsDBManager::open(const std::string& path) {
    close();
    const std::string file = path.empty() ? PathManager::getInstance()->getDocumentPath("sns_mgr.bin") : path;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed; close() also sets db back to null, which ensureOpen tests.
        close();
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_exec(
            db,
            "CREATE TABLE IF NOT EXISTS SNS_REQUEST2 ( snstype    int, snsid      text, reqtype    int, "
            "reqtime    double ) ",
            nullptr, nullptr, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    // Fails harmlessly once the index exists.
    sqlite3_exec(db, "CREATE UNIQUE INDEX SNS_REQUEST2_UIDX ON SNS_REQUEST2 (snstype, snsid, reqtype)",
                 nullptr, nullptr, nullptr);
    return true;
}

void snsDBManager::close() {
    if (db != nullptr) {
        sqlite3_close(db);
        db = nullptr;
    }
}

// After close() the next request opens the default file again, not a path given earlier.
bool snsDBManager::ensureOpen() {
    return db != nullptr || open();
}

// Updates first and inserts only when no row matched, so a repeated request renews its time
// instead of running into the unique index.
bool snsDBManager::successRequest(int snsType, const snsFriendData& friendData, int reqType, double now) {
    if (!ensureOpen()) {
        return false;
    }
    const double at = now >= 0.0 ? now : wallClock();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(
            db, "update SNS_REQUEST2 set reqtime = ? where snstype = ? and snsid = ? and reqtype = ?", -1,
            &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_bind_double(stmt, 1, at);
    sqlite3_bind_int(stmt, 2, snsType);
    sqlite3_bind_text(stmt, 3, friendData.id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 4, reqType);
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    if (!ok) {
        return false;
    }
    // Counts the rows of the update just finished; it must be read before another statement
    // changes data.
    if (sqlite3_changes(db) > 0) {
        return true;
    }
    if (sqlite3_prepare_v2(db,
                           "insert into SNS_REQUEST2 (snstype, snsid, reqtype, reqtime) values (?, ?, ?, ?)",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_bind_int(stmt, 1, snsType);
    sqlite3_bind_text(stmt, 2, friendData.id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 3, reqType);
    sqlite3_bind_double(stmt, 4, at);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok;
}

std::vector<snsFriendData> snsDBManager::getNotAvailableRequestList(int snsType, int reqType, int hours,
                                                                    double now) {
    std::vector<snsFriendData> friends;
    if (reqType == TFB_REQ_NONE || !ensureOpen()) {
        return friends;
    }
    // The limit is in seconds: with at = 100000 and 24 hours it is 100000 - 86400 = 13600, so a
    // row at 13599 is deleted and one at 13600 stays. The deletion is permanent: a call with few
    // hours also removes rows that a later call with more hours would have returned.
    const double at = now >= 0.0 ? now : wallClock();
    char sql[1024];
    std::snprintf(sql, sizeof sql,
                  "delete from SNS_REQUEST2 where snstype = %d and reqtype = %d and reqtime < %f", snsType,
                  reqType, at - hours * 3600.0);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    std::snprintf(
        sql, sizeof sql,
        "select snsid, reqtime from SNS_REQUEST2 where snstype = %d and reqtype = %d order by snsid", snsType,
        reqType);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        return friends;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        snsFriendData f;
        // The pointer holds only until the next step, so the id is copied; a NULL id becomes "".
        // The name is not in the table and stays empty.
        const unsigned char* id = sqlite3_column_text(stmt, 0);
        f.id = id != nullptr ? reinterpret_cast<const char*>(id) : "";
        f.requestTime = sqlite3_column_double(stmt, 1);
        friends.push_back(std::move(f));
    }
    sqlite3_finalize(stmt);
    return friends;
}
