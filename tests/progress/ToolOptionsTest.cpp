// The tool's command line: help and mistakes are answered, and an argument
// that looks like an option is never read as the data directory.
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

// A status of -1 means that the tool did not exit by itself, for example because a signal ended
// it.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing output file looks the same
// as one with nothing in it.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ProgressToolOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders. An
        // id can come round again, so leftovers under the same name are removed first.
        root = fs::temp_directory_path() / ("qz_progress_opts_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "cwd");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the tool in root/cwd with its default data directory under root.
    ToolRun run(const std::vector<std::string>& args) const {
        return runTo(args, (root / "out.txt").string());
    }
    // The same with standard output going to `outPath` (not read back).
    ToolRun runTo(const std::vector<std::string>& args, const std::string& outPath) const {
        // The output goes to files and not pipes, so the parent can wait for the tool to end and
        // read afterwards; a full pipe would block the tool while nobody reads. The paths are
        // built from root before the fork, so the child's chdir does not affect them.
        const std::string errPath = (root / "err.txt").string();
        const std::string home = (root / "home").string();
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir((root / "cwd").c_str()) != 0) {
                // Failures before the tool runs get statuses of their own, 126 here and 127 after
                // execv, which cannot be confused with the 0, 1 and 2 the tests expect. _exit also
                // keeps the child from flushing buffers and running exit handlers copied from the
                // test process.
                _exit(126);
            }
            // Set in the child only, so the test process keeps its own environment.
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(err, 2);
            // execv wants the program name first and a null pointer last. The entries point into
            // args, which outlives the call.
            std::vector<char*> argv{const_cast<char*>(QZ_PROGRESS_TOOL)};
            for (const std::string& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            execv(QZ_PROGRESS_TOOL, argv.data());
            _exit(127);
        }
        ToolRun r;
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit, so that is tested first.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Only a file of our own is read back: a device may never end.
        r.out = outPath == (root / "out.txt").string() ? readAll(outPath) : "";
        r.err = readAll(errPath);
        return r;
    }

    fs::path root;
};

// The usage text must contain the test's own home path, which shows that the default directory is
// worked out from XDG_DATA_HOME at run time.
TEST_F(ProgressToolOptions, HelpPrintsUsageAndExitsZero) {
    for (const char* help : {"--help", "-h"}) {
        const ToolRun r = run({help});
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_NE(r.out.find("usage: qz-progress"), std::string::npos) << help;
        EXPECT_NE(r.out.find((root / "home").string()), std::string::npos) << "names the default data-dir";
        EXPECT_TRUE(r.err.empty()) << help;
    }
}

// Status 2 is for a wrong command line, while trouble with the directory itself gives 1. The case
// "dir --json" shows that an option is still recognised after a directory, and in all four nothing
// reaches standard output.
TEST_F(ProgressToolOptions, MistakesAreRefusedWithStatus2) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-v"}, "unknown option '-v'"},
        {{"dir", "--json"}, "unknown option '--json'"},
        {{"one", "two"}, "at most one data directory"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.front();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args.front() << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args.front();
    }
}

// The relative names resolve in root/cwd, where only file.txt exists. So "gone" is missing,
// whereas "file.txt/inner" runs through a plain file and is reported as not a directory.
TEST_F(ProgressToolOptions, WhatIsNoDataDirectoryIsNamedWithStatus1) {
    std::ofstream(root / "cwd" / "file.txt") << "not a folder";
    struct Case {
        std::string arg;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"file.txt", "not a directory: file.txt"},
        {"file.txt/inner", "not a directory: file.txt/inner"},
        {"gone", "no such directory: gone"},
        {"", "no data directory given"},
    };
    for (const Case& c : cases) {
        // After the double dash the argument can only be a directory name. The empty string is
        // passed as a real argument too, and it is refused instead of falling back to the default
        // directory.
        const ToolRun r = run({"--", c.arg});
        EXPECT_EQ(r.status, 1) << c.arg;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arg << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.arg;
    }
}

// On Linux, /dev/full accepts being opened but fails every write as if the disk were full, so the
// error shows only when output is written or flushed. Systems without the device skip the test.
TEST_F(ProgressToolOptions, ListingThatCannotBeWrittenFailsWithAMessage) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    // The directory exists, so the failed write is the only thing left to cause status 1.
    fs::create_directories(root / "cwd" / "data");
    const ToolRun r = runTo({"data"}, "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the listing"), std::string::npos) << r.err;
}

// Without the double dash, "-data" would be refused as an unknown option with status 2. Here it
// must be listed, and even an empty directory gives some output.
TEST_F(ProgressToolOptions, DoubleDashLetsADirectoryStartWithADash) {
    fs::create_directories(root / "cwd" / "-data");
    const ToolRun r = run({"--", "-data"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("unknown option"), std::string::npos);
    EXPECT_FALSE(r.out.empty());
    // A directory that is missing is still reported as such, not as an option.
    const ToolRun missing = run({"--", "-gone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.find("unknown option"), std::string::npos);
}

}  // namespace
