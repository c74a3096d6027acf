// The progress file on the host binary, driven by --script: a level solved
// in one data folder, its progress exported from the settings screen into
// the documents folder, and imported from there into a fresh data folder,
// which then holds the same progress; a damaged file changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/HostRunner.h"
#include "tests/platform/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::HostRun;
using qz::testing::runHost;
using qz::testing::stateLines;

// From the main menu to the settings screen, then a press on a row of the
// progress file (design coordinates, y up).
std::string pressRow(int x) {
    return "wait 150\ndown 100 120\nwait 1\nup 100 120\nwait 40\n"
           "down " +
           std::to_string(x) + " 59\nwait 1\nup " + std::to_string(x) + " 59\nwait 30\n";
}
const std::string kExport = pressRow(146);
const std::string kImport = pressRow(394);

class ProgressFileScript : public ::testing::Test {
  protected:
    HostRun run(const std::string& data, const std::string& text, const std::string& extra = "") {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << text;
        std::vector<std::string> args = {"--headless", "--data-dir", dir.file(data), "--script", path};
        if (!extra.empty()) {
            args.insert(args.begin(), {"--level", extra});
        }
        return runHost(args, documents());
    }
    std::string documents() const { return dir.file("documents"); }
    std::vector<std::string> progressFiles() const {
        std::vector<std::string> names;
        if (fs::is_directory(documents())) {
            for (const auto& e : fs::directory_iterator(documents())) {
                names.push_back(e.path().filename().string());
            }
        }
        return names;
    }
    bool hasAsideCopy(const std::string& data) const {
        for (const auto& e : fs::directory_iterator(dir.file(data))) {
            if (e.path().filename().string().rfind("before-import-", 0) == 0) {
                return true;
            }
        }
        return false;
    }
    static std::string lastProgress(const std::string& out) {
        std::string last;
        for (const std::string& line : stateLines(out)) {
            if (line.rfind("{\"progress\"", 0) == 0) {
                last = line;
            }
        }
        return last;
    }
    qz::testing::TempDir dir;
};

// The first level solved perfectly: the regression suite's play-through.
std::string solveScript() {
    return qz::testing::readText(QZ_SOURCE_DIR "/tests/regression/scripts/level-perfect.script") +
           "\nwait 60\nprogress\n";
}

}  // namespace

TEST_F(ProgressFileScript, ExportedProgressImportsIntoAFreshDataFolder) {
    const HostRun solved = run("played", solveScript(), "0:0:0");
    ASSERT_EQ(solved.status, 0) << solved.out;
    const std::string played = lastProgress(solved.out);
    ASSERT_NE(played.find("\"perfect\":[1,"), std::string::npos) << solved.out;

    const HostRun exported = run("played", kExport + "state\n");
    ASSERT_EQ(exported.status, 0) << exported.out;
    ASSERT_EQ(progressFiles().size(), 1u);
    EXPECT_EQ(progressFiles()[0].rfind("Bridgeline-progress-", 0), 0u) << progressFiles()[0];
    std::vector<std::string> states = stateLines(exported.out);
    ASSERT_FALSE(states.empty());
    EXPECT_NE(states.back().find("\"popups\":[\"popupAlert\"]"), std::string::npos) << states.back();

    // The question, yes, the notice, OK: the main menu with the progress.
    const HostRun imported =
        run("fresh", kImport + "state\nkey enter\nwait 30\nstate\nkey enter\nwait 60\nstate\nprogress\n");
    ASSERT_EQ(imported.status, 0) << imported.out;
    states = stateLines(imported.out);
    ASSERT_EQ(states.size(), 4u) << imported.out;
    EXPECT_NE(states[0].find("\"popups\":[\"popupAlert\"]"), std::string::npos) << states[0];
    EXPECT_NE(states[1].find("\"popups\":[\"popupAlert\"]"), std::string::npos) << states[1];
    EXPECT_NE(states[2].find("\"scene\":\"mainScene\""), std::string::npos) << states[2];
    EXPECT_EQ(states[3], played);
    EXPECT_TRUE(hasAsideCopy("fresh"));

    // A newer file that is cut short is the one taken, and refused.
    const std::string file = documents() + "/" + progressFiles()[0];
    const std::string text = qz::testing::readText(file);
    qz::testing::writeText(documents() + "/Bridgeline-progress-29991231.json",
                           text.substr(0, text.size() / 2));
    const HostRun refused = run("other", kImport + "state\nkey enter\nwait 30\nstate\nprogress\n");
    ASSERT_EQ(refused.status, 0) << refused.out;
    states = stateLines(refused.out);
    ASSERT_EQ(states.size(), 3u) << refused.out;
    EXPECT_NE(states[0].find("\"popups\":[\"popupAlert\"]"), std::string::npos) << states[0];
    EXPECT_NE(states[1].find("\"popups\":[]"), std::string::npos) << states[1];
    EXPECT_NE(states[2].find("\"solved\":[0,"), std::string::npos) << states[2];
    EXPECT_FALSE(hasAsideCopy("other"));
}
