/*
 * Builds the level select in two steps and turns taps into a choice of level. init sets up the
 * title and the back button, and a timer then runs initLevelSelect, which makes the tiles, hands
 * them to the grid and adds captions and dots. From then on the grid reports back through
 * OnChangePage and OnClickItem. A tile's tag carries its page and index, and is the link between
 * makeTile, tileAt and OnClickItem. The pack is read from GameManager's gameNo each time, and both
 * ways out pass through leaveFor, which lets only one succeed.
 */
#include "scenes/sceneLevelMenu.h"

#include <algorithm>
#include <string>

#include "CommonSrc3/_common/AdsManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "game/session/PlayRecords.h"
#include "popups/popupAlert.h"
#include "puzzle/PlayState.h"
#include "puzzle/view/spriteStar.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneGame.h"
#include "scenes/scenePlayGameMenu.h"
#include "toolkit/SlidingMenuGrid.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr float kButtonDarkness = 0.6f;
constexpr int kAlertDim = 140;
constexpr const char* kBuildKey = "levelmenu.build";
constexpr float kDotScale = 0.35f;
constexpr float kDotPitch = 36.0f;
// With tiles of 116 x 104 this pitch leaves a gap of 3 both ways.
const qz::Vec2 kTilePitch{119.0f, 107.0f};
// A landscape window: the tiles' scale, the top row's distance below the
// top (the caption above it), and the height of the page dots.
constexpr float kAcrossTileScale = 0.8f;
constexpr float kAcrossGridTop = 62.0f;
constexpr float kAcrossDotsY = 36.0f;

void playEffect(int id) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
}

