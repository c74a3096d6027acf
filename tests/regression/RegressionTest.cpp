// Whole play-throughs: every committed script in scripts/ is played by the
// host headless, and its state lines must equal the committed .expected file
// beside it. After a deliberate change of behaviour, run the suite with
// QZ_UPDATE_EXPECTED=1 to write the new expected output, and review the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/HostRunner.h"
#include "tests/platform/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(QZ_SOURCE_DIR) / "tests/regression/scripts";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host options of a script: its "# args:" line, split at spaces.
std::vector<std::string> scriptArgs(const std::string& text) {
    std::vector<std::string> args;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string tag = "# args:";
        if (line.rfind(tag, 0) == 0) {
            std::istringstream words(line.substr(tag.size()));
            for (std::string w; words >> w;) {
                args.push_back(w);
            }
        }
    }
    return args;
}

std::vector<fs::path> scripts() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(kScripts)) {
        if (entry.path().extension() == ".script") {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

class Regression : public ::testing::TestWithParam<fs::path> {};

TEST_P(Regression, StateLinesMatchTheCommittedOutput) {
    const fs::path script = GetParam();
    qz::testing::TempDir dir;
    std::vector<std::string> args = {"--headless", "--data-dir", dir.file("data")};
    for (const std::string& a : scriptArgs(readFile(script))) {
        args.push_back(a);
    }
    args.insert(args.end(), {"--script", script.string()});
    const qz::testing::HostRun run = qz::testing::runHost(args);
    ASSERT_EQ(run.status, 0) << run.out;
    std::string got;
    for (const std::string& line : qz::testing::stateLines(run.out)) {
        got += line + "\n";
    }
    fs::path expected = script;
    expected.replace_extension(".expected");
    if (const char* update = std::getenv("QZ_UPDATE_EXPECTED"); update != nullptr && *update == '1') {
        std::ofstream(expected, std::ios::binary) << got;
    }
    ASSERT_TRUE(fs::exists(expected)) << "no " << expected << "; run with QZ_UPDATE_EXPECTED=1 to make it";
    EXPECT_EQ(got, readFile(expected)) << script;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Regression, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<fs::path>& param) {
                             std::string name = param.param.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
