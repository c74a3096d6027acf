// The 24-byte result record of one level, as it lies in a pack's result file
// ("data_%02d.dat"): records in slot order page * 30 + level, no header,
// little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

struct gameSolve {
    uint8_t page = 0;      // page of the level within its pack
    uint8_t level_no = 0;  // level within the page, 0..29
    uint8_t bestmove = 0;  // best move count; 0 = never solved
    uint8_t perfect = 0;   // 1 once solved perfectly
    uint8_t reserved1[4] = {0, 0, 0, 0};
    double dur = 0.0;  // best time in seconds; 0 = none
    // The star of the level's first perfect: kStarOwed from the moment the
    // perfect is stored until the star is saved in the player state, then
    // kStarGiven (also on records carried over from the old store with their
    // perfect mark). 0 when no star is owed: never perfect, a perfect that
    // earns none, or a record from before stars were tracked here.
    uint8_t star_given = 0;
    uint8_t reserved2[7] = {0, 0, 0, 0, 0, 0, 0};
};

static_assert(sizeof(gameSolve) == 24);
static_assert(offsetof(gameSolve, page) == 0);
static_assert(offsetof(gameSolve, level_no) == 1);
static_assert(offsetof(gameSolve, bestmove) == 2);
static_assert(offsetof(gameSolve, perfect) == 3);
static_assert(offsetof(gameSolve, dur) == 8);
static_assert(offsetof(gameSolve, star_given) == 16);

inline constexpr std::size_t kGameSolveSize = 24;
inline constexpr uint8_t kStarGiven = 1;
inline constexpr uint8_t kStarOwed = 2;
