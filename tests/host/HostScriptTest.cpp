// The host binary itself driven by --script, as a developer or CI runs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/HostRunner.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::HostRun;
using qz::testing::runHost;
using qz::testing::stateLines;

// gtest builds a new fixture for every test, so each gets its own `dir`; several host runs inside
// one test share the data folder under it and see what earlier runs saved.
class HostScript : public ::testing::Test {
  protected:
    // The file name is fixed, so a second call in the same test replaces the first script. The
    // unnamed stream closes at the end of its statement, which puts the whole text on disk before
    // the host opens it.
    std::string script(const std::string& text) {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> base() { return {"--headless", "--data-dir", dir.file("data")}; }
    qz::testing::TempDir dir;
};

}  // namespace

// One run must carry out the whole script and exit with 0; each `state` command adds one line
// starting with '{', so two commands give two entries in `states`.
TEST_F(HostScript, RunsHeadlessToTheEndAndReportsState) {
    std::vector<std::string> args = base();
    const std::string shot = dir.file("shot.png");
    // The picture's path becomes part of the script text, where `shot` takes a single word: a
    // temporary folder with a space in its name would make the line invalid.
    args.insert(args.end(), {"--script", script("wait 5\nstate\nshot " + shot + "\nwait 1\nstate\n")});
    const HostRun run = runHost(args);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    rapidjson::Document doc;
    doc.Parse(states[0].c_str());
    ASSERT_FALSE(doc.HasParseError()) << states[0];
    // The member and its type are asserted first because rapidjson's accessors must not be called
    // on a missing member or one of another type.
    ASSERT_TRUE(doc.HasMember("scene") && doc["scene"].IsString());
    EXPECT_STRNE(doc["scene"].GetString(), "");
    ASSERT_TRUE(doc.HasMember("popups") && doc["popups"].IsArray());
    std::ifstream png(shot, std::ios::binary);
    // A PNG file begins with a non-ASCII byte followed by the letters PNG, so the comparison
    // starts at the second byte. The zeroed buffer makes a missing or empty picture fail the check
    // rather than compare stray memory.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

namespace {

using Cell = std::array<int, 2>;

// A line through every cell of a bridge-free board from ball 1, taking the
// balls in order and ending on the last: found from the state line alone,
// so the test knows nothing of the stored solution.
bool findLine(int n, const std::map<Cell, int>& balls, int last, std::vector<Cell>& path, int next) {
    // Cells on the path never repeat, so n * n of them cover the board: 16 for n = 4. Such a path
    // still counts only if it ends on the last ball.
    if (static_cast<int>(path.size()) == n * n) {
        auto it = balls.find(path.back());
        return it != balls.end() && it->second == last;
    }
    const Cell head = path.back();
    static const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : steps) {
        const Cell q = {head[0] + d[0], head[1] + d[1]};
        if (q[0] < 0 || q[1] < 0 || q[0] >= n || q[1] >= n ||
            std::find(path.begin(), path.end(), q) != path.end()) {
            continue;
        }
        // An empty cell may be entered at any time, a ball only when its number is the one due.
        // With `next` at 3, for instance, ball 4 blocks the way like a wall.
        auto it = balls.find(q);
        if (it != balls.end() && it->second != next) {
            continue;
        }
        path.push_back(q);
        // `next` is passed by value, so backing out of a dead end restores it by itself; only
        // `path` has to be popped. On success the path is left complete for the caller.
        if (findLine(n, balls, last, path, it != balls.end() ? next + 1 : next)) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

}  // namespace

// Takes two runs: the first only reads the board, the second starts the same level again and draws
// the line worked out in between. This relies on the level having the same balls in both runs.
TEST_F(HostScript, PlaysALevelByTouchesToTheClearPopup) {
    std::vector<std::string> args = base();
    args.insert(args.end(), {"--level", "0:0:0", "--script", script("wait 30\nstate\n")});
    HostRun run = runHost(args);
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;
    rapidjson::Document doc;
    doc.Parse(states[0].c_str());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("board")) << states[0];
    // This reference points into `doc` and is not to be used once `doc` is parsed again for the
    // second run; the later checks look the board up anew.
    const auto& board = doc["board"];
    EXPECT_STREQ(doc["scene"].GetString(), "sceneGame");
    EXPECT_EQ(board["pack"].GetInt(), 0);
    EXPECT_EQ(board["level"].GetInt(), 0);
    // `findLine` treats every cell as one to be entered exactly once and knows no bridges, so its
    // answer would mean nothing on a board that has them.
    ASSERT_EQ(board["bridges"].Size(), 0u);
    const int n = board["size"].GetInt();
    std::map<Cell, int> balls;
    int last = 0;
    Cell start{};
    // Each entry holds x, y and the ball's number. The highest number becomes the end of the line
    // and ball 1 its start.
    for (const auto& b : board["balls"].GetArray()) {
        const Cell c = {b[0].GetInt(), b[1].GetInt()};
        balls[c] = b[2].GetInt();
        last = std::max(last, b[2].GetInt());
        if (b[2].GetInt() == 1) {
            start = c;
        }
    }
    // The search reads `path.back()` at once, so the path must already hold the start. Ball 1 is
    // thereby taken, and 2 is the next one due.
    std::vector<Cell> line = {start};
    ASSERT_TRUE(findLine(n, balls, last, line, 2));

    std::string play =
        "wait 30\ncell-down " + std::to_string(start[0]) + " " + std::to_string(start[1]) + "\n";
    // Starts at 1 because `cell-down` has already touched the first cell. The `wait 1` after each
    // move gives it a frame of its own.
    for (std::size_t i = 1; i < line.size(); ++i) {
        play += "cell-move " + std::to_string(line[i][0]) + " " + std::to_string(line[i][1]) + "\nwait 1\n";
    }
    play += "cell-up " + std::to_string(line.back()[0]) + " " + std::to_string(line.back()[1]) +
            "\nwait 30\nstate\n";
    args = base();
    args.insert(args.end(), {"--level", "0:0:0", "--script", script(play)});
    run = runHost(args);
    ASSERT_EQ(run.status, 0) << run.out;
    states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;
    doc.Parse(states[0].c_str());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("board")) << states[0];
    EXPECT_TRUE(doc["board"]["cleared"].GetBool()) << states[0];
    EXPECT_TRUE(doc["board"]["perfect"].GetBool()) << states[0];
    // A move is counted for each step between neighbouring cells, not for the starting cell: a 4 x
    // 4 board takes 15.
    EXPECT_EQ(doc["board"]["moves"].GetInt(), n * n - 1);
    ASSERT_EQ(doc["popups"].Size(), 1u) << states[0];
    EXPECT_STREQ(doc["popups"][0].GetString(), "popupLayerClear");

    // A level the catalogue does not have is refused before anything runs.
    args = base();
    args.insert(args.end(), {"--level", "0:99:0", "--script", script("state\n")});
    run = runHost(args);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("--level"), std::string::npos) << run.out;
}

