// Building the game screen and moving between levels. The popups it opens and
// the sharing of a picture are in sceneGamePopups.cpp.
#include "scenes/sceneGame.h"

#include <cmath>
#include <cstdio>

#include "CommonSrc3/_common/AdsManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/PlayStatistics.h"
#include "game/catalog/GameInfo.h"
#include "game/session/DailyPlay.h"
#include "game/session/PlayRecords.h"
#include "popups/_basePopupLayer.h"
#include "popups/toastMgr.h"
#include "puzzle/PlayState.h"
#include "puzzle/view/layerCells.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneDaily.h"
#include "scenes/sceneLevelMenu.h"
#include "scenes/scenePlayGameMenu.h"
#include "scenes/sceneTimeAttackMenu.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr float kButtonDarkness = 0.6f;
constexpr qz::Color3B kLightText{220, 220, 220};
constexpr float kHintLabelWidth = 64.0f;
// A landscape window's column right of the board: its margin at the right,
// the title's row below the top, the room kept for the mark at the title's
// end, the heights of the three rows of buttons, and the scale of the small
// undo and redo pictures there.
constexpr float kColumnMargin = 8.0f;
constexpr float kColumnTitleDrop = 125.0f;
constexpr float kMarkRoom = 80.0f;
constexpr float kColumnRowY[] = {54.0f, 150.0f, 250.0f};
constexpr float kSmallScale = 1.15f;
constexpr float kColumnGap = 8.0f;
// The undo and redo pictures are the smallest buttons; they answer a press
// over this square, a fingertip's 44 px on a phone 390 px wide, and still
// clear of the next button and the hint in the upright row.
constexpr float kUndoPressSide = 80.0f;

constexpr float kDailyToastSeconds = 3.0f;
constexpr float kDailyResultDelay = 1.2f;

// A dimmed button is disabled and drawn faint; an available one is enabled
// and drawn in full.
void setAvailable(qz::MenuItemSprite* item, bool available) {
    // Buttons whose picture could not be loaded are null, so callers may pass them without a
    // check.
    if (item == nullptr) {
        return;
    }
    item->setEnabled(available);
    item->setOpacity(available ? 255 : sceneGame::kDimmedOpacity);
}

// Replaces the game screen with a menu screen. The buttons stay off through
// the fade, so that no second way out starts.
void leaveFor(sceneGame* screen, qz::Scene* scene) {
    // Without a scene to go to, the player stays on the board and the buttons keep working.
    if (scene == nullptr) {
        return;
    }
    screen->menuEnable(false);
    // The back button sits in a menu of its own, which menuEnable() doesn't touch, so it is turned
    // off separately.
    if (qz::MenuItemSprite* back = screen->getBackItem()) {
        back->setEnabled(false);
    }
    qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(sceneGame::kFadeSeconds, scene));
}

}  // namespace

sceneGame* sceneGame::_this = nullptr;

// Takes no arguments: the pack, page, level, mode and board size are read from GameManager, so
// they must be set before this is called.
qz::Scene* sceneGame::createScene() {
    qz::Scene* scene = qz::Scene::create();
    sceneGame* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

sceneGame* sceneGame::create() {
    return qz::createAutoreleased<sceneGame>();
}

sceneGame::~sceneGame() {
    // The next game screen can be built while this one is still alive, as when clickPrev() changes
    // the board size. By then the pointers name the new screen, so each is cleared only if it
    // still names this one.
    if (_this == this) {
        _this = nullptr;
    }
    if (popupBaseLayer::gameMenuOwner == this) {
        popupBaseLayer::gameMenuOwner = nullptr;
    }
    // A board kept alive to the end of a frame must not report to a screen
    // that is gone.
    if (boardLayer != nullptr) {
        boardLayer->setDelegate(nullptr);
    }
}

bool sceneGame::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    // The HUD has to exist before currentGame() runs, because that call writes the title, hint
    // count and button states into it.
    buildHud();
    setKeyboardEnabled(true);
    _this = this;
    popupBaseLayer::gameMenuOwner = this;
    currentGame();
    return true;
}

bool sceneGame::isTimeAttack() const {
    return GameManager::getInstance()->gameMode == kGameModeTimeAttack;
}

bool sceneGame::isDaily() const {
    return GameManager::getInstance()->gameMode == kGameModeDaily;
}

