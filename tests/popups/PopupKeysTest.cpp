// Enter and Space on the popups: with no button focused they press the one
// the player most likely means; with one focused, that one. Tab never
// leaves the topmost popup.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/MenuItem.h"
#include "popups/popupAlert.h"
#include "tests/scenes/ScreenTestSupport.h"
#include "tests/scenes/TimeAttackFixture.h"

namespace {

using qz::testing::ScreenTest;

class PopupKeys : public ScreenTest {
  protected:
    popupAlert* alertWith(const std::vector<int>& types) {
        popupAlert* alert = keep(popupAlert::create("Are you sure?", nullptr));
        EXPECT_NE(alert, nullptr);
        for (int type : types) {
            alert->addBtn(type, [this, type] { ran.push_back(type); });
        }
        // Gives the panel time to pop in before a key is pressed.
        harness.advance(0.2f);
        return alert;
    }

    std::vector<int> ran;
};

// The confirming button wins wherever it stands in the row, and OK comes before YES when both are
// there. With just NO and LATER the key runs nothing and the alert stays open.
TEST_F(PopupKeys, EnterPressesTheConfirmingButtonOfAnAlert) {
    struct Case {
        std::vector<int> buttons;
        std::vector<int> ran;  // what Enter runs
    } cases[] = {
        {{popupAlert::BTN_YES, popupAlert::BTN_NO}, {popupAlert::BTN_YES}},
        {{popupAlert::BTN_NO, popupAlert::BTN_YES}, {popupAlert::BTN_YES}},
        {{popupAlert::BTN_CANCEL, popupAlert::BTN_OK}, {popupAlert::BTN_OK}},
        {{popupAlert::BTN_YES, popupAlert::BTN_OK}, {popupAlert::BTN_OK}},
        {{popupAlert::BTN_NO, popupAlert::BTN_LATER}, {}},  // nothing to confirm
    };
    runScreen();
    for (qz::KeyCode key : {qz::KeyCode::Enter, qz::KeyCode::Space}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.buttons.size());
            ran.clear();
            popupAlert* alert = alertWith(c.buttons);
            harness.pressKey(key);
            EXPECT_EQ(ran, c.ran);
            EXPECT_EQ(alert->getParent() == nullptr, !c.ran.empty());
            if (alert->getParent() != nullptr) {
                // Closed by hand so that the next case does not find it underneath.
                alert->onClose();
            }
            harness.step();
        }
    }
}

TEST_F(PopupKeys, AFocusedButtonWinsOverTheDefaultAndTabStaysOnTheTopAlert) {
    runScreen();
    // This alert stays underneath with a NO of its own, which Tab must not reach while the other
    // is on top.
    alertWith({popupAlert::BTN_NO});
    popupAlert* top = alertWith({popupAlert::BTN_YES, popupAlert::BTN_NO});
    std::vector<qz::Node*> seen;
    // Three presses for two buttons show the focus wrapping round.
    for (int i = 0; i < 3; ++i) {
        harness.pressKey(qz::KeyCode::Tab);
        seen.push_back(qz::KeyFocus::getInstance()->getFocusedItem());
    }
    // YES and NO of the top alert, then round again.
    EXPECT_EQ(seen, (std::vector<qz::Node*>{top->buttons[0].button, top->buttons[1].button,
                                            top->buttons[0].button}));
    // The third Tab left the focus on YES; this fourth one moves it to NO. Enter without focus
    // would press YES, so NO in the list proves that the focus decides.
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Enter);
    EXPECT_EQ(ran, (std::vector<int>{popupAlert::BTN_NO}));
    EXPECT_EQ(top->getParent(), nullptr);
    // The alert underneath is the top one now: its own button, by default none.
    harness.step();
    // With nothing focused, Enter does not press a lone NO; once Tab has focused it, the same
    // button is pressed.
    harness.pressKey(qz::KeyCode::Enter);
    EXPECT_EQ(ran.size(), 1u);
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Enter);
    EXPECT_EQ(ran, (std::vector<int>{popupAlert::BTN_NO, popupAlert::BTN_NO}));
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());
}

class PopupKeysTimeOver : public gamescene_test::TimeAttackFixture {};

// The popup is gone right after the key, while the new game screen is looked for after the fade.
// The run starts over at level 0 under the same game number.
TEST_F(PopupKeysTimeOver, EnterPlaysAgain) {
    startRun(1);
    solveBoards(1);
    runOutOfTime();
    ASSERT_NE(timeOverPopup(), nullptr);
    // Kept for comparing addresses only; the screen it points to is about to be replaced.
    sceneGame* old = sceneGame::_this;
    harness.pressKey(qz::KeyCode::Enter);
    EXPECT_EQ(timeOverPopup(), nullptr);
    fadeOver();
    sceneGame* again = shownGame();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, old);
    EXPECT_EQ(game->gameNo, 1);
    EXPECT_EQ(game->levelNo, 0);
}

}  // namespace
