/*
 * Lists the time-attack modes as tappable rows and turns a tap into a run. init() places the title
 * and the back button and has buildList() stack the rows that makeRow() produces. A tap goes to
 * clickGame(), where prepareRun() writes the run's settings into the shared GameManager before the
 * game scene is created. Both ways out share leaving_, so once one of them is under way further
 * taps are ignored.
 */
#include "scenes/sceneTimeAttackMenu.h"

#include <algorithm>

#include "CommonSrc3/_common/AdsManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/NumberFormat.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "game/session/PlayRecords.h"
#include "game/session/TimeAttackRun.h"
#include "puzzle/PlayState.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/ScreenExits.h"
#include "scenes/gamePackCell.h"
#include "scenes/sceneGame.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr float kButtonDarkness = 0.6f;

constexpr qz::Color3B kRowTint{200, 200, 200};
constexpr qz::Color3B kDescColor{153, 153, 153};
constexpr qz::Color3B kProgressColor{127, 127, 127};
constexpr float kDescScale = 0.9f;

// The label starts empty; the caller sets text and colour afterwards. x means the left edge with
// an anchor of 0 and the right edge with an anchor of 1, which is how the progress text grows
// leftwards.
qz::Label* rowLabel(qz::Node* parent, float size, qz::Vec2 anchor, float x, float y) {
    qz::Label* label = qz::Label::createWithSystemFont("", kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    parent->addChild(label, 1);
    return label;
}

}  // namespace

qz::Scene* sceneTimeAttackMenu::createScene() {
    qz::Scene* scene = qz::Scene::create();
    sceneTimeAttackMenu* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

sceneTimeAttackMenu* sceneTimeAttackMenu::create() {
    return qz::createAutoreleased<sceneTimeAttackMenu>();
}

bool sceneTimeAttackMenu::prepareRun(int index) {
    // Looked up before the first write, because the lines after the check change state shared with
    // the rest of the game.
    const std::optional<TimeAttackMode> mode = timeAttackMode(index);
    if (!mode) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    game->gameMode = kGameModeTimeAttack;
    game->gameNo = index;
    game->pageNo = 0;
    game->levelNo = 0;
    game->setCellSize(mode->boardSize);
    // After setCellSize, which puts its own defaults there.
    game->boardTime = mode->boardSeconds;
    game->reserveTime = mode->reserveSeconds;
    return true;
}

std::string sceneTimeAttackMenu::bestText(int index) {
    const int best = PlayRecords::timeAttackBest(index);
    // A stored value below 1 counts as no best yet. A best of 7 puts 7 in place of the %d of the
    // translated pattern.
    return best < 1 ? std::string("-") : localizedFill("%d Lv", {INT2STR(best)});
}

bool sceneTimeAttackMenu::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    game->sendGGTrakerInfo("VRAX:TIME:MENU");
    setKeyboardEnabled(true);
    // Set on entry already, before a row is chosen. prepareRun() sets it again because it is
    // static and can be called without this menu.
    game->gameMode = kGameModeTimeAttack;

    const qz::Size win = game->getWindowSize();
    const float w = win.width;
    const float h = win.height;
    // Landscape: the title in the room left of the rows, which keep the
    // upright list's width at the right and close up to fit the height.
    const bool across = game->isLandscape();
    // A landscape window 960 wide gives a list of 640 and a side of 320 for the title; upright,
    // the list takes the full width and side is 0.
    const float listWidth = across ? std::min(w, kAcrossListWidth) : w;
    const float side = w - listWidth;
    // Has to be set before buildList(), which uses it for the height and the position of the rows.
    rowHeight_ = across ? kAcrossRowHeight : kRowHeight;
    addListTitle(this, localizedFrameName("title_timeattack").c_str(), {w, h}, side, across, kTopZ);

    backItem_ = itemFromImage("btn_left", kButtonDarkness, [this](qz::Ref* sender) { clickBack(sender); });
    // Without the picture item the screen still opens, and the Android back press remains as the
    // way out.
    if (backItem_ != nullptr) {
        backItem_->setAnchorPoint({0.0f, 1.0f});
        backItem_->setPosition(2, h - 2);
        qz::Menu* backMenu = qz::Menu::create(backItem_);
        backMenu->setPosition(0, 0);
        addChild(backMenu, kTopZ);
    }
    buildList(listWidth, h);
    // The rows sit at x 0 inside the menu, so moving the menu shifts them all. Its y, set by
    // buildList() to clear the ad strip, stays as it is.
    if (listMenu_ != nullptr) {
        listMenu_->setPositionX(side);
    }
    return true;
}

// Repeats the width rule of init(), so the two must change together. The height is the upright one
// until init() has run.
qz::Size sceneTimeAttackMenu::cellSizeForTable() const {
    const float width = GameManager::getInstance()->getWindowSize().width;
    return {GameManager::getInstance()->isLandscape() ? std::min(width, kAcrossListWidth) : width,
            rowHeight_};
}

