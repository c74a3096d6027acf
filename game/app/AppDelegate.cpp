#include "game/app/AppDelegate.h"

#include <cstdio>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/appCustomizeInfo.h"
#include "CommonSrc3/_common/network/ServiceClient.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "data/publicInfo.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/app/DesignResolution.h"
#include "engine/drawing/TextureCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/platform/UserDefault.h"
#include "game/DeviceServices.h"
#include "game/GameManager.h"
#include "game/app/AppRoutes.h"
#include "game/app/AppServices.h"
#include "game/app/WindowTurn.h"
#include "game/app/introScene.h"
#include "game/app/mainScene.h"
#include "game/catalog/GameInfo.h"
#include "popups/PopupNoticePresenter.h"
#include "popups/toastMgr.h"
#include "scenes/GameServiceScreens.h"
#include "scenes/ScreenExits.h"
#include "scenes/sceneDaily.h"
#include "scenes/sceneGame.h"
#include "scenes/sceneHowToPlay.h"
#include "scenes/scenePlayGameMenu.h"
#include "scenes/sceneSetting.h"
#include "scenes/sceneTimeAttackMenu.h"

namespace {

// From the main menu's fade (or a level's first frame) to the first sound
// decoded on a host that loads after the menu: the fade and a few frames more.
constexpr float kSoundsAfterMenuSeconds = introScene::kFadeSeconds + 0.2f;

// The main menu's "Time Attack".
void openTimeAttackMenu() {
    // If the menu cannot be built, the current scene simply stays.
    if (qz::Scene* menu = sceneTimeAttackMenu::createScene()) {
        qz::Director::getInstance()->replaceScene(
            qz::TransitionFade::create(sceneTimeAttackMenu::kFadeSeconds, menu));
    }
}

}  // namespace

// The limits are checked from the outside in, because the page count belongs to the pack. With a
// pageCount of 5, pages 0 to 4 pass and page 5 is refused. A refused level leaves the game manager
// and the running scene untouched.
bool AppDelegate::openLevel(const LaunchLevel& level, std::string* why) {
    // `why` may be null when the caller wants no reason. The result is always false, so a failed
    // check can return it directly.
    auto fail = [why](std::string text) {
        if (why != nullptr) {
            *why = std::move(text);
        }
        return false;
    };
    if (level.pack < 0 || level.pack >= kPackCount) {
        return fail("there is no pack " + std::to_string(level.pack) + " (packs 0 to " +
                    std::to_string(kPackCount - 1) + ")");
    }
    // Read only after the pack check, since the pack is the index into this table.
    const int pages = gGameInfo[level.pack].pageCount;
    if (level.page < 0 || level.page >= pages) {
        return fail("pack " + std::to_string(level.pack) + " has pages 0 to " + std::to_string(pages - 1));
    }
    if (level.level < 0 || level.level >= kLevelsPerPage) {
        return fail("a page has levels 0 to " + std::to_string(kLevelsPerPage - 1));
    }
    // sceneGame::createScene takes no arguments, so the level reaches the scene through this
    // shared state, which has to be filled in before the scene is built.
    GameManager* gm = GameManager::getInstance();
    gm->gameMode = 0;
    gm->gameNo = level.pack;
    gm->pageNo = level.page;
    gm->levelNo = level.level;
    gm->makeLevelLock();
    gm->setCellSize(getPageBoardSize(level.pack, level.page));
    qz::Director* director = qz::Director::getInstance();
    qz::Scene* scene = sceneGame::createScene();
    // At launch nothing runs yet, so there is no scene to fade from and this one becomes the
    // first.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(qz::TransitionFade::create(0.3f, scene));
    }
    return true;
}

// prepareRun both judges the index and sets up the run, so it has to succeed before the scene is
// created; createScene itself is given no index.
bool AppDelegate::openTimeAttack(int index, std::string* why) {
    if (!sceneTimeAttackMenu::prepareRun(index)) {
        if (why != nullptr) {
            *why = "there is no time-attack index " + std::to_string(index) + " (0 to " +
                   std::to_string(sceneTimeAttackMenu::kModeCount - 1) + ")";
        }
        return false;
    }
    qz::Director* director = qz::Director::getInstance();
    qz::Scene* scene = sceneGame::createScene();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(qz::TransitionFade::create(0.3f, scene));
    }
    return true;
}

// When the menu cannot be built, the scene now running is kept.
void AppDelegate::openMainMenu() {
    qz::Scene* menu = mainScene::createScene();
    if (menu == nullptr) {
        return;
    }
    qz::Director* director = qz::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(menu);
    } else {
        director->replaceScene(qz::TransitionFade::create(mainScene::kFadeSeconds, menu));
    }
}

void AppDelegate::tellIfSettingsUnreadable() {
    // Both notices are taken, so that neither comes later; while the
    // settings are unreadable the state cannot be read either, and one alert
    // says enough.
    const bool privateUnreadable = privateInfo::sharedInfo()->takeUnreadableNotice();
    const bool publicUnreadable = publicInfo::sharedInfo()->takeUnreadableNotice();
    const bool state = privateUnreadable || publicUnreadable;
    // The stores keep playing on what they hold in memory and write nothing
    // over the unreadable file; the player is told once.
    if (!qz::UserDefault::getInstance()->takeUnreadableNotice()) {
        if (state) {
            tellStateUnreadable();
        }
        return;
    }
    std::fprintf(stderr, "The settings file could not be read; progress made now will not be saved.\n");
    std::vector<NoticeButton> ok(1);
    NoticePresenter::current()->showAlert(
        LocalizeManager::getInstance()->getString("alert_msg_settings_unreadable", nullptr), std::move(ok));
}

