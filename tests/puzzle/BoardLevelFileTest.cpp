// A board built from a real level file: encrypted rows on disk, read through
// the game's level store, decoded and played through the rules.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "TestLevels.h"
#include "data/AESCrypt.h"
#include "data/gameDataDatabaseManager.h"
#include "game/catalog/GameInfo.h"
#include "puzzle/BoardModel.h"
#include "tests/fixtures/LevelFileFixture.h"

namespace {

class BoardLevelFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Pack 0, page 0 plays 4 x 4 rows; level 2 of it and a 6 x 6 row 1.
        ASSERT_EQ(getPageBoardSize(0, 0), 4);
        const std::vector<LevelRow> rows = {
            {4, getLevelRowNum(0, 0, 2), kLevel4.data, kLevel4.data2},
            {6, 1, kLevel6Bridges.data, kLevel6Bridges.data2},
        };
        ASSERT_TRUE(writeLevelFile(files_.resourceDir() + gameDataDatabaseManager::kLevelFileName, rows,
                                   appPassphrase()));
        gameDataDatabaseManager::setFileAccess(&files_);
        gameDataDatabaseManager::sharedManager()->init();
    }
    void TearDown() override {
        // The store must not keep a file of a directory that is going away.
        gameDataDatabaseManager::setFileAccess(nullptr);
        gameDataDatabaseManager::sharedManager()->init();
    }

    TempFileAccess files_;
};

}  // namespace

TEST_F(BoardLevelFile, RegularLevelPlaysToAPerfectClear) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(board.makeGameMapData({kGameModeRegular, 0, 0, 2, 4}));
    board.refresh();
    EXPECT_EQ(board.maxBall(), 3);
    EXPECT_EQ(board.playSolution(-1, true), board.totalPasses() - 1);
    EXPECT_EQ(rec.clears, 1);
    EXPECT_TRUE(board.isPerfect());
}

TEST_F(BoardLevelFile, TimeAttackRowWithBridges) {
    BoardModel board;
    board.setRandomSource([] { return 180u; });  // 180 mod 180 + 1: row 1
    ASSERT_TRUE(board.makeGameMapData({kGameModeTimeAttack, 0, 0, 0, 6}));
    board.refresh();
    EXPECT_EQ(board.bridgeCount(), 2);
    board.playSolution(-1, false);
    EXPECT_TRUE(board.isPerfect());
}

TEST_F(BoardLevelFile, MissingRowRefusesTheBoard) {
    BoardModel board;
    EXPECT_FALSE(board.makeGameMapData({kGameModeRegular, 0, 0, 3, 4}));
    EXPECT_FALSE(board.isBuilt());
}
