// The menus driven through the host binary's --script, as a player would
// reach them: back keys from the game to the level select and the pack list,
// a pack, a level, its clear and the next level, locked tiles, short swipes
// and the page kept across visits and restarts. The window is 640 x 960, so
// design coordinates are fixed:
//   pack row i at (320, 675 - 130 i), tile k of the page shown at
//   (82 + 119 (k % 5), 698 - 107 (k / 5)), "Next Level" of the clear popup at
//   (320, 510).
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/host/HostRunner.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::HostRun;
using qz::testing::runHost;
using qz::testing::stateLines;
using Cell = std::array<int, 2>;

std::string tap(int x, int y) {
    return "down " + std::to_string(x) + " " + std::to_string(y) + "\nup " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}
std::string packRow(int i) {
    return tap(320, 675 - 130 * i) + "wait 25\n";
}
std::string tile(int k) {
    return tap(82 + 119 * (k % 5), 698 - 107 * (k / 5)) + "wait 30\n";
}
// A horizontal swipe over the middle of the grid; negative dx moves the
// finger left.
std::string swipe(int dx) {
    return "down 300 500\nmove " + std::to_string(300 + dx / 2) + " 500\nmove " + std::to_string(300 + dx) +
           " 500\nup " + std::to_string(300 + dx) + " 500\nwait 25\n";
}
const std::string kBack = "key back\nwait 25\n";

// A line through every cell of a bridge-free board from ball 1, the balls
// in order, ending on the last: found from the state line alone.
bool findLine(int n, const std::map<Cell, int>& balls, int last, std::vector<Cell>& path, int next) {
    if (static_cast<int>(path.size()) == n * n) {
        auto it = balls.find(path.back());
        return it != balls.end() && it->second == last;
    }
    static const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : steps) {
        const Cell q = {path.back()[0] + d[0], path.back()[1] + d[1]};
        if (q[0] < 0 || q[1] < 0 || q[0] >= n || q[1] >= n ||
            std::find(path.begin(), path.end(), q) != path.end()) {
            continue;
        }
        auto it = balls.find(q);
        if (it != balls.end() && it->second != next) {
            continue;
        }
        path.push_back(q);
        if (findLine(n, balls, last, path, it != balls.end() ? next + 1 : next)) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

class MenusScript : public ::testing::Test {
  protected:
    // Runs the host on `script`, started on a level, and parses its states.
    std::vector<rapidjson::Document> run(const std::string& level, const std::string& script) {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << script;
        last = runHost({"--headless", "--window", "640x960", "--data-dir", dir.file("data"), "--level", level,
                        "--script", path});
        EXPECT_EQ(last.status, 0) << last.out;
        std::vector<rapidjson::Document> docs;
        for (const std::string& line : stateLines(last.out)) {
            docs.emplace_back();
            docs.back().Parse(line.c_str());
            EXPECT_FALSE(docs.back().HasParseError()) << line;
        }
        return docs;
    }
    static std::string scene(const rapidjson::Document& d) {
        return d.IsObject() && d.HasMember("scene") ? d["scene"].GetString() : "";
    }
    static std::vector<std::string> popups(const rapidjson::Document& d) {
        std::vector<std::string> out;
        if (d.IsObject() && d.HasMember("popups")) {
            for (const auto& p : d["popups"].GetArray()) {
                out.push_back(p.GetString());
            }
        }
        return out;
    }
    // The board's pack, page and level, or -1s without a board.
    static std::array<int, 3> place(const rapidjson::Document& d) {
        if (!d.IsObject() || !d.HasMember("board")) {
            return {-1, -1, -1};
        }
        const auto& b = d["board"];
        return {b["pack"].GetInt(), b["page"].GetInt(), b["level"].GetInt()};
    }
    // The touches that draw the board's line.
    static std::string solution(const rapidjson::Document& d) {
        const auto& board = d["board"];
        const int n = board["size"].GetInt();
        std::map<Cell, int> balls;
        int lastBall = 0;
        Cell start{};
        for (const auto& b : board["balls"].GetArray()) {
            balls[{b[0].GetInt(), b[1].GetInt()}] = b[2].GetInt();
            lastBall = std::max(lastBall, b[2].GetInt());
            if (b[2].GetInt() == 1) {
                start = {b[0].GetInt(), b[1].GetInt()};
            }
        }
        std::vector<Cell> line = {start};
        if (!findLine(n, balls, lastBall, line, 2)) {
            return {};
        }
        auto at = [](const char* what, Cell c) {
            return std::string(what) + " " + std::to_string(c[0]) + " " + std::to_string(c[1]) + "\n";
        };
        std::string s = at("cell-down", line[0]);
        for (std::size_t i = 1; i < line.size(); ++i) {
            s += at("cell-move", line[i]) + "wait 1\n";
        }
        return s + at("cell-up", line.back());
    }

    qz::testing::TempDir dir;
    HostRun last;
};

}  // namespace

