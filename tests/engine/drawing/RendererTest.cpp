#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/drawing/RasterThreads.h"
#include "engine/drawing/Renderer.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;
using testutil::near;

const Color4B kWhite{255, 255, 255, 255};
const Color4B kBlack{0, 0, 0, 255};

// Colour of output pixel (x, y), y down.
Color4B outputPixel(SDL_Surface* frame, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Design heights grow with the window's aspect and are seldom whole: the
// design area still covers its part of the output to the last pixel row.
TEST(Renderer, FractionalDesignAreaFillsTheOutputToTheLastRow) {
    const struct {
        Size frame;
        Size design;
    } cases[] = {
        {{720, 1200}, {640, 1200 / 1.125f}},  // 640 x 1066.67, fills the window
        {{540, 960}, {640, 1137.78f}},        // scale 0.84375, 960 rows
        {{601, 1000}, {640, 1064.9f}},        // odd width
    };
    for (const auto& c : cases) {
        EngineHarness h{c.frame, c.design};
        ASSERT_TRUE(h.ok());
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(kWhite));
        h.runScene(scene);
        Renderer* r = h.director()->getRenderer();
        const SDL_Rect area = r->getDesignPixelRect();
        SDL_Surface* frame = r->readPixels();
        ASSERT_NE(frame, nullptr);
        const int midX = area.x + area.w / 2;
        const int midY = area.y + area.h / 2;
        EXPECT_TRUE(near(outputPixel(frame, midX, area.y), kWhite)) << c.frame.width;
        EXPECT_TRUE(near(outputPixel(frame, midX, area.y + area.h - 1), kWhite)) << c.frame.width;
        EXPECT_TRUE(near(outputPixel(frame, area.x, midY), kWhite)) << c.frame.width;
        EXPECT_TRUE(near(outputPixel(frame, area.x + area.w - 1, midY), kWhite)) << c.frame.width;
        EXPECT_EQ(area.y + area.h, static_cast<int>(c.frame.height)) << c.frame.width;
        SDL_FreeSurface(frame);
    }
}

// Resizing the window (dragging its edge, F11) letterboxes the running
// scene anew from the next frame on.
TEST(Renderer, ResizedWindowIsLetterboxedAnew) {
    Director* director = Director::getInstance();
    director->reset();
    ASSERT_TRUE(director->initWithWindow("resize", {100, 100}));
    director->setDesignResolutionSize(100, 100);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kWhite));
    director->runWithScene(scene);
    director->mainLoop(0);
    Renderer* r = director->getRenderer();
    SDL_SetWindowSize(r->window(), 300, 100);
    SDL_PumpEvents();
    director->mainLoop(0);
    ASSERT_EQ(r->getOutputSize(), Size(300, 100));
    SDL_Surface* frame = r->readPixels();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(near(outputPixel(frame, 50, 50), kBlack));  // bar
    EXPECT_TRUE(near(outputPixel(frame, 101, 50), kWhite));
    EXPECT_TRUE(near(outputPixel(frame, 198, 99), kWhite));
    EXPECT_TRUE(near(outputPixel(frame, 250, 50), kBlack));  // bar
    SDL_FreeSurface(frame);
    director->reset();
}

// A square of 10 units whose place the test sets; an ambient one draws as
// a drifting background does.
class Square : public Node {
  public:
    static Square* make(bool ambient) {
        auto* s = createAutoreleased<Square>();
        s->ambient = ambient;
        return s;
    }
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override {
        if (ambient) {
            renderer.beginAmbient();
        }
        renderer.drawSolidQuad(world, Rect{x, 0, 10, 10}, Color4B{255, 255, 255, opacity});
        if (ambient) {
            renderer.endAmbient();
        }
    }
    bool ambient = false;
    float x = 0;
};

