/*
 * Checks two halves of one pipeline: text is parsed into a list of commands, and a player then
 * carries that list out frame by frame. The parser tests look only at the returned commands, error
 * text and line number. The player tests hand parsed commands to a ScriptPlayer along with a
 * FakeTarget, which logs the input it receives, and a string stream, which collects printed lines.
 * playAll takes the place of the frame loop by calling beforeFrame until it returns false, so a
 * test can tell which commands ran ahead of which frame.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "host/script/InputScript.h"
#include "host/script/ScriptPlayer.h"

namespace qz {
namespace {

using Kind = ScriptCommand::Kind;

TEST(InputScript, ReadsEveryCommandAndSkipsComments) {
    const ScriptParse p = parseInputScript(
        "# a comment\n"
        "wait 3\n"
        "\n"
        "down 10 20.5   # trailing comment\n"
        "move 11 21\n"
        "up 12 22\n"
        "cell-down 0 3\n"
        "cell-move 1 3\n"
        "cell-up 7 7\n"
        "key back\n"
        "shot out.png\n"
        "state\n"
        "progress\n"
        "targets\n");
    // An errorLine of 0 means success, since real lines count from 1. The checks are fatal here
    // because the code below indexes into commands.
    ASSERT_EQ(p.errorLine, 0) << p.error;
    const std::vector<Kind> kinds = {Kind::Wait,     Kind::Down,     Kind::Move,     Kind::Up,
                                     Kind::CellDown, Kind::CellMove, Kind::CellUp,   Kind::Key,
                                     Kind::Shot,     Kind::State,    Kind::Progress, Kind::Targets};
    ASSERT_EQ(p.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(p.commands[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(p.commands[0].frames, 3);
    EXPECT_EQ(p.commands[1].line, 4);
    EXPECT_FLOAT_EQ(p.commands[1].y, 20.5f);
    // Cell commands keep their row in the same float field that pointer commands use for y.
    EXPECT_FLOAT_EQ(p.commands[4].y, 3.f);
    EXPECT_EQ(p.commands[7].key, KeyCode::Back);
    EXPECT_EQ(p.commands[8].file, "out.png");
}

// The words "up" and "down" are commands at the start of a line but key names after "key", and
// shift-tab has a key code of its own.
TEST(InputScript, KeyTakesEveryEngineKeyName) {
    const struct {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"back", KeyCode::Back},
        {"enter", KeyCode::Enter},
        {"space", KeyCode::Space},
        {"tab", KeyCode::Tab},
        {"shift-tab", KeyCode::BackTab},
        {"left", KeyCode::Left},
        {"right", KeyCode::Right},
        {"up", KeyCode::Up},
        {"down", KeyCode::Down},
        {"h", KeyCode::H},
        {"R", KeyCode::R},
        {"menu", KeyCode::Menu},
    };
    for (const auto& c : cases) {
        const ScriptParse p = parseInputScript(std::string("key ") + c.name + "\n");
        ASSERT_EQ(p.errorLine, 0) << c.name << ": " << p.error;
        ASSERT_EQ(p.commands.size(), 1u);
        EXPECT_EQ(p.commands[0].kind, Kind::Key);
        EXPECT_EQ(p.commands[0].key, c.key) << c.name;
    }
}

// One bad line discards the whole script: in "state\njump 1\n" the first line is valid, yet no
// command is returned. Too few arguments, too many, and values of the wrong form are all errors.
TEST(InputScript, BadLinesNameTheirNumber) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"wait\n", 1},          {"wait -1\n", 1},     {"wait 3 4\n", 1},   {"state\njump 1\n", 2},
        {"down 1\n", 1},        {"down x 2\n", 1},    {"move 1 nan\n", 1}, {"cell-down -1 0\n", 1},
        {"cell-up 1.5 2\n", 1}, {"key\n", 1},         {"key f1\n", 1},     {"key tab tab\n", 1},
        {"shot\n", 1},          {"shot a b\n", 1},    {"state now\n", 1},  {"# ok\n\nwait 1\nup\n", 4},
        {"progress 1\n", 1},    {"targets all\n", 1},
    };
    for (const Case& c : cases) {
        const ScriptParse p = parseInputScript(c.text);
        EXPECT_EQ(p.errorLine, c.line) << c.text;
        EXPECT_FALSE(p.error.empty()) << c.text;
        EXPECT_TRUE(p.commands.empty()) << c.text;
    }
}

// Coordinates are read as std::from_chars reads a float, on every build.
TEST(InputScript, CoordinatesTakeDecimalFormsOnly) {
    struct Case {
        const char* number;
        bool ok;
        // Compared only when ok is true; the rejected forms carry a plain 0.
        float value;
    } cases[] = {
        {"12", true, 12.f},  {"-3.5", true, -3.5f}, {".5", true, 0.5f},    {"1e2", true, 100.f},
        {"+1", false, 0.f},  {"0x10", false, 0.f},  {"1e999", false, 0.f}, {"1e-999", false, 0.f},
        {"inf", false, 0.f}, {"1.5px", false, 0.f}, {"1e", false, 0.f},
    };
    for (const Case& c : cases) {
        // The number under test is the y argument, with x fixed at 1. Values beyond float range,
        // such as 1e999 and 1e-999, are refused rather than turned into infinity or zero.
        const ScriptParse p = parseInputScript(std::string("down 1 ") + c.number + "\n");
        EXPECT_EQ(p.errorLine == 0, c.ok) << c.number;
        // A parse that fails unexpectedly has already been reported above; skipping it here avoids
        // indexing an empty list and lets the remaining cases run.
        if (c.ok && p.errorLine == 0) {
            ASSERT_EQ(p.commands.size(), 1u);
            EXPECT_FLOAT_EQ(p.commands[0].y, c.value) << c.number;
        }
    }
}

// Input and shots go to the log in the order they arrive. State queries leave no entry, so log
// sizes count only the former.
struct FakeTarget : ScriptTarget {
    std::vector<std::string> log;
    bool hasBoard = true;
    void pointer(Pointer phase, Vec2 at) override {
        // The phase is used as an index, so these names must stay in the order of the Pointer
        // enumerators. Coordinates are cut to whole numbers to keep the log easy to compare.
        const char* names[] = {"down", "move", "up"};
        log.push_back(std::string(names[static_cast<int>(phase)]) + " " +
                      std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
    }
    bool cellCentre(int x, int y, Vec2& out, std::string& why) override {
        if (!hasBoard) {
            why = "no board is shown";
            return false;
        }
        // A made-up layout with distinct offsets for x and y, so swapped axes would show: cell (2,
        // 1) becomes (120, 210).
        out = {100.f + 10.f * static_cast<float>(x), 200.f + 10.f * static_cast<float>(y)};
        return true;
    }
    void key(KeyCode key) override { log.push_back(std::string(keyCodeName(key))); }
    bool shot(const std::string& file, std::string&) override {
        log.push_back("shot " + file);
        return true;
    }
    std::string state() override { return "{\"scene\":\"x\"}"; }
};

// Runs the player to its end; returns how many frames it let run.
int playAll(ScriptPlayer& player, FakeTarget& target, std::vector<std::size_t>* logSizeByFrame = nullptr) {
    int frames = 0;
    // The final call, which returns false, is not counted as a frame. Sizes are taken after
    // beforeFrame returns, so each entry includes the commands run ahead of that frame.
    while (player.beforeFrame()) {
        ++frames;
        if (logSizeByFrame) {
            logSizeByFrame->push_back(target.log.size());
        }
        // Ends the loop for a player that never finishes, so the test fails on its count instead
        // of hanging.
        if (frames > 1000) {
            break;
        }
    }
    return frames;
}

TEST(ScriptPlayer, WaitsLetFramesRunAndTheLastFrameIsDrawn) {
    FakeTarget target;
    std::ostringstream out;
    ScriptPlayer player(parseInputScript("down 1 2\nwait 3\ncell-move 2 1\nstate\nkey back\n").commands,
                        target, out);
    std::vector<std::size_t> sizes;
    // wait 3 runs three frames; then the last commands' frame; then the end.
    EXPECT_EQ(playAll(player, target, &sizes), 4);
    // The press is logged before frame 1 and the wait holds the log at one entry for three frames.
    // The cell move and the key then both arrive before frame 4.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1, 1, 3}));
    // The cell move reaches the target as an ordinary pointer move at the point cellCentre gave.
    EXPECT_EQ(target.log, (std::vector<std::string>{"down 1 2", "move 120 210", "back"}));
    EXPECT_EQ(out.str(), "{\"scene\":\"x\"}\n");
    EXPECT_FALSE(player.failed());
}

// The picture is taken after the frame: input after the shot's line would
// already be in it, so that input waits for the next frame.
TEST(ScriptPlayer, AShotIsTakenBeforeTheInputOfTheLinesAfterIt) {
    FakeTarget target;
    std::ostringstream out;
    ScriptPlayer player(
        parseInputScript("down 1 2\nshot a.png\nstate\nshot b.png\nkey enter\nup 1 2\nshot c.png\n").commands,
        target, out);
    std::vector<std::size_t> sizes;
    EXPECT_EQ(playAll(player, target, &sizes), 2);
    // Frame 1: the down and both shots (state changes nothing on screen);
    // frame 2: the key, the up and the last shot; then the end.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 6}));
    EXPECT_EQ(target.log, (std::vector<std::string>{"down 1 2", "shot a.png", "shot b.png", "enter", "up 1 2",
                                                    "shot c.png"}));
    EXPECT_EQ(out.str(), "{\"scene\":\"x\"}\n");
}

TEST(ScriptPlayer, ProgressPrintsTheTargetsLineAndATargetWithoutStoresGivesAnEmptyOne) {
    struct Stored : FakeTarget {
        std::string progress() override { return "{\"progress\":{\"hints\":3}}"; }
    };
    Stored stored;
    // FakeTarget does not override progress, so this one uses the ScriptTarget default. Both
    // players write to the same stream, so the expected text follows the order in which they are
    // played.
    FakeTarget plain;
    std::ostringstream out;
    ScriptPlayer withStores(parseInputScript("progress\nstate\n").commands, stored, out);
    playAll(withStores, stored);
    ScriptPlayer without(parseInputScript("progress\n").commands, plain, out);
    playAll(without, plain);
    EXPECT_EQ(out.str(), "{\"progress\":{\"hints\":3}}\n{\"scene\":\"x\"}\n{\"progress\":{}}\n");
}

TEST(ScriptPlayer, ACellWithoutABoardStopsWithItsLine) {
    FakeTarget target;
    target.hasBoard = false;
    std::ostringstream out;
    ScriptPlayer player(parseInputScript("wait 1\ncell-down 0 0\nkey back\n").commands, target, out);
    // The single frame belongs to "wait 1". The next beforeFrame meets the failing cell and
    // returns false, so no second frame is let through.
    EXPECT_EQ(playAll(player, target), 1);
    EXPECT_TRUE(player.failed());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(player.error().rfind("line 2: ", 0), 0u) << player.error();
    EXPECT_TRUE(target.log.empty());  // nothing after the bad line ran
}

TEST(ScriptPlayer, EmptyScriptRunsOneFrame) {
    FakeTarget target;
    std::ostringstream out;
    ScriptPlayer player({}, target, out);
    EXPECT_EQ(playAll(player, target), 1);
}

}  // namespace
}  // namespace qz
