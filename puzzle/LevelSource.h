// Where a board reads its level rows from.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Reads level row `num` of board size `gtype`: {data, data2}, empty when the
// row is missing.
using LevelSource = std::function<std::vector<std::string>(int gtype, int num)>;

// The game's level store.
LevelSource defaultLevelSource();
