// qz-levels' command line: help is answered on standard output, mistakes
// with status 2, and an option-looking argument is never read as a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ChildProcess.h"

namespace {

// Runs the tool with `args`; standard error is dropped, standard output kept.
qz::testing::ChildRun runTool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QZ_LEVELS_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    return qz::testing::runChild(std::move(argv), {false, nullptr});
}

}  // namespace

TEST(LevelToolOptions, HelpIsAnsweredOnStandardOutput) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"verify", "--help"}, {"generate", "-h"}}) {
        const qz::testing::ChildRun run = runTool(args);
        EXPECT_EQ(run.status, 0) << args.back();
        EXPECT_NE(run.out.find("usage: qz-levels"), std::string::npos) << args.back();
    }
}

TEST(LevelToolOptions, MistakesExitWithStatusTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"fly"},
        {"verify", "--bogus", "levels.tsv"},
        {"stats", "-x"},
        {"generate", "--out", "--seed"},  // a value that looks like an option
        {"generate", "--seed"},
        {"build", "--jobs", "2", "a", "b"},
    };
    for (const auto& args : bad) {
        const qz::testing::ChildRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "(none)" : args.back());
    }
}
