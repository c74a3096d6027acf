// The daily screen and the daily mode of the game screen, played by injected
// touches with the date pinned: a clear of today records into the daily
// store and shows on the screen, a missed day played late counts as played
// and leaves the streak, the share hands on a text without the level, and
// no day after today opens.
#include <gtest/gtest.h>

#include "CommonSrc3/_common/HostBridge.h"
#include "data/DailyStore.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "puzzle/DailyLevel.h"
#include "puzzle/levels/LevelCodec.h"
#include "scenes/ScreenExits.h"
#include "scenes/sceneDaily.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using namespace qz::daily;
using gamescene_test::GameSceneFixture;

class SharingHost : public HostBridge {
  public:
    TextShare shareText(const std::string& title, const std::string& text) override {
        shared.push_back(text);
        return TextShare::kCopied;
    }
    std::vector<std::string> shared;
};

class DailyScreen : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        pinToday(kToday);
        DailyStore::shared()->load();
        ScreenExits::mainMenu = [this] { ++mainMenus; };
        HostBridge::setCurrent(&host);
    }
    void TearDown() override {
        HostBridge::setCurrent(nullptr);
        ScreenExits::mainMenu = nullptr;
        pinToday(std::nullopt);
        GameSceneFixture::TearDown();
        DailyStore::shared()->load();
    }

    template <typename T>
    static T* shown() {
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (qz::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<T*>(child)) {
                return screen;
            }
        }
        return nullptr;
    }
    sceneDaily* openDaily() {
        harness.runScene(sceneDaily::createScene());
        return shown<sceneDaily>();
    }
    // Taps a menu item as a finger would, then lets the fade run out.
    void tapAndFade(const qz::Node* item) {
        harness.tap(centreOf(item));
        harness.advance(0.5f, 0.05f);
    }
    // Draws the stored line of `day`'s level on the board shown.
    void drawDay(Day day) {
        const auto made = makeDailyLevel(day);
        ASSERT_TRUE(made.has_value());
        qz::levels::Level level;
        ASSERT_TRUE(qz::levels::decodeLevel(made->size, made->data, made->data2, level));
        const std::vector<qz::levels::Cell> walk = qz::levels::walkOf(level.start, level.moves);
        harness.touchDown(at({walk[0].x, walk[0].y}));
        for (std::size_t i = 1; i < walk.size(); ++i) {
            harness.advance(0.05f);
            harness.touchMove(at({walk[i].x, walk[i].y}));
        }
        harness.touchUp(at({walk.back().x, walk.back().y}));
    }
    // Plays `day` from the screen: its calendar cell (or Play for today),
    // the whole line, and back on the daily screen.
    // `whys` presses of Y ask "Why?" before the line is drawn.
    sceneDaily* playFrom(sceneDaily* screen, Day day, int whys = 0) {
        const qz::Node* item = screen->getPlayItem();
        for (const auto& cell : screen->calendar()) {
            if (cell.day == day && day != kToday) {
                item = cell.item;
            }
        }
        tapAndFade(item);
        EXPECT_NE(shown<sceneGame>(), nullptr);
        waitForBoard();
        EXPECT_EQ(sceneGame::_this->getTitleLabel()->getString(), qz::formatDay(day));
        for (int i = 0; i < whys; ++i) {
            harness.pressKey(qz::KeyCode::Y);
            harness.step();
        }
        drawDay(day);
        harness.advance(2.0f, 0.05f);
        return shown<sceneDaily>();
    }

    const Day kToday = *parseDay("2027-01-04");  // a Monday
    SharingHost host;
    int mainMenus = 0;
};

