#pragma once
// Which level rows the catalogue plays and what each block of 30 rows holds.
// Rows are keyed (gtype = board size, num from 1); block b is rows
// b * 30 + 1 ... b * 30 + 30. A "class" is a board size with a range of
// bridge counts; its blocks are graded as one run, easiest first.
#include <string>
#include <vector>

namespace qz::levels {

inline constexpr int kBlockRows = 30;

struct BridgeClass {
    int size = 0;
    int minBridges = 0;
    int maxBridges = 0;
    std::vector<int> blocks;  // in play order: difficulty never falls along it
    std::string name() const;
    int rows() const { return static_cast<int>(blocks.size()) * kBlockRows; }
};

const std::vector<BridgeClass>& contentClasses();
// Number of rows kept for a board size (0 for sizes without levels).
int rowsForSize(int size);
// The class of a row, or null when the row is not part of the content.
const BridgeClass* classOfRow(int size, int num);

}  // namespace qz::levels
