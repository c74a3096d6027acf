// The accessibility section of the settings and the statistics screen: what
// a press changes and keeps, what the statistics read from the stores, and
// pictures of both (and of the game in the accessible colours) in English,
// Korean and Japanese, written to <build>/screenshots/.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/DailyStore.h"
#include "data/TavrixUserDefaultManager.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/platform/Accessibility.h"
#include "engine/text/Label.h"
#include "game/PlayStatistics.h"
#include "puzzle/view/layerCells.h"
#include "scenes/CCMenuOvImage.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneSetting.h"
#include "scenes/sceneStatistics.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;
using gamescene_test::screenshotPath;

// These tests change accessibility choices and stored results, then check what the settings, the
// statistics and the game scene make of them. Items are activated directly, not touched, and the
// screens are read through their labels. The choices live in a singleton, so TearDown resets them
// before the base fixture takes the engine down. Where a test needs the same scene built under
// another choice, it restarts the engine, sets the choice and only then opens the scene.
class AccessibilityScreens : public GameSceneFixture {
  protected:
    void TearDown() override {
        qz::Accessibility::getInstance()->reset();
        GameSceneFixture::TearDown();
    }
    static void press(qz::MenuItem* item) {
        // Covers rows that a screen may leave out: a missing item fails the test here instead of
        // being dereferenced.
        ASSERT_NE(item, nullptr);
        item->activate();
    }
    static bool anyLine(const sceneStatistics* screen, const std::string& text) {
        for (const qz::Label* l : screen->getLines()) {
            // The whole text of a line must match, so a wrong number or separator in it is not
            // overlooked.
            if (l->getString() == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(AccessibilityScreens, EachPressMovesASettingOnAndShowsIt) {
    harness.runScene(sceneSetting::createScene());
    harness.advance(0.1f);
    auto* screen = dynamic_cast<sceneSetting*>(_baseSceneLayer::_pCurBaseSceneLayer);
    ASSERT_NE(screen, nullptr);
    qz::Accessibility* access = qz::Accessibility::getInstance();
    EXPECT_EQ(screen->getColoursValue()->getString(), "Standard");
    press(screen->getColoursItem());
    EXPECT_EQ(access->colourScheme(), qz::ColourScheme::ColourSafe);
    EXPECT_EQ(screen->getColoursValue()->getString(), "Colour-vision safe");
    press(screen->getColoursItem());
    // The choice goes round in three steps, so the third press is back at the design colours. The
    // state after the second press is passed through without a check.
    press(screen->getColoursItem());
    EXPECT_EQ(access->colourScheme(), qz::ColourScheme::Design);

    EXPECT_EQ(screen->getMotionValue()->getString(), "As the system");
    press(screen->getMotionItem());
    // The first press leaves the system's setting and turns reduced motion on outright, whatever
    // the system says.
    EXPECT_TRUE(access->reducedMotion());
    EXPECT_EQ(screen->getMotionValue()->getString(), "On");
    // The drifting background leaves the screen at once.
    const qz::Node* effect = game->backEffect;
    // There may be no effect at all, or it may hang under another parent or none. Only an effect
    // still attached to this screen fails.
    EXPECT_TRUE(effect == nullptr || effect->getParent() != screen);

    press(screen->getLargerTextItem());
    EXPECT_TRUE(access->largerText());
    // No host here vibrates: the switch is not offered.
    EXPECT_EQ(screen->getVibrationItem(), nullptr);
}

TEST_F(AccessibilityScreens, ReducedMotionStopsTheBlinkAndMakesFadesCuts) {
    playRegular(0, 0, 0);
    openScene();
    harness.pressKey(qz::KeyCode::Right);  // a line, and the finger up: the marker blinks
    // Lifting the finger is done on the model directly. It is what sets the marker blinking, seen
    // below as a running action.
    sceneGame::_this->getBoardLayer()->model().touchUp();
    const qz::Node* marker = sceneGame::_this->getBoardLayer()->sprites().marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_GT(marker->getNumberOfRunningActions(), 0u);
    // The transition is only created and asked for its duration, never run. This one shows that
    // the 0.3 seconds are kept while motion is not reduced.
    EXPECT_FLOAT_EQ(qz::TransitionFade::create(0.3f, qz::Scene::create())->getDuration(), 0.3f);

    qz::Accessibility::getInstance()->setMotionChoice(qz::MotionChoice::Reduced);
    // The finger is lifted once more, so that the marker is set up again under the new choice.
    sceneGame::_this->getBoardLayer()->model().touchUp();
    EXPECT_EQ(marker->getNumberOfRunningActions(), 0u);
    // A blink can be stopped in its hidden half, so the absence of actions alone would not prove
    // that the player still sees the marker.
    EXPECT_TRUE(marker->isVisible());
    EXPECT_FLOAT_EQ(qz::TransitionFade::create(0.3f, qz::Scene::create())->getDuration(), 0.0f);
}

TEST_F(AccessibilityScreens, LargerTextGivesTheProgressARowOfItsOwn) {
    playRegular(0, 0, 0);
    openScene();
    // Kept as a number, because the label does not survive the restart on the next line.
    const float normal = sceneGame::_this->getBoardLayer()->getMovesLabel()->getContentSize().height;
    restartEngine();
    // Set before the scene is opened, since the board lays out its labels when it is built.
    qz::Accessibility::getInstance()->setLargerText(true);
    playRegular(0, 0, 0);
    openScene();
    const layerCells* board = sceneGame::_this->getBoardLayer();
    EXPECT_GT(board->getMovesLabel()->getContentSize().height, normal);
    // Y grows upwards, so the progress stands in a row above the moves instead of beside them.
    EXPECT_GT(board->getProgressLabel()->getPositionY(), board->getMovesLabel()->getPositionY());
}

TEST_F(AccessibilityScreens, StatisticsCountTheStoredResults) {
    newUserDatabaseManager* progress = newUserDatabaseManager::sharedManager();
    progress->updateBestMoveAndDurWithGameNo(0, 0, 0, 15, 3.0, 1);
    progress->updateBestMoveAndDurWithGameNo(0, 0, 1, 19, 4.0, 0);
    progress->updateBestTimeAttackWithGameNo(1, 7);
    // Three days on time ending today, after a run of two ended by two
    // missed days, and one day played late; the store kept a best of 5.
    const qz::daily::Day today = qz::parseDay("2026-03-20").value();
    // Starts without loading, so the store holds nothing but the days given to it below. It is
    // separate from the shared daily store.
    qz::daily::DailyStore daily(qz::daily::DailyStore::kNoLoad);
    std::string days;
    // Each pair is an offset from today and whether the day was played on time. Offsets -9 and -8
    // make the old run, -5 is the late day, and -2 to 0 are the current run.
    for (const auto& [offset, onTime] : {std::pair{-9, 1}, std::pair{-8, 1}, std::pair{-5, 0},
                                         std::pair{-2, 1}, std::pair{-1, 1}, std::pair{0, 1}}) {
        // Builds one record per day, with the on-time mark as its last field. The comma goes
        // before every record but the first, so the list stays valid JSON.
        days += std::string(days.empty() ? "" : ",") + "[\"" + qz::formatDay(today + offset) +
                "\",20,5000,0,0,0," + std::to_string(onTime) + "]";
    }
    ASSERT_TRUE(daily.fromJson("{\"D\":{\"best\":5,\"days\":[" + days + "]}}"));
    // The counter is shared and may already be above zero, so the test checks for an increase of
    // two, not for two.
    const long long whyBefore = PlayTotals::getInstance()->whyUsed();
    PlayTotals::getInstance()->addWhyUsed();
    PlayTotals::getInstance()->addWhyUsed();
    const PlayStatistics stats = gatherPlayStatistics(*progress, daily, today);
    EXPECT_EQ(stats.whyUsed, whyBefore + 2);
    // Offsets -2, -1 and 0 are consecutive and on time, which gives 3. The gap before them keeps
    // the earlier days out.
    EXPECT_EQ(stats.dailyStreak, 3);
    EXPECT_EQ(stats.dailyBestStreak, 5);  // the kept best, longer than any run read
    // The late day counts as played although it belongs to no streak: 2 + 1 + 3 = 6.
    EXPECT_EQ(stats.dailyDaysPlayed, 6);
    EXPECT_EQ(stats.total.solved, 2);
    EXPECT_EQ(stats.total.perfect, 1);
    EXPECT_EQ(stats.packs[0].solved, 2);
    EXPECT_EQ(stats.packs[1].solved, 0);
    const int n = getPageBoardSize(0, 0);
    // Both results are on page 0 of pack 0, so they fall under the same board size.
    EXPECT_EQ(stats.sizes.at(n).solved, 2);
    EXPECT_EQ(stats.timeAttackBest[1], 7);
    int levels = 0;
    for (int pack = 0; pack < kPackCount; ++pack) {
        // The total is worked out from the pack table, so the test follows when a pack gains or
        // loses pages.
        levels += gGameInfo[pack].pageCount * kLevelsPerPage;
    }
    EXPECT_EQ(stats.total.levels, levels);

    harness.runScene(sceneStatistics::createScene());
    harness.advance(0.1f);
    auto* screen = dynamic_cast<sceneStatistics*>(_baseSceneLayer::_pCurBaseSceneLayer);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(anyLine(screen, "All levels: 2 / " + std::to_string(levels) + " solved, 1 perfect"));
    EXPECT_TRUE(anyLine(screen, "\u201cWhy?\u201d used: " + std::to_string(whyBefore + 2)));
    // The screen reads the shared daily store, empty here.
    EXPECT_TRUE(anyLine(screen, "Daily streak: 0 \u00b7 best 0 \u00b7 days played 0"));
    EXPECT_TRUE(
        anyLine(screen, "2/" + std::to_string(gGameInfo[0].pageCount * kLevelsPerPage) + "  \u2605" + "1"));
    EXPECT_NE(screen->getBackItem(), nullptr);
}

// The packs are named as the pack list names them, in the player's language.
TEST_F(AccessibilityScreens, StatisticsNameThePacksInThePlayersLanguage) {
    for (const TavrixLanguageType language : {LANGUAGE_KOREAN, LANGUAGE_JAPANESE}) {
        LocalizeManager::getInstance()->setSelectLanguage(language);
        // If the translated name equalled the built-in one, the search below would also pass on a
        // screen that ignored the language.
        ASSERT_NE(localizedPackName(0), gGameInfo[0].name) << "a translated name";
        // The lines are there once the layer has been created, so it need not be run as a scene.
        sceneStatistics* screen = sceneStatistics::create();
        ASSERT_NE(screen, nullptr);
        for (int pack = 0; pack < kPackCount; ++pack) {
            EXPECT_TRUE(anyLine(screen, localizedPackName(pack))) << pack;
        }
    }
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
}

TEST_F(AccessibilityScreens, PlayTimeCountsOnlyOpenBoardsAndSurvivesARestart) {
    PlayTotals* totals = PlayTotals::getInstance();
    const double before = totals->playSeconds();
    totals->addPlayTime(1.5);
    // Neither the negative amount nor the 600 seconds may change the sum; of the three calls only
    // the first, with 1.5, counts.
    totals->addPlayTime(-2.0);
    totals->addPlayTime(600.0);  // a stall, not play
    EXPECT_DOUBLE_EQ(totals->playSeconds(), before + 1.5);
    totals->flush();
    // Read by key from the user defaults and not from the totals object, which shows that flush
    // really stored the sum.
    EXPECT_DOUBLE_EQ(TavrixUserDefaultManager::getDoubleForKey(PlayTotals::kPlaySecondsKey, 0.0),
                     before + 1.5);
}

TEST_F(AccessibilityScreens, PicturesInEveryLanguage) {
    // Gives the statistics something other than zeros to show in the pictures, as does the result
    // stored on the next line.
    PlayTotals::getInstance()->addPlayTime(4.0);
    newUserDatabaseManager::sharedManager()->updateBestMoveAndDurWithGameNo(0, 0, 0, 15, 3.0, 1);
    for (const auto& [language, code] : {std::pair{LANGUAGE_ENGLISH, "en"}, std::pair{LANGUAGE_KOREAN, "ko"},
                                         std::pair{LANGUAGE_JAPANESE, "ja"}}) {
        LocalizeManager::getInstance()->setSelectLanguage(language);
        const std::string lang = code;
        harness.runScene(sceneSetting::createScene());
        harness.advance(0.1f);
        // Only the writing of the file is checked. What the picture looks like is left to whoever
        // opens it.
        ASSERT_TRUE(harness.saveFrame(screenshotPath("settings_access_" + lang + ".png")));
        restartEngine();
        harness.runScene(sceneStatistics::createScene());
        harness.advance(0.1f);
        ASSERT_TRUE(harness.saveFrame(screenshotPath("statistics_" + lang + ".png")));
        restartEngine();
    }
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
    const std::pair<qz::ColourScheme, const char*> schemes[] = {{qz::ColourScheme::ColourSafe, "safe"},
                                                                {qz::ColourScheme::HighContrast, "contrast"}};
    for (const auto& [scheme, name] : schemes) {
        // Both choices are made inside the loop and before the scene opens, because every pass
        // ends with a restart and builds its own scene.
        qz::Accessibility::getInstance()->setColourScheme(scheme);
        qz::Accessibility::getInstance()->setLargerText(true);
        playRegular(0, 3, 0);
        openScene();
        drawLevel(false, 30);
        harness.advance(0.1f);
        ASSERT_TRUE(harness.saveFrame(screenshotPath(std::string("game_colours_") + name + ".png")));
        restartEngine();
    }
}

}  // namespace