// A mistake found while reading the script and one found while running it must both end with
// status 2 and tell the line; only the wording differs.
TEST_F(HostScript, BadLineStopsWithItsNumberAndStatusTwo) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"wait 1\nwait\n", ":2:"},              // refused before the game starts
        {"wait 2\ncell-down 9 9\n", "line 2"},  // refused while running: no such cell
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = base();
        args.insert(args.end(), {"--script", script(c.text)});
        const HostRun run = runHost(args);
        EXPECT_EQ(run.status, 2) << c.text << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    std::vector<std::string> args = base();
    // Nothing creates this file, so a script that cannot be opened has to give the same status as
    // a bad one.
    args.insert(args.end(), {"--script", dir.file("missing.txt")});
    EXPECT_EQ(runHost(args).status, 2);
}

TEST_F(HostScript, AFolderGivenAsTheScriptIsRefused) {
    std::filesystem::create_directory(dir.file("scripts"));
    std::vector<std::string> args = base();
    args.insert(args.end(), {"--script", dir.file("scripts")});
    const HostRun run = runHost(args);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("scripts: is a directory, not a script"), std::string::npos) << run.out;
    EXPECT_TRUE(stateLines(run.out).empty()) << "no frame was played";
}

TEST_F(HostScript, SecondCopyOnTheSameDataFolderRefusesToStart) {
    // The first copy holds the folder: a long headless run, killed at the end.
    std::vector<std::string> first = {
        QZ_BINARY_DIR "/host/bridgeline", "--headless", "--data-dir", dir.file("data"), "--script",
        script("wait 100000\n")};
    // `runHost` returns the result of a finished run, so the copy that must stay alive is forked
    // by hand.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // `execv` wants a null-terminated array of writable strings. The pointers lead into
        // `first`, which must stay unchanged until the call replaces the process.
        std::vector<char*> raw;
        for (std::string& a : first) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        // The child's output would otherwise mix with the test's own. Should `execv` fail, `_exit`
        // ends the child without running the test program's exit handlers.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    // Wait until the lock file names the first copy.
    const std::string lockFile = dir.file("data") + "/instance.lock";
    // Polls 200 times at 20 ms, about four seconds at most, then goes on regardless. The pause
    // after it allows for a file that exists but is not yet written.
    for (int i = 0; i < 200 && !std::filesystem::exists(lockFile); ++i) {
        ::usleep(20000);
    }
    ::usleep(100000);
    std::vector<std::string> second = base();
    second.insert(second.end(), {"--frames", "1"});
    const HostRun run = runHost(second);
    ::kill(pid, SIGKILL);
    // Waiting for the killed child ensures that it has really ended, and with it its hold on the
    // folder, before the last start.
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_FALSE(run.out.empty());
    // Once the first copy is gone, the folder is free again.
    EXPECT_EQ(runHost(second).status, 0);
}

