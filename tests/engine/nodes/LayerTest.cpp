/*
 * Checks when a layer receives touches and how large and how opaque layers are. A test layer logs
 * each touch phase as a letter and claims touches by the result of onTouchBegan, which decides
 * whether moves and the end follow; the colour layers are judged by pixels read back from a drawn
 * frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;
using testutil::near;

// A layer that claims touches in its left half, as a board claims its grid.
class LeftHalfLayer : public Layer {
  public:
    static LeftHalfLayer* create() { return createAutoreleased<LeftHalfLayer>(); }
    // The limit of 50 is compared with the touch's own location, not with the layer's space, so
    // moving the layer does not shift it.
    bool onTouchBegan(Touch* t, Event*) override {
        log += "b";
        return t->getLocation().x < 50;
    }
    void onTouchMoved(Touch* t, Event*) override { log += "m"; }
    void onTouchEnded(Touch* t, Event*) override {
        log += "e";
        last = convertToNodeSpace(t->getLocation());
    }
    std::string log;
    Vec2 last;
};

TEST(Layer, TouchHandlersRunOnlyWhileTouchIsEnabled) {
    EngineHarness h{{100, 100}};
    Scene* scene = Scene::create();
    LeftHalfLayer* layer = LeftHalfLayer::create();
    layer->setPosition(10, 0);
    scene->addChild(layer);
    h.runScene(scene);
    h.drag({20, 20}, {30, 30}, 1);
    EXPECT_EQ(layer->log, "");
    layer->setTouchEnabled(true);
    h.drag({20, 20}, {30, 30}, 1);
    h.drag({80, 20}, {90, 30}, 1);  // not claimed: no moves, no end
    // "bme" is the claimed drag with its single move; the last "b" is the second drag, asked about
    // and refused.
    EXPECT_EQ(layer->log, "bmeb");
    EXPECT_EQ(layer->last, Vec2(20, 30));  // the layer sits at x 10
    layer->setTouchEnabled(false);
    h.tap({20, 20});
    EXPECT_EQ(layer->log, "bmeb");
}

TEST(Layer, LayerFillsTheScreenAndColourLayerUsesItsAlphaAsOpacity) {
    EngineHarness h{{60, 40}};
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(200, 200, 200, 255)));
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 128), 30, 40);
    EXPECT_EQ(dim->getOpacity(), 128);
    EXPECT_EQ(Layer::create()->getContentSize(), Size(60, 40));
    scene->addChild(dim);
    h.runScene(scene);
    // Black at opacity 128 over 200 leaves 200 x (1 - 128/255), about 100. The dim layer is 30
    // wide, so x 50 keeps the full 200.
    EXPECT_TRUE(near(h.pixelAt({10, 20}), {100, 100, 100, 255}, 4));
    EXPECT_TRUE(near(h.pixelAt({50, 20}), {200, 200, 200, 255}));
}

}  // namespace
}  // namespace qz
