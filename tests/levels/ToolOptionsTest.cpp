// qz-levels' command line: help is answered on standard output, mistakes
// with status 2, and an option-looking argument is never read as a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// What cannot be a level source is refused with a message that says why and
// a non-zero status, never "built 0 levels" or silence.
TEST(LevelToolOptions, UnusableInputIsRefusedWithAMessage) {
    const std::string dir = ::testing::TempDir() + "qz_levels_messages";
    std::filesystem::create_directories(dir);
    const std::string empty = dir + "/empty.tsv";
    const std::string garbage = dir + "/garbage.txt";
    std::ofstream(empty).flush();
    std::ofstream(garbage) << "\x01\x02 not a level\nzz 00 11\n";
    struct Case {
        std::vector<std::string> args;
        std::string stdinFile;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"build", dir, dir + "/out.bin"}, "", "not a regular file"},
        {{"build", empty, dir + "/out.bin"}, "", "no level rows"},
        {{"verify", dir}, "", "not a regular file"},
        {{"verify", empty}, "", "no level rows"},
        {{"stats", dir}, "", "not a regular file"},
        {{"solve"}, garbage, "not a level"},
        {{"solve", "--limit", "-1"}, "", "--limit takes a number from 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {QZ_LEVELS_TOOL};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        qz::testing::ChildOptions options;
        const std::string in = c.stdinFile.empty() ? "/dev/null" : c.stdinFile;
        options.setup = [in] {
            const int fd = ::open(in.c_str(), O_RDONLY);
            if (fd >= 0) {
                ::dup2(fd, 0);
            }
        };
        const qz::testing::ChildRun run = qz::testing::runChild(argv, options);
        EXPECT_NE(run.status, 0) << c.args.front() << " " << c.args.back();
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args.front() << ": " << run.out;
        EXPECT_EQ(run.out.find("built"), std::string::npos) << run.out;
    }
}