TEST_F(HostScript, SecondWindowedStartBringsTheFirstToTheFront) {
    // Both copies with a window, on SDL's display-less driver.
    const auto windowed = [] {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    };
    const std::string data = dir.file("data");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Called after the fork, so the changed environment stays in the child and the test
        // process keeps its own.
        windowed();
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<std::string> first = {QZ_BINARY_DIR "/host/bridgeline", "--data-dir", data, "--script",
                                          script("wait 100000\n")};
        std::vector<char*> raw;
        for (std::string& a : first) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    const std::string lockFile = data + "/instance.lock";
    for (int i = 0; i < 200 && !std::filesystem::exists(lockFile); ++i) {
        ::usleep(20000);
    }
    ::usleep(300000);
    // `runChild` is used directly because `runHost` brings a setup of its own, and this copy needs
    // the display settings from `windowed`.
    const HostRun run = qz::testing::runChild(
        {QZ_BINARY_DIR "/host/bridgeline", "--data-dir", data, "--frames", "1"}, {true, windowed});
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Handing over to the running window counts as success, unlike the headless refusal with
    // status 1.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("brought to the front"), std::string::npos) << run.out;
    // Both copies have ended by now, so a request still lying here would be one that nobody picked
    // up.
    EXPECT_FALSE(std::filesystem::exists(data + "/raise.request"));
}

