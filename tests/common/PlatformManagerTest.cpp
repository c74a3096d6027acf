/*
 * Checks how the platform manager answers questions about the device: it passes them to the
 * installed host and falls back to fixed defaults when there is no host or the answer is empty.
 * Tests of plain questions build their own manager beside a fake InstalledHost. The functions in
 * host_natives name no manager, so their tests watch the shared instances instead, call from a
 * second thread and let MainQueue run before looking for posted effects. Listeners and paths set
 * on shared instances are put back at the end, because later tests in the process use the same
 * ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/paths/PathManager.h"
#include "tests/common/HostFakes.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using host_test::InstalledHost;
using host_test::MainQueue;
using qz::testing::readText;
using qz::testing::TempDir;
using qz::testing::writeText;

// No InstalledHost is created here, so the test also relies on earlier tests having left none
// behind. The calls must not fail without a host: questions give defaults and actions give false.
TEST(PlatformManager, WithoutAHostEveryAnswerIsTheDefault) {
    PlatformManager platform;
    EXPECT_FALSE(platform.isNetworkAvailable());
    EXPECT_EQ(platform.getDeviceLanguageCode(), "en");
    // The default country is the same "en" as the language, not a country code such as "KR". Code
    // that compares countries has to expect it.
    EXPECT_EQ(platform.getDeviceCountryCode(), "en");
    EXPECT_EQ(platform.getAppVersion(), "1.0");
    EXPECT_EQ(platform.getAppBundleID(), "");
    EXPECT_EQ(platform.getDeviceTimeZone(), 0.0f);
    EXPECT_FALSE(platform.isAppInstalled("com.example"));
    EXPECT_FALSE(platform.getLandscapeOnDevice());
    EXPECT_FALSE(platform.runURL("https://example.com/"));
}

TEST(PlatformManager, AsksTheInstalledHost) {
    InstalledHost host;
    PlatformManager platform;
    host.network = true;
    host.language = "";  // an empty answer still reads as English
    EXPECT_TRUE(platform.isNetworkAvailable());
    EXPECT_EQ(platform.getDeviceLanguageCode(), "en");
    host.language = "ja";
    EXPECT_EQ(platform.getDeviceLanguageCode(), "ja");

    // The host reports portrait and the manager answers landscape, so the two values are
    // opposites.
    host.portrait = false;
    EXPECT_TRUE(platform.getLandscapeOnDevice());
    host.portrait = true;
    EXPECT_FALSE(platform.getLandscapeOnDevice());

    // The override of tests and hosts wins until it is cleared.
    platform.setNetworkAvailable(false);
    // The fake host still says the network is there, so this false can come only from the
    // override.
    EXPECT_FALSE(platform.isNetworkAvailable());
    platform.clearNetworkOverride();
    EXPECT_TRUE(platform.isNetworkAvailable());
}

TEST(PlatformManager, UserAgentIsAskedUntilTheHostGivesOne) {
    InstalledHost host;
    PlatformManager platform;
    // An empty answer is not remembered; the next call asks the host again.
    EXPECT_EQ(platform.getHttpUserAgent(), "");
    host.userAgent = "Agent/1";
    EXPECT_EQ(platform.getHttpUserAgent(), "Agent/1");
    host.userAgent = "Agent/2";
    // The first answer with text in it is kept for the manager's life, so the host's later
    // "Agent/2" is not seen.
    EXPECT_EQ(platform.getHttpUserAgent(), "Agent/1");
    // Two questions for three calls: the empty answer and "Agent/1" came from the host, the last
    // call from the kept value.
    EXPECT_EQ(host.userAgentAsked, 2);
}

TEST(PlatformManager, StoreLinksOpenThePackagePageOrSayTheyAreNotConfigured) {
    InstalledHost host;
    PlatformManager platform;
    // The space in the package name shows that it is encoded before it joins the address: it
    // arrives as '+'.
    EXPECT_TRUE(platform.runAppStore("com.example.other game"));
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], "https://play.google.com/store/apps/details?id=com.example.other+game");
    // The build's defaults configure neither the game's package nor the
    // publisher's store name.
    EXPECT_FALSE(platform.sendReviewApp());
    EXPECT_FALSE(platform.runAppStore(""));
    // Still the one link from the first call, so the two refused calls opened nothing.
    EXPECT_EQ(host.opened.size(), 1u);
}

// A store link stands behind a button only where the host's system has the
// store and the build names the page; an update is found on the project's
// download page where there is no store.
TEST(PlatformManager, StorePagesNeedTheStoreAndTheirNameAndUpdatesFallBackToTheDownloadPage) {
    // The values are filled in by position: package, publisher's store name, prefix of the package
    // page, prefix of the store search, download page.
    const PlatformManager::Links named{"io.example.game", "Example", "https://store.example/app?id=",
                                       "https://store.example/search?q=", "https://example.org/download"};
    // Each variant is a copy of the one before with more taken away, so noDownload has neither
    // names nor a download page.
    PlatformManager::Links unnamed = named;
    unnamed.appPackage.clear();
    unnamed.publisherStoreName.clear();
    PlatformManager::Links noDownload = unnamed;
    noDownload.downloadPageUrl.clear();
    // Columns two and three are the conditions, the rest what must follow. The second row has a
    // store but no names, the third has names but no store; in both the update goes to the
    // download page while the other two buttons go away.
    const struct {
        const char* name;
        bool store;
        PlatformManager::Links links;
        bool more, review, update;
        const char* updateOpens;  // "": nothing
    } cases[] = {
        {"phone, named", true, named, true, true, true, "https://store.example/app?id=io.example.game"},
        {"phone, unnamed", true, unnamed, false, false, true, "https://example.org/download"},
        {"desktop, named", false, named, false, false, true, "https://example.org/download"},
        {"desktop, no download page", false, noDownload, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host and a new manager for each row keep capabilities and opened links from
        // leaking into the next.
        InstalledHost host;
        if (c.store) {
            host.offered = {HostBridge::Capability::StorePages};
        }
        PlatformManager platform;
        platform.setLinks(c.links);
        EXPECT_EQ(platform.canRunAppStore(""), c.more);
        EXPECT_EQ(platform.canSendReviewApp(), c.review);
        EXPECT_EQ(platform.canSendAppUpdate(), c.update);
        // Asking and doing have to agree: where canSendAppUpdate says no, sendAppUpdate returns
        // false and opens nothing. An empty updateOpens stands for that case.
        EXPECT_EQ(platform.sendAppUpdate(), *c.updateOpens != '\0');
        EXPECT_EQ(host.opened, *c.updateOpens != '\0' ? std::vector<std::string>{c.updateOpens}
                                                      : std::vector<std::string>{});
    }
}

TEST(PlatformManager, NetworkChangesReachTheCallbackOnTheMainThreadOnly) {
    InstalledHost host;
    MainQueue queue;
    PlatformManager* platform = PlatformManager::getInstance();
    int changes = 0;
    platform->setNetworkChangedCallback([&] { ++changes; });
    // Joined at once, so the native call is over when the count is read. The zero that follows
    // therefore means the change was queued, not that the thread was late.
    std::thread([] { host_natives::nativeChangedNetworkState(); }).join();
    EXPECT_EQ(changes, 0);
    queue.run();
    EXPECT_EQ(changes, 1);
    platform->removeNetworkChangedCallback();
    // After the removal a change reported by the host is harmless: the queue runs and the count
    // stays at 1.
    host_natives::nativeChangedNetworkState();
    queue.run();
    EXPECT_EQ(changes, 1);
    // The host is told to watch the network when a callback is set and to stop when it is removed,
    // once each.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"regist", "unregist"}));
}

TEST(PlatformManager, ExternalPathFromTheHostIsSetOnTheMainThread) {
    TempDir root;
    MainQueue queue;
    std::thread([&] { host_natives::nativeSetExternalPath(root.file("card")); }).join();
    queue.run();
    // The folder was handed over without a closing slash, so the manager has to put one between
    // "card" and "x/".
    EXPECT_EQ(PathManager::getInstance()->getSDCardPath("x/"), root.file("card/x/"));
    // The path manager is shared, and without this it would go on pointing into this test's
    // temporary folder.
    PathManager::getInstance()->setSDCardPath(PathManager::desktopDataHome());
}

TEST(PlatformManager, OrientationNativeReappliesTheStoredOrientationAndExpansionPathIsSetAtOnce) {
    MainQueue queue;
    PlatformManager* platform = PlatformManager::getInstance();
    std::vector<bool> told;
    platform->setOrientationPortraitEventListener([&](bool portrait) { told.push_back(portrait); });
    std::thread([] {
        // The argument is false while the stored orientation is portrait, so the listener's value
        // tells which of the two was used.
        host_natives::nativePerformDeviceOrientation(false);
        host_natives::nativeApkExpansionFilePath("/obb/main.1.obb");
    }).join();
    EXPECT_EQ(platform->getExpansionFilePath(), "/obb/main.1.obb");  // not posted
    EXPECT_TRUE(told.empty());
    queue.run();
    EXPECT_EQ(told, std::vector<bool>{true});  // the stored orientation, not the argument
    // The listener refers to the local vector, so it has to go before the test returns.
    platform->clearOrientationPortraitEventListener();
    platform->setExpansionFilePath("");
}

// Runs each test with the shared storage path set to a temporary folder, so the key file of the
// real user is neither read nor written. TearDown also runs after a fatal check, so the path is
// put back in that case too.
class DeviceUidTest : public ::testing::Test {
  protected:
    void SetUp() override { PathManager::getInstance()->setSDCardPath(root.path()); }
    void TearDown() override { PathManager::getInstance()->setSDCardPath(PathManager::desktopDataHome()); }

    // Builds an identity whose first function returns the given id. The lambda holds its own copy,
    // because the parameter is gone once this returns.
    static PlatformManager::Identity identity(std::string id) {
        return {[id] { return id; }, [] { return std::string("enc"); }};
    }

    TempDir root;
};

TEST_F(DeviceUidTest, FirstGameOfThePublisherChoosesTheIdAndOthersAdoptIt) {
    PlatformManager first;
    first.setIdentity(identity("first-install"));
    EXPECT_EQ(first.getDeviceUID(), "first-install");
    const std::string file = root.file("quartz-tiles/keychain.key");
    // The file holds the bare id, with no newline or other wrapping, which is what the next game
    // reads back.
    EXPECT_EQ(readText(file), "first-install");

    // Two managers play two games on one device. The second has an id of its own, but the one
    // already in the file wins.
    PlatformManager second;
    second.setIdentity(identity("second-install"));
    EXPECT_EQ(second.getDeviceUID(), "first-install");
}

TEST_F(DeviceUidTest, EmptyKeyFileIsReplacedByTheInstallationId) {
    // No manager has run yet to create the folder, so the test makes it before placing the empty
    // file.
    std::filesystem::create_directories(root.file("quartz-tiles"));
    writeText(root.file("quartz-tiles/keychain.key"), "");
    PlatformManager platform;
    platform.setIdentity(identity("mine"));
    EXPECT_EQ(platform.getDeviceUID(), "mine");
    // The new id is also written back; returning it alone would leave the next game with the empty
    // file again.
    EXPECT_EQ(readText(root.file("quartz-tiles/keychain.key")), "mine");
}

}  // namespace
