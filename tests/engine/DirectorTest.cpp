#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;
using testutil::near;

// A scene filled with one colour that logs its life cycle.
class ColourScene : public Scene {
  public:
    static ColourScene* create(const Color4B& c, std::string& log, const std::string& name) {
        auto* s = createAutoreleased<ColourScene>();
        s->addChild(LayerColor::create(c));
        s->log_ = &log;
        s->name_ = name;
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        *log_ += name_ + "+ ";
    }
    void onExit() override {
        *log_ += name_ + "- ";
        Scene::onExit();
    }
    const std::string& name() const { return name_; }

  private:
    std::string* log_ = nullptr;
    std::string name_;
};

const Color4B kRed{200, 0, 0, 255};
const Color4B kBlue{0, 0, 200, 255};

TEST(Director, FadeTransitionGoesThroughBlackToTheNewScene) {
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{40, 40}};
    h.runScene(ColourScene::create(kRed, log, "A"));
    EXPECT_TRUE(near(h.pixelAt({20, 20}), kRed));
    h.director()->replaceScene(TransitionFade::create(0.4f, ColourScene::create(kBlue, log, "B")));
    h.step(1, 0.0f);  // the transition takes the stage
    EXPECT_EQ(log, "A+ B+ ");
    EXPECT_FALSE(h.director()->getEventDispatcher()->isEnabled());
    h.advance(0.1f);  // a quarter: red, half covered
    EXPECT_TRUE(near(h.pixelAt({20, 20}), {100, 0, 0, 255}, 6)) << int(h.pixelAt({20, 20}).r);
    h.advance(0.1f);  // the middle: black
    EXPECT_TRUE(near(h.pixelAt({20, 20}), {0, 0, 0, 255}, 6));
    h.advance(0.1f);  // three quarters: blue, half covered
    EXPECT_TRUE(near(h.pixelAt({20, 20}), {0, 0, 100, 255}, 6));
    h.advance(0.1f);
    h.step(1);  // the replacement lands on the next frame
    EXPECT_TRUE(near(h.pixelAt({20, 20}), kBlue));
    EXPECT_EQ(log, "A+ B+ A- ");
    EXPECT_TRUE(h.director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(dynamic_cast<ColourScene*>(h.director()->getRunningScene()) != nullptr, true);
    EXPECT_EQ(h.director()->getSceneCount(), 1u);
}

TEST(Director, FadeReplacedByAnotherFadeEndsOnTheNewestScene) {
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{40, 40}};
    h.runScene(ColourScene::create(kRed, log, "A"));
    h.director()->replaceScene(TransitionFade::create(0.3f, ColourScene::create(kBlue, log, "B")));
    h.advance(0.1f);
    // A timer of the outgoing scene may change the screen mid-fade.
    h.director()->replaceScene(TransitionFade::create(0.3f, ColourScene::create(kRed, log, "C")));
    h.advance(0.5f);
    auto* shown = dynamic_cast<ColourScene*>(h.director()->getRunningScene());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "C");
    // Every scene that entered left exactly once; C stays.
    EXPECT_EQ(log, "A+ B+ C+ A- B- ");
    EXPECT_EQ(h.director()->getSceneCount(), 1u);
    EXPECT_TRUE(h.director()->getEventDispatcher()->isEnabled());
    h.advance(0.5f);
    EXPECT_EQ(log, "A+ B+ C+ A- B- ");
}

TEST(Director, FadingASceneIntoItselfKeepsItOnStageOnce) {
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{40, 40}};
    Scene* a = ColourScene::create(kRed, log, "A");
    h.runScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    h.director()->replaceScene(TransitionFade::create(0.2f, a));
    h.advance(0.5f);
    EXPECT_EQ(h.director()->getRunningScene(), a);
    EXPECT_EQ(log, "A+ ");
    const int before = ticks;
    h.step();
    EXPECT_EQ(ticks, before + 1);  // its timers survived the passage
}

TEST(Director, PushAndPopReturnToTheSceneUnder) {
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{40, 40}};
    h.runScene(ColourScene::create(kRed, log, "A"));
    h.director()->pushScene(ColourScene::create(kBlue, log, "B"));
    h.step();
    EXPECT_TRUE(near(h.pixelAt({5, 5}), kBlue));
    h.director()->popScene();
    h.step();
    EXPECT_TRUE(near(h.pixelAt({5, 5}), kRed));
    EXPECT_EQ(log, "A+ A- B+ B- A+ ");
    h.director()->popScene();
    EXPECT_TRUE(h.director()->isEnding());
}

