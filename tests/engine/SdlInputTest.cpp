#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/SdlInput.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

TEST(SdlInput, EscapeBackspaceAndDeviceBackAreTheBackKey) {
    EXPECT_EQ(keyCodeFor(SDLK_ESCAPE), KeyCode::Back);
    EXPECT_EQ(keyCodeFor(SDLK_BACKSPACE), KeyCode::Back);
    EXPECT_EQ(keyCodeFor(SDLK_AC_BACK), KeyCode::Back);
    EXPECT_EQ(keyCodeFor(SDLK_a), KeyCode::Unknown);
}

class SdlInputEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        Scene* scene = Scene::create();
        h.runScene(scene);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch* t, Event*) {
            log += "b" + std::to_string(t->getID()) + "@" + std::to_string(int(t->getLocation().x)) + "," +
                   std::to_string(int(t->getLocation().y)) + " ";
            return true;
        };
        l->onTouchEnded = [this](Touch* t, Event*) { log += "e" + std::to_string(t->getID()) + " "; };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    }
    SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 77;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    EngineHarness h{{100, 200}};
    SdlInput input;
    std::string log;
};

TEST_F(SdlInputEvents, MouseIsTouchZeroWithYUp) {
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 150), nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 10, 150), nullptr);
    EXPECT_EQ(log, "b0@10,50 e0 ");
}

TEST_F(SdlInputEvents, TouchIsSeenOnceThoughSdlAlsoSynthesisesAMouseClick) {
    input.handle(finger(SDL_FINGERDOWN, 0.5f, 0.25f), nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID), nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 50, 50, SDL_TOUCH_MOUSEID), nullptr);
    input.handle(finger(SDL_FINGERUP, 0.5f, 0.25f), nullptr);
    EXPECT_EQ(log, "b1@50,150 e1 ");
}

TEST_F(SdlInputEvents, QuitEventEndsTheDirector) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    input.handle(e, nullptr);
    EXPECT_TRUE(h.director()->isEnding());
}

}  // namespace
}  // namespace qz