void AppDelegate::applicationFrameResized() {
    followWindowTurn();
}

void AppDelegate::followWindowTurn() {
    // A turn that must wait (a popup open, a fade under way) is tried again
    // until it is done or the window turns back.
    constexpr const char* kRetryKey = "AppDelegate.windowTurn";
    constexpr float kRetrySeconds = 0.25f;
    qz::Scheduler* scheduler = qz::Director::getInstance()->getScheduler();
    if (WindowTurn::follow() != WindowTurn::Outcome::kLater) {
        scheduler->unschedule(kRetryKey, this);
        return;
    }
    if (!scheduler->isScheduled(kRetryKey, this)) {
        scheduler->schedule([this](float) { followWindowTurn(); }, this, kRetrySeconds, false, kRetryKey);
    }
}

void AppDelegate::tellStateUnreadable() {
    // The hints and stars read as a new player's; the old file is kept as
    // "<file>.unreadable" by the next save, to be put back by hand.
    std::fprintf(stderr, "The saved player state could not be read; it is kept aside at the next save.\n");
    std::vector<NoticeButton> ok(1);
    NoticePresenter::current()->showAlert(
        LocalizeManager::getInstance()->getString("alert_msg_state_unreadable", nullptr), std::move(ok));
}

bool AppDelegate::applicationDidFinishLaunching() {
    qz::Director* director = qz::Director::getInstance();
    director->setAnimationInterval(1.0f / 60.0f);
    const qz::Size design = qz::orientedDesignSizeForFrame(director->getFrameSize());
    director->setDesignResolutionSize(design.width, design.height);
    // The shared atlas, which every screen draws from, decodes while the
    // start-up screen waits; the game manager takes it when it is made.
    director->getTextureCache()->preload("image/img_common.png");
    installDeviceServices();
    installPopupNoticePresenter();
    installServiceClient();
    installSaveFailureNotice();
    ScreenExits::mainMenu = [] { openMainMenu(); };
    AppRoutes::settings = [] {
        qz::Director::getInstance()->replaceScene(
            qz::TransitionFade::create(0.3f, sceneSetting::createScene()));
    };
    AppRoutes::firstHowToPlay = [] { return sceneHowToPlay::showBeforeFirstPlay(); };
    auto packList = [] {
        qz::Director::getInstance()->replaceScene(
            qz::TransitionFade::create(0.3f, scenePlayGameMenu::createScene()));
    };
    AppRoutes::packList = packList;
    AppRoutes::timeAttackMenu = openTimeAttackMenu;
    AppRoutes::daily = [] {
        qz::Director::getInstance()->replaceScene(
            qz::TransitionFade::create(0.3f, sceneDaily::createScene()));
    };
    sceneHowToPlay::onFinished = packList;
    installGameServiceScreens();
    appCustomizeInfo::registerPhoneCallHandler();

    if (!level_.given && level_.timeAttack < 0) {
        introScene::beforeServices = prepareGameManager;
        introScene::menuShown = [] {
            tellIfSettingsUnreadable();
            // The sounds decode once the menu has faded in, not under it.
            appCustomizeInfo::preloadAudioLater(kSoundsAfterMenuSeconds);
        };
        qz::Scene* intro = introScene::createScene();
        if (intro == nullptr) {
            return false;
        }
        director->runWithScene(intro);
        return true;
    }
    // Straight to a level: what the start-up screen would have loaded is
    // loaded here.
    prepareGameManager();
    ServiceClient::getInstance()->load();
    newUserDatabaseManager::sharedManager()->giveOwedStars();
    std::string why;
    if (level_.timeAttack >= 0) {
        if (!openTimeAttack(level_.timeAttack, &why)) {
            std::fprintf(stderr, "--time-attack: %s\n", why.c_str());
            return false;
        }
    } else if (!openLevel(level_, &why)) {
        std::fprintf(stderr, "--level: %s\n", why.c_str());
        return false;
    }
    tellIfSettingsUnreadable();
    appCustomizeInfo::preloadAudioLater(kSoundsAfterMenuSeconds);
    return true;
}

SoundManager* AppDelegate::sound() const {
    // Looked up on use, so that constructing the delegate does not touch the sound manager.
    return sound_ != nullptr ? sound_ : SoundManager::getInstance();
}

void AppDelegate::applicationDidEnterBackground() {
    appCustomizeInfo::onEnterBackground();
    qz::Director::getInstance()->stopAnimation();
    sound()->pause();
}

// Frames restart before the sound. The promotion check is queued on the scheduler instead of
// running inside this callback.
void AppDelegate::applicationWillEnterForeground() {
    qz::Director::getInstance()->startAnimation();
    sound()->resume();
    // Promotions may have run out while the game was away.
    qz::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { ServiceClient::getInstance()->dropExpiredPromotions(); });
}
