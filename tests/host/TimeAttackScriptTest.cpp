// A time-attack run played through the host binary: started by
// --time-attack, boards solved by touches, the reserve run out, the time-over
// popup answered, and the best the run left in the player's data.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/HostRunner.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::HostRun;
using qz::testing::runHost;
using qz::testing::stateLines;

// The script lines that draw the stored solution of one level row in a
// single frame: from its start cell, one step per character ("1" x + 1,
// "2" x - 1, "3" y + 1, "4" y - 1), through bridges like any other cell.
std::string solutionLines(const std::string& data) {
    int x = std::stoi(data.substr(2, 2));
    int y = std::stoi(data.substr(4, 2));
    std::string out = "cell-down " + std::to_string(x) + " " + std::to_string(y) + "\n";
    for (std::size_t i = 6; i < data.size(); ++i) {
        switch (data[i]) {
            case '1':
                ++x;
                break;
            case '2':
                --x;
                break;
            case '3':
                ++y;
                break;
            case '4':
                --y;
                break;
            default:
                continue;
        }
        out += "cell-move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return out + "cell-up " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Every 4x4 row a run draws its boards from, as shipped.
std::vector<std::string> fourByFourRows() {
    std::ifstream in(std::string(QZ_SOURCE_DIR) + "/tools/levels/content/levels.tsv");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string gtype, num, data;
        if (std::getline(fields, gtype, '\t') && gtype == "4" && std::getline(fields, num, '\t') &&
            std::getline(fields, data, '\t')) {
            rows.push_back(data);
        }
    }
    return rows;
}

rapidjson::Document parse(const std::string& line) {
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    return doc;
}

std::string progressReport(const std::string& dataDir) {
    const std::string command = "'" QZ_BINARY_DIR "/tools/progress/qz-progress' '" + dataDir + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return out;
}

class TimeAttackScript : public ::testing::Test {
  protected:
    std::string script(const std::string& text) {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << text;
        return path;
    }
    // A window of exactly the design area, so the popup's buttons are where
    // the test computes them.
    std::vector<std::string> base(const std::string& index) {
        return {"--headless", "--window", "640x960", "--data-dir", dir.file("data"), "--time-attack", index};
    }
    qz::testing::TempDir dir;
};

}  // namespace

TEST_F(TimeAttackScript, SolvedBoardsEndInTheTimeOverPopupAndAStoredBest) {
    const std::vector<std::string> rows = fourByFourRows();
    ASSERT_EQ(rows.size(), 90u);
    // The boards are random, so every row's solution is drawn in turn, a
    // frame each: a line that is not the board's own changes nothing that
    // the next line's touch on ball 1 does not undo, and each board is
    // solved within one round, well inside its 4 s.
    std::string text = "wait 30\nstate\n";
    for (int round = 0; round < 3; ++round) {
        for (const std::string& data : rows) {
            text += solutionLines(data) + "wait 1\n";
        }
    }
    text += "state\n";
    // The last board's 4 s and the 20 s reserve run out.
    text += "wait 1500\nstate\n";
    // "Play again": the panel is centred on the board at (320, 480).
    text += "down 320 460\nup 320 460\nwait 40\nstate\n";
    // Back from the new run's board to the time-attack menu.
    text += "key back\nwait 40\nstate\n";

    std::vector<std::string> args = base("0");
    args.insert(args.end(), {"--script", script(text)});
    const HostRun run = runHost(args);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 5u) << run.out;

    rapidjson::Document first = parse(states[0]);
    ASSERT_TRUE(first.IsObject() && first.HasMember("board")) << states[0];
    EXPECT_STREQ(first["scene"].GetString(), "sceneGame");
    EXPECT_EQ(first["board"]["mode"].GetInt(), 1);
    EXPECT_EQ(first["board"]["size"].GetInt(), 4);
    EXPECT_EQ(first["board"]["level"].GetInt(), 0);

    rapidjson::Document played = parse(states[1]);
    ASSERT_TRUE(played.IsObject() && played.HasMember("board")) << states[1];
    const int solved = played["board"]["level"].GetInt();
    EXPECT_GE(solved, 2) << "boards solved in three rounds";
    EXPECT_EQ(played["popups"].Size(), 0u);

    rapidjson::Document over = parse(states[2]);
    ASSERT_TRUE(over.IsObject()) << states[2];
    ASSERT_EQ(over["popups"].Size(), 1u) << states[2];
    EXPECT_STREQ(over["popups"][0].GetString(), "popupLayerTimeOver");
    EXPECT_EQ(over["board"]["level"].GetInt(), solved);

    rapidjson::Document again = parse(states[3]);
    ASSERT_TRUE(again.IsObject() && again.HasMember("board")) << states[3];
    EXPECT_STREQ(again["scene"].GetString(), "sceneGame");
    EXPECT_EQ(again["popups"].Size(), 0u);
    EXPECT_EQ(again["board"]["level"].GetInt(), 0) << "a new run starts at no boards solved";

    rapidjson::Document menu = parse(states[4]);
    ASSERT_TRUE(menu.IsObject()) << states[4];
    EXPECT_STREQ(menu["scene"].GetString(), "sceneTimeAttackMenu");
    EXPECT_FALSE(menu.HasMember("board"));

    const std::string report = progressReport(dir.file("data"));
    EXPECT_NE(report.find("4x4=" + std::to_string(solved)), std::string::npos) << report;
}

