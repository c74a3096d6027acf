// The time-over popup at the end of a run played by injected touches: its
// buttons, its back key, its texts in every language, and a picture of it
// and of the menu to look at.
#include <gtest/gtest.h>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "scenes/LocalizedText.h"
#include "tests/scenes/TimeAttackFixture.h"

namespace {

using gamescene_test::TimeAttackFixture;

// Runs are played to their end, not faked, so the popup appears through the game's own time-out
// and its buttons act on a real finished run.
class PopupLayerTimeOver : public TimeAttackFixture {
  protected:
    // Plays the run of the given index, solves that many boards and lets the clock run out. The
    // order matters, since boards can be solved only while time is left. Returns null if no popup
    // came up, so callers assert on it first.
    popupLayerTimeOver* endRun(int index, int boards) {
        startRun(index);
        solveBoards(boards);
        runOutOfTime();
        return timeOverPopup();
    }
};

// One board is solved before time runs out, so the old run has progress that the new one must not
// inherit.
TEST_F(PopupLayerTimeOver, PlayAgainStartsANewRunOfTheSameSize) {
    popupLayerTimeOver* popup = endRun(1, 1);
    ASSERT_NE(popup, nullptr);
    // Kept only to compare addresses after the fade; it is not dereferenced, as the old scene may
    // be gone by then.
    sceneGame* old = sceneGame::_this;
    EXPECT_EQ(game->reserveTime, 0.0);
    harness.tap(centreOf(popup->getAgainButton()));
    // The popup goes at the tap itself, while the new scene is looked up only after fadeOver has
    // let the transition finish.
    EXPECT_EQ(timeOverPopup(), nullptr);
    fadeOver();
    sceneGame* again = shownGame();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, old);
    EXPECT_EQ(game->gameMode, kGameModeTimeAttack);
    EXPECT_EQ(game->gameNo, 1);
    // The level number is back at 0 in spite of the solved board, and the clocks are full again: 8
    // seconds for the board and 30 in reserve at 5 cells. The title counts from 1, so level 0
    // reads "Level 1".
    EXPECT_EQ(game->levelNo, 0);
    EXPECT_EQ(game->cellCount, 5);
    EXPECT_DOUBLE_EQ(game->boardTime, 8.0);
    EXPECT_DOUBLE_EQ(game->reserveTime, 30.0);
    EXPECT_EQ(again->getTitleLabel()->getString(), "Level 1");
    EXPECT_TRUE(again->getHudMenu()->isEnabled());
}

// The two exits share their expectations: the popup is gone at once, the menu is shown after the
// fade, and mainMenus stays at 0 through both rounds.
TEST_F(PopupLayerTimeOver, QuitAndTheBackKeyLeaveForTheMenu) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key);
        popupLayerTimeOver* popup = endRun(0, 0);
        ASSERT_NE(popup, nullptr);
        if (key) {
            harness.pressBack();
        } else {
            harness.tap(centreOf(popup->getQuitButton()));
        }
        EXPECT_EQ(timeOverPopup(), nullptr);
        fadeOver();
        EXPECT_NE(shownMenu(), nullptr);
        EXPECT_EQ(mainMenus, 0);
    }
}

TEST_F(PopupLayerTimeOver, TextsAreTranslated) {
    // The keys are themselves English texts with printf fields, and none has more than two. Two
    // fill values are therefore enough for each, and a percent sign left after filling means that
    // the translation's fields do not match.
    const char* const keys[] = {
        "New Record!", "Timeover!", "(Best : %d)",  "You solved %d levels",
        "Play again",  "Quit",      "%dx%d Attack", "Solve the each level during %dsecs. (More:%dsecs)",
        "%d Lv"};
    for (TavrixLanguageType language : {LANGUAGE_ENGLISH, LANGUAGE_KOREAN, LANGUAGE_JAPANESE}) {
        LocalizeManager::getInstance()->setSelectLanguage(language);
        for (const char* key : keys) {
            const std::string text = localizedText(key);
            EXPECT_FALSE(text.empty()) << language << " " << key;
            // English is exempt because its text may equal the key. In the other languages an
            // equal text would mean that the translation is missing.
            if (language != LANGUAGE_ENGLISH) {
                EXPECT_NE(text, key) << language;
            }
            // The same fields in the same order as the English text.
            EXPECT_EQ(fillFields(text, {"A", "B"}).find('%'), std::string::npos) << language << " " << key;
        }
    }
}

TEST_F(PopupLayerTimeOver, ARunCountsItsBoardsInOneWordPerLanguage) {
    // What a run counts, in the title, on the popup and in the menu's rows: the Japanese
    // "面" and the Korean "판", never mixed with the word for a level.
    const char* const counted[] = {"ta_board_%d", "You solved %d levels", "(Best : %d)", "%d Lv",
                                   "Solve the each level during %dsecs. (More:%dsecs)"};
    // Pairs the word a text must contain with the word it must not contain, so a translation that
    // uses both still fails.
    struct Words {
        TavrixLanguageType language;
        const char* board;
        const char* level;
    } const words[] = {{LANGUAGE_JAPANESE, "面", "レベル"}, {LANGUAGE_KOREAN, "판", "레벨"}};
    for (const Words& w : words) {
        LocalizeManager::getInstance()->setSelectLanguage(w.language);
        for (const char* key : counted) {
            const std::string text = localizedText(key);
            EXPECT_NE(text.find(w.board), std::string::npos) << w.language << " " << text;
            EXPECT_EQ(text.find(w.level), std::string::npos) << w.language << " " << text;
        }
    }
    // The loop ends with Korean selected in the shared LocalizeManager, so English is chosen again
    // before the test ends.
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
}

// Each language gives three pictures: the menu, the popup with a new record, and the popup without
// one.
TEST_F(PopupLayerTimeOver, PicturesOfTheMenuAndThePopup) {
    for (TavrixLanguageType language : {LANGUAGE_ENGLISH, LANGUAGE_KOREAN, LANGUAGE_JAPANESE}) {
        LocalizeManager::getInstance()->setSelectLanguage(language);
        const std::string tag = language == LANGUAGE_ENGLISH  ? "en"
                                : language == LANGUAGE_KOREAN ? "ko"
                                                              : "ja";
        newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
        // Game 1 starts each language with a best of 0, so one solved board is a record again even
        // though the previous round left a best of 1. Game 2 gets 12, so the menu picture shows a
        // row with a best as well.
        store->updateBestTimeAttackWithGameNo(1, 0);
        store->updateBestTimeAttackWithGameNo(2, 12);
        openMenu();
        harness.advance(0.5f);
        EXPECT_TRUE(harness.saveFrame(gamescene_test::screenshotPath("timeattack_menu_" + tag + ".png")));
        popupLayerTimeOver* popup = endRun(1, 1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->titleLabel->getString(), localizedText("New Record!"));
        EXPECT_TRUE(harness.saveFrame(gamescene_test::screenshotPath("timeover_record_" + tag + ".png")));
        harness.tap(centreOf(popup->getQuitButton()));
        // The fade to the menu has to finish before endRun starts another run from there.
        fadeOver();
        // No board is solved this time, and 0 does not beat the best of 1 just set, so this
        // picture shows the popup without a record.
        popup = endRun(1, 0);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(harness.saveFrame(gamescene_test::screenshotPath("timeover_" + tag + ".png")));
        harness.tap(centreOf(popup->getQuitButton()));
        fadeOver();
    }
}

}  // namespace