// On demand, a frame reaches the output only when it differs from the one
// shown; the ambient draws only once they moved visibly and their interval
// is out. Each row is one frame after its change.
TEST(Renderer, OnDemandDrawsOnlyFramesThatChange) {
    using R = Renderer::FrameResult;
    EngineHarness h{{64, 64}};
    ASSERT_TRUE(h.ok());
    Scene* scene = Scene::create();
    Square* plain = Square::make(false);
    Square* drift = Square::make(true);
    drift->setPositionY(30);
    scene->addChild(plain);
    scene->addChild(drift);
    Director* director = h.director();
    director->setDrawOnDemand(true);
    Renderer* r = director->getRenderer();
    r->setAmbientInterval(0.0);
    h.runScene(scene);
    ASSERT_EQ(r->getLastFrameResult(), R::Drawn);
    const struct {
        const char* what;
        float plainX, driftX;
        double interval;
        bool fullFrame;
        R expected;
    } rows[] = {
        {"nothing changed", 0, 0, 0, false, R::Unchanged},
        {"a node moved", 20, 0, 0, false, R::Drawn},
        {"the background moved a fifth of a pixel", 20, 0.2f, 0, false, R::AmbientWaiting},
        {"and on, 0.6 pixels from what is shown", 20, 0.6f, 0, false, R::AmbientDrawn},
        {"nothing changed again", 20, 0.6f, 0, false, R::Unchanged},
        {"the background moved, its interval not out", 20, 5, 10, false, R::AmbientWaiting},
        {"a node moved while the background waits", 30, 5, 10, false, R::Drawn},
        {"the window was exposed", 30, 5, 10, true, R::Drawn},
    };
    for (const auto& row : rows) {
        plain->x = row.plainX;
        drift->x = row.driftX;
        r->setAmbientInterval(row.interval);
        if (row.fullFrame) {
            director->requestRedraw();
        }
        const std::size_t before = r->getShownFrameCount();
        h.step();
        EXPECT_EQ(r->getLastFrameResult(), row.expected) << row.what;
        const bool shown = row.expected == R::Drawn || row.expected == R::AmbientDrawn;
        EXPECT_EQ(r->getShownFrameCount(), before + (shown ? 1 : 0)) << row.what;
        // The output holds the last frame shown: the plain square where it
        // was drawn last.
        EXPECT_TRUE(near(h.pixelAt({row.plainX + 5, 5}), kWhite)) << row.what;
    }
    // A still screen with something running keeps the ordinary pace; one
    // with nothing waits the still time.
    EXPECT_DOUBLE_EQ(director->secondsUntilNextFrame(0.1), 0.0);  // the last frame changed
    h.step();
    EXPECT_DOUBLE_EQ(director->secondsUntilNextFrame(0.1), 0.1);
    plain->runAction(DelayTime::create(1.0f));
    EXPECT_DOUBLE_EQ(director->secondsUntilNextFrame(0.1), 0.0);
}

}  // namespace
}  // namespace qz

TEST(RasterThreads, GrowWithTheWindowUpToFour) {
    struct Row {
        long long pixels;
        int threads;
    };
    const Row rows[] = {
        {0, 1},              // no size known yet
        {540LL * 960, 1},    // the usual window
        {1'499'999, 1},      //
        {1'500'000, 2},      //
        {1920LL * 1080, 2},  // a full HD screen
        {3840LL * 2160, 4},  // 4K: capped
        {100'000'000, 4},    //
        {-5, 1},             // nonsense from a driver
    };
    for (const Row& row : rows) {
        EXPECT_EQ(qz::softwareRasterThreads(row.pixels), row.threads) << row.pixels;
    }
}

TEST(RasterThreads, APlayersOwnCountStays) {
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("LP_NUM_THREADS", "7", 1);
    qz::adviseSoftwareRasterThreads(540LL * 960);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
    ::unsetenv("LP_NUM_THREADS");
    qz::adviseSoftwareRasterThreads(1920LL * 1080);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "2");
    if (before != nullptr) {
        ::setenv("LP_NUM_THREADS", kept.c_str(), 1);
    } else {
        ::unsetenv("LP_NUM_THREADS");
    }
}
