// Pictures of the game screen for a person to look at, written to
// <build>/screenshots/: boards in play and every kind of the clear popup, in
// English and Korean. The checks here only make sure each picture shows
// what its name says.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;
using gamescene_test::screenshotPath;

struct Language {
    TavrixLanguageType type;
    const char* code;
};
constexpr Language kLanguages[] = {
    {LANGUAGE_ENGLISH, "en"}, {LANGUAGE_KOREAN, "ko"}, {LANGUAGE_JAPANESE, "ja"}};

class SceneGameScreenshot : public GameSceneFixture {};

TEST_F(SceneGameScreenshot, BoardsInPlay) {
    const struct {
        int pack;
        int page;
        const char* name;
    } boards[] = {{0, 0, "game_4x4"}, {13, 0, "game_8x8"}};
    for (const Language& language : kLanguages) {
        LocalizeManager::getInstance()->setSelectLanguage(language.type);
        for (const auto& board : boards) {
            playRegular(board.pack, board.page, 0);
            sceneGame* screen = openScene();
            // Part of the line drawn, the finger lifted.
            drawLevel(false, static_cast<std::size_t>(game->cellCount * 2 + 2));
            harness.step();
            const std::string path = screenshotPath(std::string(board.name) + "_" + language.code + ".png");
            ASSERT_TRUE(harness.saveFrame(path)) << path;
            EXPECT_GT(screen->getBoardLayer()->getSolveArrCnt(), game->cellCount * 2);
        }
    }
}

TEST_F(SceneGameScreenshot, WhyAnswers) {
    // A deduction on the 8x8 board, and a line that cannot be finished.
    for (const Language& language : kLanguages) {
        LocalizeManager::getInstance()->setSelectLanguage(language.type);
        playRegular(13, 0, 0);
        sceneGame* screen = openScene();
        drawLevel(false, static_cast<std::size_t>(game->cellCount - 1));
        screen->clickWhy(nullptr);
        harness.step();
        std::string path = screenshotPath(std::string("game_why_") + language.code + ".png");
        ASSERT_TRUE(harness.saveFrame(path)) << path;
        EXPECT_FALSE(screen->getWhyLabel()->getString().empty());

        harness.touchDown(at({static_cast<int>(game->cellCount) - 2, 0}));
        harness.touchMove(at({static_cast<int>(game->cellCount) - 2, 1}));
        harness.touchUp(at({static_cast<int>(game->cellCount) - 2, 1}));
        screen->clickWhy(nullptr);
        harness.step();
        path = screenshotPath(std::string("game_why_stuck_") + language.code + ".png");
        ASSERT_TRUE(harness.saveFrame(path)) << path;
        EXPECT_EQ(screen->getBoardLayer()->whyCells().size(), 1u);
    }
}

TEST_F(SceneGameScreenshot, ClearPopupOfEachKind) {
    const struct {
        int pack;
        int page;
        int level;
        bool takeBack;
        const char* name;
    } clears[] = {
        {0, 0, 0, false, "clear_perfect"},
        {0, 0, 0, true, "clear_complete"},
        {2, 5, 29, false, "clear_pack_end"},
        {0, 1, 29, false, "clear_size_end"},
    };
    for (const Language& language : kLanguages) {
        LocalizeManager::getInstance()->setSelectLanguage(language.type);
        for (const auto& clear : clears) {
            newUserDatabaseManager::sharedManager()->resetUserDB();
            playRegular(clear.pack, clear.page, clear.level);
            openScene();
            drawLevel(clear.takeBack);
            popupLayerClear* popup = clearPopup();
            ASSERT_NE(popup, nullptr) << clear.name;
            // Mid-flight of the star, where one was earned.
            harness.advance(0.2f);
            const std::string path = screenshotPath(std::string(clear.name) + "_" + language.code + ".png");
            ASSERT_TRUE(harness.saveFrame(path)) << path;
            EXPECT_FALSE(popup->titleLabel->getString().empty());
        }
    }
}

}  // namespace
