#include "data/userDatabaseManager.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

#include "data/oldCCUserDefault.h"
#include "game/catalog/GameInfo.h"

namespace {

userDatabaseManager::Row makeRow(int page, int level, int bestmove, double dur, int perfect) {
    // "%f" of the largest double is over 300 characters.
    char text[5][400];
    std::snprintf(text[0], sizeof text[0], "%d", page);
    std::snprintf(text[1], sizeof text[1], "%d", level);
    std::snprintf(text[2], sizeof text[2], "%d", bestmove);
    std::snprintf(text[3], sizeof text[3], "%f", dur);
    std::snprintf(text[4], sizeof text[4], "%d", perfect);
    return {text[0], text[1], text[2], text[3], text[4]};
}

// Splits a slot back into its position: with 30 levels to a page, slot 65 is page 2, level 5.
userDatabaseManager::Row emptyRow(int slot) {
    return makeRow(slot / kLevelsPerPage, slot % kLevelsPerPage, 0, 0.0, 0);
}

int singleInt(sqlite3_stmt* stmt) {
    int value = 0;
    if (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
        value = dbBaseClass::getIntFromStmt(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return value;
}

}  // namespace

userDatabaseManager* userDatabaseManager::sharedManager() {
    static userDatabaseManager* instance = [] {
        auto* manager = new userDatabaseManager();
        manager->init();
        return manager;
    }();
    return instance;
}

void userDatabaseManager::init() {
    close();
    const std::string path = oldCCUserDefault::getUserDatabasePath();
    // SQLite opens read-only files with a blocking open, which a FIFO in the
    // file's place would hold for good.
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return;
    }
    // Read-only: SQLite neither creates the file nor writes a journal beside
    // it. The earlier version's table statements are not run, since they
    // would write; a table it never made simply answers no rows.
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return;
    }
    db = handle;
}

int userDatabaseManager::getPageNoWithGameNo(int pack) {
    sqlite3_stmt* stmt = query("select page from U_GAME_SELECT_PAGE where game_no = ?");
    if (stmt == nullptr) {
        return 0;
    }
    sqlite3_bind_int(stmt, 1, pack);
    return singleInt(stmt);
}

std::vector<userDatabaseManager::Row> userDatabaseManager::getBestMoveAndDurWithGameNo(int pack,
                                                                                       int* solvedCnt) {
    if (solvedCnt != nullptr) {
        *solvedCnt = 0;
    }
    const int slots = pack >= 0 && pack < kPackCount ? gGameInfo[pack].pageCount * kLevelsPerPage : 0;
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(slots));
    int next = 0;  // the slot the next row fills
    sqlite3_stmt* stmt = slots > 0 ? query(
                                         "select page, level_no, bestmove, dur, perfect from U_GAME_SOLVE "
                                         "where game_no = ? order by page, level_no")
                                   : nullptr;
    if (stmt != nullptr) {
        sqlite3_bind_int(stmt, 1, pack);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int page = getIntFromStmt(stmt, 0);
            const int level = getIntFromStmt(stmt, 1);
            if (page < 0 || page >= slots / kLevelsPerPage || level < 0 || level >= kLevelsPerPage) {
                continue;
            }
            const int slot = page * kLevelsPerPage + level;
            // The order puts every slot after the last, unless a table
            // without its unique index holds a slot twice.
            if (slot < next) {
                continue;
            }
            const int bestmove = getIntFromStmt(stmt, 2);
            if (bestmove >= 1 && solvedCnt != nullptr) {
                *solvedCnt += 1;
            }
            for (; next < slot; ++next) rows.push_back(emptyRow(next));
            rows.push_back(
                makeRow(page, level, bestmove, sqlite3_column_double(stmt, 3), getIntFromStmt(stmt, 4)));
            ++next;
        }
        sqlite3_finalize(stmt);
    }
    for (; next < slots; ++next) rows.push_back(emptyRow(next));
    return rows;
}

int userDatabaseManager::getTotalPerfectCnt() {
    return singleInt(query("select count(*) from U_GAME_SOLVE where bestmove > 0 and perfect > 0"));
}
