/*
 * Builds the whole screen once in init, from the daily store and the day's level, and afterwards
 * reacts to presses and to a change of date. init fixes today_ first, because the counts, the
 * result, the calendar and the share all look days up by it and must agree on one day. Play and
 * the calendar cells meet in clickDay, where prepareDay fills GameManager's play state before the
 * game screen is created, since that screen reads the state while it builds. leaving_ is shared by
 * the ways out and the midnight check, so that a second one does not start during a fade.
 */
#include "scenes/sceneDaily.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "popups/toastMgr.h"
#include "puzzle/DailyLevel.h"
#include "puzzle/PlayState.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/ScreenExits.h"
#include "scenes/sceneGame.h"

namespace {

using DailyPlay::DayResult;
using qz::Day;

constexpr const char* kFont = "HelveticaNeue";
constexpr float kButtonDarkness = 0.6f;
constexpr float kToastSeconds = 2.5f;
// The new day appears about a second after midnight at the latest.
constexpr float kRolloverCheckSeconds = 1.0f;
// Two of the menu's framed buttons side by side.
constexpr float kButtonScale = 0.62f;
// The weekday letters above the calendar, and the room kept below it.
constexpr float kHeaderHeight = 24.0f;
constexpr float kBottomMargin = 8.0f;
// A landscape window: the left part's share of the width; the counts', the
// play button's and the calendar's distances below the top; the buttons'
// scale and pitch; the calendar's largest pitch and its margin at the right.
constexpr float kAcrossLeftPart = 0.45f;
constexpr float kAcrossStatsDrop = 190.0f;
constexpr float kAcrossPlayDrop = 420.0f;
constexpr float kAcrossButtonScale = 0.85f;
constexpr float kAcrossButtonPitch = 110.0f;
constexpr float kAcrossCellPitch = 88.0f;
constexpr float kAcrossCalendarDrop = 40.0f;
constexpr float kAcrossCalendarMargin = 10.0f;

constexpr qz::Color3B kTitleColor{255, 214, 0};
constexpr qz::Color3B kLightText{220, 220, 220};
constexpr qz::Color3B kDimText{150, 150, 150};
constexpr qz::Color3B kPlayPressed{240, 0, 0};
constexpr qz::Color3B kSharePressed{0, 160, 240};

// The calendar's colours: played on the day, played late, missed, today.
constexpr qz::Color4B kOnTimeCell{70, 160, 80, 255};
constexpr qz::Color4B kLateCell{190, 140, 40, 255};
constexpr qz::Color4B kMissedCell{60, 60, 60, 230};
constexpr qz::Color4B kTodayCell{50, 110, 200, 255};

// The label is anchored at its middle, so `at` is its centre in the parent's coordinates and a
// later fitWidth shrinks it without moving it.
qz::Label* makeLabel(qz::Node* parent, const std::string& text, float size, qz::Color3B colour, qz::Vec2 at,
                     int z) {
    qz::Label* label = qz::Label::createWithSystemFont(text, kFont, size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label, z);
    return label;
}

// Shrinks a label to `width` when its text is wider.
void fitWidth(qz::Label* label, float width) {
    const float w = label->getContentSize().width;
    // The scale is set, not multiplied: text 400 wide in a width of 300 gets 0.75, in height too,
    // and text that fits goes back to 1.
    label->setScale(w > width ? width / w : 1.0f);
}

// The level last made, so that opening the screen and then its level does
// not make the same level twice.
std::optional<qz::daily::DailyLevel>& madeLevel() {
    static std::optional<qz::daily::DailyLevel> made;
    return made;
}

// The pointer leads into the one kept level, which a call for another day overwrites, so use it at
// once and don't store it.
const qz::daily::DailyLevel* levelOf(Day day) {
    std::optional<qz::daily::DailyLevel>& made = madeLevel();
    // Opening the screen makes today's level and Play finds it here. Pressing yesterday's cell
    // replaces it, and the next screen then makes today's again.
    if (!made || made->day != day) {
        made = qz::daily::makeDailyLevel(day);
    }
    // Null when no level could be made. The failure is not remembered, so the next call tries
    // again.
    return made ? &*made : nullptr;
}

// Null stands for a day without a kept clear. Otherwise the text has two lines: moves and time
// with the perfect mark, then hints and "Why?" uses.
std::string resultText(const DayResult* result) {
    if (result == nullptr) {
        return localizedText("daily_not_played");
    }
    std::string first = localizedFill("daily_moves_%d_time_%s",
                                      {std::to_string(result->moves), sceneDaily::clockText(result->timeMs)});
    if (result->perfect) {
        first += "  " + localizedText("daily_perfect");
    }
    return first + "\n" +
           localizedFill("daily_hints_%d_why_%d",
                         {std::to_string(result->hints), std::to_string(result->whyUses)});
}

}  // namespace

