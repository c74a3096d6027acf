/*
 * Checks how installDeviceServices passes the current host's legacy folder to oldCCUserDefault,
 * which builds the path of the old XML file from it. Each case sets a folder first, installs with
 * a fake host, then reads the static setting back.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommonSrc3/_common/HostBridge.h"
#include "data/oldCCUserDefault.h"
#include "game/DeviceServices.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

struct FolderHost : HostBridge {
    explicit FolderHost(std::string name) : folder(std::move(name)) {}
    std::string getLegacyDataDirectory() override { return folder; }
    std::string folder;
};

// A phone's host names the folder of the earlier version's files; a host
// that names none (the desktop) keeps the folder its command line gave.
TEST(DeviceServices, TheHostsLegacyFolderIsWhereTheOldFilesAreRead) {
    qz::testing::PlatformSandbox sandbox;
    const struct {
        const char* hostFolder;
        const char* before;
        const char* after;
    } cases[] = {
        {"/data/data/com.example.bridgeline/", "", "/data/data/com.example.bridgeline/"},
        {"", "/home/player/old-copy/", "/home/player/old-copy/"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        FolderHost host(c.hostFolder);
        HostBridge::setCurrent(&host);
        oldCCUserDefault::setLegacyDirectory(c.before);
        installDeviceServices();
        // The host is a local of this pass, so the pointer to it is cleared before it goes; the
        // folder must outlast it.
        HostBridge::setCurrent(nullptr);
        EXPECT_EQ(oldCCUserDefault::legacyDirectory(), c.after) << c.hostFolder;
        // The file name is appended without a separator, so folders end in a slash. No folder
        // gives an empty path, not a bare "UserDefault.xml".
        EXPECT_EQ(oldCCUserDefault::getXMLFilePath(),
                  c.after[0] != '\0' ? std::string(c.after) + "UserDefault.xml" : "")
            << c.hostFolder;
    }
    oldCCUserDefault::setLegacyDirectory("");
}

}  // namespace
