// The half-drawn lines kept with their levels: what is saved is read back
// for its level only, an empty line forgets it, and a damaged or foreign
// file reads as no line and is replaced by the next save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/LineInProgress.h"

namespace {

// Gives each test a folder named after gtest's random seed and the test's name, so tests do not
// meet each other's files.
class LineInProgress : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qz_line_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was stopped before TearDown can leave a folder of the same name, whose lines
        // would be read as saved ones.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The file name is appended directly, so the path must end in a slash.
    std::string dir() const { return dir_.string() + "/"; }
    void write(const std::string& text) { std::ofstream(dir() + line_in_progress::kFileName) << text; }

    std::filesystem::path dir_;
};

// Three neighbouring cells and a move count of 7, which is unrelated to the number of cells, so
// mixing the two up would show.
const line_in_progress::KeptLine kLine{7, {{0, 0}, {1, 0}, {1, 1}}};

TEST_F(LineInProgress, KeepsALinePerLevelAndForgetsItWhenEmpty) {
    ASSERT_TRUE(line_in_progress::save(dir(), 0, 1, 2, kLine));
    ASSERT_TRUE(line_in_progress::save(dir(), 3, 0, 9, {2, {{4, 4}, {4, 5}}}));
    auto back = line_in_progress::load(dir(), 0, 1, 2);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->moves, 7);
    EXPECT_EQ(back->cells, kLine.cells);
    EXPECT_FALSE(line_in_progress::load(dir(), 0, 1, 3).has_value());
    // A default KeptLine has no cells; saving it removes the entry for this level and leaves the
    // entry for 3, 0, 9 in place.
    ASSERT_TRUE(line_in_progress::save(dir(), 0, 1, 2, {}));
    EXPECT_FALSE(line_in_progress::load(dir(), 0, 1, 2).has_value());
    EXPECT_TRUE(line_in_progress::load(dir(), 3, 0, 9).has_value()) << "the other level keeps its line";
}

TEST_F(LineInProgress, ADamagedOrForeignFileIsNoLineAndTheNextSaveReplacesIt) {
    // In turn: no text, a wrong heading, a move count in letters, a wrong cell separator, a cell
    // off the board, no cells, a negative number in the level's key, and binary data.
    const char* files[] = {
        "",
        "not ours\n0 1 2 7 0,0 1,0\n",
        "bridgeline-line 1\n0 1 2 seven 0,0 1,0\n",
        "bridgeline-line 1\n0 1 2 7 0,0 1;0\n",
        "bridgeline-line 1\n0 1 2 7 0,0 99,0\n",
        "bridgeline-line 1\n0 1 2 7\n",
        "bridgeline-line 1\n-1 1 2 7 0,0 1,0\n",
        "\x89PNG\r\n\x1a\n\x00\x00garbage",
    };
    for (const char* text : files) {
        write(text);
        EXPECT_FALSE(line_in_progress::load(dir(), 0, 1, 2).has_value()) << text;
        // The save has to succeed over the bad content, and the load after it shows that the old
        // text does not spoil the new entry.
        ASSERT_TRUE(line_in_progress::save(dir(), 0, 1, 2, kLine)) << text;
        EXPECT_TRUE(line_in_progress::load(dir(), 0, 1, 2).has_value()) << text;
    }
}

TEST_F(LineInProgress, KeepsTheNewestLevelsOnly) {
    // The bound is inclusive, so kMaxLevels + 1 levels are saved, one more than the file keeps.
    // Level 0, saved first, is the one dropped.
    for (int level = 0; level <= static_cast<int>(line_in_progress::kMaxLevels); ++level) {
        ASSERT_TRUE(line_in_progress::save(dir(), 0, 0, level, kLine));
    }
    EXPECT_FALSE(line_in_progress::load(dir(), 0, 0, 0).has_value()) << "the oldest went";
    EXPECT_TRUE(line_in_progress::load(dir(), 0, 0, 1).has_value());
    EXPECT_TRUE(
        line_in_progress::load(dir(), 0, 0, static_cast<int>(line_in_progress::kMaxLevels)).has_value());
}

}  // namespace