qz::Label* numberLabel(const std::string& text, qz::Color3B color, qz::Vec2 at) {
    qz::Label* label = qz::Label::createWithSystemFont(text, kFont, 32);
    label->setColor(color);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

qz::Scene* sceneLevelMenu::createScene() {
    qz::Scene* scene = qz::Scene::create();
    sceneLevelMenu* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

sceneLevelMenu* sceneLevelMenu::create() {
    return qz::createAutoreleased<sceneLevelMenu>();
}

// A gameNo outside the catalogue counts as pack 0, so the result can index gGameInfo directly.
int sceneLevelMenu::pack() const {
    const int n = GameManager::getInstance()->gameNo;
    return n >= 0 && n < kPackCount ? n : 0;
}

bool sceneLevelMenu::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    // A pack the catalogue lacks would index past its tables.
    game->gameNo = pack();
    const GameInfoEntry& info = gGameInfo[game->gameNo];
    game->sendGGTrakerInfo(("VRAX:PLAY:LV:" + std::string(info.name)).c_str());
    setKeyboardEnabled(true);
    game->gameMode = kGameModeRegular;

    const qz::Size win = game->getWindowSize();
    const float w = win.width;
    const float h = win.height;
    if (qz::MenuItemSprite* back =
            itemFromImage("btn_left", kButtonDarkness, [this](qz::Ref* sender) { clickBack(sender); })) {
        back->setAnchorPoint({0.0f, 1.0f});
        back->setPosition(2, h - 2);
        qz::Menu* menu = qz::Menu::create(back);
        menu->setPosition(0, 0);
        addChild(menu, kTopZ);
    }

    titleLabel_ = qz::Label::createWithSystemFont(localizedPackTitle(game->gameNo), kFont, 60);
    // The two heights meet at a window height of 1040. A window of 1136 takes h - 110 = 1026,
    // while one of 960 takes h / 2 + 410 = 890. The cast drops a fraction, keeping the title on a
    // whole coordinate.
    titleLabel_->setPosition(w / 2, static_cast<float>(static_cast<int>(std::max(h - 110, h / 2 + 410))));
    titleLabel_->setColor(qz::Color3B(info.color));
    titleLabel_->setScaleX(0.75f);
    addChild(titleLabel_, kTopZ);

    if (spriteStar* star = spriteStar::get()) {
        addChild(star, kTopZ);
    }
    // Until this timer fires, grid and dotsNode are null and tileAt finds nothing, so code that
    // runs early has to allow for that.
    scheduleOnce([this](float) { initLevelSelect(); }, kBuildDelay, kBuildKey);
    return true;
}

// Types without a mark give an empty string and not null, so makeTile can test the first character
// straight away.
const char* sceneLevelMenu::markFrameFor(int type) {
    switch (type) {
        case 1:
            return "mark_check";
        case 2:
            return "mark_star";
        case 3:
            return "mark_lock";
        default:
            return "";
    }
}

float sceneLevelMenu::dotX(int pageCount, int i) {
    // The division is between integers. When pageCount is 3 below kMaxPages, 3 / 2 gives a shift
    // of one dot, so dot 0 stands at 36 - 90 = -54 and dot 1 at -18.
    return static_cast<float>((kMaxPages - pageCount) / 2) * kDotPitch - 90 +
           kDotPitch * static_cast<float>(i);
}

qz::LayerColor* sceneLevelMenu::makeTile(int page, int index) {
    const int p = pack();
    const GameInfoEntry& info = gGameInfo[p];
    // The number shown depends on the pack's scheme. For page 3, index 4 and 30 levels a page, a
    // continuous pack shows 5 + 90 = 95, a cycle of 2 shows 5 + (3 % 2) * 30 = 35, and a pack with
    // neither starts again on each page and shows 5. showMustSolve has to count in the same way,
    // or its alert would name a number that is not on the tile.
    int n = index + 1;
    if (info.continuous) {
        n += page * kLevelsPerPage;
    } else if (info.cycle >= 1) {
        n = index + 1 + (page % info.cycle) * kLevelsPerPage;
    }
    const Color3B colour = gBoxColor[page];
    qz::LayerColor* tile =
        qz::LayerColor::create(qz::Color4B(colour.r, colour.g, colour.b, 255), kTileWidth, kTileHeight);
    // The highlight of a pressed tile dims the whole tile, number and all.
    tile->setCascadeOpacityEnabled(true);
    // At 108 x 96 and offset by 4, the dark panel leaves an even border of 4 in the page's colour.
    qz::LayerColor* inner = qz::LayerColor::create(qz::Color4B(0, 0, 0, 229), 108, 96);
    inner->setPosition(4, 4);
    // The panel sits between the tile and its number, so it has to pass the opacity on as well.
    inner->setCascadeOpacityEnabled(true);
    tile->addChild(inner);

    // Levels are numbered through the whole pack here, whatever number the tile shows. One beyond
    // the levelType table gets no mark.
    const int level = page * kLevelsPerPage + index;
    const char* mark = markFrameFor(level < kLevelTypeSize ? levelType[level] : 0);
    if (*mark != '\0') {
        if (qz::Sprite* sprite = qz::Sprite::createWithSpriteFrameName(mark)) {
            sprite->setPosition(56, 50);
            sprite->setOpacity(kMarkOpacity);
            inner->addChild(sprite);
        }
    }
    const std::string number = std::to_string(n);
    // The black copy goes in first, 3 to the right and 3 up, so that the white one drawn over it
    // appears to have a shadow.
    inner->addChild(numberLabel(number, qz::Color3B::black(), {57, 51}));
    inner->addChild(numberLabel(number, qz::Color3B::white(), {54, 48}));
    // Page 2, index 7 becomes 2007. OnClickItem splits it again by 1000, which works as long as an
    // index stays below 1000.
    tile->setTag(page * 1000 + index);
    return tile;
}

void sceneLevelMenu::initLevelSelect() {
    // A second call would add another grid and another row of dots, so it stops here once a grid
    // exists.
    if (grid != nullptr) {
        return;
    }
    GameManager* game = GameManager::getInstance();
    const int p = pack();
    const GameInfoEntry& info = gGameInfo[p];
    const int pages = std::clamp(info.pageCount, 1, kMaxPages);
    // The remembered page is clamped, since a stored value may lie outside the pages this pack
    // has.
    shownPage = std::clamp(PlayRecords::rememberedPage(p), 0, pages - 1);
    // makeTile reads levelType once for each tile, so the tiles made below show the marks as they
    // stand then and do not follow later changes.
    game->makeLevelLock();

    std::vector<qz::LayerColor*> tiles;
    for (int page = 0; page < pages; ++page) {
        for (int k = 0; k < kColumns * kRows; ++k) {
            tiles.push_back(makeTile(page, k));
        }
    }
    const qz::Size win = game->getWindowSize();
    const float a = static_cast<float>(AdsManager::getInstance()->getAdsHeight());
    // A landscape window is too short for the page at full size: the tiles
    // shrink (still well above a fingertip) so that a page, its caption and
    // the dots fit its height.
    const bool across = game->isLandscape();
    const float scale = across ? kAcrossTileScale : 1.0f;
    const qz::Vec2 pitch = kTilePitch * scale;
    // 592 is the width of a full page: four pitches of 119 plus one tile of 116.
    qz::Vec2 origin{(win.width - 592) / 2, (win.height - a - 645) / 2 + 156};
    if (across) {
        for (qz::LayerColor* tile : tiles) {
            // With the anchor at the lower left, shrinking pulls in the top and right edges and
            // leaves that corner in place.
            tile->setAnchorPoint({0.0f, 0.0f});
            tile->setScale(scale);
        }
        // At a scale of 0.8 the page is 95.2 * 4 + 92.8 = 473.6 wide, and is centred by that
        // width.
        const float pageWidth = pitch.x * (kColumns - 1) + kTileWidth * scale;
        origin = {(win.width - pageWidth) / 2, kAcrossGridTop + kTileHeight * scale};
    }
    grid = SlidingMenuGrid::menuWithArray(tiles, kColumns, kRows, origin, pitch, false);
    if (grid == nullptr) {
        return;
    }
    // Page captions ride above each page's top-left tile.
    for (int page = 0; page < pages; ++page) {
        // The caption takes its place from the tile's position, so this has to come after the grid
        // has laid the tiles out. As a child of the items node it slides along with its page.
        qz::LayerColor* first = tiles[static_cast<std::size_t>(page * kColumns * kRows)];
        const int row = info.levelInfoRow;
        const char* title = row >= 0 && row < kLevelInfoRows ? gLevelInfo[row][page].title : "";
        qz::Label* caption = qz::Label::createWithSystemFont(localizedText(title), kFont, 40);
        caption->setAnchorPoint({0.0f, 0.5f});
        caption->setOpacity(kCaptionOpacity);
        caption->setPosition(first->getPosition() + qz::Vec2(0, 132 * scale));
        grid->getItemsNode()->addChild(caption, SlidingMenuGrid::kItemZ);
    }

    // The dots first, so that the grid's first report colours them.
    dotsNode = qz::Node::create();
    dotsNode->setPosition(win.width / 2, across ? kAcrossDotsY : a + (win.height - a) / 2 - 410);
    addChild(dotsNode, kTopZ);
    for (int i = 0; i < pages; ++i) {
        qz::Sprite* dot = qz::Sprite::createWithSpriteFrameName("bar_dot");
        if (dot == nullptr) {
            continue;
        }
        dot->setScale(kDotScale);
        dot->setPosition(dotX(pages, i), 0);
        dot->setColor(i == shownPage ? kDotOn : kDotOff);
        // The tag ties a dot to its page. The position in dots_ cannot serve for that, because a
        // dot whose frame is missing is skipped.
        dot->setTag(i);
        dotsNode->addChild(dot);
        dots_.push_back(dot);
    }

    grid->setCallbackSlidingMenuGrid(this);
    addChild(grid);
    // gotoPage counts pages from 1, while shownPage, the dots' tags and OnChangePage count from 0.
    // The callback is set before this call so that the report of the opening page arrives.
    grid->gotoPage(shownPage + 1, 0);
}

qz::LayerColor* sceneLevelMenu::tileAt(int page, int index) const {
    if (grid == nullptr) {
        return nullptr;
    }
    return dynamic_cast<qz::LayerColor*>(grid->getItemsNode()->getChildByTag(page * 1000 + index));
}

void sceneLevelMenu::OnChangePage(int page, int pageCount) {
    PlayRecords::rememberPage(pack(), page);
    for (qz::Sprite* dot : dots_) {
        dot->setColor(dot->getTag() == page ? kDotOn : kDotOff);
    }
}

void sceneLevelMenu::OnClickItem(int tag) {
    GameManager* game = GameManager::getInstance();
    const int page = tag / 1000;
    const int level = tag % 1000;
    const int p = pack();
    const GameInfoEntry& info = gGameInfo[p];
    // Once the screen is on its way out, a tap neither opens a level nor
    // leaves an alert behind on the next screen.
    if (leaving_ || page < 0 || page >= info.pageCount || level < 0 || level >= kLevelsPerPage) {
        return;
    }
    game->pageNo = page;
    game->levelNo = level;
    const int index = page * kLevelsPerPage + level;
    // Type 3 blocks the tap only in a must-solve pack. In other packs a level with the lock mark
    // still opens.
    if (info.mustSolve && index < kLevelTypeSize && levelType[index] == 3) {
        showMustSolve();
        return;
    }
    playEffect(kEffectClick);
    game->setCellSize(getPageBoardSize(p, page));
    leaveFor(sceneGame::createScene());
}

void sceneLevelMenu::leaveFor(qz::Scene* scene) {
    // A scene that could not be made leaves leaving_ false, so this screen stays usable and the
    // player can try again.
    if (scene == nullptr || leaving_) {
        return;
    }
    leaving_ = true;
    qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, scene));
}

