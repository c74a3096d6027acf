// The desktop's reduced-motion setting: gsettings' answers read as a table,
// the question asked, and the runner's capture, failure and time limit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CommonSrc3/_common/desktop/DesktopMotion.h"

namespace {

using desktop_motion::parseEnableAnimations;
using desktop_motion::runCommand;
using desktop_motion::systemReducedMotion;

TEST(DesktopMotion, ReadsGsettingsAnswers) {
    const struct {
        const char* output;
        std::optional<bool> reduced;
    } cases[] = {
        {"true\n", false},
        {"false\n", true},
        {"  false \r\n", true},
        {"true", false},
        {"", std::nullopt},
        {"'true'\n", std::nullopt},
        {"True\n", std::nullopt},
        {"No such key \"enable-animations\"\n", std::nullopt},
        {"true false\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseEnableAnimations(c.output), c.reduced) << '"' << c.output << '"';
    }
}

TEST(DesktopMotion, AsksGnomesInterfaceKeyAndToleratesNoAnswer) {
    std::vector<std::string> asked;
    EXPECT_EQ(systemReducedMotion([&](const std::vector<std::string>& argv) {
                  asked = argv;
                  return std::optional<std::string>("false\n");
              }),
              true);
    EXPECT_EQ(asked, (std::vector<std::string>{"gsettings", "get", "org.gnome.desktop.interface",
                                               "enable-animations"}));
    // No gsettings, or a desktop that says nothing useful: no answer.
    EXPECT_EQ(systemReducedMotion([](const std::vector<std::string>&) { return std::nullopt; }),
              std::nullopt);
    EXPECT_EQ(
        systemReducedMotion([](const std::vector<std::string>&) { return std::optional<std::string>("?"); }),
        std::nullopt);
    EXPECT_EQ(systemReducedMotion(nullptr), std::nullopt);
}

TEST(DesktopMotion, RunnerCapturesOutputAndGivesUpOnFailure) {
    // Words with blanks stay one argument: no shell splits them.
    EXPECT_EQ(runCommand({"echo", "false", "a  b"}, 2000), std::optional<std::string>("false a  b\n"));
    EXPECT_EQ(runCommand({"qz-no-such-program-anywhere"}, 2000), std::nullopt);
    EXPECT_EQ(runCommand({"false"}, 2000), std::nullopt);
    EXPECT_EQ(runCommand({}, 2000), std::nullopt);
    // A program that hangs is stopped at the limit.
    EXPECT_EQ(runCommand({"sleep", "30"}, 100), std::nullopt);
}

}  // namespace
