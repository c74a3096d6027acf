// The stored records a play session reads and writes, for the board layer,
// the screens and the popups: they reach the progress store through these
// and never include it. Each call goes to the store as it stands; the rules
// of what is stored are ClearOutcome's and TimeAttackRun's.
#pragma once

#include "game/session/ClearOutcome.h"

namespace PlayRecords {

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

// The most boards solved in one run of time-attack mode `mode`.
int timeAttackBest(int mode);
// Stores a run's boards solved when they beat the stored best; true when
// they did.
bool recordTimeAttackRun(int mode, int solved);

}  // namespace PlayRecords
