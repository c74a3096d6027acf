// The tool's command line: help and mistakes are answered, and an argument
// that looks like an option never becomes the folder the assets go into.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Outcome of one run. `status` is the exit code, or -1 when the tool was ended by a signal.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that can't be opened reads as an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the tool with `args` in the working directory `cwd`.
ToolRun runTool(const fs::path& cwd, const std::vector<std::string>& args, const fs::path& logs) {
    // The child opens these after its `chdir`, so a relative `logs` would be looked up from `cwd`.
    const std::string outPath = (logs / "out.txt").string();
    const std::string errPath = (logs / "err.txt").string();
    pid_t pid = fork();
    if (pid == 0) {
        // The codes 126 and 127 mark a launch that failed; they differ from the 0 and 2 the tests
        // expect, so they can't pass for an answer of the tool. `_exit` keeps the child from
        // flushing stdio buffers and running exit handlers inherited from the test process.
        if (chdir(cwd.c_str()) != 0) {
            _exit(126);
        }
        // The same two files serve several runs within a test; without O_TRUNC a short output
        // would keep the tail of a longer earlier one.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(QZ_ASSETS_TOOL)};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        // `execv` finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(QZ_ASSETS_TOOL, argv.data());
        _exit(127);
    }
    ToolRun run;
    int status = 0;
    // Waiting for the child to end comes before reading the logs, so they hold its complete
    // output.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    return run;
}

// Gives each test an empty working folder and, beside it, a folder for the captured output.
// Keeping them apart matters: logs written into `cwd` would make `cwdIsEmpty` fail even when the
// tool wrote nothing.
class AssetToolOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qz_assets_opts_" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "cwd");
        fs::create_directories(root / "logs");
    }
    void TearDown() override { fs::remove_all(root); }
    bool cwdIsEmpty() const { return fs::is_empty(root / "cwd"); }
    ToolRun run(const std::vector<std::string>& args) const {
        return runTool(root / "cwd", args, root / "logs");
    }

    fs::path root;
};

TEST_F(AssetToolOptions, HelpPrintsUsageAndWritesNothing) {
    for (const char* help : {"--help", "-h"}) {
        const ToolRun r = run({help});
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_NE(r.out.find("usage: qz-assets"), std::string::npos) << help;
        EXPECT_TRUE(cwdIsEmpty()) << help;
    }
}

TEST_F(AssetToolOptions, MistakesAreRefusedWithStatus2AndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // An option is refused after a folder as well as before it, and the folder must not have been
    // created by then. A lone "--" counts neither as an unknown option nor as a folder, hence the
    // complaint that no folder was given.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x", "out"}, "unknown option '-x'"},
        {{"out", "--verbose"}, "unknown option '--verbose'"},
        {{}, "no resources folder given"},
        {{"one", "two"}, "not several"},
        {{"--"}, "no resources folder given"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        // `front()` on an empty vector is undefined, so the case without arguments gets a label of
        // its own.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
        EXPECT_TRUE(cwdIsEmpty()) << shown;
    }
}

}  // namespace
