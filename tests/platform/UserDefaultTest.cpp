/*
 * Checks that the key-value store keeps its values in memory, writes them only on flush and reads
 * them back from its XML file. The tests commonly use a second UserDefault on the same path to see
 * what is really on disk. A file that exists but cannot be parsed blocks flushing, so its content
 * is preserved, whereas a missing file is simply created. A failed write must leave the old file
 * whole and the changes in memory ready for another flush.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::UserDefault;
using qz::testing::FileSizeLimit;
using qz::testing::readText;
using qz::testing::TempDir;
using qz::testing::writeText;

class UserDefaultFile : public ::testing::Test {
  protected:
    std::string path() const { return dir.file("UserDefault.xml"); }
    TempDir dir;
};

TEST_F(UserDefaultFile, TypedValuesSurviveAFlush) {
    // A carriage return, alone or before a line feed, must come back as itself:
    // the XML reader turns a raw one into a line feed.
    const std::string awkward = "a<b>&\"c' \n d  \r e\r\n";
    {
        // The block destroys this store before the next one is built, so the values checked below
        // can only come from the file.
        UserDefault store(path());
        store.setBoolForKey("flag", true);
        store.setIntegerForKey("count", -42);
        // 0.25 and 12.125 have exact binary forms, so rounding in the source values cannot blur
        // the comparison.
        store.setFloatForKey("gain", 0.25f);
        store.setDoubleForKey("time", 12.125);
        store.setStringForKey("0fa3", awkward);  // a key that is no valid XML name
        store.setStringForKey("line\rbreak", "x");
        ASSERT_TRUE(store.flush());
    }
    UserDefault again(path());
    EXPECT_TRUE(again.getBoolForKey("flag", false));
    EXPECT_EQ(again.getIntegerForKey("count", 0), -42);
    EXPECT_FLOAT_EQ(again.getFloatForKey("gain", 0.0f), 0.25f);
    EXPECT_DOUBLE_EQ(again.getDoubleForKey("time", 0.0), 12.125);
    EXPECT_EQ(again.getStringForKey("0fa3", ""), awkward);
    EXPECT_EQ(again.getStringForKey("line\rbreak", ""), "x");
}

TEST_F(UserDefaultFile, MissingOrMistypedValuesGiveTheDefault) {
    UserDefault store(path());
    store.setStringForKey("word", "abc");
    EXPECT_EQ(store.getIntegerForKey("word", 7), 7);
    // The default is true on purpose: reading "abc" as false would fail here, while a false
    // default would hide it.
    EXPECT_TRUE(store.getBoolForKey("word", true));
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("word", 1.5), 1.5);
    EXPECT_EQ(store.getStringForKey("absent", "dflt"), "dflt");
    EXPECT_FALSE(store.hasKey("absent"));
}

TEST_F(UserDefaultFile, UnflushedChangesAreNotWritten) {
    UserDefault store(path());
    store.setStringForKey("k", "v");
    EXPECT_FALSE(std::filesystem::exists(path()));
    // The first store is still alive and holds the value; the second sees only the disk, where
    // nothing has been written.
    UserDefault other(path());
    EXPECT_EQ(other.getStringForKey("k", "none"), "none");
}

TEST_F(UserDefaultFile, UnreadableFileGivesAnEmptyStoreThatIsNeverFlushed) {
    const std::string unreadable[] = {
        "<userDefaultRoot><entry key=\"k\" value=\"v\"",  // cut short
        "<?xml version=\"1.0\"?><otherRoot key=\"k\"/>",  // not our document
        "",                                               // emptied
    };
    for (const std::string& garbage : unreadable) {
        writeText(path(), garbage);
        UserDefault store(path());
        EXPECT_EQ(store.getStringForKey("k", "none"), "none");
        EXPECT_TRUE(store.isUnreadable());
        // The store stays usable in memory: the new value can be read at once, though flush
        // refuses to write it.
        store.setStringForKey("new", "1");
        EXPECT_EQ(store.getStringForKey("new", ""), "1");
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(readText(path()), garbage);
        // One entry means that the bad file was neither copied aside nor joined by a temporary
        // file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST_F(UserDefaultFile, UnreadableFileIsReportedOncePerLoad) {
    writeText(path(), "<userDefaultRoot");
    UserDefault store(path());
    EXPECT_TRUE(store.takeUnreadableNotice());
    // Asking for the notice uses it up, but the unreadable state remains and goes on blocking
    // flush.
    EXPECT_FALSE(store.takeUnreadableNotice());
    EXPECT_TRUE(store.isUnreadable());

    writeText(path(), "<?xml version=\"1.0\"?><userDefaultRoot/>");
    // Setting the same path again rereads the file. An empty but well-formed root counts as
    // readable, so the state and any notice are cleared and flushing works again.
    store.setFilePath(path());
    EXPECT_FALSE(store.isUnreadable());
    EXPECT_FALSE(store.takeUnreadableNotice());
    EXPECT_TRUE(store.flush());
}

TEST_F(UserDefaultFile, MissingFileLeavesNothingAside) {
    UserDefault store(path());
    store.setStringForKey("k", "v");
    ASSERT_TRUE(store.flush());
    // A missing file is not an unreadable one, so the first flush may create it.
    EXPECT_FALSE(store.isUnreadable());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(UserDefaultFile, InterruptedFlushKeepsTheOldFile) {
    UserDefault store(path());
    store.setStringForKey("hint", "old");
    ASSERT_TRUE(store.flush());
    const std::string before = readText(path());

    store.setStringForKey("hint", "new");
    // The filler takes the new content far beyond the 64 bytes allowed below, so the write is sure
    // to be cut short.
    store.setStringForKey("filler", std::string(4096, 'x'));
    {
        // Lives only in this block, because the limit applies to the whole process and would also
        // break the later writes.
        FileSizeLimit limit(64);  // the write stops 64 bytes in
        EXPECT_FALSE(store.flush());
    }
    EXPECT_EQ(readText(path()), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
    // A fresh store is used because `store` itself already answers "new" from memory.
    EXPECT_EQ(UserDefault(path()).getStringForKey("hint", ""), "old");

    // A half-written temporary file left by a crash is neither read nor in the way.
    writeText(path() + ".tmp-Ab12Cd", "<userDefaultRoot><entry key=\"hint\" val");
    EXPECT_EQ(UserDefault(path()).getStringForKey("hint", ""), "old");
    // The failed flush did not drop the changes, so repeating it without setting anything again
    // writes "new".
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(UserDefault(path()).getStringForKey("hint", ""), "new");
}

TEST_F(UserDefaultFile, FlushIntoAMissingDirectoryFails) {
    // Building the store on such a path is allowed; the missing folder is not created, and the
    // failure shows only at flush.
    UserDefault store(dir.file("no/such/dir/UserDefault.xml"));
    store.setStringForKey("k", "v");
    EXPECT_FALSE(store.flush());
}

TEST_F(UserDefaultFile, SetFilePathRereadsAndDropsUnflushedChanges) {
    writeText(path(),
              "<?xml version=\"1.0\"?><userDefaultRoot><entry key=\"k\" value=\"disk\"/></userDefaultRoot>");
    UserDefault store(dir.file("other.xml"));
    // Never flushed, so it must vanish when the path changes instead of being merged over the
    // value "disk".
    store.setStringForKey("k", "memory");
    store.setFilePath(path());
    EXPECT_EQ(store.getStringForKey("k", ""), "disk");
}

}  // namespace