void sceneGame::buildHud() {
    GameManager* game = GameManager::getInstance();
    backItem_ = itemFromImage("btn_left", kButtonDarkness, [this](qz::Ref* sender) { clickBack(sender); });
    if (backItem_ != nullptr) {
        backItem_->setAnchorPoint({0.0f, 1.0f});
        backMenu_ = qz::Menu::create(backItem_);
        backMenu_->setPosition(0, 0);
        addChild(backMenu_, kHudZ);
    }

    const int pack = game->gameNo >= 0 && game->gameNo < kPackCount ? game->gameNo : 0;
    titleLabel = qz::Label::createWithSystemFont(localizedFill("Level %d", {"1"}), kFont, 60);
    titleLabel->setAnchorPoint({0.0f, 0.5f});
    titleLabel->setColor(qz::Color3B(gGameInfo[pack].color));
    addChild(titleLabel, kHudZ);

    sizeLabel = qz::Label::createWithSystemFont("4x4", kFont, 64);
    sizeLabel->setAnchorPoint({1.0f, 0.5f});
    sizeLabel->setColor(kLightText);
    addChild(sizeLabel, kHudZ);

    markSprite = qz::Sprite::createWithSpriteFrameName("mark_check");
    if (markSprite != nullptr) {
        markSprite->setOpacity(0);
        addChild(markSprite, kHudZ - 1);
    }

    hintItem = itemFromImage("btn_hint", kButtonDarkness, [this](qz::Ref* sender) { clickHint(sender); });
    prevItem = itemFromImage("btn_left", kButtonDarkness, [this](qz::Ref* sender) { clickPrev(sender); });
    refreshItem_ = itemFromImage(isTimeAttack() ? "btn_shake" : "btn_refresh", kButtonDarkness,
                                 [this](qz::Ref* sender) { clickRefresh(sender); });
    nextItem = itemFromImage("btn_right", kButtonDarkness, [this](qz::Ref* sender) { clickNext(sender); });
    undoItem_ = itemFromImage("btn_undo", kButtonDarkness, [this](qz::Ref* sender) { clickUndo(sender); });
    redoItem_ = itemFromImage("btn_redo", kButtonDarkness, [this](qz::Ref* sender) { clickRedo(sender); });
    if (hintItem != nullptr) {
        hintItem->setAnchorPoint({1.0f, 0.5f});
        hintItem->setCascadeOpacityEnabled(true);
        hintLabel = qz::Label::createWithSystemFont("+0", kFont, 48);
        hintLabel->setAnchorPoint({1.0f, 0.5f});
        hintLabel->setPosition(72, 40);
        hintLabel->setColor(kLightText);
        hintItem->addChild(hintLabel, 1);
    }
    for (qz::MenuItemSprite* item : {prevItem, refreshItem_, nextItem, undoItem_, redoItem_}) {
        if (item != nullptr) {
            item->setCascadeOpacityEnabled(true);
        }
    }
    growPressArea(undoItem_, kUndoPressSide);
    growPressArea(redoItem_, kUndoPressSide);
    hudMenu = qz::Menu::create();
    for (qz::MenuItemSprite* item : {hintItem, prevItem, refreshItem_, nextItem, undoItem_, redoItem_}) {
        if (item != nullptr) {
            hudMenu->addChild(item);
        }
    }
    hudMenu->setAnchorPoint({0.5f, 0.5f});
    hudMenu->setPosition(0, 0);
    addChild(hudMenu, kHudZ);
    placeHud();
    buildWhy();
    if (game->isLandscape()) {
        // The column's top row shares its width with "Why?", made just now.
        placeHudBeside();
    }
}

void sceneGame::placeHud() {
    GameManager* game = GameManager::getInstance();
    const qz::Size win = game->getWindowSize();
    const float w = win.width;
    const float h = win.height;
    const float a = static_cast<float>(AdsManager::getInstance()->getAdsHeight());
    if (game->isLandscape()) {
        placeHudBeside();
        return;
    }
    if (backItem_ != nullptr) {
        backItem_->setPosition(2, h - 2);
    }
    titleLabel->setScale(1.0f);
    titleLabel->setPosition(92, h - 42);
    sizeLabel->setPosition(w - 8, h - 42);
    if (markSprite != nullptr) {
        markSprite->setPosition(w - 154, h - 32);
    }
    if (hintItem != nullptr) {
        hintItem->setPosition(w - 4, a + 44);
    }
    const struct {
        qz::MenuItemSprite* item;
        float x;
    } row[] = {{prevItem, 44}, {refreshItem_, 144}, {nextItem, 244}, {undoItem_, 336}, {redoItem_, 420}};
    for (const auto& button : row) {
        if (button.item != nullptr) {
            button.item->setScale(1.0f);
            button.item->setPosition(button.x, a + 44);
        }
    }
}

