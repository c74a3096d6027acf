// Building the board layer, its grid and labels, the entrance, and the clock.
// Touches, the model's reports and the end of a level are in
// layerCellsPlay.cpp.
#include "puzzle/view/layerCells.h"

#include <algorithm>
#include <cmath>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/LocalizedFill.h"
#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "engine/Director.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Accessibility.h"
#include "game/GameManager.h"
#include "game/PlayStatistics.h"
#include "game/catalog/GameInfo.h"
#include "game/session/KeptLines.h"
#include "game/session/TimeAttackRun.h"
#include "puzzle/Palette.h"

namespace {

constexpr const char* kLabelFont = "HelveticaNeue";
constexpr float kLabelSize = 28.0f;
// The larger text of the accessibility settings. The progress then takes a
// row of its own above the others, so that the larger texts need not shrink
// again to share one row.
constexpr float kLargerLabelSize = 36.0f;
constexpr float kLargerRowHeight = 42.0f;
// The labels keep this far from the window's edges (their anchors' offset)
// and at least this far apart.
constexpr float kLabelMargin = 2.0f;
constexpr float kLabelGap = 12.0f;
// A landscape window: the labels stand in the column right of the board,
// from this far below the top (under the screen's title), a row each.
constexpr float kColumnLabelsTop = 185.0f;
constexpr float kColumnLabelRow = 40.0f;
constexpr float kColumnMargin = 8.0f;
constexpr std::uint8_t kGridAlpha = 128;
constexpr const char* kTickKey = "layerCells.tick";
// The board clock keeps two digits of whole seconds; the reserve, which only
// shrinks from the run's start, is never cut short.
constexpr double kMaxClockSeconds = 99.99;
constexpr double kMaxReserveSeconds = 1e6;
// Shown, through the localised strings, on a board whose level row is
// missing or damaged.
constexpr const char* kUnreadableLevelKey = "This level could not be loaded.";

std::string localized(const char* key) {
    return LocalizeManager::getInstance()->getString(key, nullptr);
}

// Seconds as "%d.%02d": whole seconds and hundredths, at most `maxSeconds`.
// A point, not a colon: "05:73" reads as minutes and seconds, and the time
// attack's clocks never run past a minute and a half.
std::string clockText(const char* format, double seconds, double maxSeconds) {
    const double shown = std::clamp(seconds, 0.0, maxSeconds);
    const double whole = std::floor(shown);
    // A hair above the truncation, so that 3.9 s reads 3.90 and not 3.89.
    const int hundredths = std::min(static_cast<int>((shown - whole) * 100.0 + 1e-6), 99);
    return FORMAT_STR64(format, static_cast<int>(whole), hundredths);
}

}  // namespace