TEST_F(TimeAttackScript, FromTheMainMenuToARunAndBackByTheBackKey) {
    // The main menu's "Time Attack" at (320, 390); the first row, 4x4, has
    // its middle 285 below the top of the 960-high design.
    const std::string text =
        "wait 90\nstate\ndown 320 390\nup 320 390\nwait 40\nstate\n"
        "down 320 675\nup 320 675\nwait 40\nstate\n"
        "key back\nwait 40\nstate\nkey back\nwait 40\nstate\n";
    const HostRun run = runHost(
        {"--headless", "--window", "640x960", "--data-dir", dir.file("data"), "--script", script(text)});
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 5u) << run.out;
    const char* const scenes[] = {"mainScene", "sceneTimeAttackMenu", "sceneGame", "sceneTimeAttackMenu",
                                  "mainScene"};
    for (std::size_t i = 0; i < states.size(); ++i) {
        rapidjson::Document doc = parse(states[i]);
        ASSERT_TRUE(doc.IsObject()) << states[i];
        EXPECT_STREQ(doc["scene"].GetString(), scenes[i]) << i;
    }
    rapidjson::Document game = parse(states[2]);
    ASSERT_TRUE(game.HasMember("board")) << states[2];
    EXPECT_EQ(game["board"]["mode"].GetInt(), 1);
    EXPECT_EQ(game["board"]["size"].GetInt(), 4);
}

TEST_F(TimeAttackScript, TheSeedDecidesTheBoards) {
    // A run's first board and two more drawn by the shake button (a fresh
    // board of the size, at (163, 47)).
    const std::string text =
        "wait 30\nstate\ndown 163 47\nup 163 47\nwait 30\nstate\ndown 163 47\nup 163 47\nwait 30\nstate\n";
    auto boards = [&](const char* seed) {
        std::vector<std::string> args = base("1");
        args.insert(args.end(), {"--seed", seed, "--script", script(text)});
        const HostRun run = runHost(args);
        EXPECT_EQ(run.status, 0) << run.out;
        return stateLines(run.out);
    };
    const std::vector<std::string> first = boards("7");
    ASSERT_EQ(first.size(), 3u);
    for (const std::string& line : first) {
        EXPECT_NE(line.find("\"mode\":1"), std::string::npos) << line;
    }
    EXPECT_NE(first[0], first[1]) << "the shake button draws again";
    EXPECT_EQ(boards("7"), first);
    EXPECT_NE(boards("8"), first);
}

TEST_F(TimeAttackScript, IndexTheMenuDoesNotOfferIsRefused) {
    for (const char* index : {"5", "-1", "x"}) {
        std::vector<std::string> args = base(index);
        args.insert(args.end(), {"--script", script("state\n")});
        const HostRun run = runHost(args);
        EXPECT_NE(run.status, 0) << index;
        EXPECT_NE(run.out.find("--time-attack"), std::string::npos) << run.out;
    }
}
