#include "game/app/AppServices.h"

#include <atomic>
#include <cstdio>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/_adsManager.h"
#include "CommonSrc3/_common/appCustomizeInfo.h"
#include "CommonSrc3/_common/network/ServiceClient.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/dbMigration.h"
#include "data/privateInfo.h"
#include "data/publicInfo.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/platform/StoreSync.h"
#include "game/GameManager.h"
#include "game/app/introScene.h"
#include "popups/toastMgr.h"

void installServiceClient() {
    ServiceClient::Hooks hooks;
    hooks.loadPlayerState = [] {
        privateInfo::sharedInfo();
        publicInfo::sharedInfo();
    };
    hooks.initAudioResource = [] { appCustomizeInfo::initAudioResource(); };
    hooks.init = [] { appCustomizeInfo::init(); };
    hooks.setDefaultAppInfo = [](ServiceAppValues& values) { values = ServiceAppValues{}; };
    // The first run of an installation carries over an earlier version's
    // settings and, on the start-up screen, its results. A migration that
    // begins ends the first run only when its worker has finished: one cut
    // short is run again at the next start.
    static bool migrationBegun = false;
    hooks.firstRun = [] {
        migrationBegun = false;
        appCustomizeInfo::setFirstChargeItem(0);
        return !migrationBegun;
    };
    appCustomizeInfo::setFirstRunHooks({[] { return dbMigration::migrateSettings(); },
                                        [] {
                                            if (introScene* scene = introScene::_this) {
                                                scene->startDataMigration();
                                            }
                                        }});
    introScene::migrationWorker = [] {
        migrationBegun = true;
        introScene* scene = introScene::_this;
        dbMigration::start([scene](float rate) {
            if (rate >= dbMigration::kFinished) {
                // Posted before the scene's own last step, so that the menu
                // follows only once the first run is stored as over.
                qz::Director::getInstance()->getScheduler()->performFunctionInMainThread(
                    [] { ServiceClient::getInstance()->finishFirstRun(); });
            }
            scene->migrationRate(rate);
        });
    };
    hooks.ready = [] {
        GameManager::getInstance()->connectGameCenter(nullptr);
        // Videos are offered only while the service switches them on.
        if (ServiceClient::getInstance()->appValues().rewardVideoOn) {
            _adsManager::sharedManager()->connectVideoAds();
        }
    };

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

namespace {
std::atomic<bool> gSaveFailureTold{false};
}  // namespace

void installSaveFailureNotice() {
    gSaveFailureTold.store(false);
    // Any thread may fail a write (the migration worker writes too); the
    // toast is shown on the main thread.
    qz::setStoreWriteFailedHook([] {
        if (gSaveFailureTold.exchange(true)) {
            return;
        }
        qz::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
            std::fprintf(stderr,
                         "A save failed; the game keeps what it holds and tries again at the next save.\n");
            NoticePresenter::current()->showToast(
                LocalizeManager::getInstance()->getString("toast_msg_save_failed", nullptr),
                kSaveFailedToastSeconds);
        });
    });
}

// Has to run before a game scene is built. The start-up screen calls it under the splash, and a
// launch straight into a level calls it before opening that level.
void prepareGameManager() {
    GameManager* game = GameManager::getInstance();
    game->toast = toastMgr::getInstance();
    game->setGameBoardPos();
}
