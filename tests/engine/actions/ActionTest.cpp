/*
 * Runs actions on a node frame by frame and checks where they leave it, when their callbacks fire
 * and when they are dropped. The fixture puts one node into a running scene. Tests attach an
 * action with runAction, let time pass with h.step (a number of frames, optionally with their
 * length) or h.advance (seconds), and then read the node's state or its count of running actions.
 * The later tests cover lifetime: actions on nodes off stage, nodes that are never staged, and
 * actions that stop or remove their own node while running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        h.runScene(scene);
    }
    EngineHarness h{{64, 64}};
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, MoveToEndsOnTheFrameWhereTimeIsUp) {
    // A default frame is a sixtieth of a second, so 0.5 s takes 30 frames. After 15 the node is
    // halfway at (30, 15), after 29 the action still runs, and frame 30 both lands it exactly and
    // drops the action.
    node->runAction(MoveTo::create(0.5f, {60, 30}));
    h.step(15);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 15.0f, 1e-3f);
    h.step(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.step(1);
    EXPECT_EQ(node->getPosition(), Vec2(60, 30));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EachIntervalActionReachesItsEndState) {
    // Pairs a factory with a check of the end state. Both are plain function pointers, so the
    // lambdas in the table cannot capture anything; each check gets the node as its argument.
    struct Case {
        const char* name;
        ActionInterval* (*make)();
        bool (*check)(const Node*);
    };
    const Case cases[] = {
        {"ScaleTo", []() -> ActionInterval* { return ScaleTo::create(0.2f, 2.0f, 3.0f); },
         [](const Node* n) { return n->getScaleX() == 2.0f && n->getScaleY() == 3.0f; }},
        {"FadeOut", []() -> ActionInterval* { return FadeOut::create(0.2f); },
         [](const Node* n) { return n->getOpacity() == 0; }},
        {"FadeTo", []() -> ActionInterval* { return FadeTo::create(0.2f, 100); },
         [](const Node* n) { return n->getOpacity() == 100; }},
        {"RotateBy", []() -> ActionInterval* { return RotateBy::create(0.2f, 450.0f); },
         [](const Node* n) { return n->getRotation() == 450.0f; }},
        {"RotateTo shortest way", []() -> ActionInterval* { return RotateTo::create(0.2f, -90.0f); },
         [](const Node* n) { return n->getRotation() == -90.0f; }},
        {"TintTo", []() -> ActionInterval* { return TintTo::create(0.2f, 10, 20, 30); },
         [](const Node* n) { return n->getColor() == Color3B(10, 20, 30); }},
        {"MoveBy",
         []() -> ActionInterval* {
             return MoveBy::create(0.2f, {5, -5});
         },
         [](const Node* n) { return n->getPosition() == Vec2(5, -5); }},
    };
    for (const Case& c : cases) {
        // The cases share one node, so what an earlier action changed is put back first. RotateBy,
        // for example, leaves 450 degrees behind, which would shift where the RotateTo case
        // starts.
        node->setPosition(0, 0);
        node->setScale(1.0f);
        node->setOpacity(255);
        node->setRotation(0);
        node->setColor(Color3B::white());
        node->runAction(c.make());
        h.advance(0.2f);
        EXPECT_TRUE(c.check(node)) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, SequenceRunsPartsInOrderAndCallsOnceAtTheBoundary) {
    std::vector<float> callsAtX;
    node->runAction(Sequence::create({MoveTo::create(0.1f, {10, 0}),
                                      CallFunc::create([&] { callsAtX.push_back(node->getPositionX()); }),
                                      MoveTo::create(0.1f, {20, 0}), DelayTime::create(0.05f),
                                      CallFunc::create([&] { callsAtX.push_back(node->getPositionX()); })}));
    // The first move lasts 0.1 s, or 6 frames. After 5 the callback has not run; the sixth
    // finishes the move and runs it while x is exactly 10, before the second move has shifted the
    // node.
    h.step(5);
    EXPECT_TRUE(callsAtX.empty());
    h.step(1);
    ASSERT_EQ(callsAtX.size(), 1u);
    EXPECT_FLOAT_EQ(callsAtX[0], 10.0f);
    h.advance(0.15f);
    ASSERT_EQ(callsAtX.size(), 2u);
    EXPECT_FLOAT_EQ(callsAtX[1], 20.0f);
    // The sequence is over after 0.1 + 0.1 + 0.05 = 0.25 s, so further frames must not call again.
    h.step(10);
    EXPECT_EQ(callsAtX.size(), 2u);
}

TEST_F(ActionTest, SequenceSkippedInOneLongFrameStillRunsEveryPart) {
    int calls = 0;
    node->runAction(Sequence::create(
        {MoveTo::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; }), MoveTo::create(0.1f, {20, 0})}));
    // One frame of a full second overshoots the 0.2 s sequence. The callback must still run once,
    // and the second move must still reach its end.
    h.step(1, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
}

TEST_F(ActionTest, RepeatRunsTheActionTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
    // Rounds end at 0.1, 0.2 and 0.3 s, so two calls have happened by 0.25 s. The next second
    // brings the third and no more, although time for further rounds has passed.
    h.advance(0.25f);
    EXPECT_EQ(calls, 2);
    h.advance(1.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatForeverCarriesOvershootIntoTheNextRound) {
    std::vector<unsigned> frames;
    // Lives outside the loop because the callback captures it by reference and reads the number of
    // the frame being stepped. If each round dropped its overshoot and began afresh, the calls
    // would land on frames 3, 6 and 9.
    unsigned frame = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { frames.push_back(frame); })})));
    // dt 0.1: the call is due at 0.25, 0.5, 0.75, 1.0 -> frames 3, 5, 8, 10.
    for (frame = 1; frame <= 10; ++frame) {
        h.step(1, 0.1f);
    }
    EXPECT_EQ(frames, (std::vector<unsigned>{3, 5, 8, 10}));
}

TEST_F(ActionTest, BlinkHidesFirstHalfOfEachBlinkAndRestoresVisibility) {
    node->runAction(Blink::create(1.0f, 2));
    // Each blink lasts 0.5 s: hidden in [0, 0.25), shown in [0.25, 0.5).
    const struct {
        float at;
        bool visible;
    } samples[] = {{0.1f, false}, {0.3f, true}, {0.6f, false}, {0.8f, true}};
    float t = 0;
    for (const auto& s : samples) {
        // Sample times are absolute, so each step covers just the gap since the last one: 0.1,
        // 0.2, 0.3 and 0.2 s.
        h.step(1, s.at - t);
        t = s.at;
        EXPECT_EQ(node->isVisible(), s.visible) << "at " << s.at;
    }
    node->setVisible(false);  // blink overrides, then brings back the original: shown
    // Brings the total to 0.8 + 0.3 = 1.1 s, past the end of the 1 s blink.
    h.step(1, 0.3f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StoppedBlinkForeverLeavesNodeAsBefore) {
    node->runAction(RepeatForever::create(Blink::create(1.0f, 2)));
    h.step(1, 0.1f);
    EXPECT_FALSE(node->isVisible());
    // At 0.1 s the node is in a hidden phase. Stopping the action there must bring back the
    // visibility from before the blink, or the node would stay hidden.
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, BounceInEasingStartsAndEndsOnTheTargetsAndBouncesBelowTheLine) {
    EXPECT_FLOAT_EQ(easing::bounceIn(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(easing::bounceIn(1.0f), 1.0f);
    EXPECT_LT(easing::bounceIn(0.5f), 0.5f);  // a bounce-in hangs back early
    node->runAction(EaseBounceIn::create(MoveTo::create(0.5f, {100, 0})));
    h.advance(0.25f);
    // Half of the 0.5 s has passed, so the eased position is compared with the curve's own value
    // at 0.5.
    EXPECT_NEAR(node->getPositionX(), 100.0f * easing::bounceIn(0.5f), 0.5f);
    h.advance(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffStage) {
    Node* loose = Node::create();
    // create returns an autoreleased node, and this reference keeps it alive through the frames
    // before it has a parent. It is given back after addChild, when the scene holds the node.
    loose->retain();  // an owner off stage: actions must not run yet
    loose->runAction(MoveTo::create(0.1f, {10, 0}));
    // Ten frames are longer than the 0.1 s move, so an action that ran off stage would already
    // have finished.
    h.step(10);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    scene->addChild(loose);
    loose->release();
    h.advance(0.1f);
    EXPECT_EQ(loose->getPosition(), Vec2(10, 0));
}

// Counts living instances through its constructor and destructor, so a test can tell whether a
// node was really freed. The counter is static and must be set to zero by the test that uses it.
class CountedNode : public Node {
  public:
    static inline int alive = 0;
    static CountedNode* create() { return createAutoreleased<CountedNode>(); }
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};

TEST_F(ActionTest, NodeGivenAnActionButNeverStagedIsStillFreed) {
    CountedNode::alive = 0;
    // No one keeps this node, and its action never ends by itself. If the pending action held on
    // to its node, the two would stay alive and the count below would be 2 instead of 1.
    CountedNode::create()->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    Node* staged = CountedNode::create();
    scene->addChild(staged);
    staged->runAction(MoveBy::create(1.0f, {10, 0}));
    h.step(2);
    EXPECT_EQ(CountedNode::alive, 1);
    EXPECT_EQ(staged->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallThatStopsAllActionsOfItsNodeIsSafe) {
    int after = 0;
    // The first callback stops the very sequence that is running it, so the second must not
    // follow. The endless rotation added afterwards is stopped by the same call.
    node->runAction(Sequence::create(
        {CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    h.step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfInSequenceFreesTheNodeSafely) {
    Node* child = Node::create();
    scene->addChild(child);
    // The node is removed from inside its own action, after 3 frames of delay. The child pointer
    // is not used after that, because the removal may have freed the node.
    child->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create()}));
    h.advance(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node` is left
}

}  // namespace
}  // namespace qz
