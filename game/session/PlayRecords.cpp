/*
 * Joins the play session to its two stores: the user database, which holds level results and
 * time-attack bests, and the player state, which holds stars, hints, remembered pages and the
 * shown-once marks. Most calls are plain passes to one of them; the few that decide something do
 * so before they write. No copy is kept here, so each read shows the store's present value.
 */
#include "game/session/PlayRecords.h"

#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "game/session/TimeAttackRun.h"

namespace PlayRecords {

namespace {

newUserDatabaseManager* store() {
    return newUserDatabaseManager::sharedManager();
}

}  // namespace

bool storeClear(int pack, int page, int level, const ClearOutcome& outcome) {
    // When the outcome asks for no storing, the database is not touched and the answer is false.
    return outcome.store &&
           store()->updateBestMoveAndDurWithGameNo(pack, page, level, outcome.best.moves, outcome.best.time,
                                                   outcome.perfectMark, outcome.starDue);
}

LevelRecord levelRecord(int pack, int page, int level) {
    const gameSolve stored = store()->getBestMoveAndDurWithGameNo(pack, page, level);
    LevelRecord record;
    record.best.moves = stored.bestmove;
    record.best.time = stored.dur;
    // The database keeps the mark as a number; anything but zero counts as perfect.
    record.perfect = stored.perfect != 0;
    return record;
}

bool giveOwedStar(int pack, int page, int level) {
    return store()->giveOwedStar(pack, page, level);
}

ClearTotals clearTotals() {
    ClearTotals totals;
    store()->getTotalClearPerfectCnt(totals.clears, totals.perfects);
    return totals;
}

double packScoreTime(int pack) {
    return store()->getScoreTimeWithGameNo(pack);
}

int packSolvedCount(int pack) {
    return store()->getSolveCntWithGameNo(pack);
}

bool eraseRecords() {
    return store()->resetUserDB();
}

int timeAttackBest(int mode) {
    return store()->getBestTimeAttackGameNo(mode);
}

bool recordTimeAttackRun(int mode, int solved) {
    // Compared before writing, so a weaker run cannot replace the best: with 7 stored, a run of 7
    // returns false and a run of 8 is written.
    if (!isNewTimeAttackBest(timeAttackBest(mode), solved)) {
        return false;
    }
    store()->updateBestTimeAttackWithGameNo(mode, solved);
    return true;
}

std::int64_t starCount() {
    return privateInfo::sharedInfo()->starCount;
}

std::int64_t hintCount() {
    return privateInfo::sharedInfo()->hintCount;
}

bool takeStars(int n) {
    privateInfo* state = privateInfo::sharedInfo();
    // The whole price must be there: with 5 stars, taking 5 leaves 0, while taking 6 changes
    // nothing.
    if (state->starCount < n) {
        return false;
    }
    state->starCount -= n;
    return true;
}

int rememberedPage(int pack) {
    return privateInfo::sharedInfo()->getPageNoWithGameNo(pack);
}

void rememberPage(int pack, int page) {
    privateInfo::sharedInfo()->updatePageNoWithGameNo(pack, page, true);
}

void markReviewDone() {
    privateInfo* state = privateInfo::sharedInfo();
    // Set before the save, which would otherwise write the old mark.
    state->reviewDone = true;
    state->save();
}

bool howToShown() {
    return privateInfo::sharedInfo()->howToShown;
}

void markHowToShown() {
    privateInfo* state = privateInfo::sharedInfo();
    state->howToShown = true;
    state->save();
}

}  // namespace PlayRecords
