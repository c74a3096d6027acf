#include "game/app/mainScene.h"

#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/network/ServiceClient.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "data/privateInfo.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "game/GameManager.h"
#include "game/app/AppRoutes.h"
#include "popups/_basePopupLayer.h"
#include "popups/popupAlert.h"
#include "puzzle/view/spriteStar.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/GameServiceScreens.h"
#include "scenes/ProgressImport.h"
#include "toolkit/AsyncImageSprite.h"

namespace {

constexpr qz::Color3B kPlayPressed{240, 0, 0};
constexpr qz::Color3B kTimePressed{255, 168, 0};
constexpr qz::Color3B kDailyPressed{0, 160, 240};
// Time Attack stands a little higher than the pitch of the entries would put
// it, so that the daily entry below it clears the bottom buttons on the
// shortest design height.
constexpr float kTimeAttackDrop = 60.0f;
constexpr float kEntryPitch = 150.0f;
// A landscape window: the centres of the left and right halves' contents (as
// parts of the width), the title's rise above the middle and its margin, the
// entries' pitch, and the row of round buttons under the title.
constexpr float kAcrossLeft = 0.28f;
constexpr float kAcrossRight = 0.73f;
constexpr float kAcrossTitleRise = 100.0f;
constexpr float kAcrossTitleMargin = 20.0f;
constexpr float kAcrossEntryPitch = 150.0f;
constexpr float kAcrossRoundY = 130.0f;
constexpr float kAcrossRoundPitch = 160.0f;
constexpr const char* kNotReadyKey = "msg_not_ready_yet";

const char* text(const char* key) {
    return LocalizeManager::getInstance()->getString(key, nullptr);
}

// Skips a button that could not be built, so the menu is made from the remaining ones and holds no
// null entry.
void addItem(std::vector<qz::MenuItem*>& items, qz::MenuItemSprite* item, qz::Vec2 at) {
    if (item != nullptr) {
        item->setPosition(at);
        items.push_back(item);
    }
}

}  // namespace

mainScene* mainScene::_this = nullptr;

qz::Scene* mainScene::createScene() {
    // A progress file given to the window is taken from the main menu on:
    // before it the start-up may still be carrying an earlier version's
    // files over, and nothing else may touch the stores then.
    HostEvents::get().progressFileArrived = progress_import::offer;
    qz::Scene* scene = qz::Scene::create();
    mainScene* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

mainScene* mainScene::create() {
    return qz::createAutoreleased<mainScene>();
}

mainScene::~mainScene() {
    // A new menu can be initialised before an old one is destroyed, for instance during a fade.
    // The old one must not clear the pointer that already names its successor.
    if (_this == this) {
        _this = nullptr;
    }
}

bool mainScene::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    _this = this;
    GameManager* game = GameManager::getInstance();
    game->sendGGTrakerInfo("VRAX:MAIN");
    const qz::Size win = game->getWindowSize();
    const float w = win.width;
    const float h = win.height;

    // Upright, one column: the title, the three entries, the row of round
    // buttons. Landscape: the title over the round buttons at the left, the
    // entries down the right.
    const bool across = game->isLandscape();
    const float left = w * kAcrossLeft;
    const float right = w * kAcrossRight;
    qz::Sprite* title = _makeSp(this, "img_title_qz", static_cast<int>(across ? left : w / 2),
                                static_cast<int>(across ? h / 2 + kAcrossTitleRise : h / 2 + 300), kZ);
    if (across && title != nullptr) {
        const float room = w / 2 - kAcrossTitleMargin;
        const float width = title->getContentSize().width;
        title->setScale(width > room ? room / width : 1.0f);
    }
    const qz::Vec2 entries[] = {
        across ? qz::Vec2(right, h / 2 + kAcrossEntryPitch) : qz::Vec2(w / 2, h / 2 + 90),
        across ? qz::Vec2(right, h / 2) : qz::Vec2(w / 2, h / 2 - kTimeAttackDrop),
        across ? qz::Vec2(right, h / 2 - kAcrossEntryPitch)
               : qz::Vec2(w / 2, h / 2 - kTimeAttackDrop - kEntryPitch)};
    const float roundY = across ? kAcrossRoundY : 120.0f;
    const float roundX = across ? left : w / 2;
    const float roundPitch = across ? kAcrossRoundPitch : 220.0f;

    std::vector<qz::MenuItem*> items;
    qz::MenuItemSprite* play = makeMenuWithString(
        text("Play Game"), kIdleButtonColor, kPlayPressed, [this](qz::Ref* sender) { clickPlay(sender); },
        0.0f);
    if (play != nullptr) {
        // A player's first choice, though a smaller button stands above it.
        play->setFirstFocus(true);
    }
    addItem(items, play, entries[0]);
    addItem(items,
            makeMenuWithString(
                text("Time Attack"), kIdleButtonColor, kTimePressed,
                [this](qz::Ref* sender) { clickTime(sender); }, 0.0f),
            entries[1]);
    dailyItem = makeMenuWithString(
        text("Daily"), kIdleButtonColor, kDailyPressed, [this](qz::Ref* sender) { clickDaily(sender); },
        0.0f);
    addItem(items, dailyItem, entries[2]);
    settingItem =
        itemFromImage("btn_setting", kButtonDarkness, [this](qz::Ref* sender) { clickSetting(sender); });
    addItem(items, settingItem, {roundX - roundPitch, roundY});
    rankingItem =
        itemFromImage("btn_ranking", kButtonDarkness, [this](qz::Ref* sender) { clickRanking(sender); });
    addItem(items, rankingItem, {roundX, roundY});
    achieveItem =
        itemFromImage("btn_achieve", kButtonDarkness, [this](qz::Ref* sender) { clickAchievement(sender); });
    addItem(items, achieveItem, {roundX + roundPitch, roundY});

    moreAppsItem =
        itemFromImage("btn_more", kButtonDarkness, [this](qz::Ref* sender) { clickMoreApps(sender); });
    if (moreAppsItem != nullptr) {
        moreAppsItem->setAnchorPoint({0.0f, 1.0f});
    }
    addItem(items, moreAppsItem, {0, h});
    promoAppItem =
        itemFromImage("btn_apps", kButtonDarkness, [this](qz::Ref* sender) { clickTavrixApps(sender); });
    if (promoAppItem != nullptr) {
        promoAppItem->setAnchorPoint({0.0f, 1.0f});
        promoIcon = AsyncImageSprite::create({256, 256}, false);
        promoIcon->setAnchorPoint({0.5f, 0.5f});
        promoIcon->setScale(0.25f);
        const qz::Size item = promoAppItem->getContentSize();
        promoIcon->setPosition(item.width / 4, item.height * 3 / 4 - 4);
        promoAppItem->addChild(promoIcon, kPromoIconZ);
    }
    addItem(items, promoAppItem, {0, h});

    menu = qz::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kZ);

    resetMoreAppsBtn();

    if (spriteStar* stars = spriteStar::get()) {
        stars->setScale(0.6f);
        stars->setAnchorPoint({1.0f, 1.0f});
        stars->setPosition(w - 10, h - 10);
        addChild(stars, kZ);
    }
    return true;
}