qz::Scene* sceneDaily::createScene() {
    qz::Scene* scene = qz::Scene::create();
    sceneDaily* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

sceneDaily* sceneDaily::create() {
    return qz::createAutoreleased<sceneDaily>();
}

Day sceneDaily::today() {
    return DailyPlay::today();
}

// Both refusals come before the first write to the play state, so a false return leaves the
// previous game's state whole.
bool sceneDaily::prepareDay(Day day) {
    // Read afresh instead of taken from an open screen's today_, which can be a day behind just
    // after midnight.
    const Day now = today();
    if (day > now) {
        return false;
    }
    const qz::daily::DailyLevel* level = levelOf(day);
    if (level == nullptr) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    // The game screen picks its title, its record and its way back by this mode, so it has to be
    // set before that screen is created.
    game->gameMode = kGameModeDaily;
    // No pack: the screens take the first pack's colours and offer no
    // previous or next level.
    game->gameNo = -1;
    game->pageNo = 0;
    game->levelNo = 0;
    game->setCellSize(level->size);
    // The day of opening is kept beside the level's own day. The game screen hands both to the
    // store at the clear, even when midnight passed during play.
    game->daily = {day, now, level->data, level->data2};
    return true;
}

std::string sceneDaily::clockText(int64_t timeMs) {
    // Cut down to tenths, not rounded: 83456 ms is 834 tenths, giving 1 minute, 23 seconds and 4
    // tenths, "1:23.4". So 59999 ms shows "0:59.9" and never a 60 in the seconds. Negative times
    // count as 0, and minutes run on past 59.
    const int64_t tenths = (timeMs < 0 ? 0 : timeMs) / 100;
    const long long minutes = static_cast<long long>(tenths / 600);
    const int seconds = static_cast<int>((tenths / 10) % 60);
    const int tenth = static_cast<int>(tenths % 10);
    return FORMAT_STR64("%lld:%02d.%d", minutes, seconds, tenth);
}

// Uses the same text keys as resultText below a first line with date and size, so a change of
// wording or arguments belongs in both.
std::string sceneDaily::shareText(Day day, int size, const DayResult& result) {
    const std::string n = std::to_string(size);
    std::string text =
        localizedFill("daily_share_%s_%s", {qz::formatDay(day), n + "x" + n}) + "\n" +
        localizedFill("daily_moves_%d_time_%s", {std::to_string(result.moves), clockText(result.timeMs)});
    if (result.perfect) {
        text += "  " + localizedText("daily_perfect");
    }
    return text + "\n" +
           localizedFill("daily_hints_%d_why_%d",
                         {std::to_string(result.hints), std::to_string(result.whyUses)});
}

bool sceneDaily::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    game->sendGGTrakerInfo("VRAX:DAILY");
    setKeyboardEnabled(true);
    const qz::Size win = game->getWindowSize();
    const float w = win.width;
    const float h = win.height;
    today_ = today();
    const qz::daily::DailyLevel* level = levelOf(today_);
    // Without a level the size comes from the weekday's plan, so the date line still names a
    // board. A press on Play then tries to make the level again and stays here if that fails.
    todaySize_ = level != nullptr ? level->size : qz::daily::dailyPlanOf(qz::weekdayOf(today_)).size;

    // Landscape: the title, the counts and the buttons in the left part,
    // the calendar in the right part, both from the top.
    const bool across = game->isLandscape();
    // A landscape window 1280 wide gives a left part of 576 with its centre at 288; upright the
    // part is the full width.
    const float partWidth = across ? w * kAcrossLeftPart : w;
    const float cx = partWidth / 2;
    // The title is centred, so the 200 held back leaves 100 free at each side, the left one for
    // the back button.
    fitWidth(makeLabel(this, localizedText("daily_title"), 56, kTitleColor, {cx, h - 50}, kZ),
             partWidth - 200);
    const std::string n = std::to_string(todaySize_);
    makeLabel(this, qz::formatDay(today_) + "  " + n + "x" + n, 34, kLightText, {cx, h - 108}, kZ);

    std::vector<qz::MenuItem*> items;
    backItem_ = itemFromImage("btn_left", kButtonDarkness, [this](qz::Ref* sender) { clickBack(sender); });
    if (backItem_ != nullptr) {
        backItem_->setAnchorPoint({0.0f, 1.0f});
        backItem_->setPosition(2, h - 2);
        items.push_back(backItem_);
    }
    buildStats(partWidth, across ? h - kAcrossStatsDrop : h - 165);

    // Null until today is cleared. It decides both the play button's wording and whether there is
    // anything to share.
    const DayResult* done = DailyPlay::resultOf(today_);
    playItem_ = makeMenuWithString(
        localizedText(done != nullptr ? "daily_play_again" : "daily_play").c_str(), kIdleButtonColor,
        kPlayPressed, [this](qz::Ref* sender) { clickPlay(sender); }, 0.0f);
    shareItem_ = makeMenuWithString(
        localizedText("daily_share").c_str(), kIdleButtonColor, kSharePressed,
        [this](qz::Ref* sender) { clickShare(sender); }, 0.0f);
    const float buttonsY = h - 385;
    // Across, the two buttons stand one above the other at a larger scale,
    // as the whole screen is drawn smaller there.
    const struct {
        qz::MenuItemSprite* item;
        qz::Vec2 at;
    } buttons[] = {
        {playItem_, across ? qz::Vec2(cx, h - kAcrossPlayDrop) : qz::Vec2(w / 2 - 140, buttonsY)},
        {shareItem_,
         across ? qz::Vec2(cx, h - kAcrossPlayDrop - kAcrossButtonPitch) : qz::Vec2(w / 2 + 140, buttonsY)},
    };
    for (const auto& b : buttons) {
        if (b.item != nullptr) {
            b.item->setScale(across ? kAcrossButtonScale : kButtonScale);
            // Lets the dimming of the share button below reach the text on it as well.
            b.item->setCascadeOpacityEnabled(true);
            b.item->setPosition(b.at);
            items.push_back(b.item);
        }
    }
    if (playItem_ != nullptr) {
        playItem_->setFirstFocus(true);
    }
    // Decided once per screen. That is enough, because a clear happens on the game screen, which
    // comes back by building this screen anew.
    if (shareItem_ != nullptr && done == nullptr) {
        // Nothing to share before today's clear.
        shareItem_->setEnabled(false);
        shareItem_->setOpacity(sceneGame::kDimmedOpacity);
    }
    // The menu sits at the origin, so the items' positions are plain screen coordinates.
    qz::Menu* menu = qz::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kZ);

    if (across) {
        // Both fields must be set before buildCalendar, which reads them. Upright they keep their
        // defaults: left edge 0 and pitch 82.
        calendarLeft_ = partWidth;
        calendarPitch_ = kAcrossCellPitch;
        buildCalendar(w - partWidth - kAcrossCalendarMargin, h - kAcrossCalendarDrop);
    } else {
        buildCalendar(w, h - 460);
    }
    // Local midnight passes while the screen is open: it is drawn anew for
    // the new today.
    schedule(
        [this](float) {
            // The comparison is for any difference, so a clock set back redraws the screen too.
            // While a fade to another screen runs, leaving_ keeps this from replacing that screen.
            if (!leaving_ && today() != today_) {
                leaving_ = true;
                qz::Director::getInstance()->replaceScene(createScene());
            }
        },
        kRolloverCheckSeconds, "daily-rollover");
    return true;
}

