// A FIFO where a store expects its file: every reader refuses it at once
// instead of waiting for a writer (which hung the start, deaf to SIGTERM),
// nothing is written into it, and the player's data is all there again once
// the real file is back.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/PlayerCrypto.h"
#include "data/PlayerStateFile.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/FifoTrap.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::FifoTrap;
using qz::testing::PlatformSandbox;

class FifoInPlace : public ::testing::Test {
  protected:
    // A player with 3 hints, a setting and a solved first level.
    void SetUp() override {
        forgetInstalledUID();
        privateInfo state;
        state.hintCount = 3;
        ASSERT_TRUE(state.save());
        TavrixUserDefaultManager::setIntegerForKey("volume", 7);
        ASSERT_TRUE(TavrixUserDefaultManager::flush());
        newUserDatabaseManager store;
        store.init();
        ASSERT_TRUE(store.updateBestMoveAndDurWithGameNo(0, 0, 0, 15, 12.5, 1));
    }
    void TearDown() override { forgetInstalledUID(); }

    std::string settingsFile() const { return sandbox.writable() + qz::UserDefault::kFileName; }
    std::string stateFile() const { return sandbox.document("config/privateinfo.dat"); }
    std::string packFile() const { return sandbox.document("data_00.dat"); }

    // A new start of the game on the files as they are now.
    void restart() {
        forgetInstalledUID();
        qz::UserDefault::getInstance()->setFilePath(settingsFile());
    }

    PlatformSandbox sandbox;
};

TEST_F(FifoInPlace, EachStoreRefusesAFifoAtOnceAndKeepsThePlayersData) {
    enum Place { kSettings, kState, kPack };
    for (const Place place : {kSettings, kState, kPack}) {
        const std::string path = place == kSettings ? settingsFile()
                                 : place == kState  ? stateFile()
                                                    : packFile();
        SCOPED_TRACE(path);
        fs::rename(path, path + ".kept");
        {
            FifoTrap fifo(path);
            ASSERT_TRUE(fifo.made());
            restart();
            switch (place) {
                case kSettings:
                    EXPECT_TRUE(qz::UserDefault::getInstance()->isUnreadable());
                    EXPECT_FALSE(TavrixUserDefaultManager::flush());
                    break;
                case kState: {
                    std::string json;
                    EXPECT_EQ(readPlayerStateFile(path, json), PlayerStateRead::kUnreadable);
                    EXPECT_EQ(privateInfo().hintCount, privateInfo::kDefaultHintCount);
                    break;
                }
                case kPack: {
                    newUserDatabaseManager store;
                    store.init();
                    EXPECT_EQ(store.getSolveCntWithGameNo(0), 0);
                    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(0, 0, 0).bestmove, 0);
                    // The empty records of the load are not written into it.
                    EXPECT_TRUE(store.lastSaveFailed());
                    break;
                }
            }
            EXPECT_FALSE(fifo.blockedAReader()) << "a reader waited on the FIFO";
            EXPECT_TRUE(fs::is_fifo(path));
        }
        fs::remove(path);
        fs::rename(path + ".kept", path);
        restart();
        EXPECT_EQ(privateInfo().hintCount, 3);
        EXPECT_EQ(TavrixUserDefaultManager::getIntegerForKey("volume", 0), 7);
        newUserDatabaseManager store;
        store.init();
        EXPECT_EQ(store.getBestMoveAndDurWithGameNo(0, 0, 0).bestmove, 15);
    }
}

}  // namespace
