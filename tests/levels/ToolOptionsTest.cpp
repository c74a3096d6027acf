// qz-levels' command line: help is answered on standard output, mistakes
// with status 2, and an option-looking argument is never read as a file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the tool with `args`; standard error is dropped, standard output kept.
ToolRun runTool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QZ_LEVELS_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    int fds[2];
    ToolRun run;
    if (::pipe(fds) != 0) {
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(2);
        std::vector<char*> raw;
        for (std::string& a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) {
        run.out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(LevelToolOptions, HelpIsAnsweredOnStandardOutput) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"verify", "--help"}, {"generate", "-h"}}) {
        const ToolRun run = runTool(args);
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
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "(none)" : args.back());
    }
}