float mainScene::bottomButtonsTop() const {
    return topEdgeOf({settingItem, rankingItem, achieveItem});
}

void mainScene::resetMoreAppsBtn() {
    ServiceClient* service = ServiceClient::getInstance();
    service->dropExpiredPromotions();
    const std::vector<ServicePromotion>& promotions = service->promotions();
    if (promotions.empty() || promoAppItem == nullptr) {
        if (promoIcon != nullptr) {
            promoIcon->stopAllActions();
            promoIcon->setVisible(false);
        }
        if (moreAppsItem != nullptr) {
            // Left out where no store page stands behind it (the desktop).
            moreAppsItem->setVisible(PlatformManager::getInstance()->canRunAppStore(""));
        }
        if (promoAppItem != nullptr) {
            promoAppItem->setVisible(false);
        }
        return;
    }
    if (moreAppsItem != nullptr) {
        moreAppsItem->setVisible(false);
    }
    promoAppItem->setVisible(true);
    const ServicePromotion& first = promotions.front();
    if (first.key == promoKey) {
        return;
    }
    promoKey = first.key;
    promoIcon->setVisible(true);
    promoIcon->loadImage(first.imageUrl);
    promoIcon->stopAllActions();
    promoIcon->setRotation(0);
    promoIcon->runAction(qz::RepeatForever::create(qz::Sequence::create(
        {qz::DelayTime::create(kIconRestSeconds), qz::RotateBy::create(kIconTurnSeconds, 360.0f)})));
}

void mainScene::playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
}

// An empty hook leads to an alert instead of a call, since calling an empty std::function would
// throw.
void mainScene::go(const std::function<void()>& route) {
    if (route) {
        route();
        return;
    }
    popupAlert::create(
        std::string(text(kNotReadyKey)), [] {}, kAlertDim);
}

// When the how-to-play hook returns true, its pages are on their way and open the pack list
// themselves at the end. Going on here as well would replace them at once.
void mainScene::clickPlay(qz::Ref*) {
    playClick();
    // The pages keep their own "shown" flag, set only when they really show.
    if (AppRoutes::firstHowToPlay && AppRoutes::firstHowToPlay()) {
        return;
    }
    go(AppRoutes::packList);
}

// Goes straight to its menu; the how-to-play pages are offered only by Play.
void mainScene::clickTime(qz::Ref*) {
    playClick();
    go(AppRoutes::timeAttackMenu);
}

void mainScene::clickDaily(qz::Ref*) {
    playClick();
    go(AppRoutes::daily);
}

void mainScene::clickSetting(qz::Ref*) {
    playClick();
    go(AppRoutes::settings);
}

// The leaderboards and achievements are screens of the game services; where
// there are none (the desktop), the buttons only sound.
void mainScene::clickRanking(qz::Ref*) {
    playClick();
    openLeaderboardsScreen();
}

void mainScene::clickAchievement(qz::Ref*) {
    playClick();
    openAchievementsScreen();
}

void mainScene::clickMoreApps(qz::Ref*) {
    playClick();
    // The publisher's page in the store (a configured link on the desktop).
    PlatformManager::getInstance()->runAppStore("");
}

void mainScene::clickTavrixApps(qz::Ref*) {
    playClick();
    ServiceClient::getInstance()->openFirstPromotion();
}

void mainScene::onAndroidBackPress() {
    if (_basePopupLayer::isPopupAlive() || (menu != nullptr && !menu->isEnabled())) {
        return;
    }
    // In a browser the back at the top screen is the browser's: it goes to
    // the page before the game, and there is nothing to quit.
    PlatformManager* platform = PlatformManager::getInstance();
    if (!platform->hasOwnQuit()) {
        platform->leaveToSystem();
        return;
    }
    popupAlert* alert = popupAlert::create(std::string(text("alarm_msg_exit_game")), nullptr, kAlertDim);
    if (alert == nullptr) {
        return;
    }
    alert->addBtn(popupAlert::BTN_NO, nullptr);
    alert->addBtn(popupAlert::BTN_YES, [] { qz::Director::getInstance()->end(); });
}
