/*
 * Lays out the packs as constant data and turns a pack, page and level into the numbers that are
 * shown and looked up. A pack's entry points to a row of gLevelInfo for its page captions and
 * board sizes, while its own pageBlock picks the 30 level rows each page plays. A board is
 * therefore found by two values together: the size from getPageBoardSize and the row number from
 * getLevelRowNum. Of the tables here, only levelType can change at run time.
 */
#include "game/catalog/GameInfo.h"

#include "qz_game_service_ids.inc"

// Packs may share blocks of level rows: a block is 30 consecutive `num`
// values of one board size, so two packs with the same page size and block
// play the same boards.
// clang-format off
const GameInfoEntry gGameInfo[kPackCount] = {
    {"Regular1",      {197, 40, 40},  "4x4 - 7x7 boards",                  0, false, -1, false, 4, {0, 0, 0, 0, 0, 0}},
    {"Regular2",      {197, 170, 40}, "4x4 - 7x7 boards",                  0, false, -1, true,  4, {1, 1, 1, 1, 0, 0}},
    {"5x5 Mania",     {90, 197, 40},  "All 5x5, all the time!",            1, true,  -1, true,  6, {2, 3, 4, 5, 6, 7}},
    {"6x6 Mania",     {40, 197, 121}, "All 6x6, all the time!",            2, true,  -1, true,  6, {2, 3, 4, 5, 6, 7}},
    {"7x7 Mania",     {40, 131, 197}, "All 7x7, all the time!",            3, true,  -1, true,  4, {2, 3, 4, 5, 0, 0}},
    {"Double Cross",  {197, 40, 97},  "4x4 - 7x7 containing 2 Cross",      4, false, -1, true,  6, {2, 8, 9, 8, 9, 6}},
    {"Triple Cross",  {197, 40, 182}, "5x5 - 7x7 containing 3 Cross",      5, false, 2,  true,  6, {10, 11, 10, 11, 7, 8}},
    {"Crazy Cross",   {121, 40, 197}, "5x5 - 7x7 containing 4 over Cross", 5, false, 2,  true,  6, {12, 13, 12, 13, 9, 10}},
    {"5x5 Mania2",    {40, 131, 197}, "All 5x5, all the time!",            1, true,  -1, true,  6, {14, 15, 16, 17, 18, 19}},
    {"6x6 Mania2",    {40, 197, 163}, "All 6x6, all the time!",            2, true,  -1, true,  6, {14, 15, 16, 17, 18, 19}},
    {"Double Cross2", {40, 197, 80},  "5x5-6x6 (2 Cross)",                 6, false, 3,  true,  6, {20, 21, 22, 20, 21, 22}},
    {"Triple Cross2", {90, 197, 40},  "5x5-6x6 (3 Cross)",                 6, false, 3,  true,  6, {23, 24, 25, 23, 24, 25}},
    {"Crazy Cross2",  {174, 197, 40}, "5x5-6x6 (4 over Cross)",            6, false, 3,  true,  6, {26, 27, 28, 26, 27, 28}},
    {"8x8 Mania",     {40, 197, 163}, "All 8x8 with single~crazy Cross",   7, true,  -1, true,  4, {0, 2, 4, 6, 0, 0}},
    {"8x8 Mania2",    {40, 131, 197}, "All 8x8 with single~crazy Cross",   7, true,  -1, true,  4, {1, 3, 5, 7, 0, 0}},
};

// Packs with the same page plan share a row, so a change here reaches all of them: 5x5 Mania and
// 5x5 Mania2 both use row 1 and differ only in their blocks, 2 to 7 against 14 to 19.
const LevelInfoEntry gLevelInfo[kLevelInfoRows][kMaxPages] = {
    {{"4x4 - Easy", 4},         {"5x5 - Medium", 5},       {"6x6 - Hard", 6},
     {"7x7 - Very Hard", 7},    {"", 0},                   {"", 0}},
    {{"5x5 (1~30)", 5},         {"5x5 (31~60)", 5},        {"5x5 (61~90)", 5},
     {"5x5 (91~120)", 5},       {"5x5 (121~150)", 5},      {"5x5 (151~180)", 5}},
    {{"6x6 (1~30)", 6},         {"6x6 (31~60)", 6},        {"6x6 (61~90)", 6},
     {"6x6 (91~120)", 6},       {"6x6 (121~150)", 6},      {"6x6 (151~180)", 6}},
    {{"7x7 (1~30)", 7},         {"7x7 (31~60)", 7},        {"7x7 (61~90)", 7},
     {"7x7 (91~120)", 7},       {"", 0},                   {"", 0}},
    {{"4x4", 4},                {"5x5 p1", 5},             {"5x5 p2", 5},
     {"6x6 p1", 6},             {"6x6 p2", 6},             {"7x7", 7}},
    {{"5x5 (1~30)", 5},         {"5x5 (31~60)", 5},        {"6x6 (1~30)", 6},
     {"6x6 (31~60)", 6},        {"7x7 (1~30)", 7},         {"7x7 (31~60)", 7}},
    {{"5x5 (1~30)", 5},         {"5x5 (31~60)", 5},        {"5x5 (61~90)", 5},
     {"6x6 (1~30)", 6},         {"6x6 (31~60)", 6},        {"6x6 (61~90)", 6}},
    {{"8x8 (Single-Cross)", 8}, {"8x8 (Double-Cross)", 8}, {"8x8 (Triple-Cross)", 8},
     {"8x8 (Crazy-Cross)", 8},  {"", 0},                   {"", 0}},
};
// clang-format on

