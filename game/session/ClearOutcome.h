// What a solved level means, apart from any drawing: which best is kept, the
// perfect mark, the next level opened, the kind of clear the player is shown
// and whether a first perfect owes a star. The board layer gathers the
// counts, calls clearOutcome and carries the result into the stores.
#pragma once

#include <optional>

// The kinds the clear popup tells apart; their values are the ones the game
// scene is handed.
enum class ClearKind : int {
    Perfect = 0,   // every cell passed once with the fewest moves
    Complete = 1,  // solved, not perfect
    PackEnd = 2,   // the last level of a pack, which congratulates instead
};

// The solved board as the model counts it.
struct ClearBoard {
    int moves = 0;
    int totalPasses = 0;
    bool perfect = false;
    double elapsed = 0.0;  // seconds on the stopwatch
};

// The level's stored best; 0 means none yet.
struct ClearBest {
    int moves = 0;
    double time = 0.0;
};

// Where the level sits in its pack.
struct ClearPlace {
    int position = 0;        // page * levels per page + level
    int lockLimit = 0;       // first unsolved position of a must-solve pack
    int packLevelCount = 0;  // levels in the pack; 0 for a pack not in the table
    bool timeAttack = false;
};

struct ClearOutcome {
    ClearKind kind = ClearKind::Complete;
    int lockLimit = 0;
    ClearBest best;
    // The stopwatch as shown after the clear: a new best time is clamped to
    // what the store keeps, and the shown time follows it.
    double elapsed = 0.0;
    // A best improved, so the record is written with the marks below.
    bool store = false;
    int perfectMark = 0;  // 0 or 1, as the record keeps it
    bool starDue = false;
    // The level's mark in the pack's level list (levelType): 1 when the best
    // moves reach the board's passes, else 2 once solved; empty leaves the
    // mark as it was.
    std::optional<int> levelMark;
};

// Stored times stay below an hour and above zero.
inline constexpr double kMaxStoredTime = 3599.99;
inline constexpr double kMinStoredTime = 0.01;

ClearKind clearKindOf(const ClearPlace& place, bool perfect);
ClearOutcome clearOutcome(const ClearBoard& board, const ClearBest& stored, const ClearPlace& place);
