// The list view with reusable rows, driven by injected touches, wheel turns
// and elapsed frames on a headless engine.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/harness/EngineHarness.h"
#include "toolkit/ListExItem.h"
#include "toolkit/ListViewEx.h"
#include "toolkit/ListViewExDataSource.h"
#include "toolkit/ListViewExDelegate.h"
#include "toolkit/ListViewExKeys.h"

namespace {

constexpr float kW = 640.0f;
constexpr float kH = 960.0f;
constexpr float kRow = 130.0f;
constexpr float kLead = 220.0f;
constexpr float kTrail = 8.0f;

struct Rows : ListViewExDataSource, ListViewExDelegate {
    int numberOfCellsInTableView(ListViewEx*) override { return count; }
    qz::Size cellSizeForTable(ListViewEx* list) override { return {list->getViewSize().width, kRow}; }
    ListExItem* tableCellAtIndex(ListViewEx* list, int idx) override {
        ++asked;
        ListExItem* item = list->dequeueItem();
        if (item == nullptr) {
            item = ListExItem::create();
            item->setContentSize({list->getViewSize().width, kRow});
            ++made;
        }
        return item;
    }
    void tableCellTouched(ListViewEx*, ListExItem* item) override { touched.push_back(item->getIdx()); }
    void tableCellLongTouched(ListViewEx*, ListExItem* item) override { held.push_back(item->getIdx()); }

    int count = 15;
    int asked = 0;
    int made = 0;
    std::vector<int> touched;
    std::vector<int> held;
};

class ListViewExTest : public ::testing::Test {
  protected:
    ListViewEx* makeList(qz::Size view = {kW, kH}, qz::Vec2 at = {0, 0}) {
        ListViewEx* list = ListViewEx::create(&rows, view);
        EXPECT_NE(list, nullptr);
        list->setPosition(at);
        list->setLeadingInset(kLead);
        list->setTrailingInset(kTrail);
        list->setDelegate(&rows);
        qz::Scene* scene = qz::Scene::create();
        scene->addChild(list);
        list->reloadData();
        harness.runScene(scene);
        return list;
    }
    // The centre of row idx on screen for a full-screen list at offset 0.
    static qz::Vec2 rowCentre(int idx) {
        return {kW / 2, kH - kLead - kRow * static_cast<float>(idx) - kRow / 2};
    }
    // Drags in steps of `step` units, one frame apart.
    void drag(qz::Vec2 from, float dy, int steps) {
        harness.touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            harness.step();
            harness.touchMove(from + qz::Vec2(0, dy * static_cast<float>(i) / static_cast<float>(steps)));
        }
    }

    qz::testing::EngineHarness harness{{kW, kH}};
    Rows rows;
};

}  // namespace

TEST_F(ListViewExTest, RowsStartBelowTheLeadingInsetAndOnlyThoseInViewAreMade) {
    ListViewEx* list = makeList();
    EXPECT_FLOAT_EQ(list->getContentHeight(), kLead + 15 * kRow + kTrail);
    EXPECT_FLOAT_EQ(list->getMaxOffset(), kLead + 15 * kRow + kTrail - kH);
    // Tops at 220, 350, ... 870 are in a 960-high view; 1000 is not.
    EXPECT_EQ(list->getShownItems().size(), 6u);
    ASSERT_NE(list->itemAtIndex(0), nullptr);
    EXPECT_EQ(list->itemAtIndex(0)->getPosition(), qz::Vec2(0, kH - kLead - kRow));
    EXPECT_EQ(list->itemAtIndex(6), nullptr);
    EXPECT_EQ(rows.made, 6);
}

TEST_F(ListViewExTest, RowsScrolledOutAreReusedAndHidden) {
    ListViewEx* list = makeList();
    std::set<ListExItem*> seen;
    for (float offset = 0; offset <= list->getMaxOffset(); offset += 37) {
        list->setContentOffset(offset);
        for (ListExItem* item : list->getShownItems()) {
            seen.insert(item);
            // Every row in use stands at least partly in the view.
            const float y = item->convertToWorldSpace({0, 0}).y;
            EXPECT_LT(y, kH);
            EXPECT_GT(y + kRow, 0);
            EXPECT_TRUE(item->isVisible());
        }
    }
    list->setContentOffset(list->getMaxOffset());
    ASSERT_NE(list->itemAtIndex(14), nullptr);
    EXPECT_FLOAT_EQ(list->itemAtIndex(14)->convertToWorldSpace({0, 0}).y, kTrail);
    // At most one row more than fit in the view at once.
    EXPECT_LE(rows.made, 9);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(rows.made));
    EXPECT_EQ(list->getItemCount(), static_cast<std::size_t>(rows.made));
    std::size_t hidden = 0;
    for (ListExItem* item : seen) {
        hidden += item->isVisible() ? 0 : 1;
    }
    EXPECT_EQ(hidden, list->getItemCount() - list->getShownItems().size());
    // Back at the top: rows 0 to 5 again, on rows already made.
    list->setContentOffset(0);
    EXPECT_NE(list->itemAtIndex(0), nullptr);
    EXPECT_EQ(list->itemAtIndex(14), nullptr);
    EXPECT_EQ(list->getShownItems().size(), 6u);
    EXPECT_EQ(list->getItemCount(), static_cast<std::size_t>(rows.made));
}

