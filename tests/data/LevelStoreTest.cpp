#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/AESCrypt.h"
#include "data/gameDataDatabaseManager.h"
#include "tests/fixtures/LevelFileFixture.h"

namespace {

using Strings = std::vector<std::string>;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Content is shaped like level strings but need not be a solvable board.
const std::vector<LevelRow> kRows = {
    {5, 1, "2,3:1122334", "1..2..3.."},
    {5, 2, "sixteen-chars-ok", "twenty-characters-xx"},
    {8, 240, "0,0:" + std::string(70, '4'), std::string(64, 'b')},
};

class LevelStore : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(writeLevelFile(levelPath(), kRows, appPassphrase()));
        gameDataDatabaseManager::setFileAccess(&files_);
    }
    void TearDown() override {
        gameDataDatabaseManager::setFileAccess(nullptr);
        store().init();  // closes, so no test sees another's file
    }

    static gameDataDatabaseManager& store() { return *gameDataDatabaseManager::sharedManager(); }
    std::string levelPath() const { return files_.resourceDir() + gameDataDatabaseManager::kLevelFileName; }
    std::string copyPath() const {
        return files_.getWritablePath() + gameDataDatabaseManager::kLevelFileName;
    }

    TempFileAccess files_;
};

}  // namespace

TEST_F(LevelStore, ReadsPlainLevelStringsFromWritableCopy) {
    store().init();
    EXPECT_EQ(store().openedPath(), copyPath());
    EXPECT_EQ(readAll(copyPath()), readAll(levelPath()));
    for (const LevelRow& row : kRows) {
        EXPECT_EQ(store().getDataWithType(row.gtype, row.num), (Strings{row.data, row.data2})) << row.num;
    }
}

TEST_F(LevelStore, MissingRowGivesEmptyResult) {
    store().init();
    EXPECT_TRUE(store().getDataWithType(5, 3).empty());
    EXPECT_TRUE(store().getDataWithType(4, 1).empty());
    EXPECT_TRUE(store().getDataWithType(-1, 0).empty());
}

TEST_F(LevelStore, NullColumnCountsAsFailedRead) {
    {
        dbBaseClass editor;
        ASSERT_TRUE(editor.open(levelPath().c_str()));
        ASSERT_TRUE(editor.execute("update S_DATA set data2 = NULL where num = 1"));
        ASSERT_TRUE(editor.execute("update S_DATA set data = NULL where num = 2"));
    }
    store().init();
    EXPECT_TRUE(store().getDataWithType(5, 1).empty());
    EXPECT_TRUE(store().getDataWithType(5, 2).empty());
    EXPECT_EQ(store().getDataWithType(8, 240).size(), 2u);
}

TEST_F(LevelStore, RefreshesAStaleCopyOnEveryStart) {
    ASSERT_TRUE(std::ofstream(copyPath(), std::ios::binary) << "not a database at all");
    store().init();
    EXPECT_EQ(readAll(copyPath()), readAll(levelPath()));
    EXPECT_EQ(store().getDataWithType(5, 1), (Strings{kRows[0].data, kRows[0].data2}));
}

TEST_F(LevelStore, FallsBackToResourceWhenCopyCannotBeWritten) {
    // A regular file standing where the writable directory should be makes
    // the copy fail even for a privileged user.
    const std::string blocker = files_.root().file("blocker");
    ASSERT_TRUE(std::ofstream(blocker) << "x");
    files_.setWritablePath(blocker);
    store().init();
    EXPECT_EQ(store().openedPath(), levelPath());
    EXPECT_EQ(store().getDataWithType(5, 2), (Strings{kRows[1].data, kRows[1].data2}));
}

TEST_F(LevelStore, MissingLevelFileFailsQuietly) {
    std::filesystem::remove(levelPath());
    // Setting the file access in SetUp opens a store that an earlier test
    // made, and so copies the file: only what this init makes counts.
    std::filesystem::remove(copyPath());
    store().init();
    EXPECT_EQ(store().openedPath(), "");
    EXPECT_FALSE(std::filesystem::exists(copyPath()));
    EXPECT_TRUE(store().getDataWithType(5, 1).empty());
}

TEST_F(LevelStore, NoFileAccessLeavesStoreClosed) {
    gameDataDatabaseManager::setFileAccess(nullptr);
    store().init();
    EXPECT_FALSE(store().isOpen());
    EXPECT_TRUE(store().getDataWithType(5, 1).empty());
    // Setting the file access later opens the shared store at once: a first
    // use that came too early does not leave it closed for the whole run.
    gameDataDatabaseManager::setFileAccess(&files_);
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(store().getDataWithType(5, 1), (Strings{kRows[0].data, kRows[0].data2}));
}

TEST_F(LevelStore, SharedManagerIsOneInstance) {
    EXPECT_EQ(gameDataDatabaseManager::sharedManager(), gameDataDatabaseManager::sharedManager());
}
