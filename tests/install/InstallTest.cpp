// cmake --install into a fresh prefix gives a game that runs from there on
// its own: the data is found next to the installed binary, and the desktop
// entry names the installed program and an icon of every size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/ChildProcess.h"
#include "tests/platform/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppId = "io.github.bridgeline.Bridgeline";

using Ran = qz::testing::ChildRun;

// Runs a program without a shell, from `cwd`, with the build tree's data
// folder taken out of the environment so only the install can supply it.
Ran runProgram(std::vector<std::string> argv, const std::string& cwd) {
    return qz::testing::runChild(std::move(argv), {true, [&cwd] {
                                                       ::unsetenv("QZ_RESOURCES");
                                                       if (::chdir(cwd.c_str()) != 0) {
                                                           ::_exit(126);
                                                       }
                                                   }});
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first level's state line, played for half a second by `binary` on a
// data folder of its own.
std::string firstLevelState(const std::string& binary, const qz::testing::TempDir& dir,
                            const std::string& name) {
    const std::string script = dir.file("state.script");
    qz::testing::writeText(script, "wait 30\nstate\n");
    Ran game = runProgram({binary, "--headless", "--data-dir", dir.file("data-" + name), "--level", "0:0:0",
                           "--script", script},
                          dir.path());
    EXPECT_EQ(game.status, 0) << game.out;
    return game.out;
}

class Install : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        Ran install =
            runProgram({QZ_CMAKE_COMMAND, "--install", QZ_BINARY_DIR, "--prefix", prefix()}, dir_.path());
        ASSERT_EQ(install.status, 0) << install.out;
    }
    std::string prefix() const { return dir_.file("prefix"); }
    qz::testing::TempDir dir_;
};

TEST_F(Install, TheInstalledGameFindsItsDataBesideItsBinary) {
    const std::string installed = firstLevelState(prefix() + "/bin/bridgeline", dir_, "installed");
    EXPECT_NE(installed.find("\"board\":{\"pack\":0,\"page\":0,\"level\":0"), std::string::npos) << installed;
    EXPECT_NE(installed.find("\"balls\":[["), std::string::npos) << installed;

    // The same binary without the install's share/ starts on an empty board:
    // the check above is what tells the two apart.
    fs::create_directories(dir_.file("bare/bin"));
    fs::copy_file(prefix() + "/bin/bridgeline", dir_.file("bare/bin/bridgeline"));
    fs::permissions(dir_.file("bare/bin/bridgeline"), fs::perms::owner_all);
    const std::string bare = firstLevelState(dir_.file("bare/bin/bridgeline"), dir_, "bare");
    EXPECT_EQ(bare.find("\"balls\":[["), std::string::npos) << bare;
}

TEST_F(Install, TheDesktopEntryNamesTheProgramAndAnIconOfEverySize) {
    const fs::path share = fs::path(prefix()) / "share";
    const std::string entry = readText(share / "applications" / (kAppId + ".desktop"));
    EXPECT_NE(entry.find("\nExec=bridgeline\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos) << entry;
    EXPECT_TRUE(fs::is_regular_file(share / "metainfo" / (kAppId + ".metainfo.xml")));
    EXPECT_TRUE(fs::is_regular_file(fs::path(prefix()) / "bin" / "bridgeline"));
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string edge = std::to_string(size);
        const fs::path icon = share / "icons/hicolor" / (edge + "x" + edge) / "apps" / (kAppId + ".png");
        SDL_Surface* picture = IMG_Load(icon.c_str());
        ASSERT_NE(picture, nullptr) << icon;
        EXPECT_EQ(picture->w, size) << icon;
        EXPECT_EQ(picture->h, size) << icon;
        SDL_FreeSurface(picture);
    }
    // The icons live in the theme, not a second time among the game's data.
    EXPECT_FALSE(fs::exists(share / "bridgeline/Resources/icon"));
}

}  // namespace