// The targets come out in window coordinates: the same screen in a frame of
// half the size with bars at its sides lists every rectangle halved and
// moved by the bar.
TEST_F(HostScript, TargetsFollowTheFramesScaleAndBars) {
    auto targetsAt = [this](const std::string& window) {
        std::vector<std::string> args = base();
        args.insert(args.end(),
                    {"--window", window, "--level", "0:0:0", "--script", script("wait 60\ntargets\n")});
        const HostRun run = runHost(args);
        EXPECT_EQ(run.status, 0) << run.out;
        const std::vector<std::string> lines = stateLines(run.out);
        rapidjson::Document doc;
        doc.Parse(lines.empty() ? "{}" : lines.back().c_str());
        std::vector<std::array<double, 4>> rects;
        if (!doc.HasParseError() && doc.HasMember("targets") && doc["targets"].IsArray()) {
            for (const auto& t : doc["targets"].GetArray()) {
                rects.push_back(
                    {t["x"].GetDouble(), t["y"].GetDouble(), t["w"].GetDouble(), t["h"].GetDouble()});
            }
        }
        return rects;
    };
    // A landscape design of 1136 x 640 either way.
    const auto whole = targetsAt("1136x640");
    const auto barred = targetsAt("1136x320");
    ASSERT_GE(whole.size(), 16u + 3u);  // the 4x4 board's cells and a few buttons
    ASSERT_EQ(barred.size(), whole.size());
    const double bar = (1136.0 - 568.0) / 2;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_NEAR(barred[i][0], bar + whole[i][0] / 2, 1.0) << i;
        EXPECT_NEAR(barred[i][1], whole[i][1] / 2, 1.0) << i;
        EXPECT_NEAR(barred[i][2], whole[i][2] / 2, 1.0) << i;
        EXPECT_NEAR(barred[i][3], whole[i][3] / 2, 1.0) << i;
    }
}

// An upright phone 390 px wide: every button of the game screen, undo and
// redo too (a line drawn and one step taken back, so both are on), is at
// least a fingertip's 44 px each way, and no two share a point.
// The buttons of a `targets` line: each at least 44 window px (CSS px in a
// phone's browser at this size) on its shorter side, none over another.
static void expectFingertipButtons(const std::string& line, std::size_t count) {
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    ASSERT_TRUE(!doc.HasParseError() && doc.HasMember("targets")) << line;
    std::vector<std::array<double, 4>> buttons;
    for (const auto& t : doc["targets"].GetArray()) {
        if (std::string(t["kind"].GetString()) == "button") {
            buttons.push_back(
                {t["x"].GetDouble(), t["y"].GetDouble(), t["w"].GetDouble(), t["h"].GetDouble()});
        }
    }
    ASSERT_EQ(buttons.size(), count) << line;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& a = buttons[i];
        EXPECT_GE(std::min(a[2], a[3]), 44.0) << "button " << i << " at " << a[0] << "," << a[1];
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const auto& b = buttons[j];
            const bool apart =
                a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1];
            EXPECT_TRUE(apart) << "buttons " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(HostScript, AnUprightPhonesGameButtonsAreFingertipSized) {
    std::vector<std::string> args = base();
    args.insert(args.end(), {"--window", "390x844", "--level", "0:0:0", "--script",
                             script("wait 60\n"
                                    "cell-down 1 0\ncell-move 2 0\ncell-up 2 0\nwait 5\n"
                                    "cell-down 2 0\ncell-move 2 1\ncell-up 2 1\nwait 5\n"
                                    "down 336 44\nup 336 44\nwait 5\n"  // undo
                                    "targets\n")});
    const HostRun run = runHost(args);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> lines = stateLines(run.out);
    ASSERT_FALSE(lines.empty()) << run.out;
    // Back, next, refresh, undo, redo, the hint and "Why?" (no level before the first).
    expectFingertipButtons(lines.back(), 7);
}

TEST_F(HostScript, AnUprightPhonesSettingsRowsAreFingertipSized) {
    std::vector<std::string> args = base();
    args.insert(args.end(), {"--window", "390x844", "--script",
                             script("wait 150\ndown 100 120\nup 100 120\nwait 60\ntargets\n")});
    const HostRun run = runHost(args);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> lines = stateLines(run.out);
    ASSERT_FALSE(lines.empty()) << run.out;
    // Back, sound, how to play, reset, colours, motion, larger text,
    // statistics, export and import.
    expectFingertipButtons(lines.back(), 10);
}
