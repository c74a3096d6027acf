#include "tools/levels/ContentPlan.h"

namespace qz::levels {
namespace {

std::vector<int> range(std::initializer_list<std::pair<int, int>> spans) {
    std::vector<int> out;
    for (auto [from, to] : spans) {
        for (int b = from; b <= to; ++b) {
            out.push_back(b);
        }
    }
    return out;
}

std::vector<BridgeClass> buildClasses() {
    std::vector<BridgeClass> c;
    c.push_back({4, 0, 0, range({{0, 1}})});
    c.push_back({4, 2, 2, range({{2, 2}})});
    // The "four or more" classes go up to what the interior comfortably holds.
    // A pack's second edition is dealt page for page just after the first
    // (its page k after the first edition's page k), so that it is no easier
    // and its first page stays gentle. The bridge classes line up position
    // for position: the k-th block of a class is dealt to be no easier than
    // the k-th block of the class with fewer bridges.
    // The second editions of the bridge packs play their 6x6 pages after
    // three 5x5 ones, so on 6x6 they are dealt after the first editions.
    for (int size : {5, 6}) {
        c.push_back({size, 0, 0, {0, 1, 2, 14, 3, 15, 4, 16, 5, 17, 6, 18, 7, 19}});
        if (size == 5) {
            c.push_back({size, 2, 2, {8, 20, 9, 21, 22}});
            c.push_back({size, 3, 3, {10, 23, 11, 24, 25}});
            c.push_back({size, 4, 5, {12, 26, 13, 27, 28}});
        } else {
            c.push_back({size, 2, 2, {8, 9, 20, 21, 22}});
            c.push_back({size, 3, 3, {10, 11, 23, 24, 25}});
            c.push_back({size, 4, 6, {12, 13, 26, 27, 28}});
        }
    }
    c.push_back({7, 0, 0, range({{0, 5}})});
    c.push_back({7, 2, 2, range({{6, 6}})});
    c.push_back({7, 3, 3, range({{7, 8}})});
    c.push_back({7, 4, 7, range({{9, 10}})});
    c.push_back({8, 1, 1, range({{0, 1}})});
    c.push_back({8, 2, 2, range({{2, 3}})});
    c.push_back({8, 3, 3, range({{4, 5}})});
    c.push_back({8, 4, 8, range({{6, 7}})});
    return c;
}

}  // namespace

std::string BridgeClass::name() const {
    std::string s = std::to_string(size) + "x" + std::to_string(size) + " ";
    if (maxBridges == 0) {
        return s + "no bridges";
    }
    if (minBridges == maxBridges) {
        return s + std::to_string(minBridges) + (minBridges == 1 ? " bridge" : " bridges");
    }
    return s + std::to_string(minBridges) + "+ bridges";
}

const std::vector<BridgeClass>& contentClasses() {
    static const std::vector<BridgeClass> classes = buildClasses();
    return classes;
}

int rowsForSize(int size) {
    int rows = 0;
    for (const BridgeClass& c : contentClasses()) {
        if (c.size == size) {
            rows += c.rows();
        }
    }
    return rows;
}

const BridgeClass* classOfRow(int size, int num) {
    // Row 0 has to be refused here, because (0 - 1) / 30 truncates to block 0. Rows 30 and 31 fall
    // in blocks 0 and 1.
    if (num < 1) {
        return nullptr;
    }
    const int block = (num - 1) / kBlockRows;
    for (const BridgeClass& c : contentClasses()) {
        if (c.size != size) {
            continue;
        }
        for (int b : c.blocks) {
            if (b == block) {
                return &c;
            }
        }
    }
    return nullptr;
}

}  // namespace qz::levels
