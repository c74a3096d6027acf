#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "data/PlayerCrypto.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/privateInfo.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

using qz::testing::PlatformSandbox;
using qz::testing::readText;
using qz::testing::writeText;

// A player with an installation id, 3 hints and 5 stars on the disk.
class UnreadableSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        forgetInstalledUID();
        uid = getInstalledUID();
        privateInfo state;
        state.hintCount = 3;
        state.starCount = 5;
        ASSERT_TRUE(state.save());
        TavrixUserDefaultManager::setBoolForKey("sound.bgm", false);
        ASSERT_TRUE(TavrixUserDefaultManager::flush());
        settingsText = readText(settingsFile());
        stateText = readText(stateFile());
    }
    void TearDown() override { forgetInstalledUID(); }

    std::string settingsFile() const { return sandbox.writable() + qz::UserDefault::kFileName; }
    std::string stateFile() const { return sandbox.document("config/privateinfo.dat"); }

    // A new start of the game on the files as they are now.
    void restart() {
        forgetInstalledUID();
        qz::UserDefault::getInstance()->setFilePath(settingsFile());
    }

    PlatformSandbox sandbox;
    std::string uid;
    std::string settingsText;
    std::string stateText;
};

std::string parentOf(const std::string& dir) {
    return std::filesystem::path(dir).parent_path().string();
}

// Each case makes the settings file unreadable in its own way and undoes it.
struct Fault {
    const char* name;
    std::function<void(const std::string& path, const std::string& text)> make;
    std::function<void(const std::string& path, const std::string& text)> undo;
};

const Fault kFaults[] = {
    // Root reads any file whatever its mode, so "cannot be opened" is made
    // with a directory in the file's place.
    {"cannot be opened",
     [](const std::string& path, const std::string&) {
         std::filesystem::remove(path);
         std::filesystem::create_directories(path + "/x");
     },
     [](const std::string& path, const std::string& text) {
         std::filesystem::remove_all(path);
         writeText(path, text);
     }},
    {"cut short",
     [](const std::string& path, const std::string& text) {
         writeText(path, text.substr(0, text.size() / 2));
     },
     [](const std::string& path, const std::string& text) { writeText(path, text); }},
    {"empty", [](const std::string& path, const std::string&) { writeText(path, ""); },
     [](const std::string& path, const std::string& text) { writeText(path, text); }},
};

TEST_F(UnreadableSettings, GameKeepsItsIdAndWritesNothingUntilTheFileReadsAgain) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        fault.make(settingsFile(), settingsText);
        restart();

        // A session plays on what it has in memory...
        privateInfo state;
        state.hintCount += 1;
        EXPECT_FALSE(state.save());
        TavrixUserDefaultManager::setBoolForKey("sound.bgm", true);
        EXPECT_FALSE(TavrixUserDefaultManager::flush());
        EXPECT_TRUE(qz::UserDefault::getInstance()->isUnreadable());
        // ...and tells the player once.
        EXPECT_TRUE(qz::UserDefault::getInstance()->takeUnreadableNotice());
        EXPECT_FALSE(qz::UserDefault::getInstance()->takeUnreadableNotice());

        // Nothing on the disk was replaced, moved or written under a new key.
        EXPECT_EQ(readText(stateFile()), stateText);
        EXPECT_FALSE(std::filesystem::exists(stateFile() + ".unreadable"));
        EXPECT_FALSE(std::filesystem::exists(settingsFile() + ".unreadable"));

        fault.undo(settingsFile(), settingsText);
        restart();
        EXPECT_EQ(getInstalledUID(), uid);
        privateInfo after;
        EXPECT_EQ(after.hintCount, 3);
        EXPECT_EQ(after.starCount, 5);
        EXPECT_FALSE(TavrixUserDefaultManager::getBoolForKey("sound.bgm", true));
        EXPECT_FALSE(qz::UserDefault::getInstance()->isUnreadable());
    }
}

