/*
 * Puts alerts on a test screen and drives them with taps, frames and the back key, then checks
 * what ran, what closed and how the panel is laid out. The fixture's button actions write their
 * type into one list, from which a test reads which buttons were pressed and in what order. An
 * alert needs a running screen to stand on, so the tests start one first, except the one that
 * checks what happens without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Types.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "popups/popupAlert.h"
#include "scenes/ButtonBuilders.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::CountingScreen;
using qz::testing::ScreenTest;

// The label a button shows at rest.
const qz::Label* labelOf(const qz::Node* button) {
    const auto* item = dynamic_cast<const qz::MenuItemSprite*>(button);
    if (item == nullptr || item->getNormalImage() == nullptr) {
        return nullptr;
    }
    for (qz::Node* child : item->getNormalImage()->getChildren()) {
        if (auto* label = dynamic_cast<const qz::Label*>(child)) {
            return label;
        }
    }
    return nullptr;
}

class PopupAlert : public ScreenTest {
  protected:
    // An alert with one button per type, each recording its type when run.
    popupAlert* alertWith(const std::vector<int>& types) {
        // With no action given, the alert comes without a button of its own, so it holds just the
        // types added here.
        popupAlert* alert = keep(popupAlert::create("Are you sure?", nullptr));
        EXPECT_NE(alert, nullptr);
        for (int type : types) {
            alert->addBtn(type, [this, type] { ran.push_back(type); });
        }
        return alert;
    }

    // Types in the order their actions ran; a test that loops over cases clears it for each.
    std::vector<int> ran;
};

// Among several buttons, back presses NO, or OK beside CANCEL, wherever it stands in the row; a
// lone LATER is pressed too. An alert without buttons just closes, while CANCEL with LATER has no
// likely answer and stays open.
TEST_F(PopupAlert, BackKeyPicksTheLikelyAnswer) {
    struct Case {
        std::vector<int> buttons;
        std::vector<int> ran;  // what the back key runs
        bool closes;
    } cases[] = {
        {{popupAlert::BTN_YES, popupAlert::BTN_NO}, {popupAlert::BTN_NO}, true},
        {{popupAlert::BTN_NO, popupAlert::BTN_YES}, {popupAlert::BTN_NO}, true},
        {{popupAlert::BTN_OK, popupAlert::BTN_CANCEL}, {popupAlert::BTN_OK}, true},
        {{popupAlert::BTN_NO, popupAlert::BTN_LATER, popupAlert::BTN_YES}, {popupAlert::BTN_NO}, true},
        {{popupAlert::BTN_CANCEL, popupAlert::BTN_LATER}, {}, false},
        {{popupAlert::BTN_LATER}, {popupAlert::BTN_LATER}, true},
        {{}, {}, true},
    };
    CountingScreen* screen = runScreen();
    for (const Case& c : cases) {
        ran.clear();
        popupAlert* alert = alertWith(c.buttons);
        harness.step();
        harness.pressBack();
        EXPECT_EQ(ran, c.ran) << "buttons: " << c.buttons.size();
        EXPECT_EQ(alert->getParent() != nullptr, !c.closes);
        // Closed by hand so that the next case starts without a popup.
        if (!c.closes) {
            alert->onClose();
        }
        EXPECT_FALSE(_basePopupLayer::isPopupAlive());
    }
    // The screen got no back key in any case, not even when the alert had nothing to press.
    EXPECT_EQ(screen->backPresses, 0);
}

TEST_F(PopupAlert, StandsOnTheCurrentScreenAboveEverything) {
    CountingScreen* screen = runScreen();
    std::string text = "Solve the levels before this one first.";
    int oks = 0;
    // An action passed to create gives the alert one OK button; 140 is the opacity of the dimmer.
    popupAlert* alert = keep(popupAlert::create(
        text, [&oks] { ++oks; }, 140));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), screen);
    EXPECT_EQ(alert->getLocalZOrder(), popupAlert::kAlertZ);
    EXPECT_EQ(alert->dimmer->getOpacity(), 140);
    ASSERT_EQ(alert->buttons.size(), 1u);
    EXPECT_EQ(alert->buttons[0].type, popupAlert::BTN_OK);
    EXPECT_EQ(alert->buttons[0].button->getTag(), 1000);
    EXPECT_EQ(alert->messageLabel->getString(), text);

    // The panel is centred, as tall as half the label plus 240.
    const float height = alert->messageLabel->getContentSize().height / 2 + 240;
    // A label 40 high would give a panel 260 high, with its lower edge at (960 - 260) / 2 = 350.
    EXPECT_EQ(alert->panel->getContentSize(), qz::Size(540, height));
    EXPECT_EQ(alert->panel->getPosition(), qz::Vec2(50, (960 - height) / 2));

    // A tap on the button, once the panel has popped in.
    harness.advance(0.2f);
    // The button's position is relative to the panel, while the harness taps in world coordinates.
    harness.tap(alert->panel->convertToWorldSpace(alert->buttons[0].button->getPosition()));
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(alert->getParent(), nullptr);
}

TEST_F(PopupAlert, TapsOutsideTheButtonsGoNowhere) {
    CountingScreen* screen = runScreen();
    int under = 0;
    auto* listener = qz::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&under](qz::Touch*, qz::Event*) {
        ++under;
        return true;
    };
    // Tied to the screen the alert stands on, the listener ranks below the alert and counts just
    // the touches that get past it.
    harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    popupAlert* alert = alertWith({popupAlert::BTN_OK});
    harness.advance(0.2f);
    harness.tap({320, 480});  // on the panel, above the button
    harness.tap({10, 10});    // on the dimmed screen
    EXPECT_EQ(under, 0);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(alert->getParent(), screen);
}

TEST_F(PopupAlert, ButtonsAreOnePerTypeAndSpreadEvenly) {
    runScreen();
    popupAlert* alert = alertWith({popupAlert::BTN_YES, popupAlert::BTN_NO});
    // Reads the positions anew at each call, since adding or removing a button moves the others.
    auto xs = [alert] {
        std::vector<float> out;
        for (const auto& b : alert->buttons) {
            EXPECT_FLOAT_EQ(b.button->getPositionY(), 60);
            out.push_back(b.button->getPositionX());
        }
        return out;
    };
    // Two buttons stand 110 to either side of the panel's middle at 270, closer together than
    // halves of 530 would put them.
    EXPECT_EQ(xs(), (std::vector<float>{160, 380}));

    alert->addBtn(popupAlert::BTN_YES, [this] { ran.push_back(100); });
    ASSERT_EQ(alert->buttons.size(), 2u);
    EXPECT_EQ(alert->buttons[1].type, popupAlert::BTN_YES);  // replaced, now last

    alert->addBtn(popupAlert::BTN_LATER, nullptr);
    // Three buttons share 530 evenly, about 176.67 each, with 5 left at both edges of the 540 wide
    // panel: the centres are near 93.33, 270 and 446.67.
    const float step = 530.0f / 3;
    const std::vector<float> three = xs();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_FLOAT_EQ(three[0], 5 + step / 2);
    EXPECT_FLOAT_EQ(three[2], 5 + step / 2 + 2 * step);

    alert->removeBtn(popupAlert::BTN_NO);
    alert->removeBtn(popupAlert::BTN_LATER);
    EXPECT_EQ(xs(), (std::vector<float>{270}));

    // Runs the replacing action alone; the first YES action would have added its type to the list.
    alert->onClick(popupAlert::BTN_YES);
    EXPECT_EQ(ran, (std::vector<int>{100}));
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());
}

TEST_F(PopupAlert, ButtonLabelsAreLocalisedKeys) {
    runScreen();
    popupAlert* alert = alertWith({popupAlert::BTN_OK, popupAlert::BTN_CANCEL});
    std::vector<std::string> texts;
    for (const auto& b : alert->buttons) {
        // A button without a label adds nothing, so the comparison below then fails on the count.
        if (const qz::Label* label = labelOf(b.button)) {
            texts.push_back(label->getString());
        }
    }
    // The localisation table answers a key without an entry with the key.
    EXPECT_EQ(texts, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST_F(PopupAlert, ButtonsAreTheGamesFramedTextButtons) {
    runScreen();
    popupAlert* alert =
        alertWith({popupAlert::BTN_YES, popupAlert::BTN_NO, popupAlert::BTN_OK, popupAlert::BTN_LATER});
    qz::SpriteFrame* frame = qz::SpriteFrameCache::getInstance()->getSpriteFrameByName("btn_alert");
    ASSERT_NE(frame, nullptr);
    for (const auto& b : alert->buttons) {
        SCOPED_TRACE(b.type);
        const auto* item = dynamic_cast<const qz::MenuItemSprite*>(b.button);
        ASSERT_NE(item, nullptr);
        const auto* idle = dynamic_cast<const qz::Sprite*>(item->getNormalImage());
        const auto* pressed = dynamic_cast<const qz::Sprite*>(item->getSelectedImage());
        ASSERT_NE(idle, nullptr);
        ASSERT_NE(pressed, nullptr);
        // Both states show the same frame from the cache and differ in their tint.
        EXPECT_EQ(idle->getSpriteFrame(), frame);
        EXPECT_EQ(pressed->getSpriteFrame(), frame);
        // Grey at rest; pressed, the answers that go ahead light up green,
        // the others yellow, as "Play again" and "Quit" do.
        EXPECT_EQ(idle->getColor(), kIdleButtonColor);
        const bool confirms = b.type == popupAlert::BTN_OK || b.type == popupAlert::BTN_YES;
        EXPECT_EQ(pressed->getColor(), confirms ? qz::Color3B(40, 197, 121) : qz::Color3B(197, 170, 40));
        ASSERT_NE(labelOf(b.button), nullptr);
        EXPECT_EQ(labelOf(b.button)->getColor(), kIdleButtonColor);
    }
}

TEST_F(PopupAlert, NoScreenNoAlert) {
    // Without a running screen create returns null and leaves no popup in the queue.
    EXPECT_EQ(popupAlert::create("nothing to stand on", nullptr), nullptr);
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());
}

TEST_F(PopupAlert, ActionThatOpensAnotherAlertKeepsItOpen) {
    runScreen();
    // The second alert is created from within the first one's action, so closing the first must
    // take out that alert and not simply the topmost one.
    popupAlert* first = popupAlert::create("first", [] { popupAlert::create("second", [] {}); });
    ASSERT_NE(first, nullptr);
    harness.step();
    harness.pressBack();
    ASSERT_EQ(_basePopupLayer::_queuePopupLayer.size(), 1u);
    auto* second = dynamic_cast<popupAlert*>(_basePopupLayer::topPopup());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->messageLabel->getString(), "second");
}

}  // namespace