void sceneGame::placeHudBeside() {
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    const float left = layerCells::kBoardColumnLeft;
    const float right = win.width - kColumnMargin;
    const float width = right - left;
    if (backItem_ != nullptr) {
        backItem_->setPosition(left, win.height - 2);
    }
    sizeLabel->setPosition(right, win.height - 42);
    // The title has a row of its own under the back button, the mark at its end.
    titleLabel->setPosition(left, win.height - kColumnTitleDrop);
    const float titleRoom = width - kMarkRoom;
    const float titleWidth = titleLabel->getContentSize().width;
    titleLabel->setScale(titleWidth > titleRoom ? titleRoom / titleWidth : 1.0f);
    if (markSprite != nullptr) {
        markSprite->setPosition(right - kMarkRoom * 0.5f, win.height - kColumnTitleDrop);
    }
    // The buttons fill the column's foot in three rows of thirds: previous,
    // refresh and next at the bottom, undo and redo (drawn larger, their
    // pictures being the smallest) above them, "Why?" and the hint on top.
    auto third = [left, width](int i) { return left + width * (static_cast<float>(2 * i + 1) / 6.0f); };
    const struct {
        qz::MenuItemSprite* item;
        float x;
        float y;
        float scale;
    } place[] = {{prevItem, third(0), kColumnRowY[0], 1.0f},
                 {refreshItem_, third(1), kColumnRowY[0], 1.0f},
                 {nextItem, third(2), kColumnRowY[0], 1.0f},
                 {undoItem_, third(0), kColumnRowY[1], kSmallScale},
                 {redoItem_, third(1), kColumnRowY[1], kSmallScale},
                 {hintItem, right, kColumnRowY[2], topRowScale()}};
    for (const auto& p : place) {
        if (p.item != nullptr) {
            p.item->setScale(p.scale);
            p.item->setPosition(p.x, p.y);
        }
    }
}

float sceneGame::topRowScale() const {
    // The hint and "Why?" share the column's top row of buttons; a column too
    // narrow for both (a nearly square window) draws them a little smaller.
    const float width = GameManager::getInstance()->getWindowSize().width - layerCells::kBoardColumnLeft -
                        kColumnMargin - kColumnGap;
    const float both = (hintItem != nullptr ? hintItem->getContentSize().width : 0.0f) +
                       (whyItem_ != nullptr ? whyItem_->getContentSize().width : 0.0f);
    return both > width && both > 0.0f ? width / both : 1.0f;
}

void sceneGame::relayout() {
    GameManager* game = GameManager::getInstance();
    game->relayoutBoard();
    if (boardLayer != nullptr) {
        boardLayer->setPosition(game->boardCenterX, game->boardCenterY);
        boardLayer->placeLabels();
    }
    placeHud();
    placeWhy();
    showTitle();
}

float sceneGame::bottomButtonsTop() const {
    return topEdgeOf({hintItem, prevItem, refreshItem_, nextItem, undoItem_, redoItem_});
}

void sceneGame::playEffect(int id) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
}

void sceneGame::currentGame() {
    GameManager* game = GameManager::getInstance();
    hintsUsed = 0;
    whyUses_ = 0;
    whyCleared();
    showTitle();
    if (boardLayer != nullptr) {
        boardLayer->setDelegate(nullptr);
        boardLayer->removeFromParentAndCleanup(true);
        boardLayer = nullptr;
    }
    boardLayer = layerCells::getWithNum(-1, bestRecord.best);
    if (boardLayer != nullptr) {
        boardLayer->setPosition(game->boardCenterX, game->boardCenterY);
        boardLayer->setDelegate(this);
        addChild(boardLayer, kBoardZ);
    }
    setPrevNextBtn();
    menuEnableTrue();
    showTitle();
    playEffect(kEffectPageTurn);
}

