/*
 * Follows toasts from request to disappearance. showToast only queues a text; toastMgr's per-frame
 * step then puts one box at a time on the running scene, and each stays for its duration plus half
 * a second of fades. The tests move time by hand and recognise a box by its local z order,
 * kToastZ, so other children of the scene are ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "popups/toastMgr.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::ScreenTest;

class Toasts : public ScreenTest {
  protected:
    // The texts of the toasts on the running scene now.
    std::vector<std::string> onScreen() const {
        std::vector<std::string> texts;
        for (qz::Node* child : harness.director()->getRunningScene()->getChildren()) {
            if (child->getLocalZOrder() != toastMgr::kToastZ) {
                continue;
            }
            for (qz::Node* inner : child->getChildren()) {
                // The text is held by a label inside the box, so the search goes one level below
                // the toast node.
                if (auto* label = dynamic_cast<qz::Label*>(inner)) {
                    texts.push_back(label->getString());
                }
            }
        }
        return texts;
    }

    using Texts = std::vector<std::string>;
};

// At 1.5 seconds each, the toasts cover 0 to 1.5, 1.5 to 3.0 and 3.0 to 4.5. The checks lie about
// 0.1 second on either side of each change, leaving room for whole frames.
TEST_F(Toasts, ShownOneAfterAnotherInOrder) {
    runScreen();
    toastMgr* toasts = toastMgr::getInstance();
    toasts->showToast("first", 1.0f);
    toasts->showToast("second", 1.0f);
    toasts->showToast("third", 1.0f);
    EXPECT_TRUE(onScreen().empty());  // the per-frame step shows them

    // Each is on screen for its second plus half a second of fades.
    struct Check {
        float at;  // seconds since the request
        Texts shown;
    } checks[] = {
        {0.1f, {"first"}}, {1.4f, {"first"}}, {1.6f, {"second"}}, {2.9f, {"second"}},
        {3.1f, {"third"}}, {4.4f, {"third"}}, {4.6f, {}},         {6.0f, {}},
    };
    float now = 0.0f;
    for (const Check& c : checks) {
        // The table holds times since the request, so only the difference from the previous check
        // is advanced.
        harness.advance(c.at - now);
        now = c.at;
        EXPECT_EQ(onScreen(), c.shown) << "at " << c.at << " s";
    }
    EXPECT_TRUE(toasts->queue.empty());
    // Once the queue is empty the manager stops its per-frame step; a later toast has to schedule
    // it again.
    EXPECT_FALSE(toasts->isScheduled());
}

TEST_F(Toasts, SlowFramesDoNotStretchTheTime) {
    runScreen();
    toastMgr::getInstance()->showToast("steady", 3.0f);
    // A 3-second toast stays 3.5 s in all, at 20 or at 120 frames a second.
    for (float dt : {1.0f / 20.0f, 1.0f / 120.0f}) {
        // Drops any toast left from before, so each frame rate starts with an empty screen and an
        // empty queue.
        toastMgr::getInstance()->clear();
        harness.step(1, 0.0f);
        toastMgr::getInstance()->showToast("steady", 3.0f);
        harness.step(1, dt);  // shown
        // Still inside the 3.5 seconds even if the frame that showed it counts: 0.05 + 3.4 = 3.45
        // at 20 frames a second. Another 0.2 goes past the end at both rates.
        harness.advance(3.4f, dt);
        EXPECT_EQ(onScreen(), Texts{"steady"}) << dt;
        harness.advance(0.2f, dt);
        EXPECT_TRUE(onScreen().empty()) << dt;
    }
}

TEST_F(Toasts, FadesInAndSitsAboveTheBottom) {
    runScreen();
    toastMgr::getInstance()->showToast("hello", 2.0f, {255, 200, 0});
    harness.step();
    qz::Node* box = nullptr;
    for (qz::Node* child : harness.director()->getRunningScene()->getChildren()) {
        if (child->getLocalZOrder() == toastMgr::kToastZ) {
            box = child;
        }
    }
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<qz::Scale9Sprite*>(box), nullptr);
    // With the anchor at the middle of the bottom edge, the box is centred on the 640-wide screen
    // and its lower edge stays 50 above the bottom, whatever its height.
    EXPECT_EQ(box->getPosition(), qz::Vec2(320, 50));
    EXPECT_EQ(box->getAnchorPoint(), qz::Vec2(0.5f, 0.0f));
    // After one frame the fade has barely begun, so the opacity is under a quarter of 255; 0.3
    // second later it is full.
    EXPECT_LT(box->getOpacity(), 64);
    harness.advance(0.3f);
    EXPECT_EQ(box->getOpacity(), 255);
    auto* label = dynamic_cast<qz::Label*>(box->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), qz::Color3B(255, 200, 0));
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 25);
    // The box is sized from its label, with 10 added on each of the four sides.
    EXPECT_EQ(box->getContentSize(),
              qz::Size(label->getContentSize().width + 20, label->getContentSize().height + 20));
}

TEST_F(Toasts, TextWiderThanTheScreenWraps) {
    runScreen();
    const std::string longText(200, 'W');
    toastMgr::getInstance()->showToast("short", 0.5f);
    toastMgr::getInstance()->showToast(longText, 0.5f);
    harness.step();
    // Looks the label up afresh at every call, because each toast has its own box and an earlier
    // pointer would not follow the change.
    auto labelNow = [this]() -> qz::Label* {
        for (qz::Node* child : harness.director()->getRunningScene()->getChildren()) {
            if (child->getLocalZOrder() == toastMgr::kToastZ) {
                return dynamic_cast<qz::Label*>(child->getChildren().front());
            }
        }
        return nullptr;
    };
    ASSERT_NE(labelNow(), nullptr);
    // A width of 0 means no wrapping, so a short text keeps its natural size.
    EXPECT_FLOAT_EQ(labelNow()->getDimensions().width, 0);
    // The short toast lasts 0.5 + 0.5 = 1 second, so 1.1 lands on the long one.
    harness.advance(1.1f);
    qz::Label* wide = labelNow();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getString(), longText);
    // Wrapping sets the label's width to the screen less 80, that is 560, and leaves the string
    // itself without inserted breaks.
    EXPECT_FLOAT_EQ(wide->getDimensions().width, 640 - 80);
    EXPECT_LE(wide->getContentSize().width, 560);
}

TEST_F(Toasts, WaitsForAScreenToShowOn) {
    qz::Scene* empty = qz::Scene::create();
    harness.runScene(empty);
    toastMgr::getInstance()->showToast("later", 1.0f);
    harness.advance(0.5f);
    // A scene with no children does not count as a screen. The toast would itself be a child, so a
    // count of 0 proves that it is still waiting, and the half second spent here is not taken from
    // its time.
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    empty->addChild(qz::Node::create());
    harness.step();
    EXPECT_EQ(onScreen(), Texts{"later"});
}

}  // namespace
