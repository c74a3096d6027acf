// Pictures of the menus for a person to look at, written to
// <build>/screenshots/: the pack list (at the top and scrolled to its end),
// the level select with marks and locks, its must-solve alert, and a page
// in the middle of a turn, in English, Korean and Japanese. The checks here only make
// sure each picture shows what its name says. The rows of the time-attack
// menu are pictured alone, as the pack list's row class draws them.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Label.h"
#include "scenes/gamePackCell.h"
#include "tests/scenes/MenuFixture.h"
#include "toolkit/ListViewEx.h"

namespace {

using gamescene_test::screenshotPath;
using menus_test::MenuFixture;

struct Language {
    TavrixLanguageType type;
    const char* code;
};
constexpr Language kLanguages[] = {
    {LANGUAGE_ENGLISH, "en"}, {LANGUAGE_KOREAN, "ko"}, {LANGUAGE_JAPANESE, "ja"}};

class MenuScreenshot : public MenuFixture {
  protected:
    void save(const std::string& name, const Language& language) {
        harness.step();
        const std::string path = screenshotPath(name + "_" + language.code + ".png");
        ASSERT_TRUE(harness.saveFrame(path)) << path;
    }
};

}  // namespace

TEST_F(MenuScreenshot, PackList) {
    solveFirst(0, 42);
    solve(2, 0, 0, true);
    for (const Language& language : kLanguages) {
        LocalizeManager::getInstance()->setSelectLanguage(language.type);
        scenePlayGameMenu* menu = openPackList();
        ASSERT_NE(menu, nullptr);
        save("menu_packs_top", language);
        ListViewEx* list = menu->getListView();
        list->setContentOffset(list->getMaxOffset());
        save("menu_packs_end", language);
        EXPECT_NE(list->itemAtIndex(14), nullptr);
    }
}

TEST_F(MenuScreenshot, LevelSelect) {
    // Regular2: a few solved, one perfect, the rest locked behind the first
    // unsolved level.
    solveFirst(1, 6);
    solve(1, 0, 2, true);
    for (const Language& language : kLanguages) {
        LocalizeManager::getInstance()->setSelectLanguage(language.type);
        privateInfo::sharedInfo()->updatePageNoWithGameNo(1, 0, false);
        sceneLevelMenu* menu = openLevelMenu(1);
        ASSERT_NE(menu, nullptr);
        save("menu_levels", language);
        // The must-solve alert over page 2.
        menu->getGrid()->gotoPage(3, 0);
        harness.tap(tileCentre(menu, 2, 0));
        harness.advance(0.3f);
        ASSERT_NE(openAlert(), nullptr);
        save("menu_levels_locked", language);
        harness.pressBack();
        // Half way through the page turn the OK started.
        harness.advance(0.2f);
        save("menu_levels_turning", language);
        EXPECT_EQ(menu->getGrid()->getCurrentPage(), 0);
        // A finger on a tile highlights it.
        harness.advance(0.3f);
        harness.touchDown(tileCentre(menu, 0, 7));
        save("menu_levels_pressed", language);
        harness.touchCancel(tileCentre(menu, 0, 7));
    }
}

TEST_F(MenuScreenshot, TimeAttackRows) {
    newUserDatabaseManager::sharedManager()->updateBestTimeAttackWithGameNo(1, 7);
    for (const Language& language : kLanguages) {
        LocalizeManager::getInstance()->setSelectLanguage(language.type);
        qz::Scene* scene = qz::Scene::create();
        for (int i = 0; i < 5; ++i) {
            gamePackCell* cell = gamePackCell::create(kWidth);
            ASSERT_NE(cell, nullptr);
            cell->resetData(gamePackCell::kModeTimeAttack, i);
            cell->setPosition(0, kHeight - 220 - gamePackCell::kHeight * static_cast<float>(i + 1));
            scene->addChild(cell);
        }
        harness.runScene(scene);
        save("menu_timeattack_rows", language);
    }
}
