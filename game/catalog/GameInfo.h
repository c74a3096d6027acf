// The game's fixed content plan: packs, pages, time-attack settings, page
// colours and leaderboard keys, all constant tables indexed directly. None of
// the accessors validates an index: callers keep pack in 0..14, page in
// 0..pageCount-1, level in 0..29 and the time-attack index in 0..4.
#pragma once

#include "game/catalog/Color3B.h"

inline constexpr int kPackCount = 15;
inline constexpr int kMaxPages = 6;
inline constexpr int kLevelsPerPage = 30;
inline constexpr int kLevelInfoRows = 8;
inline constexpr int kTimeAttackEntries = 6;
inline constexpr int kLevelTypeSize = 256;

struct GameInfoEntry {
    const char* name;          // shown as "%s Pack"
    Color3B color;             // pack name, level title and the board's grid lines
    const char* desc;          // one line in the pack list
    int levelInfoRow;          // row of gLevelInfo holding the pack's pages
    bool continuous;           // levels numbered across pages
    int cycle;                 // pages per board size for the displayed number, -1 for none
    bool mustSolve;            // only the first unsolved level is open
    int pageCount;             // 4 or 6
    int pageBlock[kMaxPages];  // block of 30 level rows each page plays; 0 past pageCount
};

struct LevelInfoEntry {
    const char* title;  // page caption of the level select; "" past a row's pages
    int size;           // board size N and gtype of the page's rows; 0 past a row's pages
};

struct TimeAttackInfo {
    int boardSeconds;    // time allowed per board of a run
    int reserveSeconds;  // reserve a run starts with
};

struct GameCenterIdEntry {
    const char* leaderboardId;  // the pack's leaderboard: a build setting, the key by default
    const char* key;            // internal name, never sent
};

extern const GameInfoEntry gGameInfo[kPackCount];
extern const LevelInfoEntry gLevelInfo[kLevelInfoRows][kMaxPages];
extern const TimeAttackInfo _timeattackInfo[kTimeAttackEntries];
extern const Color3B gBoxColor[kMaxPages];
extern const GameCenterIdEntry gGameCenterId[kPackCount];
// Palette-step table indexed by board size N.
extern const int g_nMaxNoticeNum[16];

// State of each level (page * 30 + level) of the pack being played:
// 0 open, 1 solved, 2 solved perfectly, 3 locked. Zero at start.
extern signed char levelType[kLevelTypeSize];

// Level number shown to the player for a page and level of a pack.
int getDisplayLevelNo(int pack, int page, int level);
// The `num` of the level row that a page and level of a pack plays.
int getLevelRowNum(int pack, int page, int level);
// Board size of a page, also the `gtype` of its level rows.
int getPageBoardSize(int pack, int page);
