#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/Solver.h"
#include "puzzle/levels/Symmetry.h"
#include "tests/puzzle/levels/LevelTestBoards.h"
#include "tools/levels/LevelVerifier.h"

namespace qz::levels {
namespace {

// The committed 4x4 and 5x5 rows: a real, passing part of the content that
// is cheap to prove.
class LevelVerifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string text, error;
        ASSERT_TRUE(readTextFile(test::contentSourcePath(), text));
        std::vector<SourceRow> all;
        ASSERT_TRUE(parseSource(text, all, error)) << error;
        for (const SourceRow& r : all) {
            if (r.gtype <= 5) {
                rows.push_back(r);
            }
        }
        ASSERT_EQ(rows.size(), 90u + 870u);
        options.requireAll = false;
    }

    SourceRow& row(int gtype, int num) {
        for (SourceRow& r : rows) {
            if (r.gtype == gtype && r.num == num) {
                return r;
            }
        }
        ADD_FAILURE() << "no row " << gtype << "/" << num;
        return rows.front();
    }

    static Level decoded(const SourceRow& r) {
        Level level;
        EXPECT_TRUE(decodeLevel(r.gtype, r.data, r.data2, level));
        return level;
    }

    // The faults found, as "gtype/num" keys.
    std::vector<std::string> faultRows() const {
        std::vector<std::string> out;
        for (const RowFault& f : verifyRows(rows, options).faults) {
            out.push_back(std::to_string(f.gtype) + "/" + std::to_string(f.num));
        }
        return out;
    }

    std::vector<SourceRow> rows;
    VerifyOptions options;
};

using Rows = std::vector<std::string>;

TEST_F(LevelVerifierTest, AcceptsCommittedContent) {
    EXPECT_EQ(faultRows(), Rows{});
}

TEST_F(LevelVerifierTest, RejectsWrongSolution) {
    // Two neighbouring moves swapped: the line takes a wrong cell.
    SourceRow& r = row(5, 100);
    size_t i = 6;
    while (r.data[i] == r.data[i + 1]) {
        ++i;
    }
    std::swap(r.data[i], r.data[i + 1]);
    EXPECT_EQ(faultRows(), Rows{"5/100"});
}

TEST_F(LevelVerifierTest, RejectsBoardRepeatedUnderRotation) {
    // Row 5/45 replaced by a quarter turn of 5/12 (same class, no bridges).
    const Level turned = transformed(decoded(row(5, 12)), 5);
    SourceRow& r = row(5, 45);
    r.data = encodeData(turned);
    r.data2 = encodeGrid(turned);
    options.prove = false;  // grading would also flag the moved row
    EXPECT_EQ(faultRows(), Rows{"5/45"});
}

TEST_F(LevelVerifierTest, RejectsRowWithTwoSolutions) {
    // Drop balls from a row, renumbering, until its line is no longer the only one.
    SourceRow& r = row(5, 200);
    Level level = decoded(r);
    for (int drop = 2; drop < level.ballCount();) {
        Level fewer = level;
        for (int& v : fewer.cells) {
            if (v != kBridge && v == drop) {
                v = kEmpty;
            } else if (v != kBridge && v > drop) {
                --v;
            }
        }
        level = fewer;
        if (solveLevel(level, {2, 0}).solutions > 1) {
            break;
        }
    }
    ASSERT_GT(solveLevel(level, {2, 0}).solutions, 1);
    r.data2 = encodeGrid(level);
    EXPECT_EQ(faultRows(), Rows{"5/200"});
}

TEST_F(LevelVerifierTest, RejectsFallingGrade) {
    // The hardest level of block 5/31-60 moved to its front: the level after
    // it is easier, by the grade.
    const double first = gradeLevel(decoded(row(5, 31))).score;
    const double second = gradeLevel(decoded(row(5, 32))).score;
    const double last = gradeLevel(decoded(row(5, 60))).score;
    ASSERT_LT(second, last);
    ASSERT_LE(first, second);
    std::swap(row(5, 31).data, row(5, 60).data);
    std::swap(row(5, 31).data2, row(5, 60).data2);
    const Rows faults = faultRows();
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front(), "5/32");
    options.jobs = 4;  // the same faults, in the same order, on several threads
    EXPECT_EQ(faultRows(), faults);
}

TEST_F(LevelVerifierTest, RejectsLevelThatNeedsAGuess) {
    // A 5x5 board with only one line, but five balls leave a person no
    // deduction part way through.
    SourceRow& r = row(5, 45);
    r.data = "000000111132332442231323111144";
    r.data2 = "01000300000000040000000000000000000002000000050000";
    const Level level = decoded(r);
    ASSERT_EQ(solveLevel(level, {2, 0}).solutions, 1);
    ASSERT_FALSE(gradeLevel(level).finished);
    EXPECT_EQ(faultRows(), Rows{"5/45"});
}

TEST_F(LevelVerifierTest, RejectsMissingDuplicatedAndMisplacedRows) {
    options.requireAll = true;
    rows.erase(rows.begin() + 3);  // 4/4
    rows.push_back(row(5, 7));
    // A board without bridges in a block of two-bridge boards.
    row(5, 250).data = row(5, 1).data;
    row(5, 250).data2 = row(5, 1).data2;
    Rows faults = faultRows();
    // Sizes 6 to 8 are absent from the fixture as well.
    std::erase_if(faults, [](const std::string& f) { return f[0] > '5'; });
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (Rows{"4/4", "5/250", "5/7"}));
}

}  // namespace
}  // namespace qz::levels
