#include "game/DeviceServices.h"

#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "data/PlayerCrypto.h"
#include "data/TavrixUserDefaultManager.h"

void installDeviceServices() {
    SoundManager::setDefaultSwitchStore(
        [](const char* key, bool fallback) { return TavrixUserDefaultManager::getBoolForKey(key, fallback); },
        [](const char* key, bool on) {
            TavrixUserDefaultManager::setBoolForKey(key, on);
            TavrixUserDefaultManager::flush();
        });
    PlatformManager::getInstance()->setIdentity(
        {[] { return getInstalledUID(); }, [] { return getInstalledEncID(); }});
}