void sceneTimeAttackMenu::buildList(float width, float height) {
    const float a = static_cast<float>(AdsManager::getInstance()->getAdsHeight());
    packOrder.clear();
    for (int i = 0; i < kModeCount; ++i) {
        packOrder.push_back(i);
    }
    // The five rows fit between the leading and trailing insets on every
    // window of the design's range, so the list never needs to scroll.
    listMenu_ = qz::Menu::create();
    listMenu_->setAnchorPoint({0.0f, 0.0f});
    listMenu_->setPosition(0, a);
    addChild(listMenu_, kListZ);
    const bool across = GameManager::getInstance()->isLandscape();
    // Measured inside the menu, which is itself raised by a, so the ad height cancels out on
    // screen. Upright with height 960 and a of 100, top is 640; row 0 has its bottom at 510, or
    // 610 on screen, and its upper edge at 740, which is 960 - 220.
    const float top = height - a - (across ? kAcrossLeadingInset : kLeadingInset);
    for (int row = 0; row < numberOfCellsInTableView(); ++row) {
        Row built = makeRow(packOrder[static_cast<std::size_t>(row)], width);
        // The item is anchored at its bottom left, hence row + 1: the first row's bottom lies one
        // row height below top.
        built.item->setPosition(0, top - static_cast<float>(row + 1) * rowHeight_);
        listMenu_->addChild(built.item);
        rows_.push_back(built);
    }
}

sceneTimeAttackMenu::Row sceneTimeAttackMenu::makeRow(int index, float width) {
    Row row;
    row.index = index;
    // The index is captured by value, so a tap starts the right mode even if packOrder changes
    // later.
    row.item = qz::MenuItem::create([this, index](qz::Ref*) { clickGame(index); });
    row.item->setAnchorPoint({0.0f, 0.0f});
    row.item->setContentSize({width, rowHeight_});

    qz::Sprite* back = _makeSp(row.item, "btn_gameselect_back", static_cast<int>(width / 2),
                               static_cast<int>(rowHeight_ / 2), kListZ);
    // The labels hang on the picture and use its coordinates. If there is no picture they hang on
    // the item itself, and backWidth falls back to the row's width.
    qz::Node* holder = row.item;
    if (back != nullptr) {
        back->setColor(kRowTint);
        // The labels keep their own colours on the tinted picture.
        back->setCascadeColorEnabled(false);
        holder = back;
    }
    const float backWidth = back != nullptr ? back->getContentSize().width : width;
    // The fallback only matters for an index without a mode; buildList() passes 0 to kModeCount -
    // 1.
    const TimeAttackMode mode = timeAttackMode(index).value_or(TimeAttackMode{});
    const std::string n = INT2STR(mode.boardSize);

    row.nameLabel = rowLabel(holder, 44, {0.0f, 0.5f}, 14, 68);
    row.nameLabel->setString(localizedFill("%dx%d Attack", {n, n}));
    row.nameLabel->setColor(qz::Color3B(gGameInfo[index].color));

    row.descLabel = rowLabel(holder, 28, {0.0f, 0.5f}, gamePackCell::kDescX, 28);
    row.descLabel->setString(localizedFill("Solve the each level during %dsecs. (More:%dsecs)",
                                           {INT2STR(mode.boardSeconds), INT2STR(mode.reserveSeconds)}));
    row.descLabel->setColor(kDescColor);
    gamePackCell::fitDescription(row.descLabel, backWidth, kDescScale);

    row.progressLabel = rowLabel(holder, 40, {1.0f, 0.5f}, backWidth - 10, 70);
    row.progressLabel->setString(bestText(index));
    row.progressLabel->setColor(kProgressColor);
    return row;
}

void sceneTimeAttackMenu::playEffect(int id) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
}

// A scene that could not be created leaves leaving_ unset, so the rows and the back button go on
// working.
void sceneTimeAttackMenu::replaceWith(qz::Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    leaving_ = true;
    qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, scene));
}

void sceneTimeAttackMenu::clickGame(int index) {
    if (leaving_) {
        return;
    }
    playEffect(kEffectClick);
    // The order matters: the scene is created only after the run's mode, board size and times are
    // in place, and not at all for an invalid index.
    if (prepareRun(index)) {
        replaceWith(sceneGame::createScene());
    }
}

void sceneTimeAttackMenu::clickBack(qz::Ref* sender) {
    if (leaving_) {
        return;
    }
    playEffect(kEffectClick);
    // With no exit installed, the tap only makes its sound and the menu stays usable.
    if (ScreenExits::mainMenu) {
        leaving_ = true;
        // Runs a local copy, so the function stays alive during the call even if the exit
        // reassigns the shared hook. No member is touched after it.
        const std::function<void()> exit = ScreenExits::mainMenu;
        exit();
    }
}

void sceneTimeAttackMenu::onAndroidBackPress() {
    clickBack(nullptr);
}
