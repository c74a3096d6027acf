/*
 * Checks the order in which touch and key listeners are called, which of them go on following a
 * touch, and what happens when nodes or the dispatcher change along the way. Most listeners append
 * short marks to one log, a name followed by b, m, e or c for the phase, and tests compare the log
 * as a whole, so a missing call, an extra one or a wrong order all show. The fixture runs an empty
 * scene first, and the tests hang their nodes and listeners on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

// Registers a one-by-one listener that records its name on every phase.
EventListenerTouchOneByOne* recorder(std::string& log, const std::string& name, bool claim, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The log is captured by reference and has to outlive the listener's calls, while the name is
    // copied because the parameter is gone by the time a touch arrives. The returned claim decides
    // whether the later phases reach this listener.
    l->onTouchBegan = [&log, name, claim](Touch*, Event*) {
        log += name + "b ";
        return claim;
    };
    l->onTouchMoved = [&log, name](Touch*, Event*) { log += name + "m "; };
    l->onTouchEnded = [&log, name](Touch*, Event*) { log += name + "e "; };
    l->onTouchCancelled = [&log, name](Touch*, Event*) { log += name + "c "; };
    return l;
}

class Dispatch : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        scene = Scene::create();
        h.runScene(scene);
        input = h.director()->getEventDispatcher();
    }
    Node* addNode(int z) {
        Node* n = Node::create();
        scene->addChild(n, z);
        return n;
    }
    EngineHarness h{{100, 100}};
    Scene* scene = nullptr;
    EventDispatcher* input = nullptr;
    std::string log;
};

// Listeners are registered out of order on purpose, so the result can only come from sorting:
// fixed -5, then the nodes at z 5 and z 1, then fixed 1 and 10. Since none of them claims the
// touch, each logs only its began phase.
TEST_F(Dispatch, OrderIsNegativeFixedThenTopmostNodeThenPositiveFixed) {
    Node* low = addNode(1);
    Node* high = addNode(5);
    input->addEventListenerWithFixedPriority(recorder(log, "F10", false, false), 10);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "low", false, false), low);
    input->addEventListenerWithFixedPriority(recorder(log, "F-5", false, false), -5);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "high", false, false), high);
    input->addEventListenerWithFixedPriority(recorder(log, "F1", false, false), 1);
    h.tap({10, 10});
    EXPECT_EQ(log, "F-5b highb lowb F1b F10b ");
}

// Touch order is the reverse of drawing order: the child at z 1 is drawn over its parent and hears
// first, the child at z -1 is drawn under it and hears last.
TEST_F(Dispatch, ChildDrawnAboveItsParentHearsFirst) {
    Node* parent = addNode(0);
    Node* above = Node::create();
    Node* below = Node::create();
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "below", false, false), below);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "parent", false, false), parent);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "above", false, false), above);
    h.tap({1, 1});
    EXPECT_EQ(log, "aboveb parentb belowb ");
}

TEST_F(Dispatch, SwallowingClaimHidesTheTouchFromListenersBehind) {
    Node* top = addNode(2);
    Node* bottom = addNode(1);
    // At fixed priority 1 this listener comes after the node listeners, so the swallowed touch
    // must not reach it either, although it is of the other listener kind.
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log += "allb "; };
    input->addEventListenerWithFixedPriority(all, 1);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "top", true, true), top);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "bottom", true, false), bottom);
    // One step gives exactly one move, hence a single m mark in the log.
    h.drag({5, 5}, {6, 6}, 1);
    EXPECT_EQ(log, "topb topm tope ");
}

TEST_F(Dispatch, OnlyClaimingListenersFollowTheTouch) {
    Node* top = addNode(2);
    Node* bottom = addNode(1);
    // Swallowing is switched on here but the touch is not claimed, so it has no effect: bottom
    // still hears the touch, claims it and alone gets the move and the end.
    input->addEventListenerWithSceneGraphPriority(recorder(log, "top", false, true), top);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "bottom", true, false), bottom);
    h.drag({5, 5}, {6, 6}, 1);
    EXPECT_EQ(log, "topb bottomb bottomm bottome ");
}

TEST_F(Dispatch, HiddenOrOffStageNodesHearNothing) {
    Node* hidden = addNode(1);
    hidden->setVisible(false);
    Node* offStage = Node::create();
    // No parent holds this node, so the test keeps its own reference until the release at the end.
    offStage->retain();
    input->addEventListenerWithSceneGraphPriority(recorder(log, "hidden", true, false), hidden);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "off", true, false), offStage);
    h.tap({1, 1});
    EXPECT_EQ(log, "");
    offStage->release();
}

TEST_F(Dispatch, ListenerThatRemovesItselfMidTouchIsSafe) {
    Node* n = addNode(1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        n->removeFromParent();  // frees the node and its listener registration
        log += "gone ";
        // The handler claims the touch, but its listener is gone by then, so the claim must not be
        // kept: no end is reported and no touch stays active.
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { log += "ended "; };
    input->addEventListenerWithSceneGraphPriority(l, n);
    h.tap({1, 1});
    EXPECT_EQ(log, "gone ");
    EXPECT_EQ(input->activeTouchCount(), 0u);
}

TEST_F(Dispatch, NodeTakenOffStageByAnEarlierHandlerHearsNothingMore) {
    Node* under = addNode(1);
    Node* top = addNode(2);
    under->retain();  // off stage but alive: only its stage state silences it
    auto* first = recorder(log, "top", false, false);
    // Replaces the recorder's began handler. Returning false leaves the touch unclaimed, so under
    // would be next to hear it had it not just been removed.
    first->onTouchBegan = [&](Touch*, Event*) {
        log += "top ";
        under->removeFromParent();
        return false;
    };
    input->addEventListenerWithSceneGraphPriority(first, top);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "under", true, false), under);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event*) { log += "key "; };
    input->addEventListenerWithSceneGraphPriority(keys, under);
    auto* hider = EventListenerKeyboard::create();
    // Fixed priority -1 runs before the node listeners, so under is already hidden when its key
    // listener's turn comes, and "key " is never logged.
    hider->onKeyReleased = [&](KeyCode, Event*) { under->setVisible(false); };
    input->addEventListenerWithFixedPriority(hider, -1);
    h.pressBack();
    EXPECT_EQ(log, "");
    // Shown again so that in the tap below only the removal from the stage can silence it.
    under->setVisible(true);
    h.tap({1, 1});
    EXPECT_EQ(log, "top ");
    EXPECT_EQ(input->activeTouchCount(), 0u);
    under->release();
}

TEST_F(Dispatch, DisablingCancelsTouchesInFlight) {
    Node* n = addNode(1);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "n", true, true), n);
    h.touchDown({1, 1});
    // Disabling sends the cancel to the listener that claimed the touch. The later touchUp then
    // adds nothing, so the log ends with nc and not ne.
    input->setEnabled(false);
    h.touchUp({1, 1});
    EXPECT_EQ(log, "nb nc ");
    input->setEnabled(true);
}

// Finger 1 lifts first, and the move and end that follow belong to finger 2, which shows that
// ending one touch leaves the other's claim in place.
TEST_F(Dispatch, TwoFingersAreTrackedSeparately) {
    Node* n = addNode(1);
    input->addEventListenerWithSceneGraphPriority(recorder(log, "n", true, false), n);
    h.touchDown({1, 1}, 1);
    h.touchDown({2, 2}, 2);
    EXPECT_EQ(input->activeTouchCount(), 2u);
    h.touchUp({1, 1}, 1);
    h.touchMove({3, 3}, 2);
    h.touchUp({3, 3}, 2);
    EXPECT_EQ(log, "nb nb ne nm ne ");
    EXPECT_EQ(input->activeTouchCount(), 0u);
}

// Notes each released key as B for Back and ? for anything else, so an unexpected key would show
// in the string.
class BackLayer : public Layer {
  public:
    static BackLayer* create() { return createAutoreleased<BackLayer>(); }
    void onKeyReleased(KeyCode key, Event*) override { released += key == KeyCode::Back ? "B" : "?"; }
    std::string released;
};

TEST_F(Dispatch, KeyListenersHearTheBackKeyInPriorityOrderUntilStopped) {
    BackLayer* layer = BackLayer::create();
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    auto* first = EventListenerKeyboard::create();
    // Captured by reference, so setting it between the two presses turns the same registered
    // listener from passing the key on to stopping it. The layer's string then stays "B" and does
    // not become "BB".
    bool stop = false;
    first->onKeyReleased = [&](KeyCode, Event* e) {
        log += "first ";
        if (stop) {
            e->stopPropagation();
        }
    };
    input->addEventListenerWithFixedPriority(first, -1);
    h.pressBack();
    EXPECT_EQ(log, "first ");
    EXPECT_EQ(layer->released, "B");
    stop = true;
    h.pressBack();
    EXPECT_EQ(layer->released, "B");
}

}  // namespace
}  // namespace qz
