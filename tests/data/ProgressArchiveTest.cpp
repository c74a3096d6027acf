/*
 * Checks moving a player's progress between installations. playSomeGames() fills the stores in one
 * sandbox, collectStores() gathers them, and writeArchive() turns them into a single text;
 * readArchive() then checks that text, and restoreStores() puts its stores into another sandbox.
 * Success is judged twice, by comparing the collected stores and by comparing a text snapshot of
 * the folder. The last test stops a restore part-way and expects recoverInterruptedRestore() to
 * leave either the imported stores or the player's own, complete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "CommonSrc3/_common/desktop/LocalGameServiceStore.h"
#include "data/DailyStore.h"
#include "data/LineInProgress.h"
#include "data/PlayerCrypto.h"
#include "data/PlayerStateFile.h"
#include "data/ProgressArchive.h"
#include "data/ProgressSnapshot.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

namespace fs = std::filesystem;
namespace progress = qz::progress;
using qz::testing::PlatformSandbox;

// A player some way into the game, in every store.
void playSomeGames(int hints) {
    privateInfo state;
    state.hintCount = hints;
    state.starCount = 3;
    state.howToShown = true;
    // Passing true saves the whole state, so the hints, stars and how-to flag set above reach the
    // file as well.
    state.updatePageNoWithGameNo(2, 1, true);
    TavrixUserDefaultManager::setBoolForKey("sound.bgm", false);
    TavrixUserDefaultManager::setIntegerForKey("access.colours", 2);
    TavrixUserDefaultManager::flush();
    newUserDatabaseManager store;
    store.init();
    // Two solved levels, the first of them perfect: the summary in the import test expects these
    // counts.
    store.updateBestMoveAndDurWithGameNo(2, 0, 0, 25, 4.0, 1);
    store.updateBestMoveAndDurWithGameNo(2, 0, 4, 26, 5.0, 0);
    store.updateBestTimeAttackWithGameNo(1, 6);
    store.updateAchievementCntWithAcId("acm.clear", 2);
    store.close();
    qz::daily::DailyStore daily;
    const qz::daily::Day day = *qz::parseDay("2027-01-04");
    daily.recordClear(day, day, {});
    line_in_progress::save(qz::FileUtils::getInstance()->getWritablePath(), 2, 0, 3, {2, {{0, 0}, {0, 1}}});
    LocalGameServiceStore services;
    services.open(qz::FileUtils::getInstance()->getWritablePath() + "document/gameservices.db");
    services.raiseSteps("acm.clear", 2);
    services.offerScore("lb.pack", 1234, true, 1798761600);
}

// Makes two folders comparable: equal text means equal progress, whether the folder is a sandbox
// or a copy set aside. A failed read is reported as a test failure.
std::string snapshotText(const std::string& dir) {
    ProgressSnapshot snapshot;
    std::string error;
    EXPECT_TRUE(readProgressSnapshot(dir, snapshot, error)) << error;
    std::string text = formatProgressSnapshot(snapshot);
    return text.substr(text.find('\n') + 1);  // without the folder's name
}

// Sandboxes are locals here and not a member, because a test exports from one and then imports
// into another. The shared database manager outlives them and is closed in TearDown, so the next
// test does not continue with this one's file.
class ProgressArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override { forgetInstalledUID(); }
    void TearDown() override {
        newUserDatabaseManager::sharedManager()->close();
        forgetInstalledUID();
    }
    // A player's file, made in a sandbox of its own.
    static std::string exportedFile(progress::Stores* stores = nullptr, std::string* snapshot = nullptr,
                                    std::string* sourceId = nullptr) {
        // The id is forgotten before the source sandbox is used and again before returning.
        // Without the first call the source would take over an id from earlier; without the second
        // the caller's sandbox would take over the source's.
        forgetInstalledUID();
        PlatformSandbox source;
        playSomeGames(7);
        if (sourceId != nullptr) {
            *sourceId = getInstalledUID();
        }
        progress::Stores collected;
        std::string error;
        EXPECT_TRUE(progress::collectStores(collected, error)) << error;
        if (stores != nullptr) {
            *stores = collected;
        }
        // The snapshot has to be taken here, while the source sandbox still exists. The archive
        // below needs only the stores already collected in memory.
        if (snapshot != nullptr) {
            *snapshot = snapshotText(source.writable());
        }
        forgetInstalledUID();
        return progress::writeArchive(collected, "0.1.0", 1798761600);
    }
};

TEST_F(ProgressArchiveTest, ImportsIntoAFreshInstallationAsItWasExported) {
    progress::Stores exported;
    std::string before;
    std::string sourceId;
    const std::string file = exportedFile(&exported, &before, &sourceId);
    // The id, the key to the exporting installation's files, is in no store.
    ASSERT_FALSE(sourceId.empty());
    for (const auto& [name, bytes] : exported) {
        EXPECT_EQ(bytes.find(sourceId), std::string::npos) << name;
    }
    // 1798761600 seconds after the start of 1970 is midnight UTC on 1 January 2027.
    EXPECT_NE(file.find("\"created\":\"2027-01-01T00:00:00Z\""), std::string::npos);

    PlatformSandbox fresh;
    progress::Archive archive;
    ASSERT_EQ(progress::readArchive(file, archive), progress::ArchiveRead::kRead);
    // The stores come out of the text exactly as they went in.
    EXPECT_EQ(archive.stores, exported);
    // The numbers trace back to playSomeGames(7): two solves, one of them perfect, 3 stars and 7
    // hints.
    const progress::Summary summary = progress::summarize(archive.stores);
    EXPECT_EQ(summary.solved, 2);
    EXPECT_EQ(summary.perfect, 1);
    EXPECT_EQ(summary.stars, 3);
    EXPECT_EQ(summary.hints, 7);
    // The fresh installation's own id is no part of the file, and stays its own.
    const std::string id = getInstalledUID();
    EXPECT_EQ(file.find(id), std::string::npos);

    ASSERT_EQ(progress::restoreStores(archive.stores, "20270101-000000"), progress::RestoreResult::kRestored);
    EXPECT_EQ(getInstalledUID(), id);
    // Reads the restored files from the folder, while the second collectStores() below goes
    // through the game's own stores. Both must match the source.
    EXPECT_EQ(snapshotText(fresh.writable()), before);
    progress::Stores after;
    std::string error;
    ASSERT_TRUE(progress::collectStores(after, error)) << error;
    EXPECT_EQ(after, exported);
    // What the running game holds is the imported progress at once.
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 7);
    EXPECT_EQ(newUserDatabaseManager::sharedManager()->getBestTimeAttackGameNo(1), 6);
    EXPECT_EQ(qz::daily::DailyStore::shared()->daysPlayed(), 1);
}

TEST_F(ProgressArchiveTest, RefusesFilesThatAreNotSoundProgressFiles) {
    progress::Stores stores;
    const std::string file = exportedFile(&stores);
    std::string flipped = file;
    // The searched text is 9 characters long, so adding 12 lands on the fourth character of the
    // state's value. Swapping one letter there keeps the length and the JSON intact, so the damage
    // has to be found from the content.
    const std::size_t at = flipped.find("\"state\":\"") + 12;
    flipped[at] = flipped[at] == 'A' ? 'B' : 'A';
    progress::Stores withoutDaily = stores;
    // This archive and the one with the broken state are written by writeArchive() itself, so they
    // are refused for what they hold and not for a change made afterwards.
    withoutDaily.erase("daily");
    progress::Stores brokenState = stores;
    brokenState["state"] = "{\"D\":";
    std::string newer = file;
    // Replaces the 11 characters of the version member. The file was altered after it was written,
    // yet the answer must be kNewer and not kDamaged.
    newer.replace(newer.find("\"version\":1"), 11, "\"version\":2");

    const struct {
        const char* name;
        std::string text;
        progress::ArchiveRead expected;
    } cases[] = {
        {"sound", file, progress::ArchiveRead::kRead},
        {"one byte changed", flipped, progress::ArchiveRead::kDamaged},
        {"cut short", file.substr(0, file.size() / 2), progress::ArchiveRead::kDamaged},
        {"a store missing", progress::writeArchive(withoutDaily, "0.1.0", 0),
         progress::ArchiveRead::kDamaged},
        {"a store the game cannot take", progress::writeArchive(brokenState, "0.1.0", 0),
         progress::ArchiveRead::kDamaged},
        {"a later version", newer, progress::ArchiveRead::kNewer},
        {"another format", "{\"format\":\"some-other-save\",\"version\":1}", progress::ArchiveRead::kForeign},
        {"not JSON", std::string("\x89PNG\r\n\x1a\n", 8), progress::ArchiveRead::kForeign},
        {"empty", "", progress::ArchiveRead::kForeign},
    };
    for (const auto& c : cases) {
        progress::Archive archive;
        EXPECT_EQ(progress::readArchive(c.text, archive), c.expected) << c.name;
        // Stores are handed out only for kRead. After a refusal the archive stays empty, so a
        // caller cannot restore half of a bad file.
        EXPECT_EQ(archive.stores.empty(), c.expected != progress::ArchiveRead::kRead) << c.name;
    }
}

TEST_F(ProgressArchiveTest, KeepsTheReplacedProgressAside) {
    progress::Stores imported;
    // Only the collected stores are wanted here. The source sandbox is gone when the call returns,
    // before the player's own sandbox is made.
    exportedFile(&imported);
    PlatformSandbox sandbox;
    {
        privateInfo state;
        // 42 hints against the 7 in the import tell the two players apart in the checks below.
        state.hintCount = 42;
        ASSERT_TRUE(state.save());
        newUserDatabaseManager store;
        store.init();
        store.updateBestMoveAndDurWithGameNo(5, 0, 0, 20, 3.0, 1);
        store.close();
    }
    const std::string before = snapshotText(sandbox.writable());
    const std::string pack = qz::testing::readText(sandbox.document("data_05.dat"));

    std::string aside;
    ASSERT_EQ(progress::restoreStores(imported, "20270101-120000", &aside),
              progress::RestoreResult::kRestored);
    // The folder's name is made from the label passed to the restore.
    EXPECT_EQ(aside, sandbox.writable() + "before-import-20270101-120000/");
    // The solve in pack 5 is kept in data_05.dat, and the copy set aside must have the same bytes.
    EXPECT_EQ(qz::testing::readText(aside + "document/data_05.dat"), pack);
    std::string json;
    // The copied state file is still encrypted, and it can be read because the restore leaves this
    // installation's id unchanged.
    ASSERT_EQ(readPlayerStateFile(aside + "document/config/privateinfo.dat", json), PlayerStateRead::kRead);
    EXPECT_NE(json.find("42"), std::string::npos) << json;
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 7);
    // No staged file is left behind, and a second import the same second
    // gets a folder of its own.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(sandbox.writable())) {
        EXPECT_EQ(e.path().string().find(".import-new"), std::string::npos) << e.path();
    }
    std::string second;
    ASSERT_EQ(progress::restoreStores(imported, "20270101-120000", &second),
              progress::RestoreResult::kRestored);
    // The second restore sets the imported progress aside. Using the same folder would overwrite
    // the only copy of what the player had at first.
    EXPECT_NE(second, aside);
    // The first aside copy, with the settings and the id as they were, reads
    // as what the player had before.
    EXPECT_EQ(snapshotText(aside), before);
}

// A crash at any point of a restore's renames, then the next start: every
// store is the imported one or every store is the player's own, never a mix,
// and no staged file is left.
TEST_F(ProgressArchiveTest, AStartAfterACrashedRestoreLeavesOnePlayersStores) {
    progress::Stores imported;
    exportedFile(&imported);
    // What happens to the journal between the crash and the next start.
    enum class Journal { kWhole, kCutShort, kGarbled };
    // The journal decides the outcome. If it is whole, recovery carries on to the imported stores,
    // however many renames were done; 1000 stands for more than there are. If it is absent or
    // unusable, the staged files are dropped and the player's own stores remain.
    const struct {
        const char* name;
        int renames;  // -1: every file staged, no journal yet
        Journal journal;
        bool imported;  // else the player's own stores
        progress::RestoreRecovery recovery;
    } cases[] = {
        {"staged, before the journal", -1, Journal::kWhole, false, progress::RestoreRecovery::kLeftovers},
        {"journal written, no rename", 0, Journal::kWhole, true, progress::RestoreRecovery::kFinished},
        {"some renames", 7, Journal::kWhole, true, progress::RestoreRecovery::kFinished},
        {"all but the settings", 21, Journal::kWhole, true, progress::RestoreRecovery::kFinished},
        {"every rename, journal still there", 1000, Journal::kWhole, true,
         progress::RestoreRecovery::kFinished},
        {"journal cut short", 0, Journal::kCutShort, false, progress::RestoreRecovery::kLeftovers},
        {"journal garbled", 0, Journal::kGarbled, false, progress::RestoreRecovery::kLeftovers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetInstalledUID();
        PlatformSandbox sandbox;
        {
            privateInfo state;
            state.hintCount = 42;
            ASSERT_TRUE(state.save());
            TavrixUserDefaultManager::setBoolForKey("sound.sfx", false);
            ASSERT_TRUE(TavrixUserDefaultManager::flush());
            newUserDatabaseManager store;
            store.init();
            store.updateBestMoveAndDurWithGameNo(5, 0, 0, 20, 3.0, 1);
            store.close();
        }
        progress::Stores own;
        std::string error;
        ASSERT_TRUE(progress::collectStores(own, error)) << error;
        // If both sets were equal, the comparison at the end could not show which one recovery had
        // left.
        ASSERT_NE(own, imported);
        const std::string ownSnapshot = snapshotText(sandbox.writable());
        const std::string journal = sandbox.writable() + progress::kRestoreJournalFileName;

        // Applies to the next restore only. With 7 it stops after seven renames, and with -1
        // before the journal is written. The call still returns kRestored and the process runs on,
        // so the test can inspect the folder.
        progress::crashNextRestoreAfterRenames(c.renames);
        std::string aside;
        ASSERT_EQ(progress::restoreStores(imported, "20270101-120000", &aside),
                  progress::RestoreResult::kRestored);
        // The journal is there in all cases but the first, even after the last rename: it may go
        // only when nothing is left to finish.
        ASSERT_EQ(fs::exists(journal), c.renames >= 0);
        if (c.journal == Journal::kCutShort) {
            fs::resize_file(journal, fs::file_size(journal) / 2);
        } else if (c.journal == Journal::kGarbled) {
            std::string text = qz::testing::readText(journal);
            // Both texts are 9 characters long, so only the path changes, and it now leads out of
            // the player's folder. Recovery must not follow it.
            text.replace(text.find("document/"), 9, "../../../");
            qz::testing::writeText(journal, text);
        }

        // The next start.
        EXPECT_EQ(progress::recoverInterruptedRestore(sandbox.writable()), c.recovery);
        // Used or refused, the journal is removed, or each later start would try it again.
        EXPECT_FALSE(fs::exists(journal));
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(sandbox.writable())) {
            EXPECT_EQ(e.path().string().find(".import-new"), std::string::npos) << e.path();
        }
        // Recovery may have put another settings file in place, so the settings object is pointed
        // at the file again before the stores are collected, as a new process would do.
        qz::UserDefault::getInstance()->setFilePath(sandbox.writable() + qz::UserDefault::kFileName);
        progress::Stores after;
        ASSERT_TRUE(progress::collectStores(after, error)) << error;
        // Compares the complete set of stores, so a mix of the two players fails whichever set was
        // expected.
        EXPECT_EQ(after, c.imported ? imported : own);
        // A journal that cannot be trusted finishes nothing; in every case
        // what the player had is still whole in the copy aside.
        EXPECT_EQ(snapshotText(aside), ownSnapshot);
        // A second start finds nothing more to do.
        EXPECT_EQ(progress::recoverInterruptedRestore(sandbox.writable()), progress::RestoreRecovery::kNone);
    }
}

}  // namespace
