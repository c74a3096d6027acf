#include "scenes/sceneSetting.h"

#include <string>

#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/session/PlayRecords.h"
#include "popups/popupAlert.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/CCMenuOvImage.h"
#include "scenes/LocalizedText.h"
#include "scenes/ScreenExits.h"
#include "scenes/sceneHowToPlay.h"

namespace {

constexpr float kBackDarkness = 0.6f;
// A landscape window's left half: the title's place and scale, and the
// sound row's distance below the top; the switches' scale there.
constexpr float kAcrossTitleShift = 30.0f;
constexpr float kAcrossTitleDrop = 70.0f;
constexpr float kAcrossTitleScale = 0.8f;
constexpr float kAcrossSoundDrop = 220.0f;
constexpr float kAcrossSwitchScale = 1.15f;
constexpr float kSwitchDarkness = 0.7f;
// The sound switch's picture is a hair under a fingertip's 44 px on a phone
// 390 px wide (less in the browser, whose page keeps a margin at the sides);
// its row has room for a press area a little taller.
constexpr float kSoundPressHeight = 78.0f;
constexpr qz::Color3B kLabelColor{210, 210, 210};
constexpr qz::Color3B kVersionColor{251, 210, 252};
constexpr qz::Color3B kHowColor{197, 170, 40};
constexpr qz::Color3B kRecordColor{90, 197, 40};

}  // namespace

// Static, so a manager set here serves every settings screen until another is set. The screen only
// borrows the pointer, so the manager must outlive its use here.
SoundManager* sceneSetting::sound_ = nullptr;

SoundManager* sceneSetting::sound() {
    // Looked up again on every call, so a manager handed in later is used from the next click on.
    return sound_ != nullptr ? sound_ : SoundManager::getInstance();
}

qz::Scene* sceneSetting::createScene() {
    qz::Scene* scene = qz::Scene::create();
    sceneSetting* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

sceneSetting* sceneSetting::create() {
    return qz::createAutoreleased<sceneSetting>();
}

bool sceneSetting::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    game->sendGGTrakerInfo("VRAX:SETTING");
    const qz::Size win = game->getWindowSize();
    const qz::Vec2 c(win.width / 2, win.height / 2);  // no banner at the bottom

    // Landscape: the title and the first rows in the left half, the
    // accessibility section in the right half.
    const bool across = game->isLandscape();
    const qz::Vec2 title = across ? qz::Vec2(win.width / 4 + kAcrossTitleShift, win.height - kAcrossTitleDrop)
                                  : qz::Vec2(win.width / 2, c.y + 330);
    qz::Sprite* titleSprite = _makeSp(this, localizedFrameName("title_settings").c_str(),
                                      static_cast<int>(title.x), static_cast<int>(title.y), kZ);
    const float titleScale = across ? kAcrossTitleScale : 1.0f;
    if (titleSprite != nullptr) {
        titleSprite->setScale(titleScale);
    }

    // The version the host reports, as the start-up's version check reads it.
    versionLabel_ = qz::Label::createWithSystemFont("ver " + PlatformManager::getInstance()->getAppVersion(),
                                                    "HelveticaNeue-Bold", 28);
    versionLabel_->setAnchorPoint({0.5f, 0.5f});
    versionLabel_->setColor(kVersionColor);
    versionLabel_->setPosition(title.x, title.y - 66 * titleScale);
    addChild(versionLabel_, kVersionZ);

    buildRows();
    changeOnOffImage();
    showAccessibility();
    return true;
}