void sceneGame::showTitle() {
    GameManager* game = GameManager::getInstance();
    const std::uint8_t hintOpacity = hintsUsed < kMaxHintsPerBoard ? 255 : kDimmedOpacity;
    if (hintItem != nullptr) {
        hintItem->setOpacity(hintOpacity);
    }
    if (hintLabel != nullptr) {
        // Dimmed with its button, which passes its opacity on to it.
        hintLabel->setString(FORMAT_STR64("+%lld", static_cast<long long>(PlayRecords::hintCount())));
        // Counts of two digits and more stay on the button, left of its bulb.
        const float width = hintLabel->getContentSize().width;
        hintLabel->setScale(width > kHintLabelWidth ? kHintLabelWidth / width : 1.0f);
    }

    const bool knownPack = game->gameNo >= 0 && game->gameNo < kPackCount;
    int n = game->levelNo + 1;
    // A daily level has no pack (gameNo -1), so at most one of the two holds.
    const bool daily = isDaily();
    if (daily || (!isTimeAttack() && knownPack)) {
        markFrame_.clear();
        if (daily) {
            // The day's kept clear stands for the best, as a level's best does.
            bestRecord = DailyPlay::dayRecord(game->daily.day);
            if (DailyPlay::resultOf(game->daily.day) != nullptr) {
                markFrame_ = bestRecord.perfect ? "mark_star" : "mark_check";
            }
        } else {
            n = getDisplayLevelNo(game->gameNo, game->pageNo, game->levelNo);
            bestRecord = PlayRecords::levelRecord(game->gameNo, game->pageNo, game->levelNo);
            if (bestRecord.perfect) {
                markFrame_ = "mark_star";
            } else if (bestRecord.best.moves != 0) {
                markFrame_ = "mark_check";
            }
        }
        if (markSprite != nullptr) {
            markSprite->setOpacity(0);
            if (!markFrame_.empty()) {
                markSprite->setSpriteFrame(markFrame_);
                markSprite->setOpacity(kMarkOpacity);
            }
        }
    }
    lineHistoryChanged();
    if (titleLabel != nullptr) {
        // A run's title counts its boards, in the word its popup and menu
        // rows count them with.
        const std::string number = std::to_string(n);
        titleLabel->setString(isDaily()        ? qz::formatDay(game->daily.day)
                              : isTimeAttack() ? localizedFill("ta_board_%d", {number})
                                               : localizedFill("Level %d", {number}));
    }
    if (sizeLabel != nullptr) {
        sizeLabel->setString(FORMAT_STR64("%dx%d", game->cellCount, game->cellCount));
    }
}

void sceneGame::setPrevNextBtn() {
    const GameManager* game = GameManager::getInstance();
    // A time-attack run and an unknown pack have no neighbouring levels to step to.
    if (isTimeAttack() || game->gameNo < 0 || game->gameNo >= kPackCount) {
        setAvailable(prevItem, false);
        setAvailable(nextItem, false);
        return;
    }
    const GameInfoEntry& info = gGameInfo[game->gameNo];
    // The level's index counted through the whole pack, from 0. With 20 levels to a page, say,
    // page 2 and level 5 give 45.
    const int i = game->pageNo * kLevelsPerPage + game->levelNo;
    // The tests run left to right, so levelType is read only with an index from 0 to
    // kLevelTypeSize - 1.
    const bool prevLocked = i > 0 && i - 1 < kLevelTypeSize && levelType[i - 1] == 3;
    setAvailable(prevItem, i > 0 && !prevLocked);
    const bool last = i + 1 >= info.pageCount * kLevelsPerPage;
    // In a must-solve pack with a lock limit of 7, level index 6 may still go on to 7, but at 7
    // the next button is off.
    const bool held = info.mustSolve && i >= game->lockLimit;
    setAvailable(nextItem, !last && !held);
}

// Switches the HUD buttons and the board's input together. Turning on also redraws the title line,
// so a hint count or record that changed meanwhile shows up; the back button is not affected.
void sceneGame::menuEnable(bool on) {
    if (hudMenu != nullptr) {
        hudMenu->setEnabled(on);
    }
    if (boardLayer != nullptr) {
        boardLayer->setInputBlocked(!on);
    }
    if (on) {
        showTitle();
    }
}

