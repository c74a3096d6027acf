#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/nodes/Scene.h"
#include "popups/_basePopupLayer.h"
#include "scenes/_baseSceneLayer.h"
#include "tests/scenes/ScreenTestSupport.h"
#include "toolkit/back_effect.h"

namespace {

using qz::testing::CountingScreen;
using qz::testing::ScreenTest;

// A popup that only counts the back key and stays open.
class StubbornPopup : public _basePopupLayer {
  public:
    static StubbornPopup* create() { return qz::createAutoreleased<StubbornPopup>(); }
    // Does not call the base version, which would take the popup off its parent; so the popup
    // stays on stage and can count further presses.
    void onAndroidBackPress() override { ++backPresses; }
    int backPresses = 0;
};

class SceneBackKey : public ScreenTest {};

TEST_F(SceneBackKey, OnlyTheBackKeyActsAsBack) {
    CountingScreen* screen = runScreen();
    harness.pressKey(qz::KeyCode::Enter);
    harness.pressKey(qz::KeyCode::Space);
    EXPECT_EQ(screen->backPresses, 0);
    harness.pressBack();
    EXPECT_EQ(screen->backPresses, 1);
}

TEST_F(SceneBackKey, TopmostPopupHearsBackBeforeTheScreen) {
    CountingScreen* screen = runScreen();
    // Both popups are kept, so their parent can still be asked for after a press has removed them.
    auto* older = keep(qz::createAutoreleased<_basePopupLayer>());
    auto* newer = keep(qz::createAutoreleased<_basePopupLayer>());
    // Equal z-orders leave the age of the popups, not their depth, to decide which one hears the
    // key.
    screen->addChild(older, 1000);
    screen->addChild(newer, 1000);
    ASSERT_EQ(_basePopupLayer::_queuePopupLayer.size(), 2u);

    harness.pressBack();
    EXPECT_EQ(newer->getParent(), nullptr);
    EXPECT_EQ(older->getParent(), screen);
    EXPECT_EQ(screen->backPresses, 0);

    harness.pressBack();
    EXPECT_EQ(older->getParent(), nullptr);
    EXPECT_EQ(screen->backPresses, 0);
    // With both popups closed none counts as alive, which is what lets the third press through to
    // the screen.
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());

    harness.pressBack();
    EXPECT_EQ(screen->backPresses, 1);
}

TEST_F(SceneBackKey, ListenerOrderDoesNotLetASecondListenerAct) {
    // Listeners hear the key in the order they came on stage, which need not
    // be the order the popups were made in: here the newer popup hears it
    // first, then the screen, then the older popup.
    // Kept across the frame that would free it unparented.
    auto* older = keep(StubbornPopup::create());
    auto* newer = keep(qz::createAutoreleased<_basePopupLayer>());
    qz::Scene* scene = qz::Scene::create();
    // The newer popup is on the scene before it runs; the screen and the older popup join later,
    // in that order.
    scene->addChild(newer, 1001);
    harness.runScene(scene);
    CountingScreen* screen = CountingScreen::create();
    scene->addChild(screen);
    scene->addChild(older, 1000);

    // The newer popup closes during this press, and the two listeners after it still hear the same
    // key. Neither may take the closed popup as a sign that it is their turn.
    harness.pressBack();
    EXPECT_EQ(newer->getParent(), nullptr);
    EXPECT_EQ(older->backPresses, 0);
    EXPECT_EQ(screen->backPresses, 0);

    // Now the screen hears the key before the older popup and has to leave it alone, because a
    // popup is still open.
    harness.pressBack();
    EXPECT_EQ(older->backPresses, 1);
    EXPECT_EQ(screen->backPresses, 0);
}

TEST_F(SceneBackKey, CurrentScreenIsTheNewestAndClearsOnDestruction) {
    CountingScreen* first = runScreen();
    EXPECT_EQ(_baseSceneLayer::_pCurBaseSceneLayer, first);
    {
        // Made with new instead of create(), so the release below destroys it at once and the
        // pointer can be checked right after.
        auto* second = new CountingScreen();
        EXPECT_EQ(_baseSceneLayer::_pCurBaseSceneLayer, second);
        second->release();
    }
    // The pointer becomes null and does not fall back to the first screen, although that one has
    // not been removed.
    EXPECT_EQ(_baseSceneLayer::_pCurBaseSceneLayer, nullptr);
}

