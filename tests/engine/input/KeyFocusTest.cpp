/*
 * Checks how keys move and use the focus over menu items. The fixture puts three logging items on
 * a scene inside a 300 x 300 harness; each test then feeds keys, taps and frames, reads the
 * focused item from the KeyFocus singleton, and reads presses, releases and runs from one shared
 * log string. Some effects, such as dropping a focus that a popup has covered, come only with the
 * next frame, so h.step() stands between the change and the check. Modal layers opened through the
 * fixture are taken off the singleton again in TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/FocusRing.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

// An item that writes its presses, releases and runs into a log.
class LogItem : public MenuItem {
  public:
    // The log is held by pointer and captured by reference, so the string must outlive any call
    // into the item; the name is copied into the callback. The position is the item's centre: an
    // item at (120, 50) covers x 90..150 and y 30..70.
    static LogItem* create(std::string& log, const std::string& name, Vec2 at) {
        auto* item = createAutoreleased<LogItem>(nullptr);
        item->log_ = &log;
        item->name_ = name;
        item->setCallback([&log, name](Ref*) { log += name + ":run "; });
        item->setContentSize({60, 40});
        item->setPosition(at);
        return item;
    }
    // The base call comes first because it keeps the state that isSelected() reports; leaving it
    // out would break more than the log.
    void selected() override {
        MenuItem::selected();
        *log_ += name_ + ":press ";
    }
    void unselected() override {
        MenuItem::unselected();
        *log_ += name_ + ":release ";
    }
    const std::string& name() const { return name_; }

  private:
    std::string* log_ = nullptr;
    std::string name_;
};

class KeyFocusTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE leaves SetUp at once on failure, so the node pointers stay null if the harness
    // did not come up.
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        scene = Scene::create();
        // Added out of reading order on purpose.
        bottom = LogItem::create(log, "bottom", {120, 50});
        topRight = LogItem::create(log, "topRight", {250, 250});
        topLeft = LogItem::create(log, "topLeft", {50, 252});
        menu = Menu::create(bottom, topRight, topLeft);
        // With the menu at the origin an item's position is also its place in the window, which
        // lets a test tap at bottom->getPosition().
        menu->setPosition(0, 0);
        scene->addChild(menu);
        h.runScene(scene);
    }

    KeyFocus* focus() const { return KeyFocus::getInstance(); }
    EventDispatcher* keys() const { return h.director()->getEventDispatcher(); }
    // The empty string stands both for no focus and for a focused item of another class, so tests
    // that mean "no focus" compare getFocusedItem() with nullptr instead.
    std::string focusedName() const {
        auto* item = dynamic_cast<LogItem*>(focus()->getFocusedItem());
        return item != nullptr ? item->name() : "";
    }
    // A popup-like layer on top with one item of its own.
    Layer* openModal(LogItem** item) {
        // The new item goes back through the out parameter. A z of 100 puts the layer above the
        // menu, but it is addModal that tells KeyFocus to confine the focus to it; the list
        // remembers the layer for TearDown.
        Layer* modal = Layer::create();
        *item = LogItem::create(log, "popup", {150, 150});
        Menu* m = Menu::create(*item);
        m->setPosition(0, 0);
        modal->addChild(m);
        scene->addChild(modal, 100);
        focus()->addModal(modal);
        modals.push_back(modal);
        return modal;
    }
    // Runs before the fixture's members are destroyed, so the harness is still up when the
    // singleton lets go of the layers.
    void TearDown() override {
        for (Layer* modal : modals) {
            focus()->removeModal(modal);
        }
    }

    EngineHarness h{{300, 300}};
    std::vector<Layer*> modals;
    std::string log;
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    LogItem* bottom = nullptr;
    LogItem* topRight = nullptr;
    LogItem* topLeft = nullptr;
};

// Four Tabs over three items show the wrap: the fourth is back at topLeft. BackTab from there
// wraps the other way, to bottom.
TEST_F(KeyFocusTest, TabWalksInReadingOrderAndWraps) {
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        h.pressKey(KeyCode::Tab);
        seen.push_back(focusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"topLeft", "topRight", "bottom", "topLeft"}));
    h.pressKey(KeyCode::BackTab);
    EXPECT_EQ(focusedName(), "bottom");
    EXPECT_TRUE(log.empty()) << "moving the focus presses nothing: " << log;
}

TEST_F(KeyFocusTest, ShiftTabWithoutFocusStartsAtTheEnd) {
    // Without a focus, BackTab enters the order from its far end, where Tab would enter at
    // topLeft.
    h.pressKey(KeyCode::BackTab);
    EXPECT_EQ(focusedName(), "bottom");
}

// The mark goes on bottom, the last item in reading order, so landing there cannot be mistaken for
// the usual start.
TEST_F(KeyFocusTest, TheItemMarkedFirstTakesTheFirstTabOrArrow) {
    bottom->setFirstFocus(true);
    // Clearing before each key matters: the mark counts only when nothing is focused, and without
    // it the second round would move on from bottom.
    for (const KeyCode key : {KeyCode::Tab, KeyCode::Up}) {
        focus()->clear();
        h.pressKey(key);
        EXPECT_EQ(focusedName(), "bottom");
    }
    // From there on in reading order, round to the top.
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "topLeft");
    // A marked item out of reach gives way to the first in reading order.
    focus()->clear();
    // The mark itself stays set; only the visibility changes, so this shows that reach is checked
    // before the mark is honoured.
    bottom->setVisible(false);
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "topLeft");
}

// Each case takes topLeft, normally the first stop, out of reach in one way. Three Tabs over the
// two items left must then give topRight, bottom, topRight. The lambdas capture nothing, which is
// what lets them convert to plain function pointers.
TEST_F(KeyFocusTest, TabSkipsItemsAFingerCouldNotPress) {
    struct Case {
        const char* what;
        void (*spoil)(LogItem* item, Menu* menu);
    } cases[] = {
        {"disabled", [](LogItem* i, Menu*) { i->setEnabled(false); }},
        {"hidden", [](LogItem* i, Menu*) { i->setVisible(false); }},
        {"not focusable", [](LogItem* i, Menu*) { i->setFocusable(false); }},
        {"no callback", [](LogItem* i, Menu*) { i->setCallback(nullptr); }},
        {"outside the window", [](LogItem* i, Menu*) { i->setPosition(-200, 250); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus()->clear();
        // Kept because the last case moves the item to x -200, where its 60 units of width lie
        // wholly left of the window.
        const Vec2 home = topLeft->getPosition();
        c.spoil(topLeft, menu);
        std::vector<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            h.pressKey(KeyCode::Tab);
            seen.push_back(focusedName());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"topRight", "bottom", "topRight"}));
        // Everything a case may have changed is put back whichever case ran, so that the next one
        // starts with only its own obstacle.
        topLeft->setEnabled(true);
        topLeft->setVisible(true);
        topLeft->setFocusable(true);
        topLeft->setCallback([this](Ref*) { log += "topLeft:run "; });
        topLeft->setPosition(home);
    }
    // The items themselves are untouched here: a hidden or disabled menu must withhold all three,
    // leaving Tab nothing to focus.
    for (bool hideMenu : {true, false}) {
        SCOPED_TRACE(hideMenu ? "hidden menu" : "disabled menu");
        focus()->clear();
        hideMenu ? menu->setVisible(false) : menu->setEnabled(false);
        h.pressKey(KeyCode::Tab);
        EXPECT_EQ(focus()->getFocusedItem(), nullptr);
        menu->setVisible(true);
        menu->setEnabled(true);
    }
}

TEST_F(KeyFocusTest, AModalLayerKeepsTheFocusAwayFromWhatLiesUnderIt) {
    h.pressKey(KeyCode::Tab);
    ASSERT_EQ(focusedName(), "topLeft");
    LogItem* popupItem = nullptr;
    Layer* modal = openModal(&popupItem);
    // Opening the layer does not clear the focus by itself in this test's terms; the frame does,
    // and the ring must leave its parent along with it.
    h.step();
    EXPECT_EQ(focus()->getFocusedItem(), nullptr) << "the focus under a popup is dropped at the next frame";
    EXPECT_EQ(focus()->getRing()->getParent(), nullptr);
    // One item is in reach, so Tab and BackTab wrap onto it and the arrows, finding no neighbour,
    // leave the focus where it is.
    for (KeyCode key : {KeyCode::Tab, KeyCode::Tab, KeyCode::BackTab, KeyCode::Down, KeyCode::Left}) {
        h.pressKey(key);
        EXPECT_EQ(focusedName(), "popup");
    }
    h.pressKey(KeyCode::Enter);
    EXPECT_EQ(log, "popup:press popup:release popup:run ");

    // The old focus is not restored when the popup goes. The next Tab starts afresh at topLeft;
    // had the earlier focus come back, it would have moved on to topRight.
    modal->removeFromParent();
    h.step();
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "topLeft");
}

// Key down and key up are sent separately here, because pressKey does both and would hide the
// state in between.
TEST_F(KeyFocusTest, EnterPressesOnTheKeyAndActivatesOnItsRelease) {
    h.pressKey(KeyCode::Tab);
    keys()->keyPressed(KeyCode::Enter);
    EXPECT_EQ(log, "topLeft:press ");
    EXPECT_TRUE(topLeft->isSelected());
    keys()->keyPressed(KeyCode::Space);  // a second key while the first is held does nothing
    keys()->keyReleased(KeyCode::Space);
    EXPECT_EQ(log, "topLeft:press ");
    // The order in the log is part of the contract: the item is released before its callback runs,
    // so a callback sees an item that is no longer pressed.
    keys()->keyReleased(KeyCode::Enter);
    EXPECT_EQ(log, "topLeft:press topLeft:release topLeft:run ");
    EXPECT_EQ(focusedName(), "topLeft") << "the focus stays on a button that stays";
    log.clear();
    h.pressKey(KeyCode::Space);
    EXPECT_EQ(log, "topLeft:press topLeft:release topLeft:run ");
}

// Goes through three states: no default, a default in reach, and that same default covered by a
// popup. Enter in the last one does nothing until the popup has a default of its own.
TEST_F(KeyFocusTest, EnterWithNothingFocusedPressesOnlyTheDefaultOnTop) {
    h.pressKey(KeyCode::Enter);
    EXPECT_TRUE(log.empty()) << "no focus and no default: nothing";
    bottom->setKeyDefault(true);
    h.pressKey(KeyCode::Enter);
    EXPECT_EQ(log, "bottom:press bottom:release bottom:run ");
    EXPECT_EQ(focus()->getFocusedItem(), nullptr) << "the default is pressed without showing a focus";

    log.clear();
    LogItem* popupItem = nullptr;
    openModal(&popupItem);
    h.step();
    h.pressKey(KeyCode::Enter);
    EXPECT_TRUE(log.empty()) << "a default under a popup is out of reach: " << log;
    popupItem->setKeyDefault(true);
    h.pressKey(KeyCode::Enter);
    EXPECT_EQ(log, "popup:press popup:release popup:run ");
}

// The steps form one walk, each starting where the last one ended, so their order matters. From
// bottom at (120, 50), topRight is 200 up and 130 across, topLeft 202 up and 70 across; topLeft
// wins at about 214 against 239 in a straight line, although topRight is closer by height alone.
TEST_F(KeyFocusTest, ArrowsMoveToTheNearestItemInTheirDirection) {
    struct Step {
        KeyCode key;
        const char* to;
    } steps[] = {
        {KeyCode::Down, "topLeft"},                                  // the first arrow shows the focus
        {KeyCode::Right, "topRight"}, {KeyCode::Right, "topRight"},  // nothing further right
        {KeyCode::Down, "bottom"},    {KeyCode::Up, "topLeft"},      // topLeft is nearer above bottom
        {KeyCode::Left, "topLeft"},
    };
    for (const Step& s : steps) {
        h.pressKey(s.key);
        EXPECT_EQ(focusedName(), s.to) << keyCodeName(s.key);
    }
}

TEST_F(KeyFocusTest, ArrowsThatAListenerOfTheSceneUsesDoNotMoveTheFocus) {
    Layer* board = Layer::create();
    auto* listener = EventListenerKeyboard::create();
    int heard = 0;
    // The listener stops every key it hears. Tab still moves the focus and is not counted, so it
    // never got here; Right is counted and stops here, otherwise the focus would be on topRight.
    listener->onKeyPressed = [&heard](KeyCode, Event* event) {
        ++heard;
        event->stopPropagation();
    };
    // The listener is tied to the board, so it takes part only through that node's place in the
    // scene.
    keys()->addEventListenerWithSceneGraphPriority(listener, board);
    scene->addChild(board);
    h.step();
    h.pressKey(KeyCode::Tab);
    h.pressKey(KeyCode::Right);
    EXPECT_EQ(focusedName(), "topLeft");
    EXPECT_EQ(heard, 1) << "Tab goes to the focus first; the arrow to the board";
}

// A tap clears the focus wherever it lands. Enter then has neither focus nor default to press, and
// Tab begins again at topLeft instead of carrying on to topRight.
TEST_F(KeyFocusTest, APointerHidesTheFocusUntilAKeyIsUsedAgain) {
    h.pressKey(KeyCode::Tab);
    ASSERT_NE(focus()->getFocusedItem(), nullptr);
    h.tap({5, 150});  // on no button
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
    EXPECT_EQ(focus()->getRing()->getParent(), nullptr);
    h.pressKey(KeyCode::Enter);
    EXPECT_TRUE(log.empty());
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "topLeft");
    h.tap(bottom->getPosition());
    EXPECT_EQ(log, "bottom:press bottom:release bottom:run ") << "the tap itself goes on to the button";
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
}

TEST_F(KeyFocusTest, TheFocusDiesWithItsItem) {
    h.pressKey(KeyCode::Tab);
    h.pressKey(KeyCode::Tab);
    ASSERT_EQ(focusedName(), "topRight");
    // The focused item is destroyed while KeyFocus still has it as its focus. After the frame the
    // focus must read as null, Enter must press nothing, and Tab must start over without touching
    // the old item.
    menu->removeChild(topRight);  // freed with the frame's pool
    h.step();
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
    h.pressKey(KeyCode::Enter);
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "topLeft");
    EXPECT_TRUE(log.empty()) << log;

    // Held down while its whole scene goes: the release finds nothing to run.
    keys()->keyPressed(KeyCode::Enter);
    h.director()->replaceScene(Scene::create());
    h.step(2);
    keys()->keyReleased(KeyCode::Enter);
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
    // Only "run" is searched for, since the key going down has already put "topLeft:press " into
    // the log.
    EXPECT_EQ(log.find("run"), std::string::npos) << log;
}

TEST_F(KeyFocusTest, TheRingIsDrawnAroundTheFocusedItem) {
    // The item is 40 high, so 20 reaches its top edge; the gap and half the line's thickness more
    // give the middle of the ring's upper line.
    const Vec2 above = topRight->getPosition() + Vec2(0, 20 + FocusRing::kGap + FocusRing::kLine / 2);
    h.step();
    // Taken before any focus exists, to prove that the later colour comes from the ring and not
    // from the background.
    const Color4B before = h.pixelAt(above);
    h.pressKey(KeyCode::Tab);
    h.pressKey(KeyCode::Tab);
    h.step();
    EXPECT_EQ(focus()->getRing()->getParent(), topRight);
    const Color4B ring = h.pixelAt(above);
    EXPECT_FALSE(testutil::near(ring, before, 20));
    // The bounds describe a warm colour, strong in red and green with less blue, without pinning
    // the exact shade.
    EXPECT_GT(ring.r, 150);
    EXPECT_GT(ring.g, 100);
    EXPECT_LT(ring.b, ring.g);
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

TEST_F(KeyFocusTest, TheRingKeepsItsThicknessWhileItsButtonGrows) {
    menu->setScale(0.25f);  // a popup's panel popping in
    h.step();
    h.pressKey(KeyCode::Tab);
    ASSERT_EQ(focusedName(), "topLeft");
    const float out = FocusRing::kGap + FocusRing::kLine;
    // lineRect() is in the item's own units, which the menu shrinks to a quarter. The offset must
    // therefore be four times as large there: 4 x out, drawn at 0.25, is again out on the screen.
    EXPECT_NEAR(focus()->getRing()->lineRect().getMinY(), -out / 0.25f, 0.01f);
    menu->setScale(1.0f);
    // The ring is measured again after a frame at the new scale; at full scale its own units and
    // the screen's agree.
    h.step();
    EXPECT_NEAR(focus()->getRing()->lineRect().getMinY(), -out, 0.01f);
}

}  // namespace
}  // namespace qz