layerCells* layerCells::getWithNum(int num, const ClearBest& best) {
    auto* layer = new layerCells();
    if (!layer->initWithNum(num, best)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool layerCells::initWithNum(int num, const ClearBest& best) {
    GameManager* game = GameManager::getInstance();
    const PlayState play = playState();
    if (isTimeAttack()) {
        game->sendGGTrakerInfo(
            FORMAT_STR64("VRAX:TIME:ATTACK:%dx%d", play.cellCount, play.cellCount).c_str());
    } else if (play.pack >= 0 && play.pack < kPackCount) {
        game->sendGGTrakerInfo((std::string("VRAX:PLAY:GAME:") + gGameInfo[play.pack].name).c_str());
    }
    model_.setInputBlocked(false);
    bestMoves = best.moves;
    bestTime = best.time;
    model_.setHintLevel(0);
    model_.setLevelNum(num);
    game->colorStep = colorStepForSize(play.cellCount);

    if (!Layer::init()) {
        return false;
    }
    addGrid();
    sprites_.buildCells(this, model_);
    model_.setListener(this);
    if (play.mode == kGameModeDaily) {
        // The day's level was made from its date before the screen opened.
        model_.setLevelSource(
            [row = std::vector<std::string>{game->daily.data, game->daily.data2}](int, int) { return row; });
    }
    model_.makeGameMapData(play);
    sprites_.buildMarker();
    addLabels();
    showBoardOrMessage();

    model_.refresh();
    elapsedTime = game->boardTime;
    showTime();
    showLabelValue();

    // The board grows in from its centre; touches stay off until it is in.
    setAnchorPoint({0.0f, 0.0f});
    setScale(0.0f);
    runAction(qz::Sequence::create(
        {qz::ScaleTo::create(kEntranceSeconds, 1.0f), qz::CallFunc::create([this] { realStart(); })}));
    return true;
}

PlayState layerCells::playState() const {
    const GameManager* game = GameManager::getInstance();
    return {game->gameMode, game->gameNo, game->pageNo, game->levelNo, game->cellCount};
}

bool layerCells::isTimeAttack() const {
    return GameManager::getInstance()->gameMode == kGameModeTimeAttack;
}

void layerCells::addGrid() {
    const GameManager* game = GameManager::getInstance();
    const int n = game->cellCount;
    const float p = game->cellPitch;
    const float lw = static_cast<float>(game->lineWidth);
    const float m = static_cast<float>(n) * p + lw;
    const float h = m * 0.5f;
    // In time attack the pack index is the time-attack index.
    const int pack = game->gameNo >= 0 && game->gameNo < kPackCount ? game->gameNo : 0;
    const qz::Color4B color(qz::Color3B(gGameInfo[pack].color), kGridAlpha);
    for (int i = 0; i <= n; ++i) {
        const float offset = static_cast<float>(i) * p - h;
        qz::LayerColor* across = qz::LayerColor::create(color, m, lw);
        across->setPosition(game->boardOffsetX - h, game->boardOffsetY + offset);
        addChild(across, kGridZ);
        qz::LayerColor* up = qz::LayerColor::create(color, lw, m);
        up->setPosition(game->boardOffsetX + offset, game->boardOffsetY - h);
        addChild(up, kGridZ);
    }
}

void layerCells::addLabels() {
    auto label = [this](const char* text, qz::Vec2 anchor) {
        const float size = qz::Accessibility::getInstance()->largerText() ? kLargerLabelSize : kLabelSize;
        qz::Label* l = qz::Label::createWithSystemFont(text, kLabelFont, size);
        if (l != nullptr) {
            l->setAnchorPoint(anchor);
            addChild(l, kLabelZ);
        }
        return l;
    };
    if (isTimeAttack()) {
        movesLabel = label((localized("More") + " 0.00").c_str(), {0.0f, 0.0f});
        clockLabel = label("0.00", {0.5f, 0.0f});
    } else {
        movesLabel =
            label(fillFields(localized("moves: %d best: %s%s"), {"0", "-", ""}).c_str(), {0.0f, 0.0f});
    }
    progressLabel = label(fillFields(localized("connects(1->%d): %d%%"), {"2", "0"}).c_str(), {1.0f, 0.0f});
    messageLabel_ =
        label(LocalizeManager::getInstance()->getString(kUnreadableLevelKey, nullptr), {0.5f, 0.5f});
    if (messageLabel_ != nullptr) {
        messageLabel_->setPosition(0.0f, 0.0f);
        messageLabel_->setLocalZOrder(BoardSprites::kBallZ + 1);
        messageLabel_->setVisible(false);
        movesLabel->setString(
            localized("More") + " " +
            clockText("%d.%02d", GameManager::getInstance()->reserveTime, kMaxReserveSeconds));
    }
    placeLabels();
}

void layerCells::placeLabels() {
    const GameManager* game = GameManager::getInstance();
    const qz::Size win = game->getWindowSize();
    if (game->isLandscape()) {
        // One label a row, left-aligned in the column right of the board,
        // under the screen's title.
        const float left = kBoardColumnLeft - game->boardCenterX;
        float y = win.height - kColumnLabelsTop - game->boardCenterY;
        const float row = qz::Accessibility::getInstance()->largerText() ? kLargerRowHeight : kColumnLabelRow;
        for (qz::Label* l : {movesLabel, clockLabel, progressLabel}) {
            if (l != nullptr) {
                l->setAnchorPoint({0.0f, 0.5f});
                l->setPosition(left, y);
                y -= row;
            }
        }
        fitLabels();
        return;
    }
    const float w = win.width;
    // Just above the grid.
    const float y0 = game->getScreenPos({0, game->cellCount}).y - game->cellSize * 0.5f + 2.0f;
    const bool larger = qz::Accessibility::getInstance()->largerText();
    if (movesLabel != nullptr) {
        movesLabel->setAnchorPoint({0.0f, 0.0f});
        movesLabel->setPosition(-w / 2 + kLabelMargin, y0);
    }
    if (clockLabel != nullptr) {
        clockLabel->setAnchorPoint({0.5f, 0.0f});
        clockLabel->setPosition(0.0f, y0);
    }
    if (progressLabel != nullptr) {
        progressLabel->setAnchorPoint({1.0f, 0.0f});
        progressLabel->setPosition(w / 2 - kLabelMargin, larger ? y0 + kLargerRowHeight : y0);
    }
    fitLabels();
}

void layerCells::showBoardOrMessage() {
    const bool built = model_.isBuilt();
    sprites_.setCellsVisible(built);
    if (messageLabel_ != nullptr) {
        messageLabel_->setVisible(!built);
    }
}

void layerCells::realStart() {
    model_.refresh();
    restoreKeptLine();
    setTouchEnabled(true);
    addKeyboard();
    started_ = true;
    elapsedTime = isTimeAttack() ? GameManager::getInstance()->boardTime : 0.0;
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void layerCells::tick(float dt) {
    // The clock stands still while a popup is open, and on a board that
    // could not be built.
    if (model_.inputBlocked() || !model_.isBuilt() || finished_) {
        return;
    }
    PlayTotals::getInstance()->addPlayTime(dt);
    if (!isTimeAttack()) {
        elapsedTime += dt;
        return;  // the stopwatch is not shown while playing
    }
    GameManager* game = GameManager::getInstance();
    TimeAttackRun run{elapsedTime, game->reserveTime};
    const bool over = run.advance(dt);
    elapsedTime = run.board;
    game->reserveTime = run.reserve;
    showTime();
    if (over) {
        timeOver();
    }
}

void layerCells::showTime() {
    if (!isTimeAttack() || clockLabel == nullptr) {
        return;
    }
    clockLabel->setString(clockText("%d.%02d", elapsedTime, kMaxClockSeconds));
    if (movesLabel != nullptr) {
        movesLabel->setString(
            localized("More") + " " +
            clockText("%d.%02d", GameManager::getInstance()->reserveTime, kMaxReserveSeconds));
    }
    fitLabels();
}

void layerCells::fitLabelRow(qz::Label* left, qz::Label* centre, qz::Label* right, float width) {
    auto textWidth = [](const qz::Label* l) { return l != nullptr ? l->getContentSize().width : 0.0f; };
    const float room = width - 2.0f * kLabelMargin;
    const float wl = textWidth(left), wc = textWidth(centre), wr = textWidth(right);
    float scale = 1.0f;
    auto limit = [&scale](float space, float text) {
        if (text > 0.0f && space > 0.0f && text > space) {
            scale = std::min(scale, space / text);
        }
    };
    if (centre != nullptr) {
        // Each side label keeps to its half, clear of the centred one.
        limit(room * 0.5f - kLabelGap, wl + wc * 0.5f);
        limit(room * 0.5f - kLabelGap, wr + wc * 0.5f);
    } else {
        limit(room - kLabelGap, wl + wr);
    }
    for (qz::Label* l : {left, centre, right}) {
        if (l != nullptr) {
            l->setScale(scale);
        }
    }
}

void layerCells::fitLabels() {
    const GameManager* game = GameManager::getInstance();
    const float width = game->getWindowSize().width;
    if (game->isLandscape()) {
        // Each label has its own row of the column.
        const float room = width - kBoardColumnLeft - kColumnMargin;
        for (qz::Label* l : {movesLabel, clockLabel, progressLabel}) {
            if (l != nullptr) {
                const float text = l->getContentSize().width;
                l->setScale(text > room ? room / text : 1.0f);
            }
        }
        return;
    }
    if (qz::Accessibility::getInstance()->largerText()) {
        fitLabelRow(movesLabel, clockLabel, nullptr, width);
        fitLabelRow(nullptr, nullptr, progressLabel, width);
        return;
    }
    fitLabelRow(movesLabel, clockLabel, progressLabel, width);
}

void layerCells::showLabelValue() {
    if (!isTimeAttack() && movesLabel != nullptr) {
        const std::string best = bestMoves >= 1 ? FORMAT_STR64("%d", bestMoves) : std::string("-");
        const std::string time = bestTime > 0.0 ? FORMAT_STR64("(%.2fs)", bestTime) : std::string();
        movesLabel->setString(
            fillFields(localized("moves: %d best: %s%s"), {std::to_string(model_.moveCount()), best, time}));
    }
    if (progressLabel != nullptr) {
        progressLabel->setString(
            fillFields(localized("connects(1->%d): %d%%"),
                       {std::to_string(model_.maxBall()), std::to_string(model_.percentage())}));
    }
    fitLabels();
}

// elapsedTime and the reserve are left alone, so the clock runs on across boards.
void layerCells::refresh2() {
    model_.refresh2(playState());
    if (!model_.isBuilt()) {
        // Nothing of the last board may stay playable or on show.
        model_.refresh();
    }
    showBoardOrMessage();
}

void layerCells::addKeyboard() {
    // A second call must not register a second listener, or each key would draw twice.
    if (keyboard_ != nullptr) {
        return;
    }
    keyboard_ = qz::EventListenerKeyboard::create();
    keyboard_->onKeyPressed = [this](qz::KeyCode key, qz::Event* event) { onKey(key, event); };
    qz::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard_,
                                                                                              this);
}

void layerCells::onKey(qz::KeyCode key, qz::Event* event) {
    int dir = kDirNone;
    switch (key) {
        case qz::KeyCode::Left:
            dir = kDirLeft;
            break;
        case qz::KeyCode::Right:
            dir = kDirRight;
            break;
        case qz::KeyCode::Up:
            dir = kDirUp;
            break;
        case qz::KeyCode::Down:
            dir = kDirDown;
            break;
        default:
            return;
    }
    // On the board the arrows draw and nothing else (the keyboard focus)
    // hears them. A held arrow draws one step, not one per repeat: every
    // step counts as a move.
    event->stopPropagation();
    if (event->isRepeat() || finished_ || touchId_ != -1) {
        return;
    }
    model_.keyMove(dir);
    if (!finished_) {
        keepLine();
    }
}

// Only a level of the packs keeps its line: a time-attack board is new each
// run, and a daily level has no pack place of its own (every day's would
// share one).
bool layerCells::keepsLine() const {
    return GameManager::getInstance()->gameMode == kGameModeRegular && model_.isBuilt();
}

void layerCells::keepLine() {
    if (!keepsLine() || finished_) {
        return;
    }
    const PlayState play = playState();
    KeptLines::Line line;
    line.moves = model_.moveCount();
    for (const TCELLPOS& cell : model_.path()) {
        line.cells.emplace_back(cell.x, cell.y);
    }
    KeptLines::keep(play.pack, play.page, play.level, line);
}

void layerCells::restoreKeptLine() {
    if (!keepsLine()) {
        return;
    }
    const PlayState play = playState();
    const std::optional<KeptLines::Line> kept = KeptLines::lineOf(play.pack, play.page, play.level);
    if (!kept) {
        return;
    }
    std::vector<TCELLPOS> cells;
    for (const auto& [x, y] : kept->cells) {
        cells.push_back(TCELLPOS{x, y});
    }
    // A line the level no longer takes (its file changed) is forgotten.
    if (!model_.restoreLine(cells, kept->moves)) {
        KeptLines::forget(play.pack, play.page, play.level);
    }
    showLabelValue();
}

void layerCells::onExit() {
    PlayTotals::getInstance()->flush();
    qz::Layer::onExit();
}

void layerCells::finish() {
    finished_ = true;
    PlayTotals::getInstance()->flush();
    setTouchEnabled(false);
    unschedule(kTickKey);
    touchId_ = -1;
    model_.touchUp();
}

void layerCells::timeOver() {
    finish();
    // The hold must come before the delegate call: tick() is still running on this layer when the
    // scene removes it.
    holdUntilFrameEnd();
    if (scene != nullptr) {
        scene->gameTimeOver();
    }
}

void layerCells::holdUntilFrameEnd() {
    // The count goes up now and comes down when the autorelease pool drains, so the net effect is
    // nil but a removal in between does not destroy the layer.
    retain();
    autorelease();
}
