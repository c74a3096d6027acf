/*
 * Damages the SQLite progress database on disk, starts a store on it, and checks that the bad file
 * is kept under an ".unreadable" name while a new, working database takes its place. Pack results
 * and the private state live in files of their own, so the damage cases also compare those bytes
 * before and after. A path that SQLite cannot open at all is the contrary case, in which nothing
 * may be moved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/PlayerCrypto.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::PlatformSandbox;
using qz::testing::readText;
using qz::testing::writeText;

// Overwrites `size` bytes of the file at `offset`.
void scribble(const std::string& path, std::streamoff offset, std::size_t size) {
    // Opening for both in and out keeps the existing content; with out alone the file would be
    // emptied and the bytes around the range lost.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    const std::string junk(size, '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

class ProgressDatabaseRepair : public ::testing::Test {
  protected:
    // The id is dropped before and after the test, so none remembered from another sandbox is used
    // with this one.
    void SetUp() override { forgetInstalledUID(); }
    void TearDown() override { forgetInstalledUID(); }
    std::string database() const { return sandbox.document(newUserDatabaseManager::kDatabaseName); }

    PlatformSandbox sandbox;
};

TEST_F(ProgressDatabaseRepair, DamagedDatabaseIsMovedAsideAndMadeAnewAtStart) {
    // The first case replaces the whole file. The second overwrites bytes 4096 to 8191 and leaves
    // the first 4096 as they were.
    const struct {
        const char* name;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"not a database", [](const std::string& path) { writeText(path, std::string(8192, 'x')); }},
        // Page 2 holds the time-attack table; page 1 (the schema) stays whole,
        // so only a check of the pages finds the damage.
        {"damaged page", [](const std::string& path) { scribble(path, 4096, 4096); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same sandbox, so the second must not find the first one's database or
        // its ".unreadable" copy.
        fs::remove_all(sandbox.document());
        std::string before;
        std::string packBefore;
        std::string stateBefore;
        {
            // The block ends the life of this store and state before the file is damaged.
            newUserDatabaseManager store;
            store.init();
            store.updateBestTimeAttackWithGameNo(2, 5);
            store.updateBestMoveAndDurWithGameNo(0, 0, 3, 20, 9.5, 1);
            privateInfo state;
            state.starCount = 4;
            ASSERT_TRUE(state.save());
            packBefore = readText(newUserDatabaseManager::packFilePath(0));
            stateBefore = readText(privateInfo::filePath());
        }
        c.damage(database());
        // A journal left with the damaged file must not keep the new one
        // from working.
        writeText(database() + "-journal", std::string(600, 'j'));
        // Read after the damage: the file moved aside must equal the damaged bytes, not the
        // healthy ones.
        before = readText(database());

        newUserDatabaseManager store;
        store.init();
        EXPECT_TRUE(store.databaseWasRepaired());
        EXPECT_EQ(readText(database() + ".unreadable"), before);
        // The best of 5 went away with the old database, and 0 is the answer when nothing is
        // stored.
        EXPECT_EQ(store.getBestTimeAttackGameNo(2), 0);
        store.updateBestTimeAttackWithGameNo(2, 7);
        store.updateAchievementCntWithAcId("clear", 3);
        EXPECT_EQ(store.getBestTimeAttackGameNo(2), 7);
        EXPECT_EQ(store.getAchievementCntWithAcId("clear"), 3);

        EXPECT_EQ(readText(newUserDatabaseManager::packFilePath(0)), packBefore);
        EXPECT_EQ(readText(privateInfo::filePath()), stateBefore);
        EXPECT_EQ(store.getBestMoveAndDurWithGameNo(0, 0, 3).bestmove, 20);

        // The repair happens once. The next start finds a healthy database, so the flag stays
        // false and the 7 stored after the repair is still there.
        newUserDatabaseManager again;
        again.init();
        EXPECT_FALSE(again.databaseWasRepaired());
        EXPECT_EQ(again.getBestTimeAttackGameNo(2), 7);
    }
}

TEST_F(ProgressDatabaseRepair, DatabaseThatCannotBeOpenedIsLeftAlone) {
    // A folder in the database's place: SQLite cannot open it, which is no
    // proof of damage, so nothing is moved.
    fs::create_directories(database() + "/x");
    newUserDatabaseManager store;
    store.init();
    EXPECT_FALSE(store.databaseWasRepaired());
    EXPECT_TRUE(fs::is_directory(database()));
    EXPECT_FALSE(fs::exists(database() + ".unreadable"));
}

}  // namespace
