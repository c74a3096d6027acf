// The game screen from the keyboard: H and R as the hint and refresh
// buttons, Z and Shift+Z as undo and redo, the arrows for the line while Tab moves the focus, and Enter on
// the clear popup.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "popups/popupLayerMoreHint.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;

// Injects key presses into an open game screen and reads the effect from the length of the drawn
// line, the focused item, the button states and the popup queue. A test picks a level with
// playRegular, opens the scene, sends keys through the harness and then usually steps a frame
// before checking. Any count such as the hints has to be set before the key that uses it. The same
// arrow key has two possible receivers, the board or the popup's buttons, so several tests compare
// the line length before and after a press.
class SceneGameKeys : public GameSceneFixture {
  protected:
    // Goes through the current screen without a null check, so a scene must be open before this is
    // called.
    int lineCells() const { return sceneGame::_this->getBoardLayer()->getSolveArrCnt(); }
    qz::MenuItem* focused() const { return qz::KeyFocus::getInstance()->getFocusedItem(); }
    // Climbs the parent chain beginning with the node itself, so a node counts as inside itself
    // and a null node is inside nothing.
    static bool isInside(const qz::Node* node, const qz::Node* ancestor) {
        for (const qz::Node* n = node; n != nullptr; n = n->getParent()) {
            if (n == ancestor) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SceneGameKeys, HAndRPressTheHintAndRefreshButtons) {
    playRegular(0, 0, 0);
    // Starting from 5, the one press of H leaves 4, and R must leave that 4 alone.
    privateInfo::sharedInfo()->hintCount = 5;
    sceneGame* screen = openScene();
    harness.pressKey(qz::KeyCode::H);
    harness.step();
    EXPECT_EQ(screen->getHintsUsed(), 1);
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 4);
    EXPECT_EQ(screen->getBoardLayer()->model().hintLevel(), 1);
    // The hint has drawn part of the line, which gives the refresh below something to take away.
    EXPECT_GT(lineCells(), 1);

    harness.pressKey(qz::KeyCode::R);
    harness.step();
    EXPECT_LE(lineCells(), 1) << "refresh takes the line back to ball 1";
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 4);
}

TEST_F(SceneGameKeys, HAndRDoNothingWhileAPopupIsOpen) {
    playRegular(0, 0, 0);
    privateInfo::sharedInfo()->hintCount = 0;
    sceneGame* screen = openScene();
    harness.pressKey(qz::KeyCode::H);  // no hints left: the more-hints popup
    harness.advance(0.3f);
    ASSERT_NE(dynamic_cast<popupLayerMoreHint*>(_basePopupLayer::topPopup()), nullptr);
    // H is sent on both sides of R, so neither key may slip past the popup. A leaked H would queue
    // a second popup, as the hint count is still 0.
    for (qz::KeyCode key : {qz::KeyCode::H, qz::KeyCode::R, qz::KeyCode::H}) {
        harness.pressKey(key);
        harness.step();
    }
    EXPECT_EQ(_basePopupLayer::_queuePopupLayer.size(), 1u);
    EXPECT_EQ(screen->getBoardLayer()->model().hintLevel(), 0);

    // The arrows belong to the popup's buttons now, not to the board.
    const int before = lineCells();
    // On this same level Right draws when no popup is open, so an unchanged length shows that the
    // board did not receive the arrows.
    harness.pressKey(qz::KeyCode::Right);
    harness.pressKey(qz::KeyCode::Down);
    EXPECT_EQ(lineCells(), before);
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(isInside(focused(), _basePopupLayer::topPopup()));
}

TEST_F(SceneGameKeys, ArrowsDrawTheLineWhileTabMovesTheFocus) {
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    harness.pressKey(qz::KeyCode::Tab);
    qz::MenuItem* first = focused();
    ASSERT_NE(first, nullptr);
    // The length is taken after Tab, so any growth measured below comes from the arrow alone.
    const int before = lineCells();
    harness.pressKey(qz::KeyCode::Right);
    const int drawn = lineCells();
    EXPECT_GT(drawn, before);
    EXPECT_EQ(focused(), first) << "the arrow drew; the focus stayed";
    // A held arrow's repeats draw nothing more.
    auto* keys = qz::Director::getInstance()->getEventDispatcher();
    // The second argument marks the press as a repeat of a held key. The release that follows
    // keeps Right from staying down for the rest of the test.
    keys->keyPressed(qz::KeyCode::Right, true);
    keys->keyReleased(qz::KeyCode::Right);
    EXPECT_EQ(lineCells(), drawn);
    harness.pressKey(qz::KeyCode::Tab);
    EXPECT_NE(focused(), first);
    EXPECT_TRUE(isInside(focused(), screen));
}

