/*
 * Checks where exported progress files go and which one is picked up again. The folder test feeds
 * a made-up environment and a real user-dirs.dirs file to the lookup; the other test writes
 * exports into a temporary folder, changes their file times and asks for the newest.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "CommonSrc3/_common/desktop/DesktopProgressFile.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::TempDir;

// Stands in for getenv: an unset name gives nullptr. The map is captured by value, so the returned
// pointers stay good as long as the closure lives.
desktop_share::Env envOf(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(DesktopProgressFile, GoesToTheDocumentsFolderTheDesktopNames) {
    TempDir dir;
    const std::string home = dir.file("home");
    std::filesystem::create_directories(home + "/.config");
    const struct {
        const char* name;
        std::map<std::string, std::string> vars;
        std::string userDirs;  // written to ~/.config/user-dirs.dirs when not empty
        std::string expected;
    } cases[] = {
        {"the variable", {{"HOME", home}, {"XDG_DOCUMENTS_DIR", "/srv/docs"}}, "", "/srv/docs/"},
        {"user-dirs.dirs", {{"HOME", home}}, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home + "/Dokumente/"},
        {"the default", {{"HOME", home}}, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Documents/"},
        {"no home: the data folder", {}, "", "/data/"},
    };
    for (const auto& c : cases) {
        // Written for each row, even with empty text, so that no row reads the folder names left
        // by the one before.
        qz::testing::writeText(home + "/.config/user-dirs.dirs", c.userDirs);
        EXPECT_EQ(desktop_progress::folder(envOf(c.vars), "/data/"), c.expected) << c.name;
    }
}

TEST(DesktopProgressFile, KeepsEveryExportAndTakesTheNewest) {
    TempDir dir;
    const std::string folder = dir.file("docs/new");  // made when missing
    const std::string first = desktop_progress::keep(folder, "Bridgeline-progress-20270101.json", "one");
    // The same name again must not overwrite the first export: the second gets -2 before the
    // extension.
    const std::string second = desktop_progress::keep(folder, "Bridgeline-progress-20270101.json", "two");
    EXPECT_EQ(first, folder + "/Bridgeline-progress-20270101.json");
    EXPECT_EQ(second, folder + "/Bridgeline-progress-20270101-2.json");
    EXPECT_EQ(qz::testing::readText(first), "one");
    EXPECT_EQ(qz::testing::readText(second), "two");

    // Newest by the time it was written, whatever the name; files of other
    // names and folders are not taken.
    qz::testing::writeText(folder + "/notes.json", "{}");
    // A folder whose name fits the pattern of an export still must not be chosen.
    std::filesystem::create_directory(folder + "/Bridgeline-progress-folder.json");
    const auto old = std::filesystem::last_write_time(first) - std::chrono::hours(1);
    // The second export becomes an hour older than the first, so picking by highest suffix or by
    // order of saving would give the wrong file.
    std::filesystem::last_write_time(second, old);
    EXPECT_EQ(desktop_progress::newest(folder), first);
    // A missing folder and an empty folder name both give an empty path.
    EXPECT_EQ(desktop_progress::newest(dir.file("nowhere")), "");
    EXPECT_EQ(desktop_progress::keep("", "Bridgeline-progress-20270101.json", "x"), "");
}

}  // namespace