TEST(Director, SceneUnderAFadedPushKeepsItsTimersForThePop) {
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{40, 40}};
    Scene* a = ColourScene::create(kRed, log, "A");
    h.runScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    h.director()->pushScene(TransitionFade::create(0.2f, ColourScene::create(kBlue, log, "B")));
    h.advance(0.5f);
    EXPECT_TRUE(near(h.pixelAt({5, 5}), kBlue));
    h.director()->popScene();
    h.step();
    const int before = ticks;
    h.step(3);
    EXPECT_EQ(ticks, before + 3);
    EXPECT_EQ(log, "A+ B+ A- B- A+ ");
}

TEST(Director, StoppedAnimationFreezesTimers) {
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{40, 40}};
    Scene* scene = ColourScene::create(kRed, log, "A");
    h.runScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    h.director()->stopAnimation();
    h.step(5);
    EXPECT_EQ(ticks, 0);
    h.director()->startAnimation();
    h.step(5);
    EXPECT_EQ(ticks, 5);
}

TEST(Director, CaptureWritesTheNextFrameAsPng) {
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{40, 30}};
    h.runScene(ColourScene::create(kRed, log, "A"));
    testutil::ScratchDir dir;
    bool called = false, success = false;
    std::string written;
    h.director()->captureScreen(
        [&](bool ok, const std::string& path) {
            called = true;
            success = ok;
            written = path;
        },
        dir.file("capture.png"));
    EXPECT_FALSE(called);
    h.step();
    ASSERT_TRUE(called);
    EXPECT_TRUE(success);
    SDL_Surface* png = IMG_Load(written.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 40);
    EXPECT_EQ(png->h, 30);
    SDL_FreeSurface(png);
}

// A wide window letterboxes the design area; a capture (what the share
// picture is made from) holds the design area alone, as many pixels as it
// takes on screen.
TEST(Director, CaptureHoldsTheDesignAreaWithoutTheBars) {
    std::string log;                          // outlives the harness, whose teardown still logs
    EngineHarness h{{450, 200}, {100, 100}};  // scale 2: a 200 x 200 area, bars of 125
    h.runScene(ColourScene::create(kRed, log, "A"));
    testutil::ScratchDir dir;
    bool success = false;
    h.director()->captureScreen([&](bool ok, const std::string&) { success = ok; }, dir.file("capture.png"));
    h.step();
    ASSERT_TRUE(success);
    SDL_Surface* png = IMG_Load(dir.file("capture.png").c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 200);
    EXPECT_EQ(rgba->h, 200);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    for (auto [x, y] : {std::pair{0, 0}, {rgba->w - 1, 0}, {0, rgba->h - 1}, {rgba->w - 1, rgba->h - 1}}) {
        EXPECT_TRUE(near(at(x, y), kRed)) << x << "," << y;
    }
    SDL_FreeSurface(rgba);
}

TEST(Director, CaptureIntoAnUnwritablePathReportsFailure) {
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{40, 30}};
    h.runScene(ColourScene::create(kRed, log, "A"));
    bool called = false, success = true;
    h.director()->captureScreen(
        [&](bool ok, const std::string&) {
            called = true;
            success = ok;
        },
        "/nonexistent-dir/capture.png");
    h.step();
    EXPECT_TRUE(called);
    EXPECT_FALSE(success);
}

TEST(Director, CaptureThatNeverGetsAFrameStillReportsBack) {
    bool called = false, success = true;
    {
        std::string log;
        EngineHarness h{{40, 30}};
        h.runScene(ColourScene::create(kRed, log, "A"));
        h.director()->stopAnimation();  // in the background: no frame is drawn
        h.director()->captureScreen(
            [&](bool ok, const std::string&) {
                called = true;
                success = ok;
            },
            "capture.png");
        h.step();
        EXPECT_FALSE(called);
    }  // the teardown drops the capture
    EXPECT_TRUE(called);
    EXPECT_FALSE(success);
}

TEST(Director, DesignResolutionLetterboxesTheWholeArea) {
    // A 2:1 design area in a square frame: bars above and below.
    std::string log;  // outlives the harness, whose teardown still logs
    EngineHarness h{{100, 100}, {200, 100}};
    h.runScene(ColourScene::create(kRed, log, "A"));
    EXPECT_EQ(h.director()->getWinSize(), Size(200, 100));
    SDL_Surface* frame = h.director()->getRenderer()->readPixels();
    ASSERT_NE(frame, nullptr);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(50, 5), {0, 0, 0, 255}));   // bar
    EXPECT_TRUE(near(at(50, 50), kRed));            // design area
    EXPECT_TRUE(near(at(50, 95), {0, 0, 0, 255}));  // bar
    SDL_FreeSurface(frame);
}

}  // namespace
}  // namespace qz
