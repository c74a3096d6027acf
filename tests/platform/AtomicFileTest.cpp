/*
 * Exercises replacing a file in one step, clearing leftover temporary files, moving files aside
 * and announcing completed writes. Each test works in its own temporary directory and judges the
 * result by reading files back and, in places, counting directory entries. The first test runs two
 * writers against a reader thread; the others are sequential. The last one installs a process-wide
 * hook and has to take it out again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/StoreSync.h"
#include "tests/platform/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::readText;
using qz::testing::TempDir;
using qz::testing::writeText;

TEST(AtomicFile, WritersOfOnePathNeverPublishAMixture) {
    TempDir dir;
    const std::string path = dir.file("state.dat");
    // Each content is one repeated letter, so a torn read shows up as a wrong length or as both
    // letters, and comparing with the two whole strings catches either.
    const std::string a(64 * 1024, 'a');
    const std::string b(64 * 1024, 'b');
    // The file must exist before the reader starts: readText gives an empty string for a missing
    // file, which would count as a mixture.
    ASSERT_TRUE(qz::writeFileAtomically(path, a));

    std::atomic<bool> done{false};
    std::atomic<int> mixtures{0};
    std::thread reader([&] {
        while (!done) {
            const std::string seen = readText(path);
            if (seen != a && seen != b) {
                ++mixtures;
            }
        }
    });
    auto writer = [&](const std::string& content) {
        for (int i = 0; i < 40; ++i) {
            qz::writeFileAtomically(path, content);
        }
    };
    std::thread first(writer, a);
    std::thread second(writer, b);
    first.join();
    second.join();
    // Set only after both writers have been joined, so the reader goes on comparing for as long as
    // either of them can still replace the file.
    done = true;
    reader.join();

    EXPECT_EQ(mixtures, 0);
    const std::string last = readText(path);
    EXPECT_TRUE(last == a || last == b);
    // Every temporary file went: renamed into place or removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, TemporaryNameTakenByALinkIsNeverFollowed) {
    TempDir dir;
    const std::string path = dir.file("UserDefault.xml");
    const std::string victim = dir.file("victim");
    writeText(victim, "keep me");
    // Whatever name a predictable scheme would choose.
    for (const char* suffix : {".tmp", ".tmp.0", ".new"}) {
        // Each link leads to the victim, so opening one of these names for writing would overwrite
        // "keep me".
        fs::create_symlink(victim, path + suffix);
    }
    ASSERT_TRUE(qz::writeFileAtomically(path, "new"));
    EXPECT_EQ(readText(victim), "keep me");
    // symlink_status does not follow links, so this proves that the path itself is a regular file
    // and not a link to one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(readText(path), "new");
}

TEST(AtomicFile, TemporaryFilesLeftByAKillAreRemovedAtStart) {
    TempDir dir;
    fs::create_directories(dir.file("document/config"));
    // Names that must survive, among them a near miss: "a.tmp-x" has one character after ".tmp-",
    // while the two files to be removed have six.
    const std::string kept[] = {"UserDefault.xml", "document/data_00.dat", "document/config/a.tmp-x",
                                "document/config/privateinfo.dat.unreadable"};
    for (const std::string& name : kept) {
        writeText(dir.file(name), "keep");
    }
    writeText(dir.file("UserDefault.xml.tmp-Ab12Cd"), "half");
    writeText(dir.file("document/config/privateinfo.dat.tmp-zz99QQ"), "half");
    // The name has the form of a temporary file, but a link is neither removed nor counted.
    fs::create_symlink(dir.file("UserDefault.xml"), dir.file("link.tmp-ABCDEF"));

    // Two is one file at the top and one two folders down, so the search has to descend.
    EXPECT_EQ(qz::removeStaleTempFiles(dir.path()), 2);
    for (const std::string& name : kept) {
        EXPECT_EQ(readText(dir.file(name)), "keep") << name;
    }
    EXPECT_FALSE(fs::exists(dir.file("UserDefault.xml.tmp-Ab12Cd")));
    EXPECT_FALSE(fs::exists(dir.file("document/config/privateinfo.dat.tmp-zz99QQ")));
    EXPECT_TRUE(fs::is_symlink(dir.file("link.tmp-ABCDEF")));
    EXPECT_EQ(qz::removeStaleTempFiles(dir.file("missing")), 0);
}

TEST(AtomicFile, MovedAsideFilesNeverReplaceEachOther) {
    TempDir dir;
    const std::string path = dir.file("privateinfo.dat");
    // A missing file counts as success, because the path is free either way.
    EXPECT_TRUE(qz::moveFileAside(path));  // nothing there
    writeText(path, "one");
    ASSERT_TRUE(qz::moveFileAside(path));
    writeText(path, "two");
    ASSERT_TRUE(qz::moveFileAside(path));
    EXPECT_FALSE(fs::exists(path));
    // The first file moved takes the plain suffix; the second finds that name in use and gets
    // ".1", so "one" is not lost.
    EXPECT_EQ(readText(path + ".unreadable"), "one");
    EXPECT_EQ(readText(path + ".unreadable.1"), "two");
}

// The hook has no captures, so its counter has to live outside the test body.
int gAnnounced = 0;

// The browser host copies the data folder out after each completed write:
// every replaced or moved-aside file is announced once, a failed write never.
TEST(StoreSync, CompletedWritesAreAnnouncedAndFailedOnesAreNot) {
    TempDir dir;
    gAnnounced = 0;
    qz::setStoreWrittenHook([] { ++gAnnounced; });
    EXPECT_TRUE(qz::writeFileAtomically(dir.file("a.dat"), std::string("one")));
    EXPECT_EQ(gAnnounced, 1);
    // The parent folder does not exist, so the write fails and the count stays at 1.
    EXPECT_FALSE(qz::writeFileAtomically(dir.file("missing/a.dat"), std::string("two")));
    EXPECT_EQ(gAnnounced, 1);
    EXPECT_TRUE(qz::moveFileAside(dir.file("a.dat")));
    EXPECT_EQ(gAnnounced, 2);
    EXPECT_TRUE(qz::moveFileAside(dir.file("a.dat")));  // nothing left to move
    EXPECT_EQ(gAnnounced, 2);
    // Removing the hook also keeps it from counting writes made by later tests in the same
    // process.
    qz::setStoreWrittenHook(nullptr);
    EXPECT_TRUE(qz::writeFileAtomically(dir.file("b.dat"), std::string("three")));
    EXPECT_EQ(gAnnounced, 2);
}

}  // namespace