void sceneDaily::buildStats(float w, float top) {
    const struct {
        // Points at the member to fill, so the loop can store each number's label in its own
        // field.
        qz::Label** label;
        int value;
        const char* caption;
        float x;
    } columns[] = {
        {&streakLabel_, DailyPlay::streak(today_), "daily_streak", w / 6},
        {&bestLabel_, DailyPlay::bestStreak(), "daily_best_streak", w / 2},
        {&playedLabel_, DailyPlay::daysPlayed(), "daily_days_played", w * 5 / 6},
    };
    for (const auto& c : columns) {
        *c.label = makeLabel(this, std::to_string(c.value), 60, kTitleColor, {c.x, top}, kZ);
        // The columns are centred at one, three and five sixths of the width. Captions may fill a
        // third less 12, which keeps neighbours apart: 180 of 192 when w is 576.
        fitWidth(makeLabel(this, localizedText(c.caption), 26, kDimText, {c.x, top - 48}, kZ), w / 3 - 12);
    }
    resultLabel_ =
        makeLabel(this, resultText(DailyPlay::resultOf(today_)), 30, kLightText, {w / 2, top - 125}, kZ);
    // The result can have two lines of different length, and the anchor alone would centre only
    // the block.
    resultLabel_->setAlignment(qz::TextHAlignment::Center);
    fitWidth(resultLabel_, w - 40);
}