TEST_F(ListViewExTest, ATapReachesTheDelegateAndADragDoesNot) {
    ListViewEx* list = makeList();
    harness.tap(rowCentre(2));
    EXPECT_EQ(rows.touched, std::vector<int>{2});
    // A wobble within the slop is still a tap.
    harness.touchDown(rowCentre(3));
    harness.touchMove(rowCentre(3) + qz::Vec2(0, ListViewEx::kTapSlop - 2));
    harness.touchUp(rowCentre(3) + qz::Vec2(0, ListViewEx::kTapSlop - 2));
    EXPECT_EQ(rows.touched, (std::vector<int>{2, 3}));
    // A drag moves the content from where it became a drag, and taps nothing.
    drag(rowCentre(4), 100, 10);
    EXPECT_TRUE(list->isDragging());
    EXPECT_FLOAT_EQ(list->getContentOffset(), 100 - 20);
    harness.advance(0.3f);  // rest, so that no glide follows
    harness.touchUp(rowCentre(4) + qz::Vec2(0, 100));
    EXPECT_EQ(rows.touched.size(), 2u);
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(list->getContentOffset(), 80);
    // A tap that ends on another row than it began is no tap.
    harness.touchDown(rowCentre(5));
    harness.touchUp(rowCentre(2));
    EXPECT_EQ(rows.touched.size(), 2u);
}

TEST_F(ListViewExTest, ADragStaysWithinTheContentWithoutBounce) {
    ListViewEx* list = makeList();
    drag(rowCentre(1), -300, 10);  // pulling the top down
    EXPECT_FLOAT_EQ(list->getContentOffset(), 0);
    harness.touchUp(rowCentre(1) + qz::Vec2(0, -300));
    list->setContentOffset(list->getMaxOffset());
    drag({kW / 2, 300}, 400, 10);  // pushing the end up
    EXPECT_FLOAT_EQ(list->getContentOffset(), list->getMaxOffset());
    harness.touchUp({kW / 2, 700});
}

TEST_F(ListViewExTest, ABounceableListSpringsBackAfterAPull) {
    ListViewEx* list = makeList();
    list->setBounceable(true);
    drag(rowCentre(1), -200, 10);
    EXPECT_LT(list->getContentOffset(), 0);
    harness.touchUp(rowCentre(1) + qz::Vec2(0, -200));
    harness.advance(ListViewEx::kSpringSeconds + 0.05f);
    EXPECT_FLOAT_EQ(list->getContentOffset(), 0);
}

TEST_F(ListViewExTest, AFlickGlidesOnAndSlowsDownByElapsedTime) {
    // The same flick at 60 and at 30 frames a second glides the same way.
    float glided[2] = {};
    const float dts[2] = {1.0f / 60, 1.0f / 30};
    for (int run = 0; run < 2; ++run) {
        ListViewEx* list = makeList();
        harness.touchDown(rowCentre(5));
        for (int i = 1; i <= 6; ++i) {
            harness.step(1, dts[run]);
            harness.touchMove(rowCentre(5) + qz::Vec2(0, 15.0f * static_cast<float>(i) + 20.0f));
        }
        harness.step(1, dts[run]);
        harness.touchUp(rowCentre(5) + qz::Vec2(0, 110));
        const float released = list->getContentOffset();
        EXPECT_TRUE(list->isGliding());
        harness.advance(0.1f, dts[run]);
        const float early = list->getContentOffset() - released;
        harness.advance(0.1f, dts[run]);
        const float later = list->getContentOffset() - released - early;
        EXPECT_GT(early, 0);
        EXPECT_LT(later, early);  // slowing down
        harness.advance(3.0f, dts[run]);
        EXPECT_FALSE(list->isGliding());
        glided[run] = list->getContentOffset() - released;
    }
    // The finger's speed (units a second) differs by the frame rate, and so
    // does the glide; per unit of speed it is the same.
    EXPECT_NEAR(glided[0] / 2, glided[1], glided[1] * 0.2f);
}

TEST_F(ListViewExTest, AFlickAfterARestDoesNotGlide) {
    ListViewEx* list = makeList();
    drag(rowCentre(5), 120, 6);
    harness.advance(0.3f);
    harness.touchUp(rowCentre(5) + qz::Vec2(0, 120));
    EXPECT_FALSE(list->isGliding());
}

TEST_F(ListViewExTest, WheelScrollsByLinesWithinTheContent) {
    ListViewEx* list = makeList();
    list->scrollByWheel(-2);
    EXPECT_FLOAT_EQ(list->getContentOffset(), 2 * ListViewEx::kWheelLine);
    list->scrollByWheel(5);
    EXPECT_FLOAT_EQ(list->getContentOffset(), 0);
    list->scrollByWheel(-100);
    EXPECT_FLOAT_EQ(list->getContentOffset(), list->getMaxOffset());
}

