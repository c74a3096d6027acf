#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "tests/platform/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::readText;
using qz::testing::TempDir;
using qz::testing::writeText;

TEST(AtomicFile, WritersOfOnePathNeverPublishAMixture) {
    TempDir dir;
    const std::string path = dir.file("state.dat");
    const std::string a(64 * 1024, 'a');
    const std::string b(64 * 1024, 'b');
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
        fs::create_symlink(victim, path + suffix);
    }
    ASSERT_TRUE(qz::writeFileAtomically(path, "new"));
    EXPECT_EQ(readText(victim), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(readText(path), "new");
}

TEST(AtomicFile, MovedAsideFilesNeverReplaceEachOther) {
    TempDir dir;
    const std::string path = dir.file("privateinfo.dat");
    EXPECT_TRUE(qz::moveFileAside(path));  // nothing there
    writeText(path, "one");
    ASSERT_TRUE(qz::moveFileAside(path));
    writeText(path, "two");
    ASSERT_TRUE(qz::moveFileAside(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readText(path + ".unreadable"), "one");
    EXPECT_EQ(readText(path + ".unreadable.1"), "two");
}

}  // namespace
