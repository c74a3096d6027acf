/*
 * Checks how a menu turns touches into presses, releases and runs of its items, and how a sprite
 * item swaps its pictures. The fixture lays two items on a scene and lets both write to one log,
 * so a test can compare the exact order of calls across them. Later tests disable, cancel or
 * remove things in the middle of a touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

// Records the press hooks a subclass overrides.
class HookItem : public MenuItem {
  public:
    // The item keeps the log's address and its callback a reference to it, so the string must stay
    // in place while items are in use.
    static HookItem* create(std::string& log, const std::string& name) {
        auto* item = createAutoreleased<HookItem>(nullptr);
        item->log_ = &log;
        item->name_ = name;
        item->setCallback([&log, name](Ref*) { log += name + ":run "; });
        item->setContentSize({100, 50});
        return item;
    }
    // The base call keeps the item's real pressed state; the log entry is only added to it.
    void selected() override {
        MenuItem::selected();
        *log_ += name_ + ":press ";
    }
    void unselected() override {
        MenuItem::unselected();
        *log_ += name_ + ":release ";
    }

  private:
    std::string* log_ = nullptr;
    std::string name_;
};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        scene = Scene::create();
        a = HookItem::create(log, "a");
        b = HookItem::create(log, "b");
        a->setPosition(100, 100);  // spans 50..150 x 75..125
        b->setPosition(100, 200);  // spans 50..150 x 175..225
        menu = Menu::create(a, b);
        menu->setPosition(0, 0);
        scene->addChild(menu);
        h.runScene(scene);
    }
    EngineHarness h{{300, 300}};
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    HookItem* a = nullptr;
    HookItem* b = nullptr;
    std::string log;
};

TEST_F(MenuTest, GesturesPressSlideAndRelease) {
    const Vec2 onA{100, 100}, onB{100, 200}, off{250, 20};
    // A path needs at least its down point and its up point. The expected text gives the whole
    // log, so an extra or missing call fails too.
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        const char* expected;
    };
    const Case cases[] = {
        {"tap", {onA, onA}, "a:press a:release a:run "},
        {"slide off and lift outside", {onA, off, off}, "a:press a:release "},
        {"slide off and back", {onA, off, onA, onA}, "a:press a:release a:press a:release a:run "},
        {"slide onto another item", {onA, onB, onB}, "a:press a:release b:press b:release b:run "},
        {"start outside", {off, onA, onA}, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        h.touchDown(c.path.front());
        // The first and last points are the down and the up, so only those between are moves; a
        // path of two has none. Writing i + 1 < size avoids subtracting from an unsigned size.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            h.touchMove(c.path[i]);
        }
        h.touchUp(c.path.back());
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(MenuTest, DisabledItemOrMenuIgnoresTouches) {
    a->setEnabled(false);
    h.tap({100, 100});
    EXPECT_EQ(log, "");
    a->setEnabled(true);
    menu->setEnabled(false);
    h.tap({100, 100});
    EXPECT_EQ(log, "");
}

TEST_F(MenuTest, CancelledTouchReleasesWithoutRunning) {
    h.touchDown({100, 100});
    // Unlike touchUp at the same spot, a cancel over the item must not count as a tap.
    h.touchCancel({100, 100});
    EXPECT_EQ(log, "a:press a:release ");
}

TEST_F(MenuTest, ItemThatReleasedItselfIsNotRunTwice) {
    // A long press fires the item while the finger is still down.
    h.touchDown({100, 100});
    // With the item no longer pressed when the finger lifts, touchUp has nothing to release or
    // run, so each word appears once.
    a->unselected();
    a->activate();
    h.touchUp({100, 100});
    EXPECT_EQ(log, "a:press a:release a:run ");
}

TEST_F(MenuTest, CallbackThatRemovesTheMenuIsSafe) {
    int runs = 0;
    // The menu leaves the scene while it is still handling the touch that ran this callback, so
    // menu and item must survive until that call returns.
    a->setCallback([&](Ref*) {
        ++runs;
        menu->removeFromParent();
    });
    h.tap({100, 100});
    // The frame after the removal is part of the test: anything left pointing at the menu would be
    // used here.
    h.step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, SpriteItemShowsThePressedImageWhilePressed) {
    Sprite* normal = Sprite::create();
    Sprite* pressed = Sprite::create();
    Sprite* disabled = Sprite::create();
    // The three pictures are in the order normal, pressed, disabled; one is shown at a time
    // according to the item's state.
    auto* item = MenuItemSprite::create(normal, pressed, disabled);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    item->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

// One sprite serves as both the normal and the pressed picture. Replacing one use must not detach
// it while the other remains; only the second replacement leaves it without a parent. No frame is
// stepped, so the factory's pending reference keeps the sprite readable after that.
TEST_F(MenuTest, PictureSharedByTwoStatesStaysUntilNoStateShowsIt) {
    Sprite* picture = Sprite::create();
    auto* item = MenuItemSprite::create(picture, picture);
    ASSERT_NE(item, nullptr);
    item->setSelectedImage(Sprite::create());
    EXPECT_EQ(picture->getParent(), item);  // still the normal image
    // A full press and release must bring the shared picture back into view, now that the pressed
    // state has a sprite of its own.
    item->selected();
    item->unselected();
    EXPECT_TRUE(picture->isVisible());
    item->setNormalImage(Sprite::create());
    EXPECT_EQ(picture->getParent(), nullptr);
}

}  // namespace
}  // namespace qz
