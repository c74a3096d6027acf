#include <gtest/gtest.h>

#include <functional>

#include "data/PlayerCrypto.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "engine/platform/StoreSync.h"
#include "game/catalog/GameInfo.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

using qz::testing::FileSizeLimit;
using qz::testing::PlatformSandbox;
using qz::testing::readText;

// Every store of a player with some progress, written once before the disk
// fills up.
class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        forgetInstalledUID();
        store.init();
        ASSERT_FALSE(store.updateBestMoveAndDurWithGameNo(1, 0, 0, 20, 9.0, 0));
        ASSERT_TRUE(store.updateBestTimeAttackWithGameNo(0, 4));
        ASSERT_TRUE(store.updateAchievementCntWithAcId("clear", 1));
        state.starCount = 2;
        ASSERT_TRUE(state.save());
        TavrixUserDefaultManager::setBoolForKey("sound.bgm", true);
        ASSERT_TRUE(TavrixUserDefaultManager::flush());
    }
    void TearDown() override { forgetInstalledUID(); }

    // The stores as the next start reads them.
    void expectOldValues() {
        newUserDatabaseManager next;
        next.init();
        EXPECT_FALSE(next.databaseWasRepaired());
        const gameSolve record = next.getBestMoveAndDurWithGameNo(1, 0, 0);
        EXPECT_EQ(record.bestmove, 20);
        EXPECT_EQ(record.perfect, 0);
        EXPECT_EQ(next.getBestMoveAndDurWithGameNo(1, 0, 1).bestmove, 0);
        EXPECT_EQ(next.getBestTimeAttackGameNo(0), 4);
        EXPECT_EQ(next.getAchievementCntWithAcId("clear"), 1);
        EXPECT_EQ(privateInfo().starCount, 2);
        forgetInstalledUID();
        qz::UserDefault::getInstance()->setFilePath(sandbox.writable() + qz::UserDefault::kFileName);
        EXPECT_TRUE(TavrixUserDefaultManager::getBoolForKey("sound.bgm", false));
    }

    PlatformSandbox sandbox;
    newUserDatabaseManager store;
    privateInfo state;
};

TEST_F(FullDisk, ClearOfALevelReportsEveryFailedWriteAndLosesNothing) {
    {
        // Past this limit no write of this process lands: the disk is full.
        FileSizeLimit full(1);
        // The writes of a first perfect clear, in the order the game makes them.
        EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(1, 0, 0, 18, 7.5, 1));
        EXPECT_TRUE(store.lastSaveFailed());
        EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(1, 0, 1, 22, 8.0, 0));
        state.starCount += 1;
        EXPECT_FALSE(state.save());
        EXPECT_FALSE(store.updateBestTimeAttackWithGameNo(0, 6));
        EXPECT_FALSE(store.updateAchievementCntWithAcId("clear", 2));
        TavrixUserDefaultManager::setBoolForKey("sound.bgm", false);
        EXPECT_FALSE(TavrixUserDefaultManager::flush());
    }
    expectOldValues();

    // Space again: the same writes land and say so.
    newUserDatabaseManager next;
    next.init();
    EXPECT_TRUE(next.updateBestMoveAndDurWithGameNo(1, 0, 0, 18, 7.5, 1));
    EXPECT_TRUE(next.updateBestTimeAttackWithGameNo(0, 6));
    EXPECT_EQ(next.getBestTimeAttackGameNo(0), 6);
}

TEST_F(FullDisk, FailedResetIsReportedAndLeavesTheDatabaseReadable) {
    {
        FileSizeLimit full(1);
        EXPECT_FALSE(store.resetUserDB());
    }
    newUserDatabaseManager next;
    next.init();
    EXPECT_FALSE(next.databaseWasRepaired());
    EXPECT_EQ(next.getBestTimeAttackGameNo(0), 4);
    EXPECT_TRUE(next.resetUserDB());
    EXPECT_EQ(next.getBestTimeAttackGameNo(0), 0);
    EXPECT_EQ(next.getBestMoveAndDurWithGameNo(1, 0, 0).bestmove, 0);
}

int gFailures = 0;

TEST_F(FullDisk, FailedWritesAreToldAndWrittenAgainByTheNextSave) {
    qz::setStoreWriteFailedHook([] { ++gFailures; });
    struct Write {
        const char* what;
        std::function<bool()> write;
    } writes[] = {
        {"a result",
         [&] {
             store.updateBestMoveAndDurWithGameNo(1, 0, 0, 18, 7.5, 0);
             return !store.lastSaveFailed();
         }},
        {"a time-attack best", [&] { return store.updateBestTimeAttackWithGameNo(0, 6); }},
        {"a counter", [&] { return store.updateAchievementCntWithAcId("clear", 2); }},
        {"the player state",
         [&] {
             state.starCount = 3;
             return state.save();
         }},
        {"the settings",
         [] {
             TavrixUserDefaultManager::setBoolForKey("sound.bgm", false);
             return TavrixUserDefaultManager::flush();
         }},
    };
    {
        FileSizeLimit full(1);
        for (const Write& w : writes) {
            gFailures = 0;
            EXPECT_FALSE(w.write()) << w.what;
            EXPECT_EQ(gFailures, 1) << w.what << " is told";
        }
        // The session goes on showing what it holds, also after another pack.
        store.loadGameSolve(2);
        EXPECT_EQ(store.getBestMoveAndDurWithGameNo(1, 0, 0).bestmove, 18);
        EXPECT_EQ(store.getBestTimeAttackGameNo(0), 6);
        EXPECT_EQ(store.getAchievementCntWithAcId("clear"), 2);
    }
    expectOldValues();
    // Space again: the next save of each store writes what was held.
    gFailures = 0;
    store.updateBestMoveAndDurWithGameNo(2, 0, 0, 30, 9.0, 0);
    EXPECT_FALSE(store.lastSaveFailed());
    EXPECT_TRUE(store.updateAchievementCntWithAcId("other", 1));
    EXPECT_TRUE(state.save());
    EXPECT_EQ(gFailures, 0);
    newUserDatabaseManager next;
    next.init();
    EXPECT_EQ(next.getBestMoveAndDurWithGameNo(1, 0, 0).bestmove, 18);
    EXPECT_DOUBLE_EQ(next.getBestMoveAndDurWithGameNo(1, 0, 0).dur, 7.5);
    EXPECT_EQ(next.getBestTimeAttackGameNo(0), 6);
    EXPECT_EQ(next.getAchievementCntWithAcId("clear"), 2);
    EXPECT_EQ(privateInfo().starCount, 3);
    qz::setStoreWriteFailedHook(nullptr);
}

TEST(FullDiskFirstStart, NoStateIsWrittenUnderAnIdThatWasNotKept) {
    PlatformSandbox sandbox;
    forgetInstalledUID();
    privateInfo state;
    std::string uid;
    {
        FileSizeLimit full(1);
        uid = getInstalledUID();  // made, but the settings cannot be flushed
        state.hintCount = 4;
        // The next start would make another id and could not read the file.
        EXPECT_FALSE(state.save());
    }
    EXPECT_EQ(readText(privateInfo::filePath()), "");
    // With space again the id is flushed first, then the state written.
    EXPECT_TRUE(state.save());
    forgetInstalledUID();
    qz::UserDefault::getInstance()->setFilePath(sandbox.writable() + qz::UserDefault::kFileName);
    EXPECT_EQ(getInstalledUID(), uid);
    EXPECT_EQ(privateInfo().hintCount, 4);
    forgetInstalledUID();
}

}  // namespace
