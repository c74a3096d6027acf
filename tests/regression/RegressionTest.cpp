// Whole play-throughs: every committed script in scripts/ is played by the
// host headless, and its state lines must equal the committed .expected file
// beside it; every `shot NAME` it takes must match references/NAME within a
// small tolerance. After a deliberate change of behaviour, run the suite with
// QZ_UPDATE_EXPECTED=1 to write the new expected output and references, and
// review the diff (and look at the pictures).
//
// A script's "# args:" line gives the host options; "@legacy-player@" there
// stands for a folder holding an earlier version's files of one player
// (tests/fixtures/LegacyFiles.h), written afresh for each run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/LegacyFiles.h"
#include "tests/host/HostRunner.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/FileTestSupport.h"
#include "tests/regression/ImageCompare.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(QZ_SOURCE_DIR) / "tests/regression/scripts";
const fs::path kReferences = fs::path(QZ_SOURCE_DIR) / "tests/regression/references";

// Rounding of the software renderer's blends and of the font library; a
// moved or recoloured button is far beyond it.
constexpr qz::testing::ImageTolerance kTolerance{8, 0.002};

bool flagSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value == '1';
}

bool updating() {
    return flagSet("QZ_UPDATE_EXPECTED");
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host options of a script: its "# args:" line, split at spaces, with
// the fixture folders it names written into `dir`.
std::vector<std::string> scriptArgs(const std::string& text, const qz::testing::TempDir& dir) {
    std::vector<std::string> args;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string tag = "# args:";
        if (line.rfind(tag, 0) == 0) {
            std::istringstream words(line.substr(tag.size()));
            for (std::string w; words >> w;) {
                if (w == "@legacy-player@") {
                    w = dir.file("legacy");
                    fs::create_directories(w);
                    EXPECT_TRUE(qz::testing::writeLegacyPlayer(w));
                }
                args.push_back(w);
            }
        }
    }
    return args;
}

// The file names of the script's `shot` commands, in order.
std::vector<std::string> shotNames(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string verb, name;
        if (words >> verb >> name && verb == "shot") {
            names.push_back(name);
        }
    }
    return names;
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

TEST_P(Regression, StateLinesAndShotsMatchWhatIsCommitted) {
    if (updating() && flagSet("QZ_REGRESSION_CHECK_ONLY")) {
        // A second run of the suite (under other settings) would read the
        // references while the first one rewrites them.
        GTEST_SKIP() << "a checking run takes no part in an update";
    }
    const fs::path script = GetParam();
    const std::string text = readFile(script);
    qz::testing::TempDir dir;
    std::vector<std::string> args = {QZ_BINARY_DIR "/host/bridgeline", "--headless", "--data-dir",
                                     dir.file("data")};
    for (const std::string& a : scriptArgs(text, dir)) {
        args.push_back(a);
    }
    args.insert(args.end(), {"--script", script.string()});
    // Shots are written into the run's own folder, the working directory.
    const std::string shots = dir.file("shots");
    fs::create_directories(shots);
    const qz::testing::ChildRun run =
        qz::testing::runChild(args, {true, [&shots] {
                                         ::setenv("XDG_PICTURES_DIR", "/tmp", 1);
                                         (void)::chdir(shots.c_str());
                                     }});
    ASSERT_EQ(run.status, 0) << run.out;
    std::string got;
    for (const std::string& line : qz::testing::stateLines(run.out)) {
        got += line + "\n";
    }
    fs::path expected = script;
    expected.replace_extension(".expected");
    if (updating()) {
        std::ofstream(expected, std::ios::binary) << got;
    }
    ASSERT_TRUE(fs::exists(expected)) << "no " << expected << "; run with QZ_UPDATE_EXPECTED=1 to make it";
    EXPECT_EQ(got, readFile(expected)) << script;

    for (const std::string& name : shotNames(text)) {
        ASSERT_EQ(fs::path(name).filename().string(), name) << "a shot of the suite is a plain file name";
        const fs::path shot = fs::path(shots) / name;
        const fs::path reference = kReferences / name;
        if (updating()) {
            fs::create_directories(kReferences);
            fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
        }
        const qz::testing::ImageComparison c = compareImages(shot.string(), reference.string(), kTolerance);
        if (!c.matches) {
            // The run's folder goes with the test: keep the shot to look at.
            const fs::path kept = fs::temp_directory_path() / ("regression-" + name);
            std::error_code ec;
            fs::copy_file(shot, kept, fs::copy_options::overwrite_existing, ec);
            ADD_FAILURE() << name << ": " << c.describe() << "; the shot is kept as " << kept;
        }
    }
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
