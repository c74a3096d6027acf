#include "game/app/introScene.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "CommonSrc3/_common/FacebookManager.h"
#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/network/ServiceClient.h"
#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "data/newUserDatabaseManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/app/mainScene.h"
#include "popups/popupAlert.h"

namespace {

constexpr qz::Color3B kMigrationColor{62, 33, 7};
constexpr int kMigrationZ = 999999;

// The parts of a dotted version, each read from its leading digits (none
// read as 0; a number too large for an int counts as the largest).
std::vector<int> versionParts(const std::string& text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string part =
            text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int value = 0;
        // Only digits count: from_chars would also take a leading minus.
        const std::errc ec = !part.empty() && part[0] == '-'
                                 ? std::errc::invalid_argument
                                 : std::from_chars(part.data(), part.data() + part.size(), value).ec;
        if (ec == std::errc::result_out_of_range) {
            value = std::numeric_limits<int>::max();
        } else if (ec != std::errc()) {
            value = 0;
        }
        parts.push_back(value);
        if (dot == std::string::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

}  // namespace

introScene* introScene::_this = nullptr;
std::function<std::string()> introScene::appVersion = [] {
    return PlatformManager::getInstance()->getAppVersion();
};
std::function<void()> introScene::migrationWorker;
std::function<void()> introScene::openUpdatePage = [] { PlatformManager::getInstance()->sendAppUpdate(); };
std::function<void()> introScene::beforeServices;
std::function<void()> introScene::menuShown;

qz::Scene* introScene::createScene() {
    qz::Scene* scene = qz::Scene::create();
    introScene* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

introScene* introScene::create() {
    return qz::createAutoreleased<introScene>();
}

introScene::introScene() {
    _this = this;
}

introScene::~introScene() {
    if (_this == this) {
        _this = nullptr;
    }
}

bool introScene::init() {
    if (!_baseSceneLayer::init()) {
        return false;
    }
    const qz::Size win = qz::Director::getInstance()->getWinSize();
    qz::LayerColor* panel = qz::LayerColor::create(qz::Color4B(255, 255, 255, 255), win.width, win.height);
    addChild(panel, 0);
    splashSprite = qz::Sprite::create(kSplashFile);
    if (splashSprite != nullptr) {
        const qz::Size picture = splashSprite->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            splashSprite->setScale(std::min(win.width / picture.width, win.height / picture.height));
        }
        splashSprite->setPosition(win.width / 2, win.height / 2);
        panel->addChild(splashSprite, 1);
    }
    runAction(qz::Sequence::create(
        {qz::DelayTime::create(kFirstDelay), qz::CallFunc::create([this] { firstProc(); })}));
    return true;
}

void introScene::after(float seconds, std::function<void()> fn) {
    // The waits between the steps keep the splash up for a while; where the
    // host showed it during the whole download, the player has seen it long
    // enough, and each step follows on the next frame.
    if (PlatformManager::getInstance()->splashShownWhileLoading()) {
        seconds = 0.0f;
    }
    qz::Node* target = splashSprite != nullptr ? static_cast<qz::Node*>(splashSprite) : this;
    target->runAction(
        qz::Sequence::create({qz::DelayTime::create(seconds), qz::CallFunc::create(std::move(fn))}));
}

void introScene::firstProc() {
    // The game manager loads the common sprite sheet, the largest picture
    // of the game. The splash needs none of it, so the application's hook
    // loads it here, under the splash and inside the first delays, not
    // before the first frame (its decoding began at launch, on a worker
    // thread). The service
    // starts on the next frame: its stores write to disk, and the two
    // together would make one frame longer than two.
    if (beforeServices) {
        beforeServices();
    }
    qz::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
        if (introScene::_this == nullptr) {
            return;
        }
        ServiceClient::getInstance()->start([] {
            // The service answers on a later frame; the screen may be gone.
            if (introScene* scene = introScene::_this) {
                scene->after(kMiddleDelay, [scene] { scene->middleProc(); });
            }
        });
    });
}

void introScene::middleProc() {
    // Logs in to the social network again only when a login was recorded.
    FacebookManager::getInstance()->firstAutoLogin([](bool) {});
    after(kVersionDelay, [this] { checkVersion(); });
}

void introScene::updateAndQuit() {
    if (openUpdatePage) {
        openUpdatePage();
    }
    qz::Director::getInstance()->end();
}