void sceneDaily::buildCalendar(float w, float top) {
    // The range includes today, so it starts 29 days back and its last cell is today.
    const Day first = today_ - (kCalendarDays - 1);
    // The number of empty places before the first day, so that each day falls under its weekday's
    // letter.
    const int offset = qz::weekdayOf(first);
    // Six weeks at most; on the shortest design height they draw closer.
    const float pitch = std::min({calendarPitch_, (top - kHeaderHeight - kBottomMargin) / 6, w / 7});
    // The gap between cells stays 6 at any pitch; a pitch of 78 gives cells of 72.
    const float cellSize = pitch - (kCellPitch - kCellSize);
    // The centre of the first column, with the spare width split evenly. For w 640, pitch 82 and a
    // left edge of 0 this is 33 + 41 = 74.
    const float x0 = calendarLeft_ + (w - 7 * pitch) / 2 + pitch / 2;
    for (int wd = 0; wd < 7; ++wd) {
        // The column number doubles as the weekday number in the key, so it must count from the
        // same weekday as weekdayOf.
        const std::string key = "daily_weekday_" + std::to_string(wd);
        makeLabel(this, localizedText(key.c_str()), 24, kDimText, {x0 + wd * pitch, top}, kZ);
    }
    qz::Menu* menu = qz::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, kZ);
    for (int i = 0; i < kCalendarDays; ++i) {
        CalendarCell cell;
        cell.day = first + i;
        const DayResult* result = DailyPlay::resultOf(cell.day);
        // Today is tested first, so that a day still open to play is not shown as missed.
        if (cell.day == today_) {
            cell.state = result != nullptr ? CellState::kTodayDone : CellState::kToday;
        } else if (result == nullptr) {
            cell.state = CellState::kMissed;
        } else {
            cell.state = result->onTime ? CellState::kOnTime : CellState::kLate;
        }
        // The handler outlives this pass of the loop, so it captures a copy of the day and not the
        // local cell.
        const Day day = cell.day;
        cell.item = qz::MenuItem::create([this, day](qz::Ref*) { clickDay(day); });
        cell.item->setAnchorPoint({0.5f, 0.5f});
        cell.item->setContentSize({cellSize, cellSize});
        const int slot = i + offset;
        // With an offset of 3, day 10 has slot 13: column 6, row 1. y grows upward, so later rows
        // subtract, and the half pitch turns the row's upper edge into its centre.
        cell.item->setPosition(x0 + (slot % 7) * pitch, top - kHeaderHeight - pitch / 2 - (slot / 7) * pitch);
        qz::Color4B colour = kMissedCell;
        switch (cell.state) {
            case CellState::kOnTime:
            case CellState::kTodayDone:
                colour = kOnTimeCell;
                break;
            case CellState::kLate:
                colour = kLateCell;
                break;
            case CellState::kToday:
                colour = kTodayCell;
                break;
            case CellState::kMissed:
                break;
        }
        if (cell.day == today_ && cell.state == CellState::kTodayDone) {
            // Today keeps its blue frame around the colour of its result.
            cell.item->addChild(qz::LayerColor::create(kTodayCell, cellSize, cellSize), 0);
            // Ten smaller and shifted by five leaves a frame 5 wide on all sides.
            qz::LayerColor* inner = qz::LayerColor::create(colour, cellSize - 10, cellSize - 10);
            inner->setPosition(5, 5);
            cell.item->addChild(inner, 1);
        } else {
            cell.item->addChild(qz::LayerColor::create(colour, cellSize, cellSize), 0);
        }
        int year = 0, month = 0, dayOfMonth = 0;
        qz::civilFromDay(cell.day, year, month, dayOfMonth);
        // The first day shown and each first of a month say their month.
        const std::string text = i == 0 || dayOfMonth == 1
                                     ? std::to_string(month) + "/" + std::to_string(dayOfMonth)
                                     : std::to_string(dayOfMonth);
        // Texts with a month, such as "3/1" or "12/31", take the smaller size. The label is a
        // child of the cell, so it is placed in the cell's own coordinates, and z 2 keeps it above
        // both colour layers.
        cell.label = makeLabel(cell.item, text, text.size() > 2 ? 24 : 30, qz::Color3B::white(),
                               {cellSize / 2, cellSize / 2}, 2);
        menu->addChild(cell.item);
        // Cells are added oldest first, with today at the end. Nothing empties the list, so
        // buildCalendar may run only once per screen.
        calendar_.push_back(cell);
    }
}