class SceneBackground : public ScreenTest {};

TEST_F(SceneBackground, OneEffectFlowsOnAcrossScreenChanges) {
    CountingScreen* first = runScreen();
    auto* effect = dynamic_cast<back_effect*>(GameManager::getInstance()->backEffect);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParent(), first);
    EXPECT_EQ(effect->getPosition(), qz::Vec2(320, 480));
    EXPECT_FLOAT_EQ(effect->getScale(), 2.0f);
    harness.advance(1.0f);
    // The emitter's running time shows whether it was restarted. The rounds below must bring it
    // past before + 0.5 and then before + 1.0; an emitter started afresh in a round would have
    // little more than 0.5 behind it.
    const float before = effect->emitter()->elapsed();
    EXPECT_GT(before, 0.9f);

    for (int round = 0; round < 2; ++round) {
        qz::Scene* next = qz::Scene::create();
        CountingScreen* screen = CountingScreen::create();
        next->addChild(screen);
        harness.director()->replaceScene(next);
        harness.step();
        harness.advance(0.5f);
        EXPECT_EQ(GameManager::getInstance()->backEffect, effect) << "round " << round;
        EXPECT_EQ(effect->getParent(), screen);
        // Still running, and never restarted.
        EXPECT_GT(effect->emitter()->elapsed(), before + 0.5f * static_cast<float>(round + 1));
        // The effect's parent is this screen, so a count of one means that no second background
        // was made beside it.
        EXPECT_EQ(screen->getChildrenCount(), 1u);
    }
}

// On demand the drifting background alone is drawn as an ambient change;
// with its motion off (reduced motion) the still screen draws nothing at
// all, and a background made later starts still too.
TEST_F(SceneBackground, OnDemandTheDriftAloneIsAmbientAndAStillBackgroundDrawsNothing) {
    using R = qz::Renderer::FrameResult;
    runScreen();
    qz::Director* director = harness.director();
    qz::Renderer* renderer = director->getRenderer();
    director->setDrawOnDemand(true);
    renderer->setAmbientInterval(0.0);
    harness.step();
    auto* effect = dynamic_cast<back_effect*>(GameManager::getInstance()->backEffect);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isAmbient());
    auto countOverASecond = [&](R wanted) {
        int n = 0;
        for (int i = 0; i < 60; ++i) {
            harness.step();
            n += renderer->getLastFrameResult() == wanted ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(countOverASecond(R::Drawn), 0);
    EXPECT_GT(countOverASecond(R::AmbientDrawn), 10);

    GameManager::getInstance()->setBackgroundMotion(false);
    harness.step(2);  // what moved before the stop is shown once
    const std::size_t shown = renderer->getShownFrameCount();
    EXPECT_EQ(countOverASecond(R::Unchanged), 60);
    EXPECT_EQ(renderer->getShownFrameCount(), shown);
    EXPECT_GT(director->secondsUntilNextFrame(0.1), 0.09);

    effect->removeFromParentAndCleanup(true);
    effect->release();
    GameManager::getInstance()->backEffect = nullptr;
    GameManager::getInstance()->recreateBackEffect();
    auto* later = dynamic_cast<back_effect*>(GameManager::getInstance()->backEffect);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->isFrozen());
    GameManager::getInstance()->setBackgroundMotion(true);
    EXPECT_FALSE(later->isFrozen());
}

TEST_F(SceneBackground, ScreenThatLeavesLateDoesNotTakeTheEffectAway) {
    CountingScreen* first = runScreen();
    auto* effect = dynamic_cast<back_effect*>(GameManager::getInstance()->backEffect);
    ASSERT_NE(effect, nullptr);
    // The new screen enters while the old one is still on stage (a fade).
    CountingScreen* second = CountingScreen::create();
    first->getParent()->addChild(second);
    EXPECT_EQ(effect->getParent(), second);
    // The old screen leaves after the effect has moved on, so its exit must not detach or stop an
    // effect that now belongs to the second screen.
    first->removeFromParent();
    EXPECT_EQ(effect->getParent(), second);
    harness.step();
    EXPECT_TRUE(effect->isRunning());
}

}  // namespace
