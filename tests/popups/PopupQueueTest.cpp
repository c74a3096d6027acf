/*
 * Drives the popup base classes on a running screen. A _basePopupLayer joins a static queue when
 * it is constructed and leaves it when it is closed, taken off the stage or freed, and that queue
 * decides which popup is on top and whether the back key reaches the screen. The later tests cover
 * the touch blocker a popup lays over the screen, and popupBaseLayer's path from scaled-down panel
 * to layerReady to handing the menu back through gameMenuOwner.
 */
#include <gtest/gtest.h>

#include "engine/Types.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "popups/_basePopupLayer.h"
#include "popups/popupBaseLayer.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::CountingScreen;
using qz::testing::ScreenTest;

class PopupQueue : public ScreenTest {};

// The popup is autoreleased, so a test must add it to a parent before the frame ends or it is
// freed.
_basePopupLayer* makePopup() {
    return qz::createAutoreleased<_basePopupLayer>();
}

TEST_F(PopupQueue, KeepsConstructionOrderAndDropsClosedPopups) {
    CountingScreen* screen = runScreen();
    _basePopupLayer* a = makePopup();
    _basePopupLayer* b = makePopup();
    _basePopupLayer* c = makePopup();
    for (_basePopupLayer* p : {c, a, b}) {  // stage order does not matter
        screen->addChild(p, 1000);
    }
    EXPECT_EQ(_basePopupLayer::_queuePopupLayer, (std::vector<_basePopupLayer*>{a, b, c}));
    EXPECT_EQ(_basePopupLayer::topPopup(), c);

    b->onClose();  // closes from the middle
    EXPECT_EQ(_basePopupLayer::_queuePopupLayer, (std::vector<_basePopupLayer*>{a, c}));
    c->removeFromParent();  // leaves the stage
    EXPECT_EQ(_basePopupLayer::_queuePopupLayer, (std::vector<_basePopupLayer*>{a}));
    // The last popup is never closed itself; it leaves the queue because its parent screen goes.
    screen->removeFromParent();  // the whole screen goes, popup and all
    harness.step();
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());
}

TEST_F(PopupQueue, PopupNeverShownLeavesTheQueueWhenFreed) {
    CountingScreen* screen = runScreen();
    makePopup();
    EXPECT_TRUE(_basePopupLayer::isPopupAlive());
    harness.step();  // the frame's end frees it
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());
    // With the queue empty again, the back key goes to the screen, which counts one press.
    harness.pressBack();
    EXPECT_EQ(screen->backPresses, 1);
}

TEST_F(PopupQueue, NoTouchBlockerStopsTouchesAndRunsItsTap) {
    qz::Scene* scene = qz::Scene::create();
    CountingScreen* screen = CountingScreen::create();
    scene->addChild(screen);
    harness.runScene(scene);
    int underneath = 0;
    auto* below = qz::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&underneath](qz::Touch*, qz::Event*) {
        ++underneath;
        return true;
    };
    // The listener belongs to the screen, and the popup is a child drawn above it, so the popup's
    // blocker is offered each touch first.
    harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, screen);

    _basePopupLayer* popup = makePopup();
    screen->addChild(popup, 1000);
    int taps = 0;
    popup->showNoTouch(false, [&taps] { ++taps; });
    harness.tap({100, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(underneath, 0);

    // The second call replaces the first callback, so taps stays at 1, yet the touch is still
    // swallowed without one.
    popup->showNoTouch(true, nullptr);  // moved on top, tap now does nothing
    harness.tap({100, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(underneath, 0);

    popup->hideNoTouch();
    harness.tap({100, 100});
    EXPECT_EQ(underneath, 1);
}

// A game popup with the close button, recording what the frame calls.
class ClosablePopup : public popupBaseLayer {
  public:
    static ClosablePopup* create(qz::Vec2 centre) {
        auto* p = new ClosablePopup();
        // The height and the close button are set before initWithParent, which builds the panel
        // from them. Until autorelease is called the object is owned here, so a failed init
        // deletes it.
        p->panelSize.height = 500;
        p->hasCloseButton = true;
        if (!p->initWithParent(centre)) {
            delete p;
            return nullptr;
        }
        p->autorelease();
        return p;
    }
    void layerReady() override { ++ready; }
    // A counter and not a flag, so a second layerReady call would show.
    int ready = 0;
};

class GameMenu : public popupMenuOwner {
  public:
    void menuEnable(bool on) override { enabled = on; }
    // Starts false, so only the popup's menuEnable(true) can turn it on.
    bool enabled = false;
};

TEST_F(PopupQueue, GamePopupPopsInThenItsCloseButtonHandsTheMenuBack) {
    CountingScreen* screen = runScreen();
    GameMenu game;
    popupBaseLayer::gameMenuOwner = &game;
    ClosablePopup* popup = ClosablePopup::create({320, 500});
    ASSERT_NE(popup, nullptr);
    screen->addChild(popup, 1000);
    // The panel is placed by its lower left corner: centre (320, 500) less half of 540 x 500 gives
    // (50, 250). The labels are centred at 540 / 2 = 270 and measured down from the top, the title
    // at 500 - 52 = 448.
    EXPECT_EQ(popup->panel->getPosition(), qz::Vec2(50, 250));
    EXPECT_EQ(popup->panel->getContentSize(), qz::Size(540, 500));
    EXPECT_EQ(popup->titleLabel->getPosition(), qz::Vec2(270, 448));
    EXPECT_EQ(popup->line2Label->getPosition(), qz::Vec2(270, 360));
    EXPECT_FLOAT_EQ(popup->panel->getScale(), 0.0f);

    harness.advance(0.1f);
    // The opening lasts longer than 0.1 second and is over by 0.25, and layerReady waits for its
    // end.
    EXPECT_EQ(popup->ready, 0);
    harness.advance(0.15f);
    EXPECT_EQ(popup->ready, 1);
    EXPECT_FLOAT_EQ(popup->panel->getScale(), 1.0f);

    // The close button sits in the panel's top right corner.
    harness.tap({50 + 540 - 16, 250 + 500 - 16});
    EXPECT_TRUE(game.enabled);
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());
    EXPECT_EQ(screen->backPresses, 0);
}

}  // namespace
