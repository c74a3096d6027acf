// The stored records a play session reads and writes, for the board layer,
// the screens and the popups: they reach the progress store and the player
// state through these and never include them. Each call goes to the store as it stands; the rules
// of what is stored are ClearOutcome's and TimeAttackRun's.
#pragma once

#include <cstdint>

#include "game/session/ClearOutcome.h"

namespace PlayRecords {

// A level's stored result as the game screen shows it and hands it to the
// board: the best kept (none yet is zero) and the perfect mark.
struct LevelRecord {
    ClearBest best;
    bool perfect = false;
};
LevelRecord levelRecord(int pack, int page, int level);

// Writes a clear whose outcome asks for it to the level's record. True
// exactly when this made the level perfect for the first time and that was
// saved (the star it owes is then paid by giveOwedStar).
bool storeClear(int pack, int page, int level, const ClearOutcome& outcome);
// Pays the star the level's record owes; true when it was saved.
bool giveOwedStar(int pack, int page, int level);

struct ClearTotals {
    int clears = 0;
    int perfects = 0;
};
// Levels solved and solved perfectly over all packs.
ClearTotals clearTotals();
// The pack's leaderboard time in seconds.
double packScoreTime(int pack);
// Levels of the pack solved.
int packSolvedCount(int pack);

// Erases every level's result and the remembered pages (the settings'
// "Reset Records"); hints and stars stay. False when any step failed.
bool eraseRecords();

// The most boards solved in one run of time-attack mode `mode`.
int timeAttackBest(int mode);
// Stores a run's boards solved when they beat the stored best; true when
// they did.
bool recordTimeAttackRun(int mode, int solved);

// The player state's stars and hints.
std::int64_t starCount();
std::int64_t hintCount();
// Takes `n` stars when the player has them; false, and nothing taken, when
// not. Not saved here: the hints bought with them are added next, and that
// save keeps both counts.
bool takeStars(int n);

// The page last viewed in a pack; 0 when none is.
int rememberedPage(int pack);
// Remembers and saves the page viewed in a pack.
void rememberPage(int pack, int page);

// Marks the review asked for, saved, so that it is not asked again.
void markReviewDone();

// Whether the how-to-play screen was shown before a first play.
bool howToShown();
// Marks it shown, saved.
void markHowToShown();

}  // namespace PlayRecords
