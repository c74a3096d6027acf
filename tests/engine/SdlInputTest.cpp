/*
 * Checks how SDL events turn into engine input: key codes and names, touches in design units with
 * y up, wheel lines, back-key releases and the quit request. The fixture tests fill in SDL_Event
 * records by hand, pass them to SdlInput::handle and compare what engine listeners recorded. The
 * fixture's touch listener writes a compact text log, so one string comparison covers the order,
 * ids and positions of touches. The last test opens a window and sends its events through SDL's
 * queue, because the scaling from window to design area is what it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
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
    EXPECT_EQ(keyCodeFor(SDLK_q), KeyCode::Unknown);
    // WASD steer like the arrows.
    EXPECT_EQ(keyCodeFor(SDLK_w), KeyCode::Up);
    EXPECT_EQ(keyCodeFor(SDLK_a), KeyCode::Left);
    EXPECT_EQ(keyCodeFor(SDLK_s), KeyCode::Down);
    EXPECT_EQ(keyCodeFor(SDLK_d), KeyCode::Right);
    // The focus keys and the game screen's letters.
    EXPECT_EQ(keyCodeFor(SDLK_TAB), KeyCode::Tab);
    // The modifier argument decides between Tab and BackTab. SDL gives left and right Shift
    // separate bits, so both are tried.
    EXPECT_EQ(keyCodeFor(SDLK_TAB, KMOD_LSHIFT), KeyCode::BackTab);
    EXPECT_EQ(keyCodeFor(SDLK_TAB, KMOD_RSHIFT), KeyCode::BackTab);
    EXPECT_EQ(keyCodeFor(SDLK_h), KeyCode::H);
    EXPECT_EQ(keyCodeFor(SDLK_r), KeyCode::R);
    EXPECT_EQ(keyCodeFor(SDLK_y), KeyCode::Y);
    // With Ctrl held the test demands only that the result is not plain Y; which code comes back
    // instead is left open.
    EXPECT_NE(keyCodeFor(SDLK_y, KMOD_LCTRL), KeyCode::Y);
}

TEST(SdlInput, EveryKeyHasANameThatLeadsBackToIt) {
    // The list is written by hand, so a new KeyCode is covered by this round trip only once it is
    // added here. Unknown is left out because it is the result for names that match no key, as
    // "f1" shows below.
    for (KeyCode key :
         {KeyCode::Back, KeyCode::Enter, KeyCode::Space, KeyCode::Left, KeyCode::Right, KeyCode::Up,
          KeyCode::Down, KeyCode::Menu, KeyCode::Tab, KeyCode::BackTab, KeyCode::H, KeyCode::R, KeyCode::Y}) {
        EXPECT_FALSE(keyCodeName(key).empty());
        EXPECT_EQ(keyCodeForName(keyCodeName(key)), key) << keyCodeName(key);
    }
    EXPECT_EQ(keyCodeForName("Shift-Tab"), KeyCode::BackTab);
    EXPECT_EQ(keyCodeForName("f1"), KeyCode::Unknown);
    EXPECT_EQ(keyCodeForName(""), KeyCode::Unknown);
}

// Runs a scene in a 100 by 200 harness with a touch listener that writes to log. A press and
// release at window position (10, 150) reads "b0@10,50 e0 ": b for began, the touch id, the
// position, then e for ended with the same id.
class SdlInputEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        Scene* scene = Scene::create();
        h.runScene(scene);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch* t, Event*) {
            // The int casts drop fractions, so a location of 49.99 would be logged as 49. The
            // tests use positions that come out whole, such as 0.5 of a width of 100.
            log += "b" + std::to_string(t->getID()) + "@" + std::to_string(int(t->getLocation().x)) + "," +
                   std::to_string(int(t->getLocation().y)) + " ";
            return true;
        };
        l->onTouchEnded = [this](Touch* t, Event*) { log += "e" + std::to_string(t->getID()) + " "; };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    }
    // Builds a left-button event in window pixels with y down. The which field names the source: 0
    // acts as a real mouse, while SDL_TOUCH_MOUSEID marks a click that SDL derived from a finger.
    SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Builds a finger event with positions as fractions from 0 to 1. The finger id is fixed at 77,
    // so a matching down and up belong to the same finger; passing SDL_MOUSE_TOUCHID as the device
    // marks a touch that SDL derived from the mouse.
    SDL_Event finger(Uint32 type, float x, float y, SDL_TouchID device = 5) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = 77;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    EngineHarness h{{100, 200}};
    SdlInput input;
    std::string log;
};

TEST_F(SdlInputEvents, WheelReachesMouseListenersWithItsDirection) {
    auto* mouse = EventListenerMouse::create();
    std::vector<float> heard;
    mouse->onMouseScroll = [&](float lines, Event*) { heard.push_back(lines); };
    h.director()->getEventDispatcher()->addEventListenerWithFixedPriority(mouse, 10);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    input.handle(e, nullptr);
    // The amount stays at 2 and only the direction changes, so the sign change in the expected -2
    // comes from the flipped flag.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.handle(e, nullptr);
    // The flipped direction is still set from the step before, so letting this event through would
    // add a third entry, -2, to heard.
    e.wheel.which = SDL_TOUCH_MOUSEID;  // synthesised from a touch: not a wheel
    input.handle(e, nullptr);
    EXPECT_EQ(heard, (std::vector<float>{2.f, -2.f}));
}

TEST_F(SdlInputEvents, MouseIsTouchZeroWithYUp) {
    // The height is 200 and window y runs down, so y 150 becomes 200 - 150 = 50 while x stays at
    // 10.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 150), nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 10, 150), nullptr);
    EXPECT_EQ(log, "b0@10,50 e0 ");
}

TEST_F(SdlInputEvents, TouchIsSeenOnceThoughSdlAlsoSynthesisesAMouseClick) {
    // The fractions give x = 0.5 * 100 = 50 and y = 200 - 0.25 * 200 = 150. The finger is logged
    // as touch 1, not as SDL's 77, which keeps it apart from the mouse's touch 0.
    input.handle(finger(SDL_FINGERDOWN, 0.5f, 0.25f), nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID), nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 50, 50, SDL_TOUCH_MOUSEID), nullptr);
    input.handle(finger(SDL_FINGERUP, 0.5f, 0.25f), nullptr);
    EXPECT_EQ(log, "b1@50,150 e1 ");
}

TEST_F(SdlInputEvents, ClickIsSeenOnceThoughSdlAlsoSynthesisesATouch) {
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 150), nullptr);
    // This finger lies exactly where the click does (0.1 * 100 = 10, 0.75 * 200 = 150), so the
    // device id is what tells the copy from a real touch. The copies arrive between press and
    // release, and the log must show neither.
    input.handle(finger(SDL_FINGERDOWN, 0.1f, 0.75f, SDL_MOUSE_TOUCHID), nullptr);
    input.handle(finger(SDL_FINGERUP, 0.1f, 0.75f, SDL_MOUSE_TOUCHID), nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 10, 150), nullptr);
    EXPECT_EQ(log, "b0@10,50 e0 ");
}

// A held Tab or arrow walks on; a held Enter must not press a button again
// and again (on a popup it would skip level after level).
TEST_F(SdlInputEvents, OnlyTabAndTheArrowsRepeatWhileHeld) {
    auto* keys = EventListenerKeyboard::create();
    std::string heard;
    keys->onKeyPressed = [&](KeyCode key, Event* event) {
        // A star marks a repeat, so "tab tab* " means that both the first press and the held one
        // arrived.
        heard += std::string(keyCodeName(key)) + (event->isRepeat() ? "* " : " ");
    };
    h.director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 10);
    // Each key is sent twice, first as a fresh press and then as a repeat. Enter, Space, h and
    // Escape therefore show up once in the result, Tab and Down twice.
    for (SDL_Keycode code : {SDLK_TAB, SDLK_DOWN, SDLK_RETURN, SDLK_SPACE, SDLK_h, SDLK_ESCAPE}) {
        for (Uint8 repeat : {0, 1}) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = code;
            e.key.repeat = repeat;
            input.handle(e, nullptr);
        }
    }
    EXPECT_EQ(heard, "tab tab* down down* enter space h back ");
}

// Screens route the back key through onBackReleased; a desktop keyboard
// has many more keys than a phone, and none of the others may leave a screen.
TEST_F(SdlInputEvents, OnlyTheBackKeysActAsBack) {
    auto* keys = EventListenerKeyboard::create();
    std::string back, released;
    keys->onBackReleased = [&](Event*) { back += "B"; };
    // Gathers one letter per release over the whole table, unlike back, which is emptied for each
    // key. Seven of the nine keys have an engine code; q and F1 do not, and a "?" would betray
    // them if they got through. The back keys count here too, as they reach both callbacks.
    keys->onKeyReleased = [&](KeyCode key, Event*) { released += key == KeyCode::Unknown ? "?" : "k"; };
    h.director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 10);
    const struct {
        SDL_Keycode key;
        bool isBack;
    } cases[] = {{SDLK_ESCAPE, true}, {SDLK_BACKSPACE, true}, {SDLK_AC_BACK, true},
                 {SDLK_q, false},     {SDLK_RETURN, false},   {SDLK_SPACE, false},
                 {SDLK_LEFT, false},  {SDLK_MENU, false},     {SDLK_F1, false}};
    for (const auto& c : cases) {
        back.clear();
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = c.key;
        input.handle(e, nullptr);
        EXPECT_EQ(back, c.isBack ? "B" : "") << SDL_GetKeyName(c.key);
    }
    // Keys the engine has no name for never reach the listeners at all.
    EXPECT_EQ(released, "kkkkkkk");
}

TEST_F(SdlInputEvents, QuitEventEndsTheDirector) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    input.handle(e, nullptr);
    EXPECT_TRUE(h.director()->isEnding());
}

// A real (dummy-driver) window whose aspect differs from the design area, at
// an odd size: clicks arrive in window coordinates and fingers as fractions
// of the design area's viewport; the input layer turns both into design
// units with y up.
TEST(SdlInputWindow, LetterboxedWindowMapsClicksAndTouchesToDesignUnits) {
    Director* director = Director::getInstance();
    // The Director is a singleton, so its state is reset before this test and again at the end, to
    // keep the window and scene from leaking into other tests.
    director->reset();
    ASSERT_TRUE(director->initWithWindow("input", {301, 299}));
    director->setDesignResolutionSize(100, 200);  // scale 1.495, bars left and right
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        // Nothing after the start of a touch matters here, so the listener turns it down once its
        // position is noted.
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // The click names its window because it travels through SDL's queue and is not handed straight
    // to handle.
    click.button.windowID = SDL_GetWindowID(director->getRenderer()->window());
    click.button.x = 150;
    click.button.y = 100;
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 5;
    touch.tfinger.fingerId = 1;
    touch.tfinger.x = 0.75f;  // window fractions
    touch.tfinger.y = 0.25f;
    SDL_PushEvent(&click);  // through SDL's own event conversion
    SDL_PushEvent(&touch);
    SdlInput input;
    // Empties the queue, which may also hold events SDL raised while opening the window. These do
    // not disturb the result, since seen records touch starts alone, click first and finger
    // second.
    for (SDL_Event e; SDL_PollEvent(&e) != 0;) {
        input.handle(e, nullptr);
    }
    ASSERT_EQ(seen.size(), 2u);
    // (150 - 75.75) / 1.495 = 49.7; 200 - 100 / 1.495 = 133.1.
    EXPECT_NEAR(seen[0].x, 49.7f, 0.5f);
    EXPECT_NEAR(seen[0].y, 133.1f, 0.5f);
    // (0.75 * 301 - 75.75) / 1.495 = 100.3, the right edge; 200 - 50 = 150.
    EXPECT_NEAR(seen[1].x, 100.3f, 0.5f);
    EXPECT_NEAR(seen[1].y, 150.0f, 0.5f);
    director->reset();
}

}  // namespace
}  // namespace qz
