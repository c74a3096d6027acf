#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;
using testutil::near;

Scene* plainScene(const Color4B& colour) {
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(colour));
    return s;
}

// A play-through: a tap at design coordinates on a letterboxed screen runs
// a button whose fade leads to the next screen.
TEST(EngineHarness, TapOnAButtonFadesToTheNextScreen) {
    EngineHarness h{{100, 100}, {200, 100}};
    ASSERT_TRUE(h.ok());
    const Color4B grey{90, 90, 90, 255}, green{0, 160, 0, 255};
    Scene* first = plainScene(grey);
    int taps = 0;
    MenuItem* button = MenuItem::create([&](Ref*) {
        ++taps;
        h.director()->replaceScene(TransitionFade::create(0.3f, plainScene(green)));
    });
    button->setContentSize({40, 40});
    button->setPosition(150, 50);
    Menu* menu = Menu::create(button);
    menu->setPosition(0, 0);
    first->addChild(menu);
    h.runScene(first);

    h.tap({50, 50});  // beside the button
    EXPECT_EQ(taps, 0);
    h.tap({165, 65});  // inside it, near its corner
    EXPECT_EQ(taps, 1);
    h.advance(0.3f);
    h.step();
    EXPECT_TRUE(near(h.pixelAt({150, 50}), green));
    EXPECT_TRUE(near(h.pixelAt({5, 95}), green));
    h.tap({150, 50});  // the old button is gone with its scene
    EXPECT_EQ(taps, 1);
}

TEST(EngineHarness, AdvanceStepsWholeFramesOfTheGivenDt) {
    EngineHarness h{{16, 16}};
    Scene* s = plainScene({0, 0, 0, 255});
    h.runScene(s);
    int frames = 0;
    float total = 0;
    s->schedule(
        [&](float dt) {
            ++frames;
            total += dt;
        },
        "count");
    h.advance(0.5f);
    EXPECT_EQ(frames, 30);
    EXPECT_NEAR(total, 0.5f, 1e-4f);
    EXPECT_EQ(h.director()->getDeltaTime(), EngineHarness::kFrame);
}

}  // namespace
}  // namespace qz
