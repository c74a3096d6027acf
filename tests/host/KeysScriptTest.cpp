// The keyboard alone on the host binary, driven by --script: Tab and Enter
// from the main menu to the time-attack menu and into a run, and through
// the how-to-play screen and the pack list's rows to a level select.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/host/HostRunner.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::HostRun;
using qz::testing::runHost;
using qz::testing::stateLines;

std::string sceneOf(const std::string& state) {
    rapidjson::Document doc;
    doc.Parse(state.c_str());
    return !doc.HasParseError() && doc.HasMember("scene") && doc["scene"].IsString()
               ? doc["scene"].GetString()
               : "?";
}

TEST(KeysScript, TabAndEnterReachARunFromTheMainMenu) {
    qz::testing::TempDir dir;
    const std::string path = dir.file("script.txt");
    // The main menu's first Tab lands on Play Game, the next on Time Attack.
    // The time-attack menu: the back button, then the rows from 4x4 down.
    std::ofstream(path) << "wait 150\nstate\n"
                           "key tab\nkey tab\nkey enter\nwait 40\nstate\n"
                           "key tab\nkey tab\nkey space\nwait 60\nstate\n"
                           "key shift-tab\nkey back\nwait 40\nstate\n";
    const HostRun run = runHost({"--headless", "--data-dir", dir.file("data"), "--script", path});
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 4u) << run.out;
    EXPECT_EQ(sceneOf(states[0]), "mainScene") << states[0];
    EXPECT_EQ(sceneOf(states[1]), "sceneTimeAttackMenu") << states[1];
    EXPECT_EQ(sceneOf(states[2]), "sceneGame") << states[2];
    rapidjson::Document game;
    game.Parse(states[2].c_str());
    ASSERT_TRUE(game.HasMember("board")) << states[2];
    EXPECT_EQ(game["board"]["mode"].GetInt(), 1);
    EXPECT_EQ(game["board"]["size"].GetInt(), 4);
    // Back from a run goes to the time-attack menu.
    EXPECT_EQ(sceneOf(states[3]), "sceneTimeAttackMenu") << states[3];
}

TEST(KeysScript, ThePackListsRowsAreReachedByTheArrows) {
    qz::testing::TempDir dir;
    const std::string path = dir.file("script.txt");
    // Play Game opens how to play on the first start; back leads on to the
    // packs. There the back button, then the rows: Down, Down is the second.
    std::ofstream(path) << "wait 150\n"
                           "key tab\nkey enter\nwait 40\nstate\n"
                           "key back\nwait 40\nstate\n"
                           "key tab\nkey down\nkey down\nwait 30\nkey enter\nwait 40\nstate\n";
    const HostRun run = runHost({"--headless", "--data-dir", dir.file("data"), "--script", path});
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out;
    EXPECT_EQ(sceneOf(states[0]), "sceneHowToPlay") << states[0];
    EXPECT_EQ(sceneOf(states[1]), "scenePlayGameMenu") << states[1];
    EXPECT_EQ(sceneOf(states[2]), "sceneLevelMenu") << states[2];
}

}  // namespace
