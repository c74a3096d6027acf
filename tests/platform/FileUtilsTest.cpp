/*
 * Checks how FileUtils looks up, reads and places files, using real files in temporary directories
 * and real environment variables. The search tests share a fixture with two search folders and one
 * file outside both. The tests of the default paths change the process environment through a guard
 * that puts the former values back, so one test does not leak into the next. The tests of the
 * writable directory look at the disk as well, because asking for the path is what creates it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::FileUtils;
using qz::testing::readText;
using qz::testing::TempDir;
using qz::testing::writeText;

// Sets an environment variable for the life of the object and restores it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may go stale at the next setenv
        // or unsetenv.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Not copied, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

class FileUtilsSearch : public ::testing::Test {
  protected:
    // Both folders hold both.txt with different content, so the text read tells which one was
    // searched first. One search path is given without its final slash and one with it.
    void SetUp() override {
        std::filesystem::create_directories(root.file("first/sub"));
        std::filesystem::create_directories(root.file("second"));
        writeText(root.file("first/both.txt"), "first");
        writeText(root.file("second/both.txt"), "second");
        writeText(root.file("second/only.txt"), "only");
        writeText(root.file("secret.txt"), "outside");
        files.setSearchPaths({root.file("first"), root.file("second/")});
    }
    TempDir root;
    FileUtils files;
};

TEST_F(FileUtilsSearch, EarlierSearchPathWins) {
    EXPECT_EQ(files.fullPathForFilename("both.txt"), root.file("first/both.txt"));
    EXPECT_EQ(files.fullPathForFilename("only.txt"), root.file("second/only.txt"));
    EXPECT_EQ(files.getStringFromFile("both.txt"), "first");
    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
    EXPECT_TRUE(files.getDataFromFile("missing.txt").empty());
    EXPECT_EQ(files.getSearchPaths().front(), root.file("first/"));

    // True puts the path at the front, so the same name now leads to the second folder, although
    // it was looked up before.
    files.addSearchPath(root.file("second"), true);
    EXPECT_EQ(files.getStringFromFile("both.txt"), "second");
}

TEST_F(FileUtilsSearch, AbsolutePathIsReturnedWhenItExists) {
    EXPECT_EQ(files.fullPathForFilename(root.file("secret.txt")), root.file("secret.txt"));
    EXPECT_EQ(files.fullPathForFilename(root.file("nope.txt")), "");
    EXPECT_TRUE(files.isFileExist(root.file("first/sub")));
}

// secret.txt exists, so an empty answer means refusal and not a missing file. The second name goes
// down one folder and up two, which ends outside first/.
TEST_F(FileUtilsSearch, NamesClimbingOutOfTheSearchPathAreRefused) {
    for (const char* name : {"../secret.txt", "sub/../../secret.txt", "./../secret.txt"}) {
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files.isFileExist(name)) << name;
    }
    // Going up is fine while the name stays inside: first/sub/../both.txt is first/both.txt.
    EXPECT_EQ(files.getStringFromFile("sub/../both.txt"), "first");
}

TEST_F(FileUtilsSearch, BinaryFileIsReadWhole) {
    // A few bytes, and a file over several of the reader's blocks with a
    // partial last one.
    std::string large(3 * 64 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, which does not divide the 64 KiB block: byte 0 is 0 and
    // byte 65536 is 175, so a lost or swapped block shows.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    for (const std::string& bytes : {std::string("a\0b\xff", 4), large}) {
        writeText(root.file("first/bin.dat"), bytes);
        std::vector<unsigned char> data = files.getDataFromFile("bin.dat");
        EXPECT_EQ(std::string(data.begin(), data.end()), bytes) << bytes.size() << " bytes";
    }
}

TEST(FileUtilsDefaults, SearchOrderStartsWithEnvironmentThenBuildTree) {
    ScopedEnv env("QZ_RESOURCES", "/opt/qz-res");
    std::vector<std::string> paths = FileUtils::defaultSearchPaths();
    ASSERT_EQ(paths.size(), 4u);
    const std::filesystem::path exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(paths[0], "/opt/qz-res/");
    EXPECT_EQ(paths[1], exeDir.parent_path().string() + "/Resources/");
    EXPECT_EQ(paths[2], exeDir.string() + "/Resources/");
    EXPECT_EQ(paths[3], exeDir.parent_path().string() + "/share/bridgeline/Resources/");

    // Nested in the first guard: it goes first and restores /opt/qz-res, then the outer one
    // restores the value from before the test.
    ScopedEnv unset("QZ_RESOURCES", nullptr);
    EXPECT_EQ(FileUtils::defaultSearchPaths().size(), 3u);
}

// A relative XDG_DATA_HOME counts as unset, as the XDG rules ask, and a final slash is not
// doubled.
TEST(FileUtilsDefaults, WritablePathFollowsXdgDataHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/bridgeline/"},
        {"/xdg/data/", "/home/p", "/xdg/data/bridgeline/"},
        {"relative/data", "/home/p", "/home/p/.local/share/bridgeline/"},
        {nullptr, "/home/p", "/home/p/.local/share/bridgeline/"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(FileUtils::defaultWritablePath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(FileUtilsWritable, WritablePathIsCreatedAndEndsWithSlash) {
    TempDir root;
    FileUtils files;
    files.setWritablePath(root.file("data/deeper"));
    // Setting the path does not touch the disk; the request below creates the folders.
    EXPECT_FALSE(std::filesystem::exists(root.file("data")));
    EXPECT_EQ(files.getWritablePath(), root.file("data/deeper/"));
    EXPECT_TRUE(std::filesystem::is_directory(root.file("data/deeper")));

    // Removed behind our back: asked again, it is there again.
    std::filesystem::remove_all(root.file("data"));
    files.getWritablePath();
    EXPECT_TRUE(std::filesystem::is_directory(root.file("data/deeper")));
}

TEST(FileUtilsWritable, EmptyPathReturnsToTheDefault) {
    TempDir root;
    // The default is derived from this variable, so it lands in the temporary directory and not in
    // the user's own data.
    ScopedEnv xdg("XDG_DATA_HOME", root.path().c_str());
    FileUtils files;
    files.setWritablePath(root.file("elsewhere"));
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), root.file("bridgeline/"));
    EXPECT_TRUE(std::filesystem::is_directory(root.file("bridgeline")));
}

}  // namespace