// Index i is board size i + 4; the menu offers 0..4, entry 5 is kept for a
// 9x9 size that no menu reaches.
const TimeAttackInfo _timeattackInfo[kTimeAttackEntries] = {
    {4, 20}, {8, 30}, {16, 40}, {24, 50}, {32, 60}, {40, 60},
};

// Indexed by page, so its length follows kMaxPages and not the number of packs.
const Color3B gBoxColor[kMaxPages] = {
    {197, 40, 40}, {197, 170, 40}, {90, 197, 40}, {40, 197, 121}, {40, 131, 197}, {80, 40, 197},
};

namespace {
// Build settings; an entry without one is named by its key.
constexpr const char* kPackLeaderboardIds[kPackCount] = {QZ_PACK_LEADERBOARD_IDS};
}  // namespace

// Ids are taken by position, so the build setting must list them in the pack order of gGameInfo.
const GameCenterIdEntry gGameCenterId[kPackCount] = {
    {kPackLeaderboardIds[0], "gca.qzb.reg1"},     {kPackLeaderboardIds[1], "gca.qzb.reg2"},
    {kPackLeaderboardIds[2], "gca.qzb.5mania"},   {kPackLeaderboardIds[3], "gca.qzb.6mania"},
    {kPackLeaderboardIds[4], "gca.qzb.7mania"},   {kPackLeaderboardIds[5], "gca.qzb.double"},
    {kPackLeaderboardIds[6], "gca.qzb.triple"},   {kPackLeaderboardIds[7], "gca.qzb.crazy"},
    {kPackLeaderboardIds[8], "gca.qzb.5mania2"},  {kPackLeaderboardIds[9], "gca.qzb.6mania2"},
    {kPackLeaderboardIds[10], "gca.qzb.double2"}, {kPackLeaderboardIds[11], "gca.qzb.triple2"},
    {kPackLeaderboardIds[12], "gca.qzb.crazy2"},  {kPackLeaderboardIds[13], "gca.qzb.8mania"},
    {kPackLeaderboardIds[14], "gca.qzb.8mania2"},
};

const int g_nMaxNoticeNum[16] = {0, 1, 2, 3, 4, 6, 10, 13, 16, 20, 22, 25, 29, 34, 40, 45};

// The index carries no pack number, so one pack fits at a time. With 6 pages of 30 levels the
// highest index is 5 * 30 + 29 = 179.
signed char levelType[kLevelTypeSize] = {};

int getDisplayLevelNo(int pack, int page, int level) {
    const GameInfoEntry& info = gGameInfo[pack];
    // Page 2, level 4 of 5x5 Mania gives 2 * 30 + 4 + 1 = 65, inside its caption's 61~90.
    if (info.continuous)
        return page * kLevelsPerPage + level + 1;
    // Triple Cross has a cycle of 2, so page 3, its second 6x6 page, shows (3 % 2) * 30 + 4 + 1 =
    // 35 for level 4.
    if (info.cycle >= 1)
        return (page % info.cycle) * kLevelsPerPage + level + 1;
    // With neither rule, each page starts again at 1.
    return level + 1;
}

// Rows count from 1: block 14, level 0 is row 421. The number is unique only within a board size,
// as Double Cross plays block 8 on both a 5x5 and a 6x6 page.
int getLevelRowNum(int pack, int page, int level) {
    return gGameInfo[pack].pageBlock[page] * kLevelsPerPage + level + 1;
}

// A page past the row's pages gives 0, such as page 4 of Regular1.
int getPageBoardSize(int pack, int page) {
    return gLevelInfo[gGameInfo[pack].levelInfoRow][page].size;
}
