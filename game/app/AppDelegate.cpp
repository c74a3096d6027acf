#include "game/app/AppDelegate.h"

#include <cstdio>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/appCustomizeInfo.h"
#include "engine/DesignResolution.h"
#include "engine/Director.h"
#include "engine/Transition.h"
#include "engine/platform/UserDefault.h"
#include "game/DeviceServices.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "popups/PopupNoticePresenter.h"
#include "popups/toastMgr.h"
#include "scenes/sceneGame.h"
#include "scenes/sceneTimeAttackMenu.h"

bool AppDelegate::openLevel(const LaunchLevel& level, std::string* why) {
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
    const int pages = gGameInfo[level.pack].pageCount;
    if (level.page < 0 || level.page >= pages) {
        return fail("pack " + std::to_string(level.pack) + " has pages 0 to " + std::to_string(pages - 1));
    }
    if (level.level < 0 || level.level >= kLevelsPerPage) {
        return fail("a page has levels 0 to " + std::to_string(kLevelsPerPage - 1));
    }
    GameManager* gm = GameManager::getInstance();
    gm->gameMode = 0;
    gm->gameNo = level.pack;
    gm->pageNo = level.page;
    gm->levelNo = level.level;
    gm->makeLevelLock();
    gm->setCellSize(getPageBoardSize(level.pack, level.page));
    qz::Director* director = qz::Director::getInstance();
    qz::Scene* scene = sceneGame::createScene();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(qz::TransitionFade::create(0.3f, scene));
    }
    return true;
}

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

void AppDelegate::tellIfSettingsUnreadable() {
    // The stores keep playing on what they hold in memory and write nothing
    // over the unreadable file; the player is told once.
    if (!qz::UserDefault::getInstance()->takeUnreadableNotice()) {
        return;
    }
    std::fprintf(stderr, "The settings file could not be read; progress made now will not be saved.\n");
    std::vector<NoticeButton> ok(1);
    NoticePresenter::current()->showAlert(
        LocalizeManager::getInstance()->getString("alert_msg_settings_unreadable", nullptr), std::move(ok));
}

bool AppDelegate::applicationDidFinishLaunching() {
    qz::Director* director = qz::Director::getInstance();
    const qz::Size design = qz::designSizeForFrame(director->getFrameSize());
    director->setDesignResolutionSize(design.width, design.height);
    installDeviceServices();
    installPopupNoticePresenter();
    GameManager* gm = GameManager::getInstance();
    gm->toast = toastMgr::getInstance();
    gm->setGameBoardPos();
    appCustomizeInfo::initAudioResource();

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
    // Until the level select and the menus exist, leaving the game scene
    // opens the level the game started with again.
    const LaunchLevel start = level_;
    sceneGame::leaveHook = [start] { openLevel(start, nullptr); };
    tellIfSettingsUnreadable();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    qz::Director::getInstance()->stopAnimation();
    SoundManager::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    qz::Director::getInstance()->startAnimation();
    SoundManager::getInstance()->resume();
}