TEST_F(ListViewExTest, TheMouseWheelReachesTheListThroughTheDispatcher) {
    ListViewEx* list = makeList();
    harness.step();  // on stage, so that its listener hears
    qz::Director::getInstance()->getEventDispatcher()->mouseScrolled(-2);
    EXPECT_FLOAT_EQ(list->getContentOffset(), 2 * ListViewEx::kWheelLine);
}

TEST_F(ListViewExTest, ScrollToRowBringsItsTopUpAsFarAsTheContentAllows) {
    ListViewEx* list = makeList();
    list->scrollToRow(3, false);
    EXPECT_FLOAT_EQ(list->getContentOffset(), kLead + 3 * kRow);
    list->scrollToRow(14, true);
    EXPECT_FLOAT_EQ(list->getContentOffset(), kLead + 3 * kRow);  // not yet
    harness.advance(ListViewEx::kScrollSeconds + 0.05f);
    EXPECT_FLOAT_EQ(list->getContentOffset(), list->getMaxOffset());
    list->scrollToRow(0, false);
    EXPECT_FLOAT_EQ(list->getContentOffset(), 0);
}

TEST_F(ListViewExTest, AHeldRowIsALongTouchAndNoTap) {
    makeList();
    harness.touchDown(rowCentre(1));
    harness.advance(ListViewEx::kLongTouchSeconds + 0.05f);
    EXPECT_EQ(rows.held, std::vector<int>{1});
    harness.touchUp(rowCentre(1));
    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(ListViewExTest, TouchesOutsideTheViewAreNotTaken) {
    // A view in the middle of the screen: 400 high from y = 100.
    ListViewEx* list = makeList({kW, 400}, {0, 100});
    EXPECT_EQ(list->rowAt({10, 400 - kLead - 10}), 0);
    harness.tap({kW / 2, 50});
    drag({kW / 2, 560}, -200, 5);
    harness.touchUp({kW / 2, 360});
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_FLOAT_EQ(list->getContentOffset(), 0);
}

TEST_F(ListViewExTest, ReloadAsksForTheRowsAgainAndKeepsTheOffsetThatStillFits) {
    ListViewEx* list = makeList();
    list->setContentOffset(900);
    rows.count = 5;
    list->reloadData();
    EXPECT_FLOAT_EQ(list->getContentOffset(), 0);  // 5 rows fit in the view
    EXPECT_EQ(list->getShownItems().size(), 5u);
    rows.count = 0;
    list->reloadData();
    EXPECT_TRUE(list->getShownItems().empty());
    harness.tap(rowCentre(0));
    EXPECT_TRUE(rows.touched.empty());
}

namespace {

// The keyboard walks the rows: Tab from row to row, the list scrolling so
// that the next row is always there to go to, and Enter taps the row.
TEST_F(ListViewExTest, TabWalksEveryRowScrollingAndEnterTapsIt) {
    ListViewEx* list = makeList();
    qz::KeyFocus* focus = qz::KeyFocus::getInstance();
    for (int row = 0; row < rows.count; ++row) {
        harness.pressKey(qz::KeyCode::Tab);
        ASSERT_EQ(focus->getFocusedItem(), list->keys().handle(row)) << row;
        harness.advance(ListViewEx::kScrollSeconds + 0.1f);
        // The focused row stands whole in the list's band, below the inset.
        const float top = list->getRowTop(row) - list->getContentOffset();
        EXPECT_GE(top, kLead - 0.5f) << row;
        EXPECT_LE(top + kRow, kH + 0.5f) << row;
    }
    // Up walks back the whole way, the list following to its top.
    for (int row = rows.count - 2; row >= 0; --row) {
        harness.pressKey(qz::KeyCode::Up);
        ASSERT_EQ(focus->getFocusedItem(), list->keys().handle(row)) << row;
        harness.advance(ListViewEx::kScrollSeconds + 0.1f);
    }
    EXPECT_FLOAT_EQ(list->getContentOffset(), 0.0f);
    harness.pressKey(qz::KeyCode::Down);
    harness.pressKey(qz::KeyCode::Enter);
    EXPECT_EQ(rows.touched, std::vector<int>{1});
}

TEST_F(ListViewExTest, RowsUnderTheLeadingInsetTakeNoFocus) {
    ListViewEx* list = makeList();
    list->setContentOffset(kRow * 2, false);  // rows 0 and 1 under the inset now
    harness.step();
    harness.pressKey(qz::KeyCode::Tab);
    EXPECT_EQ(qz::KeyFocus::getInstance()->getFocusedItem(), list->keys().handle(2));
    // A drag takes the focus away and moves the list as before.
    drag(rowCentre(3), 50, 5);
    harness.touchUp(rowCentre(3) + qz::Vec2(0, 50));
    EXPECT_EQ(qz::KeyFocus::getInstance()->getFocusedItem(), nullptr);
    EXPECT_TRUE(rows.touched.empty());
}

}  // namespace