TEST_F(MenusScript, PackListToALevelToItsClearToTheNextLevel) {
    const std::string toLevel =
        "wait 30\n" + kBack + "state\n" + kBack + "state\n" + packRow(0) + "state\n" + tile(0) + "state\n";
    std::vector<rapidjson::Document> s = run("0:0:0", toLevel);
    ASSERT_EQ(s.size(), 4u) << last.out;
    EXPECT_EQ(scene(s[0]), "sceneLevelMenu");
    EXPECT_EQ(scene(s[1]), "scenePlayGameMenu");
    EXPECT_EQ(scene(s[2]), "sceneLevelMenu");
    EXPECT_EQ(scene(s[3]), "sceneGame");
    EXPECT_EQ(place(s[3]), (std::array<int, 3>{0, 0, 0}));
    const std::string line = solution(s[3]);
    ASSERT_FALSE(line.empty()) << last.out;

    s = run("0:0:0", toLevel + line + "wait 40\nstate\n" + tap(320, 510) + "wait 40\nstate\n");
    ASSERT_EQ(s.size(), 6u) << last.out;
    EXPECT_TRUE(s[4]["board"]["cleared"].GetBool()) << last.out;
    EXPECT_EQ(popups(s[4]), std::vector<std::string>{"popupLayerClear"});
    EXPECT_EQ(scene(s[5]), "sceneGame");
    EXPECT_TRUE(popups(s[5]).empty());
    EXPECT_EQ(place(s[5]), (std::array<int, 3>{0, 0, 1}));
    EXPECT_FALSE(s[5]["board"]["cleared"].GetBool());
}

TEST_F(MenusScript, ALockedTileShowsTheAlertAndItsOkScrollsToTheFirstUnsolved) {
    // Regular2 must be solved in order: on a fresh player only its first
    // level is open.
    const std::vector<rapidjson::Document> s =
        run("1:0:0",
            "wait 30\n" + kBack + swipe(-60) + tile(0) + "state\nkey back\nwait 30\n" + tile(0) + "state\n");
    ASSERT_EQ(s.size(), 2u) << last.out;
    EXPECT_EQ(scene(s[0]), "sceneLevelMenu");
    EXPECT_EQ(popups(s[0]), std::vector<std::string>{"popupAlert"});
    // OK went back to page 0, whose first tile is the open level.
    EXPECT_EQ(scene(s[1]), "sceneGame");
    EXPECT_EQ(place(s[1]), (std::array<int, 3>{1, 0, 0}));
}

TEST_F(MenusScript, ASwipeOfFiveToTenUnitsTurnsNoPage) {
    const std::vector<rapidjson::Document> s = run(
        "0:0:0", "wait 30\n" + kBack + swipe(-8) + swipe(10) + swipe(-10) + "state\n" + tile(0) + "state\n");
    ASSERT_EQ(s.size(), 2u) << last.out;
    // The drags moved the grid, so no tile was opened by them.
    EXPECT_EQ(scene(s[0]), "sceneLevelMenu");
    EXPECT_TRUE(popups(s[0]).empty());
    EXPECT_EQ(place(s[1]), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(MenusScript, TheStoredPageIsShownAgainOnReEntryAndAfterARestart) {
    std::vector<rapidjson::Document> s = run(
        "0:0:0", "wait 30\n" + kBack + swipe(-60) + swipe(-60) + kBack + packRow(0) + tile(0) + "state\n");
    ASSERT_EQ(s.size(), 1u) << last.out;
    EXPECT_EQ(place(s[0]), (std::array<int, 3>{0, 2, 0}));
    EXPECT_EQ(s[0]["board"]["size"].GetInt(), 6);
    s = run("3:0:0", "wait 30\n" + kBack + kBack + packRow(0) + tile(0) + "state\n");
    ASSERT_EQ(s.size(), 1u) << last.out;
    EXPECT_EQ(place(s[0]), (std::array<int, 3>{0, 2, 0}));
}

TEST_F(MenusScript, BackKeysAndButtonsLandWhereTheScreenFlowSays) {
    const std::vector<rapidjson::Document> s =
        run("2:0:0", "wait 30\nstate\n" + kBack + "state\n" + tap(40, 920) + "wait 40\nstate\n" + packRow(1) +
                         "state\n" + kBack + "state\n" + kBack + "state\n");
    ASSERT_EQ(s.size(), 6u) << last.out;
    EXPECT_EQ(scene(s[0]), "sceneGame");
    EXPECT_EQ(scene(s[1]), "sceneLevelMenu");     // game: back key
    EXPECT_EQ(scene(s[2]), "scenePlayGameMenu");  // level select: back button
    EXPECT_EQ(scene(s[3]), "sceneLevelMenu");     // a row
    EXPECT_EQ(scene(s[4]), "scenePlayGameMenu");  // level select: back key
    EXPECT_EQ(scene(s[5]), "mainScene");          // pack list: back key
}
