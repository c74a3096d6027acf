/*
 * Checks what the desktop host does with shares, locale, links and the screen saver without
 * touching the real session: environment, clipboard, toasts, clock and started programs are
 * functions that read or fill the fixture's members. A picture share copies the file into the
 * game's folder below the user's pictures folder, puts the message on the clipboard and shows a
 * toast with the place. The pictures folder comes from XDG_PICTURES_DIR, from user-dirs.dirs or,
 * without either, from Pictures under the home folder. Tests steer this by changing env before the
 * call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/desktop/DesktopHost.h"
#include "tests/platform/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::readText;
using qz::testing::TempDir;
using qz::testing::writeText;

// Gives each test a host wired to its own members and a temporary root. The service functions
// capture the fixture, so they read env and now at the time of the call, and a test may change
// these after the host is set up.
class DesktopHostTest : public ::testing::Test {
  protected:
    DesktopHostTest() {
        // The home folder lies inside the temporary root, so a share that falls back to it does
        // not write into the real one.
        env["HOME"] = root.file("home");
        DesktopHost::Services services;
        services.getenv = [this](const char* name) -> const char* {
            auto it = env.find(name);
            // An unset variable gives a null pointer, as the C getenv does. The returned text
            // belongs to the map and is valid until that entry is changed or erased.
            return it == env.end() ? nullptr : it->second.c_str();
        };
        services.setClipboardText = [this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        };
        services.toast = [this](const std::string& text) { toasts.push_back(text); };
        services.now = [this] { return now; };
        services.spawn = [this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        };
        host.setServices(services);
        writeText(root.file("capture.png"), "first picture");
    }

    TempDir root;
    std::map<std::string, std::string> env;
    std::vector<std::string> clipboard, toasts;
    std::vector<std::vector<std::string>> spawned;
    // The clock stands still, so two shares in one test fall in the same second and compete for
    // the same file name.
    std::time_t now = 1766500000;
    // Declared last and so destroyed first, while the members its service functions use still
    // exist.
    DesktopHost host;
};

TEST_F(DesktopHostTest, ShareKeepsThePictureInThePicturesFolderAndCopiesTheMessage) {
    env["XDG_PICTURES_DIR"] = root.file("pics");
    ASSERT_TRUE(host.openShareLink("Bridgeline", "Solved in 12 moves", root.file("capture.png")));

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(root.file("pics/Bridgeline"))) {
        kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".png");
    // rfind from position 0 is a prefix test. What follows the prefix is not compared.
    EXPECT_EQ(kept[0].filename().string().rfind("Bridgeline-", 0), 0u);
    EXPECT_EQ(readText(kept[0].string()), "first picture");
    EXPECT_EQ(clipboard, std::vector<std::string>{"Solved in 12 moves"});
    // The folder alone: the toast would break the file's digits across lines.
    ASSERT_EQ(toasts.size(), 1u);
    // This folder is outside the fake home, so the toast gives its full path after the line break.
    EXPECT_EQ(toasts[0], std::string(LocalizeManager::getInstance()->getString(
                             "msg_share_picture_saved_copied", nullptr)) +
                             "\n" + root.file("pics") + "/Bridgeline/");
}

TEST_F(DesktopHostTest, ShareInTheSameSecondNeverOverwritesAnEarlierPicture) {
    env["XDG_PICTURES_DIR"] = root.file("pics");
    ASSERT_TRUE(host.openShareLink("t", "m", root.file("capture.png")));
    // Same source path but new contents, so the two kept files can be told apart by what is in
    // them.
    writeText(root.file("capture.png"), "second picture");
    ASSERT_TRUE(host.openShareLink("t", "m", root.file("capture.png")));

    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(root.file("pics/Bridgeline"))) {
        contents[entry.path().filename().string()] = readText(entry.path().string());
    }
    ASSERT_EQ(contents.size(), 2u);
    // "-" sorts before ".", so the second picture's name comes first.
    EXPECT_NE(contents.begin()->first.find("-2.png"), std::string::npos);
    // The second share gets the "-2" ending, and the first file keeps both its name and its
    // contents.
    EXPECT_EQ(contents.begin()->second, "second picture");
    EXPECT_EQ(std::next(contents.begin())->second, "first picture");
}

TEST_F(DesktopHostTest, PicturesFolderComesFromUserDirsOrHome) {
    fs::create_directories(root.file("config"));
    // The host has to skip the comment, take off the quotes and put its own HOME in place of
    // $HOME, which gives home/Bilder under the temporary root.
    writeText(root.file("config/user-dirs.dirs"), "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    env["XDG_CONFIG_HOME"] = root.file("config");
    ASSERT_TRUE(host.openShareLink("t", "m", root.file("capture.png")));
    EXPECT_TRUE(fs::is_directory(root.file("home/Bilder/Bridgeline")));

    // Without this variable the file written above is no longer found, and the folder falls back
    // to Pictures under the home folder.
    env.erase("XDG_CONFIG_HOME");
    ASSERT_TRUE(host.openShareLink("t", "m", root.file("capture.png")));
    EXPECT_TRUE(fs::is_directory(root.file("home/Pictures/Bridgeline")));
    // Under the home folder the toast says so shortly.
    ASSERT_EQ(toasts.size(), 2u);
    // Only the part after the last line break is the place; the text before it depends on the
    // language.
    EXPECT_EQ(toasts[1].substr(toasts[1].rfind('\n') + 1), "~/Pictures/Bridgeline/");
}

TEST_F(DesktopHostTest, ShareOfAMissingPictureFailsAndLeavesNothing) {
    env["XDG_PICTURES_DIR"] = root.file("pics");
    EXPECT_FALSE(host.openShareLink("t", "m", root.file("no-such.png")));
    // The target folder is made before the copy is tried, and is_empty throws if it is not there.
    // What must not remain is a partly written picture.
    EXPECT_TRUE(fs::is_empty(root.file("pics/Bridgeline")));
    // Message and toast wait for the copy to succeed, so a failed share does not claim a picture
    // that was never kept.
    EXPECT_TRUE(clipboard.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(DesktopHostTest, WithoutClipboardTheToastOnlySaysWhereThePictureWent) {
    env["XDG_PICTURES_DIR"] = root.file("pics");
    // services() gives access to the functions in use, so the change counts from the next call. A
    // null function means the host has no clipboard, and the share still succeeds.
    host.services().setClipboardText = nullptr;
    ASSERT_TRUE(host.openShareLink("t", "m", root.file("capture.png")));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(
        toasts[0].rfind(LocalizeManager::getInstance()->getString("msg_share_picture_saved", nullptr), 0),
        0u);
}

TEST_F(DesktopHostTest, TextShareGoesToTheClipboardAsItIs) {
    // The \xc2\xb7 bytes are a middle dot in UTF-8. Together with the line break they show that
    // the text is passed on byte for byte.
    const std::string text = "Daily 2027-01-04 \xc2\xb7 5x5\nMoves 24";
    EXPECT_EQ(host.shareText("Daily", text), HostBridge::TextShare::kCopied);
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0], text);
    host.services().setClipboardText = nullptr;
    EXPECT_EQ(host.shareText("Daily", text), HostBridge::TextShare::kNone);
    // A clipboard that refuses the text counts the same as having none: kCopied is reported only
    // after a true answer.
    host.services().setClipboardText = [](const std::string&) { return false; };
    EXPECT_EQ(host.shareText("Daily", text), HostBridge::TextShare::kNone);
}

// The desktop keeps a share on the machine, and has no store of its own.
TEST_F(DesktopHostTest, OffersTheOfflineShareAndNoStorePages) {
    EXPECT_TRUE(host.offers(HostBridge::Capability::OfflineShare));
    EXPECT_FALSE(host.offers(HostBridge::Capability::StorePages));
}

TEST_F(DesktopHostTest, LanguageAndCountryFromTheSessionLocale) {
    // The language is the part before the underscore and the country the part between it and the
    // dot.
    env["LANG"] = "ko_KR.UTF-8";
    EXPECT_EQ(host.getDeviceLanguageCode(), "ko");
    EXPECT_EQ(host.getDeviceCountryCode(), "KR");
    // "C" names neither a language nor a country, so both fall back to "en".
    env["LANG"] = "C.UTF-8";
    EXPECT_EQ(host.getDeviceLanguageCode(), "en");
    EXPECT_EQ(host.getDeviceCountryCode(), "en");
}

TEST_F(DesktopHostTest, OpenIntentRefusesFileLinks) {
    EXPECT_FALSE(host.openIntent("file:///home/user/.ssh/id_rsa"));
    // The refusal comes before any program is started, not from a program that failed.
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(host.openIntent("https://example.com/"));
    ASSERT_EQ(spawned.size(), 1u);
}

TEST_F(DesktopHostTest, KeepsNoHardwareAddressAndForwardsTheScreenSaverSwitch) {
    EXPECT_EQ(host.getMacAddress(), "");
    std::vector<bool> switches;
    // The fixture leaves this function unset, so the test supplies its own to record the switches
    // in order.
    host.services().keepScreenOn = [&](bool on) { switches.push_back(on); };
    host.setKeepScreenOn(true);
    host.setKeepScreenOn(false);
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    // Needed for the next check: searching for an empty version would succeed in any user agent.
    EXPECT_FALSE(host.getAppVersion().empty());
    EXPECT_NE(host.getHttpUserAgent().find(host.getAppVersion()), std::string::npos);
}

}  // namespace
