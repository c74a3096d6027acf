// The particle node on a headless director: it draws, and it keeps its
// particles and its clock when it changes parent, however it is moved.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "tests/media/ShippedResources.h"

namespace {

// Puts two sibling nodes, a and b, under a running scene so that a test can move a particle node
// between them. The screen and the design resolution are both 320 by 480. The tests step time by
// hand through frames(), in slices of 1/60 s, so 30 frames are half a second whatever the speed of
// the machine.
class ParticleSystemOnStage : public ::testing::Test {
  protected:
    void SetUp() override {
        media_test::useShippedResources();
        ASSERT_TRUE(director->initHeadless({320, 480}));
        director->setDesignResolutionSize(320, 480);
        scene = qz::Scene::create();
        director->runWithScene(scene);
        a = qz::Node::create();
        b = qz::Node::create();
        scene->addChild(a);
        scene->addChild(b);
        frames(1);
    }
    // The director is a single shared instance, so it is reset to keep one test's scene out of the
    // next.
    void TearDown() override { director->reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop(1.f / 60.f);
    }
    // At 60 particles a second living 3 s, about 180 are alive at once, which stays under the cap
    // of 200; counts in these tests therefore follow the emission rate and not the cap.
    static qz::ParticleConfig config() {
        qz::ParticleConfig c;
        c.maxParticles = 200;
        c.emissionRate = 60.f;
        c.life = 3.f;
        c.speed = 20.f;
        c.angleVariance = 180.f;
        c.startSize = c.endSize = 24.f;
        c.startColor = c.endColor = {1.f, 1.f, 1.f, 1.f};
        return c;
    }

    qz::Director* director = qz::Director::getInstance();
    qz::Scene* scene = nullptr;
    qz::Node* a = nullptr;
    qz::Node* b = nullptr;
};

TEST_F(ParticleSystemOnStage, EmitsWhileOnStage) {
    qz::ParticleSystem* p = qz::ParticleSystem::createWithConfig(config());
    ASSERT_NE(p, nullptr);
    a->addChild(p);
    frames(60);
    // One second at 60 a second gives about 60, and with a life of 3 s the first ones are still
    // there; the margin of 3 allows for rounding of the time steps.
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 60.0, 3.0);
}

TEST_F(ParticleSystemOnStage, SurvivesAChangeOfParentEitherWay) {
    qz::ParticleSystem* p = qz::ParticleSystem::createWithConfig(config());
    ASSERT_NE(p, nullptr);
    a->addChild(p);
    frames(30);
    float before = p->emitter()->elapsed();
    std::size_t count = p->getParticleCount();

    p->moveToParent(b, 0);  // kept running across the move
    EXPECT_EQ(p->getParent(), b);
    EXPECT_EQ(p->getParticleCount(), count);
    frames(30);
    // The clock has to go on from its old value: about 0.5 s before the move and 1.0 s now. A
    // restart on entering b would read 0.5 s and fail.
    EXPECT_NEAR(p->emitter()->elapsed(), before + 0.5f, 0.02f);
    EXPECT_GT(p->getParticleCount(), count);

    // Removed with cleanup and added elsewhere: it starts again on entering.
    p->retain();
    // The reference taken just before keeps the node alive while it has no parent; it is given
    // back only after a holds the node again.
    p->removeFromParentAndCleanup(true);
    a->addChild(p);
    p->release();
    // Read after the node is back on stage, so the check covers only that the clock runs again,
    // not which value it starts from.
    float again = p->emitter()->elapsed();
    frames(30);
    EXPECT_NEAR(p->emitter()->elapsed(), again + 0.5f, 0.02f);
}

TEST_F(ParticleSystemOnStage, DrawsItsParticles) {
    qz::ParticleConfig c = config();
    // With no speed and no spread of the source the particles pile up at the node's position,
    // which makes the centre pixel predictable.
    c.speed = 0.f;
    c.sourcePositionVarianceX = c.sourcePositionVarianceY = 0.f;
    qz::ParticleSystem* p = qz::ParticleSystem::createWithConfig(c);
    ASSERT_NE(p, nullptr);
    p->setPosition({160, 240});
    a->addChild(p);
    frames(10);
    SDL_Surface* shot = director->getRenderer()->readPixels();
    ASSERT_NE(shot, nullptr);
    qz::Vec2 px = director->getRenderer()->designToPixel({160, 240});
    // Rows are stepped by pitch, not by width, because a surface may pad its rows; within a row a
    // pixel takes 4 bytes.
    const auto* row = static_cast<const unsigned char*>(shot->pixels) + static_cast<int>(px.y) * shot->pitch;
    const unsigned char* centre = row + static_cast<int>(px.x) * 4;
    // Three channels add up to 765 at most, so 600 asks for nearly full white without demanding an
    // exact blend result.
    EXPECT_GT(centre[0] + centre[1] + centre[2], 600);  // white particles over a black screen
    const unsigned char* corner = static_cast<const unsigned char*>(shot->pixels);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 30);
    SDL_FreeSurface(shot);
}

TEST_F(ParticleSystemOnStage, TheShippedBackgroundEffectLoads) {
    qz::ParticleSystem* p = qz::ParticleSystem::create("back_effect.plist");
    ASSERT_NE(p, nullptr);
    // No frame has run since create(), so these particles must have been made during creation.
    EXPECT_GT(p->getParticleCount(), 10u);  // prewarmed: the screen is never empty
    EXPECT_EQ(qz::ParticleSystem::create("no_such_effect.plist"), nullptr);
}

}  // namespace
