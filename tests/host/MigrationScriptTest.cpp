// The host started on an earlier version's files (--legacy-dir), as an
// upgrading player starts it: the start-up screen carries the old progress
// over and then shows the main menu; the old files stay as they were.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/ProgressSnapshot.h"
#include "engine/app/HostOptions.h"
#include "tests/fixtures/LegacyFiles.h"
#include "tests/host/HostRunner.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::HostRun;
using qz::testing::LegacySettings;
using qz::testing::runHost;
using qz::testing::stateLines;
using qz::testing::writeLegacyDatabase;
using qz::testing::writeLegacySettingsFile;

// The object check has to come before HasMember, which RapidJSON allows only on objects. Anything
// unusable gives "?", which equals no expected scene name, so the caller's comparison fails with a
// readable value.
std::string sceneOf(const std::string& line) {
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    return !doc.HasParseError() && doc.IsObject() && doc.HasMember("scene") && doc["scene"].IsString()
               ? doc["scene"].GetString()
               : "?";
}

// Both directories last as long as the test object, so a second start in the same test finds the
// data stored by the first. Each test gets its own fixture and begins with new ones.
class MigrationScript : public ::testing::Test {
  protected:
    HostRun start(const std::string& text) {
        const std::string path = dir.file("script.txt");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the host opens it. A later start overwrites the same file.
        std::ofstream(path) << text;
        return runHost(
            {"--headless", "--data-dir", dir.file("data"), "--legacy-dir", legacy.path(), "--script", path});
    }
    // Reads the data directory directly instead of relying on the host's output. A failed read is
    // recorded with EXPECT, because ASSERT cannot be used in a function that returns a value.
    ProgressSnapshot stored() {
        ProgressSnapshot snapshot;
        std::string error;
        EXPECT_TRUE(readProgressSnapshot(dir.file("data"), snapshot, error)) << error;
        return snapshot;
    }
    qz::testing::TempDir dir;
    qz::testing::TempDir legacy;
};

}  // namespace

TEST(MigrationOptions, LegacyDirectoryIsTakenAsGivenAndAbsentByDefault) {
    EXPECT_EQ(qz::parseHostOptions({}).legacyDir, "");
    const qz::HostOptions given = qz::parseHostOptions({"--legacy-dir", "old files/", "--headless"});
    EXPECT_EQ(given.error, "");
    EXPECT_EQ(given.legacyDir, "old files/");
    EXPECT_TRUE(given.headless);
    // An empty value is an error, although leaving the option out also yields an empty legacyDir.
    EXPECT_NE(qz::parseHostOptions({"--legacy-dir", ""}).error, "");
}

TEST_F(MigrationScript, HelpListsTheLegacyDirectoryAndAValueIsNeeded) {
    HostRun r = runHost({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--legacy-dir DIR"), std::string::npos) << r.out;
    r = runHost({"--headless", "--legacy-dir"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("--legacy-dir needs a directory"), std::string::npos) << r.out;
}

// Needs the start-up chain to run the migration with the host's legacy
// directory (the first-run hook and the start-up screen's worker).
TEST_F(MigrationScript, StartFromOldFilesCarriesTheProgressToTheMainMenu) {
    LegacySettings settings;
    settings.hints = 3;
    settings.stars = 5;
    settings.howToShown = true;
    ASSERT_TRUE(writeLegacySettingsFile(legacy.path(), settings));
    // Rows start with the pack and end with the perfect mark: pack 0 has two rows, one of them
    // ending in 1, hence solved 2 and perfect 1 below. The second list pairs a pack with its page.
    ASSERT_TRUE(writeLegacyDatabase(
        legacy.path(),
        {{0, 0, 0, 9, 3.5, 1}, {0, 0, 1, 14, 8.0, 0}, {2, 1, 29, 40, 60.0, 1}, {14, 3, 29, 70, 99.0, 0}},
        {{2, 1}, {14, 3}}));
    const std::string before = qz::testing::describeDirectory(legacy.path());

    // The first state is taken after two frames to catch the start-up screen, the second after 240
    // more, when the main menu must be up.
    HostRun r = start("wait 2\nstate\nwait 240\nstate\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> states = stateLines(r.out);
    ASSERT_EQ(states.size(), 2u) << r.out;
    EXPECT_EQ(sceneOf(states[0]), "introScene");
    EXPECT_EQ(sceneOf(states[1]), "mainScene");

    ProgressSnapshot s = stored();
    EXPECT_EQ(s.hintCount, 3);
    EXPECT_EQ(s.starCount, 5);
    EXPECT_TRUE(s.howToShown);
    // Fatal, because pack 14, the last of the 15, is indexed below.
    ASSERT_EQ(s.packs.size(), 15u);
    EXPECT_EQ(s.packs[0].solved, 2);
    EXPECT_EQ(s.packs[0].perfect, 1);
    EXPECT_EQ(s.packs[2].solved, 1);
    EXPECT_EQ(s.packs[2].page, 1);
    EXPECT_EQ(s.packs[14].solved, 1);
    EXPECT_EQ(s.packs[14].page, 3);
    // Pack 5 has no row in the old database and must stay at zero.
    EXPECT_EQ(s.packs[5].solved, 0);
    EXPECT_EQ(qz::testing::describeDirectory(legacy.path()), before) << "the old files are only read";

    // The next start is no first run: other old values are not taken again.
    settings.hints = 50;
    // Only the old files change here; the data directory keeps the first run's result, so a hint
    // count of 50 would show a second migration.
    ASSERT_TRUE(writeLegacySettingsFile(legacy.path(), settings));
    r = start("wait 240\nstate\n");
    ASSERT_EQ(r.status, 0) << r.out;
    states = stateLines(r.out);
    ASSERT_EQ(states.size(), 1u) << r.out;
    EXPECT_EQ(sceneOf(states[0]), "mainScene");
    EXPECT_EQ(stored().hintCount, 3);
}

TEST_F(MigrationScript, StartWithoutOldFilesKeepsTheNewPlayersDefaults) {
    HostRun r = start("wait 240\nstate\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(qz::testing::describeDirectory(legacy.path()), "") << "nothing is made in the legacy directory";
    const ProgressSnapshot s = stored();
    // The defaults are compared only if the run left a state file.
    if (s.hasStateFile) {
        EXPECT_EQ(s.hintCount, 10);
        EXPECT_EQ(s.starCount, 0);
    }
}
