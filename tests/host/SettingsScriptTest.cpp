// The more-hints popup on the host binary, driven by --script: hints used up
// by the hint button, the popup the next press opens instead, the back key
// that closes it, and the count that stays used up after a restart.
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

// The hint button's middle, at the bottom right of the 640-wide design.
constexpr const char* kHintTap = "down 560 44\nwait 1\nup 560 44\nwait 2\n";

class SettingsScript : public ::testing::Test {
  protected:
    HostRun run(const std::string& text) {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << text;
        return runHost({"--headless", "--data-dir", dir.file("data"), "--level", "0:0:0", "--script", path});
    }
    static std::vector<std::string> popupsOf(const std::string& state) {
        rapidjson::Document doc;
        doc.Parse(state.c_str());
        std::vector<std::string> names;
        if (doc.HasParseError() || !doc.HasMember("popups") || !doc["popups"].IsArray()) {
            names.push_back("<no popups member>");
            return names;
        }
        for (const auto& name : doc["popups"].GetArray()) {
            names.emplace_back(name.IsString() ? name.GetString() : "?");
        }
        return names;
    }
    qz::testing::TempDir dir;
};

}  // namespace

TEST_F(SettingsScript, HintsUsedUpOpenTheMoreHintsPopupAndStayUsedUp) {
    // Ten hints: three a board (a fresh game scene each start), and the
    // tenth on a fourth start.
    for (int start = 0; start < 3; ++start) {
        std::string text = "wait 30\n";
        for (int press = 0; press < 3; ++press) {
            text += kHintTap;
        }
        text += "state\n";
        const HostRun used = run(text);
        ASSERT_EQ(used.status, 0) << used.out;
        const std::vector<std::string> states = stateLines(used.out);
        ASSERT_EQ(states.size(), 1u) << used.out;
        EXPECT_TRUE(popupsOf(states[0]).empty()) << states[0];
    }
    std::string text = std::string("wait 30\n") + kHintTap + "state\n" + kHintTap;
    text += "wait 20\nstate\nkey back\nwait 20\nstate\n";
    const HostRun first = run(text);
    ASSERT_EQ(first.status, 0) << first.out;
    std::vector<std::string> states = stateLines(first.out);
    ASSERT_EQ(states.size(), 3u) << first.out;
    EXPECT_TRUE(popupsOf(states[0]).empty()) << states[0];
    EXPECT_EQ(popupsOf(states[1]), std::vector<std::string>{"popupLayerMoreHint"}) << states[1];
    EXPECT_TRUE(popupsOf(states[2]).empty()) << states[2];

    // After a restart the first press finds no hints left.
    const HostRun second = run(std::string("wait 30\n") + kHintTap + "wait 20\nstate\n");
    ASSERT_EQ(second.status, 0) << second.out;
    states = stateLines(second.out);
    ASSERT_EQ(states.size(), 1u) << second.out;
    EXPECT_EQ(popupsOf(states[0]), std::vector<std::string>{"popupLayerMoreHint"}) << states[0];
}
