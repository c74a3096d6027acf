// The host started as a player starts it: the start-up screen first, then
// the main menu; its quit question ends the program on YES.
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

// The quit question's buttons in the design area of the default window
// (640 x 1136): NO on the left, YES on the right, on one row.
constexpr const char* kNoAt = "210 474";
constexpr const char* kYesAt = "430 474";
// Enough frames at 1/60 s for the chain's delays (0.91 s) and the fade (0.3 s).
constexpr const char* kToTheMenu = "wait 90\n";

class StartupScript : public ::testing::Test {
  protected:
    HostRun run(const std::string& text) {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << text;
        return runHost({"--headless", "--data-dir", dir.file("data"), "--script", path});
    }
    static std::string field(const std::string& line, const char* name) {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(name)) {
            return "?";
        }
        if (doc[name].IsString()) {
            return doc[name].GetString();
        }
        std::string names;
        for (const auto& v : doc[name].GetArray()) {
            names += std::string(names.empty() ? "" : ",") + v.GetString();
        }
        return names;
    }
    qz::testing::TempDir dir;
};

}  // namespace

TEST_F(StartupScript, LaunchShowsTheStartUpScreenThenTheMainMenu) {
    const HostRun r = run(std::string("wait 3\nstate\n") + kToTheMenu + "state\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> states = stateLines(r.out);
    ASSERT_EQ(states.size(), 2u) << r.out;
    EXPECT_EQ(field(states[0], "scene"), "introScene");
    EXPECT_EQ(field(states[1], "scene"), "mainScene");
    EXPECT_EQ(field(states[1], "popups"), "");
}

TEST_F(StartupScript, QuitQuestionNoStaysYesEndsTheProgram) {
    const std::string ask = std::string(kToTheMenu) + "key back\nwait 20\nstate\n";
    HostRun r = run(ask + "down " + kNoAt + "\nup " + kNoAt + "\nwait 5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> states = stateLines(r.out);
    ASSERT_EQ(states.size(), 2u) << r.out;
    EXPECT_EQ(field(states[0], "popups"), "popupAlert");
    EXPECT_EQ(field(states[1], "scene"), "mainScene");
    EXPECT_EQ(field(states[1], "popups"), "") << "NO closes the question and nothing else";

    r = run(ask + "down " + kYesAt + "\nup " + kYesAt + "\nwait 5\nstate\nwait 600\nstate\n");
    EXPECT_EQ(r.status, 0) << r.out;
    states = stateLines(r.out);
    ASSERT_EQ(states.size(), 1u) << "the program ended before the rest of the script\n" << r.out;
    EXPECT_EQ(field(states[0], "popups"), "popupAlert");
}