// The same as menuEnable(true) without the redraw, which currentGame() does itself right after.
void sceneGame::menuEnableTrue() {
    if (hudMenu != nullptr) {
        hudMenu->setEnabled(true);
    }
    if (boardLayer != nullptr) {
        boardLayer->setInputBlocked(false);
    }
}

bool sceneGame::enterPage(int page) {
    GameManager* game = GameManager::getInstance();
    PlayRecords::rememberPage(game->gameNo, page);
    const int size = getPageBoardSize(game->gameNo, page);
    if (size > 0 && size != game->cellCount) {
        game->setCellSize(size);
        return true;
    }
    return false;
}

void sceneGame::nextGame() {
    GameManager* game = GameManager::getInstance();
    // May run one past the page for a moment; the checks below bring it back into range before a
    // board is built.
    game->levelNo += 1;
    if (!isTimeAttack() && game->gameNo >= 0 && game->gameNo < kPackCount) {
        const int pageCount = gGameInfo[game->gameNo].pageCount;
        if (game->pageNo * kLevelsPerPage + game->levelNo >= game->lockLimit) {
            // Held at the first unsolved level of a must-solve pack.
            game->pageNo = game->lockLimit / kLevelsPerPage;
            // With 20 levels to a page, say, a limit of 45 gives page 45 / 20 = 2 and level 45 -
            // 40 = 5.
            game->levelNo = game->lockLimit - game->pageNo * kLevelsPerPage;
        }
        if (game->levelNo >= kLevelsPerPage) {
            game->levelNo = 0;
            game->pageNo += 1;
        }
        if (game->pageNo >= pageCount) {
            // Past the pack's last page (also when the lock limit moved past
            // the last level): off to the menu.
            game->pageNo = pageCount - 1;
            clickBack(nullptr);
            return;
        }
        // The size has to be set before currentGame() makes the board. The result isn't needed,
        // since the next board is built on this same screen either way.
        enterPage(game->pageNo);
    }
    currentGame();
}

void sceneGame::clickNext(qz::Ref* sender) {
    nextGame();
}

void sceneGame::clickPrev(qz::Ref* sender) {
    GameManager* game = GameManager::getInstance();
    if (isTimeAttack()) {
        return;  // a run has no previous board
    }
    // Kept so that the check below can tell a step within the page from a step onto another one.
    const int oldPage = game->pageNo;
    game->levelNo -= 1;
    // Stepping back from a page's first level borrows from the page before: page 2, level 0
    // becomes page 1 and its last level.
    if (game->levelNo < 0) {
        game->levelNo = kLevelsPerPage - 1;
        game->pageNo -= 1;
    }
    if (game->pageNo < 0) {
        // Before the pack's first level: the play state stays on it, and
        // the way on is another pack.
        game->pageNo = 0;
        game->levelNo = 0;
        leaveFor(this, scenePlayGameMenu::createScene());
        return;
    }
    // enterPage() runs only if the page changed. When it reports the same board size, the code
    // falls through and swaps just the board.
    if (game->pageNo != oldPage && enterPage(game->pageNo)) {
        // Another board size: the whole screen is laid out anew for it.
        menuEnable(false);
        if (qz::Scene* scene = createScene()) {
            qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, scene));
        }
        return;
    }
    currentGame();
}

void sceneGame::clickRefresh(qz::Ref* sender) {
    if (boardLayer == nullptr) {
        return;
    }
    // The count is read before the board is refreshed, so the sound matches what was on it at the
    // press.
    playEffect(boardLayer->getSolveArrCnt() > 1 ? kEffectRefresh : kEffectPageTurn);
    if (isTimeAttack()) {
        // In time attack the hint allowance starts again with the refresh, and showTitle() then
        // draws the hint button in full.
        hintsUsed = 0;
        boardLayer->refresh2();
        showTitle();
    } else {
        boardLayer->refresh();
    }
}

void sceneGame::clickUndo(qz::Ref* sender) {
    if (boardLayer != nullptr) {
        boardLayer->undo();
    }
}

void sceneGame::clickRedo(qz::Ref* sender) {
    if (boardLayer != nullptr) {
        boardLayer->redo();
    }
}

void sceneGame::lineHistoryChanged() {
    const bool board = boardLayer != nullptr && !boardLayer->isFinished();
    setAvailable(undoItem_, board && boardLayer->model().canUndo());
    setAvailable(redoItem_, board && boardLayer->model().canRedo());
}

