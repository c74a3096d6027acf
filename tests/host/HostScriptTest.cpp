// The host binary itself driven by --script, as a developer or CI runs it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/FileTestSupport.h"

namespace {

struct HostRun {
    int status = -1;
    std::string out;  // standard output and error, in order
};

// Runs the host with `args` (no shell: every argument is passed as is).
HostRun runHost(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QZ_BINARY_DIR "/host/bridgeline"};
    argv.insert(argv.end(), args.begin(), args.end());
    int pipeFds[2];
    HostRun run;
    if (::pipe(pipeFds) != 0) {
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        std::vector<char*> raw;
        for (std::string& a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0;) {
        run.out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> stateLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '{') {
            lines.push_back(line);
        }
    }
    return lines;
}

class HostScript : public ::testing::Test {
  protected:
    std::string script(const std::string& text) {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> base() { return {"--headless", "--data-dir", dir.file("data")}; }
    qz::testing::TempDir dir;
};

}  // namespace

TEST_F(HostScript, RunsHeadlessToTheEndAndReportsState) {
    std::vector<std::string> args = base();
    const std::string shot = dir.file("shot.png");
    args.insert(args.end(), {"--script", script("wait 5\nstate\nshot " + shot + "\nwait 1\nstate\n")});
    const HostRun run = runHost(args);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    rapidjson::Document doc;
    doc.Parse(states[0].c_str());
    ASSERT_FALSE(doc.HasParseError()) << states[0];
    ASSERT_TRUE(doc.HasMember("scene") && doc["scene"].IsString());
    EXPECT_STRNE(doc["scene"].GetString(), "");
    ASSERT_TRUE(doc.HasMember("popups") && doc["popups"].IsArray());
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(HostScript, BadLineStopsWithItsNumberAndStatusTwo) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"wait 1\nwait\n", ":2:"},              // refused before the game starts
        {"wait 2\ncell-down 9 9\n", "line 2"},  // refused while running: no such cell
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = base();
        args.insert(args.end(), {"--script", script(c.text)});
        const HostRun run = runHost(args);
        EXPECT_EQ(run.status, 2) << c.text << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    std::vector<std::string> args = base();
    args.insert(args.end(), {"--script", dir.file("missing.txt")});
    EXPECT_EQ(runHost(args).status, 2);
}