TEST_F(DailyScreen, TodaysClearIsRecordedAndShownWithTheStreak) {
    ASSERT_EQ(weekdayOf(kToday), 0);
    sceneDaily* screen = openDaily();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getStreakLabel()->getString(), "0");
    EXPECT_FALSE(screen->getShareItem()->isEnabled());
    ASSERT_EQ(screen->calendar().size(), 30u);
    EXPECT_EQ(screen->calendar().back().day, kToday);
    EXPECT_EQ(screen->calendar().back().state, sceneDaily::CellState::kToday);

    screen = playFrom(screen, kToday, 1);
    ASSERT_NE(screen, nullptr);
    const DayResult* kept = DailyStore::shared()->resultOf(kToday);
    ASSERT_NE(kept, nullptr);
    const auto made = makeDailyLevel(kToday);
    qz::levels::Level level;
    ASSERT_TRUE(qz::levels::decodeLevel(made->size, made->data, made->data2, level));
    EXPECT_EQ(kept->moves, level.totalPasses() - 1);
    EXPECT_TRUE(kept->perfect);
    EXPECT_TRUE(kept->onTime);
    EXPECT_GT(kept->timeMs, 0);
    EXPECT_EQ(kept->hints, 0);
    EXPECT_EQ(kept->whyUses, 1);
    EXPECT_EQ(screen->getStreakLabel()->getString(), "1");
    EXPECT_EQ(screen->getBestLabel()->getString(), "1");
    EXPECT_EQ(screen->getPlayedLabel()->getString(), "1");
    EXPECT_NE(screen->getResultLabel()->getString().find(std::to_string(kept->moves)), std::string::npos);
    EXPECT_EQ(screen->calendar().back().state, sceneDaily::CellState::kTodayDone);
    // The next start reads the same clear.
    EXPECT_EQ(DailyStore().resultOf(kToday)->moves, kept->moves);

    // The share: date, size and result, never the level.
    ASSERT_TRUE(screen->getShareItem()->isEnabled());
    harness.tap(centreOf(screen->getShareItem()));
    ASSERT_EQ(host.shared.size(), 1u);
    const std::string& text = host.shared[0];
    EXPECT_EQ(text, sceneDaily::shareText(kToday, 5, *kept));
    for (const char* part : {"2027-01-04", "5x5", "Perfect", "Hints 0", "Why? 1"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_NE(text.find("Moves " + std::to_string(kept->moves)), std::string::npos);
    EXPECT_EQ(text.find(made->data2), std::string::npos);
    EXPECT_EQ(text.find(made->data.substr(6)), std::string::npos);

    harness.tap(centreOf(screen->getBackItem()));
    EXPECT_EQ(mainMenus, 1);
}

TEST_F(DailyScreen, MissedDayPlayedLateCountsAsPlayedButNotForTheStreak) {
    DayResult yesterday;
    yesterday.moves = 30;
    yesterday.onTime = true;
    ASSERT_TRUE(DailyStore::shared()->recordClear(kToday - 1, kToday - 1, yesterday));
    sceneDaily* screen = openDaily();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getStreakLabel()->getString(), "1");
    const Day missed = kToday - 3;
    screen = playFrom(screen, missed);
    ASSERT_NE(screen, nullptr);
    const DayResult* late = DailyStore::shared()->resultOf(missed);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->onTime);
    EXPECT_EQ(screen->getPlayedLabel()->getString(), "2");
    EXPECT_EQ(screen->getStreakLabel()->getString(), "1");
    EXPECT_EQ(screen->calendar()[26].day, missed);
    EXPECT_EQ(screen->calendar()[26].state, sceneDaily::CellState::kLate);
    EXPECT_EQ(screen->calendar()[28].state, sceneDaily::CellState::kOnTime);
}

// The keyboard alone: the first Tab lands on Play and Enter opens today's
// level; the arrows go on down into the calendar, whose day Enter opens.
TEST_F(DailyScreen, KeysPlayTodayAndOpenADayOfTheCalendar) {
    sceneDaily* screen = openDaily();
    ASSERT_NE(screen, nullptr);
    qz::KeyFocus* focus = qz::KeyFocus::getInstance();
    harness.pressKey(qz::KeyCode::Tab);
    EXPECT_EQ(focus->getFocusedItem(), screen->getPlayItem());
    harness.pressKey(qz::KeyCode::Enter);
    harness.advance(0.5f, 0.05f);
    ASSERT_NE(shown<sceneGame>(), nullptr);
    EXPECT_EQ(game->gameMode, kGameModeDaily);
    EXPECT_EQ(game->daily.day, kToday);

    screen = openDaily();
    ASSERT_NE(screen, nullptr);
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Down);
    harness.pressKey(qz::KeyCode::Down);
    const qz::MenuItem* reached = focus->getFocusedItem();
    Day day = kToday;
    for (const auto& cell : screen->calendar()) {
        if (cell.item == reached) {
            day = cell.day;
        }
    }
    ASSERT_LT(day, kToday) << "the focus did not reach the calendar";
    harness.pressKey(qz::KeyCode::Enter);
    harness.advance(0.5f, 0.05f);
    ASSERT_NE(shown<sceneGame>(), nullptr);
    EXPECT_EQ(game->daily.day, day);
}

TEST_F(DailyScreen, OpenScreenTurnsToTheNewDayAtMidnight) {
    ASSERT_NE(openDaily(), nullptr);
    harness.advance(1.5f, 0.1f);
    ASSERT_NE(shown<sceneDaily>(), nullptr);
    EXPECT_EQ(shown<sceneDaily>()->calendar().back().day, kToday);
    pinToday(kToday + 1);
    harness.advance(1.5f, 0.1f);
    sceneDaily* screen = shown<sceneDaily>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->calendar().back().day, kToday + 1);
    EXPECT_EQ(screen->calendar().back().state, sceneDaily::CellState::kToday);
}

TEST_F(DailyScreen, NoDayAfterTodayOpensAndTheDayStaysAfterMidnight) {
    game->gameMode = kGameModeRegular;
    EXPECT_FALSE(sceneDaily::prepareDay(kToday + 1));
    EXPECT_EQ(game->gameMode, kGameModeRegular);
    ASSERT_TRUE(sceneDaily::prepareDay(kToday));
    EXPECT_EQ(game->gameMode, kGameModeDaily);
    EXPECT_EQ(game->daily.day, kToday);
    EXPECT_EQ(game->cellCount, dailyPlanOf(0).size);
    harness.runScene(sceneGame::createScene());
    waitForBoard();
    // The clock passes midnight while the level is open: its clear still
    // counts on time, for its own date.
    pinToday(kToday + 1);
    drawDay(kToday);
    harness.advance(2.0f, 0.05f);
    const DayResult* kept = DailyStore::shared()->resultOf(kToday);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->onTime);
    EXPECT_EQ(DailyStore::shared()->resultOf(kToday + 1), nullptr);
}

}  // namespace