void sceneGame::clickHint(qz::Ref* sender) {
    playEffect(kEffectClick);
    // A level that could not be loaded shows its message instead of a board:
    // a hint would be paid for and show nothing, and the offer of more hints
    // would sell what cannot be used.
    if (boardLayer == nullptr || !boardLayer->model().isBuilt()) {
        return;
    }
    if (hintsUsed >= kMaxHintsPerBoard) {
        boardLayer->showHint(false);
        showTitle();
    } else if (PlayRecords::hintCount() >= 1) {
        hintsUsed += 1;
        PlayTotals::getInstance()->addHintUsed();
        GameManager::getInstance()->addHintCnt(-1);
        boardLayer->showHint(true);
        showTitle();
    } else {
        if (hudMenu != nullptr) {
            hudMenu->setEnabled(false);
        }
        boardLayer->setInputBlocked(true);
        reshowMoreHint();
    }
}

void sceneGame::clickBack(qz::Ref* sender) {
    playEffect(kEffectClick);
    if (isTimeAttack()) {
        // A run is left for the time-attack menu.
        leaveFor(this, sceneTimeAttackMenu::createScene());
        return;
    }
    if (isDaily()) {
        leaveFor(this, sceneDaily::createScene());
        return;
    }
    leaveFor(this, sceneLevelMenu::createScene());
}

void sceneGame::recordDailyClear() {
    GameManager* game = GameManager::getInstance();
    if (hudMenu != nullptr) {
        hudMenu->setEnabled(false);
    }
    if (boardLayer != nullptr) {
        boardLayer->setInputBlocked(true);
    }
    if (boardLayer != nullptr) {
        const BoardModel& model = boardLayer->model();
        DailyPlay::DayResult result;
        result.moves = model.moveCount();
        result.timeMs = static_cast<int64_t>(std::llround(boardLayer->getElapsedTime() * 1000.0));
        result.perfect = model.isPerfect();
        result.hints = hintsUsed;
        result.whyUses = whyUses_;
        switch (DailyPlay::recordClear(game->daily.day, game->daily.openedOn, result)) {
            case DailyPlay::DayClear::NotSaved:
                toastMgr::getInstance()->showToast(localizedText("daily_not_saved"), kDailyToastSeconds);
                break;
            case DailyPlay::DayClear::Late:
                toastMgr::getInstance()->showToast(localizedText("daily_late_clear"), kDailyToastSeconds);
                break;
            case DailyPlay::DayClear::AlreadyPlayed:
            case DailyPlay::DayClear::OnTime:
                break;
        }
    }
    // A moment to see the finished line, then the day's result.
    runAction(qz::Sequence::create({qz::DelayTime::create(kDailyResultDelay), qz::CallFunc::create([this] {
                                        leaveFor(this, sceneDaily::createScene());
                                    })}));
}

void sceneGame::onAndroidBackPress() {
    // Leaving turns hudMenu off for the length of the fade, so a second press of the key can't
    // start another way out.
    if (hudMenu != nullptr && hudMenu->isEnabled()) {
        clickBack(nullptr);
    }
}

void sceneGame::onKeyPressed(qz::KeyCode key, qz::Event* event) {
    if (event->isStopped() || event->isRepeat()) {
        return;
    }
    qz::MenuItemSprite* item = key == qz::KeyCode::H      ? hintItem
                               : key == qz::KeyCode::R    ? refreshItem_
                               : key == qz::KeyCode::Y    ? whyItem_
                               : key == qz::KeyCode::Undo ? undoItem_
                               : key == qz::KeyCode::Redo ? redoItem_
                                                          : nullptr;
    if (item != nullptr && pressHudButton(item)) {
        event->stopPropagation();
    }
}

bool sceneGame::pressHudButton(qz::MenuItemSprite* item) {
    // The guards of a finger: a popup covers the buttons, a disabled menu
    // or button takes no press.
    if (_basePopupLayer::isPopupAlive() || hudMenu == nullptr || !hudMenu->isEnabled() ||
        !hudMenu->isVisible() || !item->isEnabled() || !item->isVisible()) {
        return false;
    }
    // Activating runs the click handler, which is free to change the screen; the extra reference
    // keeps the item alive until the call has returned.
    item->retain();
    item->selected();
    item->unselected();
    item->activate();
    item->release();
    return true;
}