void sceneSetting::buildRows() {
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    const bool across = GameManager::getInstance()->isLandscape();
    const qz::Vec2 b = across ? qz::Vec2(win.width / 4, win.height - kAcrossSoundDrop)
                              : qz::Vec2(win.width / 2, win.height / 2 + 190);

    settingsMenu = qz::Menu::create();
    settingsMenu->setAnchorPoint({0.5f, 0.5f});
    settingsMenu->setPosition(0, 0);
    addChild(settingsMenu, kZ);

    backItem_ = itemFromImage("btn_left", kBackDarkness, [this](qz::Ref* sender) { clickBack(sender); });
    if (backItem_ != nullptr) {
        backItem_->setPosition(44, win.height - 44);
        settingsMenu->addChild(backItem_);
    }

    qz::Label* soundLabel = qz::Label::createWithSystemFont(localizedText("Sound"), "HelveticaNeue", 52);
    soundLabel->setAnchorPoint({0.0f, 0.5f});
    soundLabel->setColor(kLabelColor);
    soundLabel->setPosition(b.x - 220, b.y);
    addChild(soundLabel, kZ);

    soundSwitch = qz::Sprite::createWithSpriteFrameName("switch_on");
    if (soundSwitch != nullptr) {
        soundItem_ = CCMenuOvImage::create(soundSwitch, kSwitchDarkness,
                                           [this](qz::Ref* sender) { clickSound(sender); });
    }
    if (soundItem_ != nullptr) {
        // A landscape window draws the screen smaller: the switch grows to
        // stay a fingertip's size.
        growPressArea(soundItem_, kSoundPressHeight);
        soundItem_->setScale(across ? kAcrossSwitchScale : 1.0f);
        soundItem_->setPosition(b.x + 108, b.y);
        settingsMenu->addChild(soundItem_);
    }

    const struct {
        qz::MenuItemSprite** item;
        const char* key;
        qz::Color3B color;
        void (sceneSetting::*action)(qz::Ref*);
        float y;
    } rows[] = {
        {&howItem_, "How to play", kHowColor, &sceneSetting::clickHow, b.y - 110},
        {&resetItem_, "btn_reset_records", kRecordColor, &sceneSetting::clickReset, b.y - 220},
        {&reviewItem_, "Review", kRecordColor, &sceneSetting::clickReview, b.y - 330},
    };
    float lowest = b.y;
    for (const auto& row : rows) {
        // A review needs the game's store page; where there is none (the
        // desktop) the row is left out rather than lead nowhere.
        if (row.item == &reviewItem_ && !PlatformManager::getInstance()->canSendReviewApp()) {
            continue;
        }
        auto action = row.action;
        *row.item = makeMenuWithString2(
            localizedText(row.key).c_str(), row.color,
            [this, action](qz::Ref* sender) { (this->*action)(sender); }, false, 0);
        if (*row.item != nullptr) {
            (*row.item)->setPosition(b.x, row.y);
            settingsMenu->addChild(*row.item);
            lowest = row.y;
        }
    }
    buildAccessibility(lowest);
}

void sceneSetting::changeOnOffImage() {
    if (soundSwitch != nullptr) {
        // The picture is read from the manager's state and not from a flag of this screen, so the
        // two agree after every call.
        soundSwitch->setSpriteFrame(sound()->effNormalOn ? "switch_on" : "switch_off");
    }
}

void sceneSetting::clickSound(qz::Ref* sender) {
    SoundManager* manager = sound();
    const bool on = !manager->effNormalOn;
    // The new state is set before the click is played, so the confirming sound is requested with
    // effects already on. From on, the tap sets false, plays nothing and shows "switch_off".
    manager->setEFFNormal(on);
    // Turning the sound off stays silent; turning it on confirms with a click.
    if (on) {
        manager->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    }
    changeOnOffImage();
}

void sceneSetting::clickHow(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    // Cleared before the how-to-play scene is made, so that scene finds it false from the start.
    _gbFirstHowTo = false;
    if (qz::Scene* next = sceneHowToPlay::createScene()) {
        qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, next));
    }
}

void sceneSetting::clickReset(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    popupAlert* alert = popupAlert::create(localizedText("Reset Records"), nullptr, kAlertDim);
    if (alert == nullptr) {
        return;
    }
    // The back key on the alert answers NO.
    alert->addBtn(popupAlert::BTN_NO, nullptr);
    alert->addBtn(popupAlert::BTN_YES, [] { PlayRecords::eraseRecords(); });
}

void sceneSetting::clickReview(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    PlayRecords::markReviewDone();
    PlatformManager::getInstance()->sendReviewApp();
}

void sceneSetting::clickBack(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    // With no hook set, the tap only makes its click and the screen stays.
    if (ScreenExits::mainMenu) {
        // The hook replaces this scene; keep a copy alive while it runs.
        const std::function<void()> hook = ScreenExits::mainMenu;
        hook();
    }
}

void sceneSetting::onAndroidBackPress() {
    // The menu is null until buildRows has run, so an earlier back press is ignored.
    if (settingsMenu != nullptr && settingsMenu->isEnabled()) {
        clickBack(nullptr);
    }
}
