// The player's results: per level the best move count, best time and perfect
// mark, in one flat file of gameSolve records per pack ("data_%02d.dat"); per
// time-attack board size the best run, and counters per achievement id, in the
// SQLite database "new_userdata.bin". Both live in the document folder.
//
// The store only records what it is given: callers decide what is better.
// Its one rule of its own is that a perfect mark never falls back to 0.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/dbBaseClass.h"
#include "data/gameSolve.h"

class newUserDatabaseManager : public dbBaseClass {
  public:
    static newUserDatabaseManager* sharedManager();

    newUserDatabaseManager();

    // Opens (creating when missing) the database in the current document
    // folder and forgets the pack held in memory. Callable again to re-open
    // after the writable directory changed. A database that SQLite finds
    // corrupt or not a database at all is moved aside ("<file>.unreadable",
    // with its journal) and made anew; the pack files and the player state
    // are not touched.
    void init();
    // Whether the last init() had to make the database anew.
    bool databaseWasRepaired() const { return repaired_; }

    // Makes gameSolves hold exactly page count * 30 records of the pack,
    // element page * 30 + level being that level's record. Missing slots at
    // the end of the file are written empty. A file whose records no longer
    // lie in their slots is kept aside ("<file>.unreadable", as the state
    // files are) and written anew with what its records still say
    // (recoverGameSolves).
    void loadGameSolve(int game_no);

    // Solved levels of the pack counted straight from its file; 0 when missing.
    // Records past the pack's end or out of their slot count nothing, as
    // loading the pack would rebuild or ignore them.
    int getSolveCntWithGameNo(int game_no);
    // All records of the pack; solvedCnt (may be null) gets the solved count.
    std::vector<gameSolve>& getBestMoveAndDurWithGameNo(int game_no, int* solvedCnt);
    // One level's record; an empty record for a position outside the pack.
    gameSolve getBestMoveAndDurWithGameNo(int game_no, int page, int level);
    // Stores a level result (a count above 255 is kept as 255, so a solved
    // level never reads as unsolved); the perfect mark never falls back and is
    // stored as 0 or 1, a time that is not finite or negative as no time. True
    // exactly when this call made the level perfect for the first time and
    // that was written to the pack's file: a perfect that could not be stored
    // would read as new again after a restart, so it is not reported as new
    // (lastSaveFailed() tells why). The memory copy keeps the result either way.
    // A first perfect with `starDue` is stored owing its star (kStarOwed), in
    // the same write as the perfect mark, so that the star cannot be lost
    // between this write and the one of the player state; giveOwedStar pays
    // it. Later updates keep the record's star mark.
    bool updateBestMoveAndDurWithGameNo(int game_no, int page, int level, int bestmove, double dur,
                                        int perfect, bool starDue = true);
    // Pays the star the level's record owes: one star more in the player
    // state, saved, and then the record marked kStarGiven. True when the star
    // was saved; when the player state could not be saved the count is left
    // as it was and the record still owes the star, for the next start.
    bool giveOwedStar(int game_no, int page, int level);
    // At start: pays, in one save of the player state, every star a stored
    // record owes (a kill or a failed write between a first perfect and its
    // star). The number of stars given; 0 when the save failed.
    int giveOwedStars();
    // Replaces the record of its page and level as it is (old-store import).
    // False when it could not be written.
    bool updateBestMoveAndDurWithGameNo(int game_no, gameSolve& record);
    // Writes one record to its slot in the pack's file; the memory copy is
    // untouched. False when nothing could be written.
    bool saveGameSolve(int game_no, gameSolve& record);
    // Whether the last write of a pack file (a save or the padding of a load)
    // failed. A record that could not be written is kept and written again
    // by the next save, and the reads show it meanwhile.
    bool lastSaveFailed() const { return lastSaveFailed_; }

    // The pack's leaderboard time in seconds: the sum of the best times, every
    // level without a usable time counting one hour and no time counting more.
    double getScoreTimeWithGameNo(int game_no);

    int getBestTimeAttackGameNo(int game_no);
    // False when the best could not be stored (the database keeps the old;
    // the value is held and written again by the next update of a best or a
    // counter).
    bool updateBestTimeAttackWithGameNo(int game_no, int best);

    // Totals over all packs, straight from the files, counted as above.
    void getTotalClearPerfectCnt(int& clear, int& perfect);
    // The same for one pack, from the memory copy.
    void getClearAndPerfectCntWithGameNo(int game_no, int& clear, int& perfect);

    int getAchievementCntWithAcId(std::string acid);
    // False when the counter could not be stored.
    bool updateAchievementCntWithAcId(std::string acid, int cnt);

    // Erases every result and the remembered pages; hints, stars and the
    // other player state values stay. Every step is tried in its order; false
    // when any of them failed.
    bool resetUserDB();

    void recoverDamagedPack(const std::string& path, std::size_t slots);
    void readPack(int game_no);
    // Writes what is still unsaved; true when `wanted` was written.
    bool writeUnsaved(std::pair<int, std::size_t> wanted);
    bool writeUnsavedRows(bool* bestWritten, int bestKey, bool* counterWritten,
                          const std::string& counterKey);
    bool writeBest(int game_no, int best);
    bool writeCounter(const std::string& acid, int cnt);

    // Results a write could not store (a full disk): kept until a later
    // save of the store writes them, and shown by the reads meanwhile. Each
    // failure is told through qz::storeWriteFailed().
    std::map<std::pair<int, std::size_t>, gameSolve> unsaved_;  // (pack, slot)
    std::map<int, int> unsavedBests_;
    std::map<std::string, int> unsavedCounters_;

    // The pack's result file in the current document folder.
    static std::string packFilePath(int game_no);
    static constexpr const char* kDatabaseName = "new_userdata.bin";

    int cachedGameNo = -1;
    bool lastSaveFailed_ = false;
    bool repaired_ = false;
    std::vector<gameSolve> gameSolves;
};
