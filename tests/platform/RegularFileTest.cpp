/*
 * Checks that readRegularFile reads no more than its limit and tells apart a missing file, one
 * that is too big and one that is not regular. Each test builds its files in a temporary directory
 * and checks both the result and what is left in the output string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/RegularFile.h"
#include "tests/platform/FifoTrap.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::readRegularFile;
using qz::RegularFileRead;
using qz::testing::FifoTrap;
using qz::testing::TempDir;
using qz::testing::writeText;

// A text of exactly the limit is read whole; one byte more gives kTooBig, with the first 8 bytes
// still delivered.
TEST(RegularFile, ReadsAWholeFileUpToItsLimit) {
    TempDir dir;
    const struct {
        const char* text;
        std::size_t limit;
        RegularFileRead result;
        const char* read;
    } cases[] = {
        {"settings", 100, RegularFileRead::kRead, "settings"},
        {"", 100, RegularFileRead::kRead, ""},
        {"exactly8", 8, RegularFileRead::kRead, "exactly8"},
        {"ninechars", 8, RegularFileRead::kTooBig, "ninechar"},
    };
    for (const auto& c : cases) {
        writeText(dir.file("f"), c.text);
        // Old text in the target shows that a read replaces it, also when the file is empty.
        std::string out = "old";
        EXPECT_EQ(readRegularFile(dir.file("f"), c.limit, out), c.result) << c.text;
        EXPECT_EQ(out, c.read) << c.text;
    }
}

TEST(RegularFile, ALargeSparseFileIsReadOnlyToTheLimit) {
    TempDir dir;
    writeText(dir.file("big"), "start");
    std::filesystem::resize_file(dir.file("big"), std::uintmax_t{1} << 32);
    std::string out;
    EXPECT_EQ(readRegularFile(dir.file("big"), 4096, out), RegularFileRead::kTooBig);
    EXPECT_EQ(out.size(), 4096u);
    EXPECT_EQ(out.substr(0, 5), "start");
    // The buffer follows the limit and not the 4 GiB file size: its capacity stays below 1 MiB.
    EXPECT_LT(out.capacity(), std::size_t{1} << 20);
}

TEST(RegularFile, WhatIsNoRegularFileIsRefusedUnreadAndAtOnce) {
    TempDir dir;
    std::string out = "old";
    EXPECT_EQ(readRegularFile(dir.file("none"), 100, out), RegularFileRead::kMissing);
    EXPECT_TRUE(out.empty());

    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_EQ(readRegularFile(dir.file("folder"), 100, out), RegularFileRead::kNotRegular);

    FifoTrap fifo(dir.file("fifo"));
    ASSERT_TRUE(fifo.made());
    out = "old";
    EXPECT_EQ(readRegularFile(dir.file("fifo"), 100, out), RegularFileRead::kNotRegular);
    EXPECT_TRUE(out.empty());
    // The trap lets a waiting reader go after a second and notes it, so false means the call came
    // back by itself.
    EXPECT_FALSE(fifo.blockedAReader());

    // A link is followed to what it names.
    writeText(dir.file("target"), "via link");
    std::filesystem::create_symlink(dir.file("target"), dir.file("link"));
    EXPECT_EQ(readRegularFile(dir.file("link"), 100, out), RegularFileRead::kRead);
    EXPECT_EQ(out, "via link");
    std::filesystem::create_symlink(dir.file("fifo"), dir.file("fifo-link"));
    EXPECT_EQ(readRegularFile(dir.file("fifo-link"), 100, out), RegularFileRead::kNotRegular);
}

}  // namespace
