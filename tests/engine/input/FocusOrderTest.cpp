/*
 * Places menu items in a 400 x 400 scene and checks two ways for the keyboard to choose among
 * them: reading order by rows, and the nearest item in a given direction. The lists are gathered
 * from the scene after the items are added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/FocusOrder.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

// Buttons 60 x 40 named by their place; the order the keyboard takes them.
class FocusOrderTest : public ::testing::Test {
  protected:
    MenuItem* add(const std::string& name, Vec2 at) {
        MenuItem* item = MenuItem::create([](Ref*) {});
        item->setName(name);
        item->setContentSize({60, 40});
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (MenuItem* item : focusableItems(scene)) {
            names.push_back(item->getName());
        }
        return names;
    }
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        scene = Scene::create();
        menu = Menu::create();
        // With the menu at the origin, item positions can be read as scene coordinates.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        h.runScene(scene);
    }
    testing::EngineHarness h{{400, 400}};
    Scene* scene = nullptr;
    Menu* menu = nullptr;
};

TEST_F(FocusOrderTest, RowsFromTheTopLeftToRightWithinARow) {
    // A row whose buttons stand a little out of line is still one row.
    add("b2", {300, 200});
    add("c1", {100, 60});
    add("a1", {50, 350});
    add("b1", {100, 210});
    add("a2", {350, 340});
    add("b3", {200, 190});
    // The b buttons stand at y 210, 200 and 190 but count as one row, so x alone orders them: 100,
    // 200, 300 gives b1, b3, b2.
    EXPECT_EQ(order(), (std::vector<std::string>{"a1", "a2", "b1", "b3", "b2", "c1"}));
}

TEST_F(FocusOrderTest, NearestAheadPrefersWhatIsInLine) {
    MenuItem* from = add("from", {200, 200});
    add("farInLine", {200, 350});
    add("nearAside", {330, 260});
    add("behind", {200, 50});
    const std::vector<MenuItem*> items = focusableItems(scene);
    ASSERT_NE(nearestToward(items, from, {0, 1}), nullptr);
    EXPECT_EQ(nearestToward(items, from, {0, 1})->getName(), "farInLine");  // 150 ahead vs 60 + 2 x 130
    // Only nearAside lies to the right; the others share x 200 with the start, so they are not
    // ahead at all.
    EXPECT_EQ(nearestToward(items, from, {1, 0})->getName(), "nearAside");
    // No item has an x below 200, and the search gives null instead of wrapping round.
    EXPECT_EQ(nearestToward(items, from, {-1, 0}), nullptr);
    EXPECT_EQ(nearestToward(items, from, {0, -1})->getName(), "behind");
}

}  // namespace
}  // namespace qz
