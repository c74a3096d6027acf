// The daily puzzle's screen: the streak beside the best streak and the days
// played, today's result (moves, time, perfect mark, hints and "Why?" uses),
// the buttons that play today's level and share the result as a text
// without spoilers, and a calendar of the last 30 days whose missed days can
// be played late (which counts them as played, never for the streak). Back
// returns to the main menu.
//
// A day's level plays on the game screen in the daily mode: the play state
// holds its date, the day it was opened on and its row (GameManager::daily),
// and its clear records into the daily store (game/session/DailyPlay.h).
#pragma once

#include <string>
#include <vector>

#include "CommonSrc3/_common/util/CivilDate.h"
#include "game/session/DailyPlay.h"
#include "scenes/RescaleBaseLayer.h"

namespace qz {
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class Ref;
class Scene;
}  // namespace qz

class sceneDaily : public RescaleBaseLayer {
  public:
    static constexpr int kCalendarDays = 30;
    static constexpr float kCellPitch = 82.0f;
    static constexpr float kCellSize = 76.0f;
    static constexpr int kZ = 100;
    static constexpr float kFadeSeconds = 0.3f;

    static qz::Scene* createScene();
    static sceneDaily* create();
    bool init() override;

    // The day the screen takes as today (DailyPlay::today).
    static qz::Day today();
    // Makes `day`'s level and sets the play state for it; false, nothing
    // changed, for a day after today or when no level could be made.
    static bool prepareDay(qz::Day day);
    // The text a share hands on: the date, the board size, moves, time,
    // perfect, hints and "Why?" uses; never the level or its line.
    static std::string shareText(qz::Day day, int size, const DailyPlay::DayResult& result);
    // "m:ss.s" of a clear's time.
    static std::string clockText(int64_t timeMs);

    enum class CellState { kOnTime, kLate, kMissed, kToday, kTodayDone };
    struct CalendarCell {
        qz::Day day = 0;
        CellState state = CellState::kMissed;
        qz::MenuItem* item = nullptr;
        qz::Label* label = nullptr;
    };
    const std::vector<CalendarCell>& calendar() const { return calendar_; }

    void clickPlay(qz::Ref* sender);
    void clickShare(qz::Ref* sender);
    void clickDay(qz::Day day);
    void clickBack(qz::Ref* sender);
    void onAndroidBackPress() override;

    qz::Label* getStreakLabel() const { return streakLabel_; }
    qz::Label* getBestLabel() const { return bestLabel_; }
    qz::Label* getPlayedLabel() const { return playedLabel_; }
    qz::Label* getResultLabel() const { return resultLabel_; }
    qz::MenuItemSprite* getPlayItem() const { return playItem_; }
    qz::MenuItemSprite* getShareItem() const { return shareItem_; }
    qz::MenuItem* getBackItem() const { return backItem_; }
    // What the last share handed on, for tests.
    const std::string& lastShared() const { return lastShared_; }

  private:
    // Where the calendar's column starts and its largest pitch: the whole
    // width upright, the right part across.
    float calendarLeft_ = 0.0f;
    float calendarPitch_ = kCellPitch;
    void buildStats(float w, float top);
    // The calendar in a column `w` wide from calendarLeft_, its weekday
    // letters at `top`.
    void buildCalendar(float w, float top);
    void playClick();
    void leaveFor(qz::Scene* scene);

    qz::Day today_ = 0;
    int todaySize_ = 0;
    std::vector<CalendarCell> calendar_;
    qz::Label* streakLabel_ = nullptr;
    qz::Label* bestLabel_ = nullptr;
    qz::Label* playedLabel_ = nullptr;
    qz::Label* resultLabel_ = nullptr;
    qz::MenuItemSprite* playItem_ = nullptr;
    qz::MenuItemSprite* shareItem_ = nullptr;
    qz::MenuItem* backItem_ = nullptr;
    std::string lastShared_;
    bool leaving_ = false;
};
