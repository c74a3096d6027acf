// The earlier version's progress database "userdata.bin" beside its settings
// file (oldCCUserDefault): the page last viewed per pack (U_GAME_SELECT_PAGE)
// and one row per level result (U_GAME_SOLVE). It is opened read-only and
// never written: a database that is missing or unreadable stays closed and
// reads as holding nothing, and no file is made in its place.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/dbBaseClass.h"

class userDatabaseManager : public dbBaseClass {
  public:
    // One level slot as text: page, level, bestmove, dur ("%f"), perfect.
    using Row = std::array<std::string, 5>;
    enum Column { kPage, kLevel, kBestMove, kDur, kPerfect };

    // The single instance, opened on the first call and never destroyed.
    static userDatabaseManager* sharedManager();

    // Opens the database of the current legacy directory read-only; callable
    // again after the directory changed.
    void init();

    // The page remembered for the pack; 0 when there is none or the query fails.
    int getPageNoWithGameNo(int pack);
    // Every level slot of the pack, page count * 30 rows in slot order: the
    // stored result where there is one, else an empty row (bestmove "0",
    // dur 0, perfect "0"). Rows that cannot lie in a slot of the pack
    // (negative or past its last level, or a second row for one slot) are
    // left out. solvedCnt (may be null) gets the number of stored rows with
    // a best move count of 1 or more.
    std::vector<Row> getBestMoveAndDurWithGameNo(int pack, int* solvedCnt);
    // Rows solved perfectly: one star each in the earlier version.
    int getTotalPerfectCnt();
};