void sceneLevelMenu::showMustSolve() {
    const GameManager* game = GameManager::getInstance();
    const int p = pack();
    const GameInfoEntry& info = gGameInfo[p];
    const int limit = game->lockLimit;
    // With 30 levels a page, a limit of 67 gives 67 % 30 + 1 = 8 by default, 68 in a continuous
    // pack, and 67 % 90 + 1 = 68 with a cycle of 3. Outside continuous packs the same number
    // occurs on several pages, so the board size is added to tell them apart.
    int number = limit % kLevelsPerPage + 1;
    std::string suffix;
    if (info.continuous) {
        number = limit + 1;
    } else {
        if (info.cycle >= 1) {
            number = limit % (info.cycle * kLevelsPerPage) + 1;
        }
        // The limit may lie past the last level, so its page is held within the pack before the
        // board size is looked up.
        const int limitPage = std::clamp(limit / kLevelsPerPage, 0, info.pageCount - 1);
        const std::string size = std::to_string(getPageBoardSize(p, limitPage));
        suffix = localizedFill(" in %dx%d", {size, size});
    }
    const std::string text = localizedFill("Must Solve", {std::to_string(number), suffix});
    popupAlert* alert = popupAlert::create(text, nullptr, kAlertDim);
    if (alert == nullptr) {
        return;
    }
    // The limit is captured by value, so OK turns to the page of the level named in the text: 67 /
    // 30 + 1 = 3, counted from 1.
    alert->addBtn(popupAlert::BTN_OK, [this, limit] {
        if (grid != nullptr) {
            grid->gotoPage(limit / kLevelsPerPage + 1, SlidingMenuGrid::kPageTurnSeconds);
        }
    });
}

void sceneLevelMenu::clickBack(qz::Ref* sender) {
    // Checked here as well as in leaveFor, so that a tap during the fade makes neither a sound nor
    // a needless scene.
    if (leaving_) {
        return;
    }
    playEffect(kEffectClick);
    leaveFor(scenePlayGameMenu::createScene());
}

void sceneLevelMenu::onAndroidBackPress() {
    clickBack(nullptr);
}