void sceneDaily::playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
}

void sceneDaily::leaveFor(qz::Scene* scene) {
    // A screen that could not be made leaves this one in place with leaving_ still false, so its
    // buttons go on working.
    if (scene == nullptr) {
        return;
    }
    leaving_ = true;
    qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, scene));
}

void sceneDaily::clickPlay(qz::Ref*) {
    // Plays the day that is drawn, even in the moment between midnight and the redraw.
    clickDay(today_);
}

void sceneDaily::clickDay(Day day) {
    if (leaving_) {
        return;
    }
    playClick();
    // The play state has to be complete before createScene, which builds the board from it. On
    // false the player stays here, having heard just the click.
    if (prepareDay(day)) {
        leaveFor(sceneGame::createScene());
    }
}

void sceneDaily::clickShare(qz::Ref*) {
    if (leaving_) {
        return;
    }
    playClick();
    const DayResult* result = DailyPlay::resultOf(today_);
    // The button is disabled without a result, but this method is public and can be called without
    // it.
    if (result == nullptr) {
        return;
    }
    // Stored before the host is asked, so it holds the text even when the share fails.
    lastShared_ = shareText(today_, todaySize_, *result);
    // Stays kNone when there is no host, which leads to the "not shared" message below.
    HostBridge::TextShare how = HostBridge::TextShare::kNone;
    if (HostBridge* host = HostBridge::current()) {
        how = host->shareText(localizedText("daily_title"), lastShared_);
    }
    // The share sheet speaks for itself; a copy or a failure is told.
    if (how != HostBridge::TextShare::kSheet) {
        toastMgr::getInstance()->showToast(
            localizedText(how == HostBridge::TextShare::kCopied ? "daily_copied" : "daily_not_shared"),
            kToastSeconds);
    }
}

void sceneDaily::clickBack(qz::Ref*) {
    if (leaving_) {
        return;
    }
    playClick();
    // Without an exit set, the press makes its click and the screen stays usable, as leaving_ is
    // not touched.
    if (ScreenExits::mainMenu) {
        leaving_ = true;
        // The call runs on a local copy, so it stays valid even if the exit is replaced meanwhile.
        // leaving_ is set beforehand, and no member is used after the call, as the exit may take
        // this screen down.
        const std::function<void()> exit = ScreenExits::mainMenu;
        exit();
    }
}

void sceneDaily::onAndroidBackPress() {
    // Takes the button's path, so the key obeys leaving_ as well; the sender is not used there.
    clickBack(nullptr);
}
