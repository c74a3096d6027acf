/*
 * Lists the packs and opens the level select of the one tapped. init fills packOrder and then has
 * the list load, and the list calls back for the row count, the sizes and the cells. A touched
 * cell leads through tableCellTouched to clickGame, which stores the pack in GameManager before
 * the next scene is made. Going back runs the ScreenExits::mainMenu hook instead of building a
 * scene here. Both exits share leaving_, so that once one is under way further taps do nothing.
 */
#include "scenes/scenePlayGameMenu.h"

#include <algorithm>
#include <cstdio>

#include "CommonSrc3/_common/AdsManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "puzzle/PlayState.h"
#include "puzzle/view/spriteStar.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/ScreenExits.h"
#include "scenes/gamePackCell.h"
#include "scenes/sceneLevelMenu.h"
#include "toolkit/ListViewEx.h"

namespace {

constexpr float kButtonDarkness = 0.6f;
// A landscape window: the list's width and its inset at its top (clear of
// the star count).
constexpr float kAcrossListWidth = 640.0f;
constexpr float kAcrossLeadingInset = 90.0f;

void playEffect(int id) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
}

}  // namespace

qz::Scene* scenePlayGameMenu::createScene() {
    qz::Scene* scene = qz::Scene::create();
    scenePlayGameMenu* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

scenePlayGameMenu* scenePlayGameMenu::create() {
    return qz::createAutoreleased<scenePlayGameMenu>();
}

bool scenePlayGameMenu::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    game->sendGGTrakerInfo("VRAX:PLAY:MENU");
    setKeyboardEnabled(true);
    game->gameMode = kGameModeRegular;

    const qz::Size win = game->getWindowSize();
    const float w = win.width;
    const float h = win.height;
    const float a = static_cast<float>(AdsManager::getInstance()->getAdsHeight());
    // Landscape: the title stands in the room left of the list, which keeps
    // the upright list's width at the right.
    const bool across = game->isLandscape();
    // In a landscape window 1136 wide the list takes 640 and side is 496. Upright, side is 0 and
    // the list fills the width.
    const float listWidth = across ? std::min(w, kAcrossListWidth) : w;
    const float side = w - listWidth;
    addListTitle(this, localizedFrameName("title_levelpack").c_str(), {w, h}, side, across, kTopZ);
    if (qz::MenuItemSprite* back =
            itemFromImage("btn_left", kButtonDarkness, [this](qz::Ref* sender) { clickBack(sender); })) {
        back->setAnchorPoint({0.0f, 1.0f});
        back->setPosition(2, h - 2);
        qz::Menu* menu = qz::Menu::create(back);
        menu->setPosition(0, 0);
        addChild(menu, kTopZ);
    }
    // Rows find their pack through this list, so a different order needs a change only here. It
    // has to be filled before reloadData, as its size is the number of rows.
    for (int pack = 0; pack < kPackCount; ++pack) {
        packOrder.push_back(pack);
    }
    if (spriteStar* star = spriteStar::get()) {
        addChild(star, kTopZ);
    }

    // The list is shorter by the ad height and raised by the same amount, which keeps the strip at
    // the bottom free.
    listView = ListViewEx::create(this, {listWidth, h - a});
    if (listView == nullptr) {
        return false;
    }
    listView->setPosition(side, a);
    listView->setLeadingInset(across ? kAcrossLeadingInset : kLeadingInset);
    listView->setTrailingInset(kTrailingInset);
    listView->setBounceable(false);
    listView->setDelegate(this);
    addChild(listView, kListZ);
    listView->reloadData();
    listView->scrollToRow(0, false);
    return true;
}

int scenePlayGameMenu::numberOfCellsInTableView(ListViewEx* list) {
    return static_cast<int>(packOrder.size());
}

qz::Size scenePlayGameMenu::cellSizeForTable(ListViewEx* list) {
    // The width follows the list and not the window, so rows also fit the narrower landscape list.
    return {list->getViewSize().width, gamePackCell::kHeight};
}

qz::Size scenePlayGameMenu::tableCellSizeForIndex(ListViewEx* list, int idx) {
    return cellSizeForTable(list);
}

ListExItem* scenePlayGameMenu::tableCellAtIndex(ListViewEx* list, int idx) {
    if (idx < 0 || idx >= static_cast<int>(packOrder.size())) {
        return nullptr;
    }
    const int pack = packOrder[static_cast<std::size_t>(idx)];
    // Null when there is no cell to reuse or it is of another type, and a new one is then created.
    // A reused cell of another pack is refilled by resetData.
    auto* cell = dynamic_cast<gamePackCell*>(list->dequeueItem());
    // A row that last showed this very pack shows it still: the progress
    // cannot change while the list is up.
    if (cell != nullptr && cell->getCellMode() == gamePackCell::kModePack && cell->getPack() == pack) {
        return cell;
    }
    if (cell == nullptr) {
        cell = gamePackCell::create(list->getViewSize().width);
    }
    if (cell != nullptr) {
        cell->resetData(gamePackCell::kModePack, pack);
    }
    return cell;
}

void scenePlayGameMenu::tableCellTouched(ListViewEx* list, ListExItem* item) {
    if (auto* cell = dynamic_cast<gamePackCell*>(item)) {
        // The pack comes from the cell itself, so the row's index is not needed.
        clickGame(static_cast<int>(cell->getPack()));
    }
}

void scenePlayGameMenu::clickGame(int pack) {
    if (leaving_ || pack < 0 || pack >= kPackCount) {
        return;
    }
    playEffect(kEffectClick);
    // This has to come before createScene, because the level menu's init reads gameNo to choose
    // its pack, title and tiles.
    GameManager::getInstance()->gameNo = pack;
    if (qz::Scene* scene = sceneLevelMenu::createScene()) {
        // Set only once the scene exists, so that a failure leaves the list open to another tap.
        leaving_ = true;
        qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, scene));
    }
}

void scenePlayGameMenu::clickBack(qz::Ref* sender) {
    if (leaving_) {
        return;
    }
    playEffect(kEffectClick);
    // Without a hook the screen stays as it is, and leaving_ remains false so that packs can still
    // be opened.
    if (!ScreenExits::mainMenu) {
        std::fprintf(stderr, "[menu] no main menu to go back to\n");
        return;
    }
    // Set before the hook runs, so that a tap arriving while the scenes change cannot start a
    // second exit.
    leaving_ = true;
    // The hook replaces this scene; keep a copy alive while it runs.
    const auto hook = ScreenExits::mainMenu;
    hook();
}

void scenePlayGameMenu::onAndroidBackPress() {
    clickBack(nullptr);
}