void introScene::checkVersion() {
    ServiceClient* service = ServiceClient::getInstance();
    // Without one answer of the service its versions mean nothing.
    if (!service->isReached()) {
        replaceMainScene();
        return;
    }
    const std::string app = appVersion ? appVersion() : std::string();
    const ServiceAppValues& values = service->appValues();
    LocalizeManager* texts = LocalizeManager::getInstance();
    if (compareVersion(app, values.minimumVersion) < 0) {
        // The game may not go on with this version: the one answer, which
        // the back key gives too, leads to the update.
        popupAlert::create(
            std::string(texts->getString("alarm_msg_update_min_ver", nullptr)), [] { updateAndQuit(); },
            kAlertDim);
        return;
    }
    if (compareVersion(app, values.currentVersion) < 0) {
        popupAlert* alert = popupAlert::create(
            std::string(texts->getString("alarm_msg_update_cur_ver", nullptr)), nullptr, kAlertDim);
        if (alert == nullptr) {
            replaceMainScene();
            return;
        }
        alert->addBtn(popupAlert::BTN_NO, [] {
            if (introScene* scene = introScene::_this) {
                scene->replaceMainScene();
            }
        });
        alert->addBtn(popupAlert::BTN_YES, [] { updateAndQuit(); });
        return;
    }
    replaceMainScene();
}

int introScene::compareVersion(std::string a, std::string b) {
    const std::vector<int> pa = versionParts(a);
    const std::vector<int> pb = versionParts(b);
    const std::size_t n = std::max(pa.size(), pb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = i < pa.size() ? pa[i] : 0;
        const int y = i < pb.size() ? pb[i] : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

void introScene::replaceMainScene() {
    // The menu is shown once: a step finished after it was (a late second
    // report of the worker) changes nothing.
    if (pendingSteps <= 0) {
        return;
    }
    pendingSteps -= 1;
    if (pendingSteps > 0) {
        return;
    }
    // The stores are the game's alone from here on: stars a kill kept from
    // the player state are paid before the menu shows the count.
    newUserDatabaseManager::sharedManager()->giveOwedStars();
    // A fresh play session and board geometry; from now on the game counts
    // as ready (the busy indicator may show). The video networks were
    // connected by the service layer's ready hook, when it turns them on.
    GameManager* game = GameManager::getInstance();
    game->init2();
    game->ready = true;
    qz::Scene* menu = mainScene::createScene();
    if (menu != nullptr) {
        const float fade =
            PlatformManager::getInstance()->splashShownWhileLoading() ? kShortFadeSeconds : kFadeSeconds;
        qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(fade, menu));
        // Whatever the application shows goes over the menu, the screen
        // made last.
        if (menuShown) {
            menuShown();
        }
    }
}

void introScene::startDataMigration() {
    if (!migrationWorker) {
        return;  // nothing would ever give the step back
    }
    pendingSteps += 1;
    if (migrationLabel == nullptr) {
        const qz::Size win = qz::Director::getInstance()->getWinSize();
        migrationLabel = qz::Label::createWithSystemFont(
            LocalizeManager::getInstance()->getString("Data_Migration", nullptr), "Helvetica", 46);
        migrationLabel->setAnchorPoint({0.5f, 0.5f});
        migrationLabel->setColor(kMigrationColor);
        migrationLabel->setScale(0.5f);
        migrationLabel->setPosition(win.width * 0.5f, 80);
        addChild(migrationLabel, kMigrationZ);
    }
    migrationWorker();
}

std::string introScene::migrationText(float rate) {
    return std::string(LocalizeManager::getInstance()->getString("Data_Migration", nullptr)) + "\n" +
           FORMAT_STR64("(%.1f%%)", static_cast<double>(rate) * 100.0);
}

void introScene::migrationRate(float rate) {
    qz::Scheduler* scheduler = qz::Director::getInstance()->getScheduler();
    if (rate < 1.0f) {
        scheduler->performFunctionInMainThread([rate] {
            introScene* scene = introScene::_this;
            if (scene != nullptr && scene->migrationLabel != nullptr) {
                scene->migrationLabel->setString(migrationText(rate));
            }
        });
        return;
    }
    scheduler->performFunctionInMainThread([] {
        if (introScene* scene = introScene::_this) {
            scene->replaceMainScene();
        }
    });
}