TEST_F(SceneGameKeys, UndoAndRedoKeysPressTheirButtonsWhichDimWhenThereIsNothingToDo) {
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    // The reference is read again after the refresh, so it depends on the screen keeping this same
    // board layer throughout.
    const BoardModel& model = screen->getBoardLayer()->model();
    EXPECT_FALSE(screen->getUndoItem()->isEnabled());
    EXPECT_FALSE(screen->getRedoItem()->isEnabled());
    const int start = lineCells();
    harness.pressKey(qz::KeyCode::Right);
    // Two presses leave some line standing after one undo. If the line is 3 cells long by now,
    // undo makes it 2 and redo makes it 3 again.
    harness.pressKey(qz::KeyCode::Right);
    const int drawn = lineCells();
    ASSERT_GT(drawn, start);
    EXPECT_TRUE(screen->getUndoItem()->isEnabled());
    EXPECT_EQ(screen->getUndoItem()->getOpacity(), 255);

    harness.pressKey(qz::KeyCode::Undo);
    harness.step();
    EXPECT_EQ(lineCells(), drawn - 1);
    EXPECT_TRUE(screen->getRedoItem()->isEnabled());
    harness.pressKey(qz::KeyCode::Redo);
    harness.step();
    EXPECT_EQ(lineCells(), drawn);
    // The single undone step has been put back, so nothing is left to redo and the button dims
    // again.
    EXPECT_FALSE(screen->getRedoItem()->isEnabled());
    EXPECT_EQ(screen->getRedoItem()->getOpacity(), sceneGame::kDimmedOpacity);

    // Refresh clears the line and its history: both dim.
    harness.pressKey(qz::KeyCode::R);
    harness.step();
    EXPECT_FALSE(model.canUndo());
    EXPECT_FALSE(screen->getUndoItem()->isEnabled());
    // Undo pressed with its button off must not bring the cleared line back.
    harness.pressKey(qz::KeyCode::Undo);
    EXPECT_LE(lineCells(), 1);
}

TEST_F(SceneGameKeys, EnterOnTheClearPopupOpensTheNextLevel) {
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    drawLevel();
    ASSERT_NE(clearPopup(), nullptr);
    // No Tab comes first, so Enter has to reach the popup's first button without the focus being
    // moved there by hand.
    harness.pressKey(qz::KeyCode::Enter);
    harness.step();
    // levelNo counts from 0 and the title from 1, so index 1 reads "Level 2".
    EXPECT_EQ(game->levelNo, 1);
    EXPECT_EQ(screen->getTitleLabel()->getString(), "Level 2");
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());
}

TEST_F(SceneGameKeys, TheFocusLeavesWithTheScreen) {
    playRegular(0, 0, 0);
    openScene();
    harness.pressKey(qz::KeyCode::Tab);
    ASSERT_NE(focused(), nullptr);
    harness.pressBack();  // off to the level select (a hook here)
    restartEngine();
    // The focus object is a singleton that outlives the screen, so an item kept here would belong
    // to a screen that is gone.
    EXPECT_EQ(focused(), nullptr);
    // With no screen open, neither key may find an item to press or to focus.
    harness.pressKey(qz::KeyCode::Enter);
    harness.pressKey(qz::KeyCode::Tab);
    EXPECT_EQ(focused(), nullptr);
}

}  // namespace

namespace {

// Pictures to look at: the focus ring on the clear popup's first button.
TEST_F(SceneGameKeys, PicturesOfTheClearPopupWithTheFocus) {
    for (const TavrixLanguageType language : {LANGUAGE_ENGLISH, LANGUAGE_KOREAN}) {
        // The language is chosen before the screen opens, so the screen and its popup are built
        // under it.
        LocalizeManager::getInstance()->setSelectLanguage(language);
        playRegular(0, 0, 0);
        openScene();
        drawLevel();
        popupLayerClear* popup = clearPopup();
        ASSERT_NE(popup, nullptr);
        harness.pressKey(qz::KeyCode::Tab);
        EXPECT_EQ(focused(), popup->getFirstButton());
        harness.advance(0.1f);
        const char* name = language == LANGUAGE_ENGLISH ? "clear_focus_en.png" : "clear_focus_ko.png";
        EXPECT_TRUE(harness.saveFrame(gamescene_test::screenshotPath(name)));
        // Each language starts from a fresh engine, with no popup or focus carried over from the
        // picture before.
        restartEngine();
    }
}

}  // namespace
