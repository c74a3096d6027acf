/*
 * Connects the encrypted settings store, the file access and the installation's ids to the
 * services through small callbacks, so those services need not know the data layer. The callbacks
 * capture nothing and reach the store when they are called, not when they are installed. Each one
 * that writes a setting also flushes it, so a change does not wait for some later save. The
 * accessibility part stands apart so that it can be run again alone.
 */
#include "game/DeviceServices.h"

#include <string>

#include "CommonSrc3/_common/FacebookManager.h"
#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "data/PlayerCrypto.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/gameDataDatabaseManager.h"
#include "data/oldCCUserDefault.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/FileUtils.h"

void installAccessibilityStore() {
    qz::Accessibility::getInstance()->setStore({[](const char* key, int fallback) {
                                                    return TavrixUserDefaultManager::getIntegerForKey(
                                                        key, fallback);
                                                },
                                                [](const char* key, int value) {
                                                    TavrixUserDefaultManager::setIntegerForKey(key, value);
                                                    TavrixUserDefaultManager::flush();
                                                }});
}

void installDeviceServices() {
    gameDataDatabaseManager::setFileAccess(qz::FileUtils::getInstance());
    SoundManager::setDefaultSwitchStore(
        [](const char* key, bool fallback) { return TavrixUserDefaultManager::getBoolForKey(key, fallback); },
        [](const char* key, bool on) {
            TavrixUserDefaultManager::setBoolForKey(key, on);
            TavrixUserDefaultManager::flush();
        });
    FacebookManager::getInstance()->setServices({[](const char* key, bool fallback) {
                                                     return TavrixUserDefaultManager::getBoolForKey(key,
                                                                                                    fallback);
                                                 },
                                                 [](const char* key, bool value) {
                                                     TavrixUserDefaultManager::setBoolForKey(key, value);
                                                     TavrixUserDefaultManager::flush();
                                                 }});
    installAccessibilityStore();
    // Both ids are handed over as functions, so neither is fetched here; that happens when the
    // bridge calls them.
    PlatformManager::getInstance()->setIdentity(
        {[] { return getInstalledUID(); }, [] { return getInstalledEncID(); }});
    // A phone's host knows where the earlier version kept its files; the
    // desktop names the folder on its command line instead.
    const std::string legacy = HostBridge::current()->getLegacyDataDirectory();
    // An empty answer leaves the legacy directory as it stands, so a folder set by other means is
    // not replaced by an empty path.
    if (!legacy.empty()) {
        oldCCUserDefault::setLegacyDirectory(legacy);
    }
}
