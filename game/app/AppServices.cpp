#include "game/app/AppServices.h"

#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/appCustomizeInfo.h"
#include "CommonSrc3/_common/network/ServiceClient.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/privateInfo.h"
#include "data/publicInfo.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "game/GameManager.h"
#include "popups/toastMgr.h"

void installServiceClient() {
    ServiceClient::Hooks hooks;
    hooks.loadPlayerState = [] {
        privateInfo::sharedInfo();
        publicInfo::sharedInfo();
    };
    hooks.initAudioResource = [] { appCustomizeInfo::initAudioResource(); };
    hooks.setDefaultAppInfo = [](ServiceAppValues& values) { values = ServiceAppValues{}; };
    // The host's messages to show and the carrying over of an earlier
    // version's data come with the platform bridge and the migration; until
    // then init and the first run have nothing to do.
    hooks.ready = [] { GameManager::getInstance()->connectGameCenter(nullptr); };

    ServiceClient::Services services;
    services.readBool = [](const std::string& key, bool fallback) {
        return TavrixUserDefaultManager::getBoolForKey(key, fallback);
    };
    services.storeBool = [](const std::string& key, bool value) {
        TavrixUserDefaultManager::setBoolForKey(key, value);
    };
    services.readString = [](const std::string& key, const std::string& fallback) {
        return TavrixUserDefaultManager::getStringForKey(key, fallback);
    };
    services.storeString = [](const std::string& key, const std::string& value) {
        TavrixUserDefaultManager::setStringForKey(key, value);
    };
    services.flush = [] { TavrixUserDefaultManager::flush(); };
    services.networkAvailable = [] { return PlatformManager::getInstance()->isNetworkAvailable(); };
    services.post = [](std::function<void()> fn) {
        qz::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
    };

    ServiceClient* client = ServiceClient::getInstance();
    client->setHooks(std::move(hooks));
    client->setServices(std::move(services));
}

void prepareGameManager() {
    GameManager* game = GameManager::getInstance();
    game->toast = toastMgr::getInstance();
    game->setGameBoardPos();
}
