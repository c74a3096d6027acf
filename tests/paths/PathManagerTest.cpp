/*
 * Checks where PathManager puts its folders and which ones it creates when asked for a path. Most
 * tests go through the shared instance, while the fixture points the shared FileUtils at "w" in a
 * fresh temporary directory, so document, config and cache paths resolve there. The SD card root
 * is set separately or, on a new object, derived from the environment. Creation and deletion of
 * folders are tried on absolute paths, including cases that must be refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "CommonSrc3/_common/paths/PathManager.h"
#include "engine/platform/FileUtils.h"
#include "tests/platform/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::TempDir;
using qz::testing::writeText;

class PathManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { qz::FileUtils::getInstance()->setWritablePath(root.file("w")); }
    // Runs before the fixture's members are destroyed, so the shared FileUtils no longer points
    // into root when its folder is deleted.
    void TearDown() override { qz::FileUtils::getInstance()->setWritablePath(""); }
    TempDir root;
    PathManager* paths = PathManager::getInstance();
};

TEST_F(PathManagerTest, ConfigPathCreatesDocumentAndConfigFolders) {
    // Setting the writable path has created nothing yet, so the folders found below come from
    // getConfigPath itself.
    EXPECT_FALSE(fs::exists(root.file("w/document")));
    EXPECT_EQ(paths->getConfigPath(), root.file("w/document/config/"));
    EXPECT_TRUE(fs::is_directory(root.file("w/document/config")));
}

TEST_F(PathManagerTest, DocumentPathAppendsFileNamesWithoutCreatingThem) {
    EXPECT_EQ(paths->getDocumentPath(nullptr), root.file("w/document/"));
    EXPECT_EQ(paths->getDocumentPath("data_03.dat"), root.file("w/document/data_03.dat"));
    EXPECT_FALSE(fs::exists(root.file("w/document/data_03.dat")));
    EXPECT_EQ(paths->getCachePath("img/"), root.file("w/cache/img/"));
    EXPECT_TRUE(fs::is_directory(root.file("w/cache/img")));
}

TEST_F(PathManagerTest, SdCardPathGetsItsSlash) {
    paths->setSDCardPath(root.file("ext"));
    EXPECT_EQ(paths->getSDCardPath("pub/"), root.file("ext/pub/"));
    paths->setSDCardPath(root.file("ext2/"));
    EXPECT_EQ(paths->getSDCardPath(nullptr), root.file("ext2/"));
    EXPECT_TRUE(fs::is_directory(root.file("ext2")));
}

TEST_F(PathManagerTest, CreateFolderMakesParentsButNotUnderTheRoot) {
    std::string deep = root.file("a/b/c/");
    EXPECT_TRUE(paths->createFolder(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    // The process id makes a clash with an existing entry unlikely. The existence check after the
    // call matters where the tests run with rights to write in "/".
    std::string underRoot = "/qz-never-created-" + std::to_string(::getpid()) + "/";
    EXPECT_FALSE(paths->createFolder(underRoot));
    EXPECT_FALSE(fs::exists(underRoot));
    // A plain file stands where a parent folder would be needed, so "plain/sub/" cannot be
    // created.
    writeText(root.file("plain"), "x");
    std::string overFile = root.file("plain/sub/");
    EXPECT_FALSE(paths->createFolder(overFile));
}

TEST_F(PathManagerTest, RemoveFolderDeletesTreeButNotLinkTargets) {
    fs::create_directories(root.file("gone/inner"));
    fs::create_directories(root.file("kept"));
    writeText(root.file("gone/inner/f.txt"), "x");
    writeText(root.file("kept/precious.txt"), "x");
    // Following this link while deleting "gone" would empty "kept"; only the link itself may go.
    fs::create_directory_symlink(root.file("kept"), root.file("gone/link"));

    EXPECT_EQ(paths->removeFolder(root.file("gone/")), 0);
    EXPECT_FALSE(fs::exists(root.file("gone")));
    EXPECT_TRUE(fs::exists(root.file("kept/precious.txt")));
    // The first call returned 0; a folder that no longer exists gives -1, here also without the
    // closing slash.
    EXPECT_EQ(paths->removeFolder(root.file("gone")), -1);
}

// The publisher's games share a folder under the desktop's data directory.
TEST_F(PathManagerTest, SdCardRootOnTheDesktopIsTheXdgDataDirectory) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text getenv returned; afterwards `saved` only tells
    // whether the variable was set.
    const std::string keep = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", root.file("xdg").c_str(), 1);
    // A new object, since an earlier test may have set an SD card path on the shared instance.
    PathManager fresh;
    EXPECT_EQ(fresh.getSDCardPath("publisher/"), root.file("xdg/publisher/"));
    EXPECT_TRUE(fs::is_directory(root.file("xdg/publisher")));

    // A relative XDG_DATA_HOME is invalid: the home's .local/share is used.
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    const char* home = std::getenv("HOME");
    // With HOME "/home/p" the expected path is "/home/p/.local/share/"; a HOME that already ends
    // with a slash gets no second one.
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(PathManager::desktopDataHome(),
                  fs::path(home).string() + (std::string(home).back() == '/' ? "" : "/") + ".local/share/");
    }
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