TEST_F(UnreadableSettings, StateFileThatDoesNotDecryptIsMovedAsideBeforeItIsReplaced) {
    const std::string foreign = "00112233445566778899aabbccddeeff\n";
    writeText(stateFile(), foreign);
    restart();
    privateInfo state;
    EXPECT_EQ(state.hintCount, privateInfo::kDefaultHintCount);
    EXPECT_EQ(readText(stateFile()), foreign);

    state.hintCount = 8;
    ASSERT_TRUE(state.save());
    EXPECT_EQ(readText(stateFile() + ".unreadable"), foreign);
    EXPECT_EQ(privateInfo().hintCount, 8);

    // Only the file that could not be read goes aside, and only once.
    state.hintCount = 9;
    ASSERT_TRUE(state.save());
    EXPECT_EQ(readText(stateFile() + ".unreadable"), foreign);
    EXPECT_EQ(privateInfo().hintCount, 9);
}

TEST_F(UnreadableSettings, MissingSettingsFileDoesNotMakeANewIdWhileItsCopyIsThere) {
    std::filesystem::remove(settingsFile());
    restart();
    EXPECT_EQ(getInstalledUID(), uid);
    const privateInfo state;
    EXPECT_EQ(state.hintCount, 3);
    EXPECT_EQ(state.starCount, 5);
    // The settings hold the id again: the next start finds it there.
    EXPECT_TRUE(installedUIDIsKept());
    qz::UserDefault reread(settingsFile());
    EXPECT_EQ(readInstalledUID(reread), uid);
    // A copy that is gone is made again from the settings.
    std::filesystem::remove(sandbox.document("config/") + kKeptUIDFileName);
    restart();
    EXPECT_EQ(getInstalledUID(), uid);
    EXPECT_EQ(readKeptUID(sandbox.document("config/") + kKeptUIDFileName), uid);
}

TEST_F(UnreadableSettings, StateThatCannotBeReadIsToldOnceAndKeptAside) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"the state file damaged", [&] { writeText(stateFile(), "0011zz\n"); }},
        // Both keepers of the id gone: a new one has to be made, and the
        // state under the old one cannot be read.
        {"the id lost with both its files",
         [&] {
             std::filesystem::remove(settingsFile());
             std::filesystem::remove(sandbox.document("config/") + kKeptUIDFileName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        const std::string damaged = readText(stateFile());
        restart();
        privateInfo state;
        EXPECT_EQ(state.hintCount, privateInfo::kDefaultHintCount);
        EXPECT_TRUE(state.takeUnreadableNotice());
        EXPECT_FALSE(state.takeUnreadableNotice()) << "once";
        ASSERT_TRUE(state.save());
        EXPECT_EQ(readText(stateFile() + ".unreadable"), damaged);
        EXPECT_FALSE(privateInfo().takeUnreadableNotice()) << "the file written since reads";
        std::filesystem::remove(stateFile() + ".unreadable");
    }
    // A missing file is a new player, not a fault.
    std::filesystem::remove(stateFile());
    EXPECT_FALSE(privateInfo().takeUnreadableNotice());
}

// A real "permission denied": the file's mode forbids reading. Root reads
// any file whatever its mode, so as root the session runs in a child that
// has dropped to the unprivileged user "nobody" (65534); the folders are
// opened to everyone so that nothing but the file's own mode stands in the
// way of the game's writes.
TEST_F(UnreadableSettings, PermissionDeniedKeepsTheIdHintsAndStars) {
    for (std::string dir = sandbox.document("config");; dir = parentOf(dir)) {
        ::chmod(dir.c_str(), 0777);
        if (dir + "/" == sandbox.dir().path()) {
            break;
        }
    }
    ASSERT_EQ(::chmod(settingsFile().c_str(), 0), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(77);
        }
        restart();
        privateInfo state;
        state.hintCount += 1;
        TavrixUserDefaultManager::setBoolForKey("sound.bgm", true);
        const bool refused = !state.save() && !TavrixUserDefaultManager::flush() &&
                             qz::UserDefault::getInstance()->isUnreadable();
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(::chmod(settingsFile().c_str(), 0644), 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot drop root to test a permission";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the session wrote while the settings were unreadable";

    EXPECT_EQ(readText(settingsFile()), settingsText);
    EXPECT_EQ(readText(stateFile()), stateText);
    restart();
    EXPECT_EQ(getInstalledUID(), uid);
    privateInfo after;
    EXPECT_EQ(after.hintCount, 3);
    EXPECT_EQ(after.starCount, 5);
}

}  // namespace
