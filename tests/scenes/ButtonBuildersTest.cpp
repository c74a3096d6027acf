/*
 * Checks the helpers that build picture buttons, build framed text buttons, place sprites in a
 * parent and format strings. The button cases use the screen fixture and mostly inspect the node
 * tree a builder returns; one puts its button in a running scene and compares real pixels. The
 * formatting cases need no stage, so they are plain tests without a fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/StringFormat.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::ScreenTest;

class ButtonBuilders : public ScreenTest {};

// Searches the direct children only and returns the first label among them, or nullptr when there
// is none. The text button cases rely on the label being a child of the frame picture itself.
qz::Label* labelOf(qz::Node* picture) {
    for (qz::Node* child : picture->getChildren()) {
        if (auto* label = dynamic_cast<qz::Label*>(child)) {
            return label;
        }
    }
    return nullptr;
}

TEST_F(ButtonBuilders, ItemFromImageDarkensOnlyWithDarkness) {
    qz::MenuItemSprite* plain = itemFromImage("btn_left", 0.0f);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getSelectedImage()->getChildrenCount(), 0u);

    // Darkness is drawn by one extra child on the pressed picture; with 0 above, that child is not
    // made at all.
    qz::MenuItemSprite* dark = itemFromImage("btn_left", 0.6f);
    ASSERT_NE(dark, nullptr);
    ASSERT_EQ(dark->getSelectedImage()->getChildrenCount(), 1u);
    qz::Node* shade = dark->getSelectedImage()->getChildren().front();
    EXPECT_EQ(shade->getColor(), qz::Color3B::black());
    // The darkness is a share of full opacity: 0.6 * 255 = 153.
    EXPECT_EQ(shade->getOpacity(), 153);
    EXPECT_EQ(shade->getAnchorPoint(), qz::Vec2(0, 0));
    EXPECT_EQ(shade->getPosition(), qz::Vec2(0, 0));

    // An unknown frame gives no item, even when darkness is asked for.
    EXPECT_EQ(itemFromImage("no_such_frame", 0.6f), nullptr);
}

TEST_F(ButtonBuilders, PressedPictureButtonIsDarkerOnScreen) {
    qz::Scene* scene = qz::Scene::create();
    qz::MenuItemSprite* item = itemFromImage("btn_hint", 0.6f);
    ASSERT_NE(item, nullptr);
    item->setPosition(320, 480);
    qz::Menu* menu = qz::Menu::create(item);
    // With the menu at the origin, the item's position is also its place in the scene, so the
    // touch at (320, 480) lands on it.
    menu->setPosition(0, 0);
    scene->addChild(menu);
    harness.runScene(scene);

    // A point well inside the picture; compare its brightness idle and held.
    const qz::Vec2 at(320, 480);
    const qz::Color4B idle = harness.pixelAt(at);
    harness.touchDown(at);
    // A frame has to pass with the finger down before the second pixel is read, and the finger is
    // lifted only after that.
    harness.step();
    const qz::Color4B held = harness.pixelAt(at);
    harness.touchUp(at);
    auto brightness = [](const qz::Color4B& c) { return c.r + c.g + c.b; };
    EXPECT_LT(brightness(held), brightness(idle));
}

TEST_F(ButtonBuilders, FramedTextButtonsRestInGreyAndPressInTheirColour) {
    const qz::Color3B gold{197, 170, 40};
    const qz::Color3B teal{40, 197, 121};
    // The callbacks may be null here because the items are only inspected, never pressed.
    qz::MenuItemSprite* a = makeMenuWithString("Next Level", gold, nullptr);
    qz::MenuItemSprite* b = makeMenuWithString2("Play again", teal, nullptr, false, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Frame and label are tinted separately, so both are checked, at rest and, for the first
    // button, pressed.
    for (qz::MenuItemSprite* item : {a, b}) {
        EXPECT_EQ(item->getNormalImage()->getColor(), kIdleButtonColor);
        EXPECT_EQ(labelOf(item->getNormalImage())->getColor(), kIdleButtonColor);
    }
    EXPECT_EQ(a->getSelectedImage()->getColor(), gold);
    EXPECT_EQ(labelOf(a->getSelectedImage())->getColor(), gold);
    EXPECT_EQ(b->getSelectedImage()->getColor(), teal);
    EXPECT_FLOAT_EQ(labelOf(a->getNormalImage())->getSystemFontSize(), 48);
    EXPECT_FLOAT_EQ(labelOf(b->getNormalImage())->getSystemFontSize(), 40);
    EXPECT_EQ(labelOf(a->getNormalImage())->getSystemFontName(), "HelveticaNeue");
    // The label is a child of the frame, so a fade of the frame reaches the text only while
    // opacity cascades.
    EXPECT_TRUE(b->getNormalImage()->isCascadeOpacityEnabled());
}

TEST_F(ButtonBuilders, LeftAlignedTextStartsAtTheFrameCentre) {
    qz::MenuItemSprite* item = makeMenuWithString2("+1 hint", {197, 40, 97}, nullptr, true, 6);
    ASSERT_NE(item, nullptr);
    const qz::Size frame = item->getNormalImage()->getContentSize();
    qz::Label* label = labelOf(item->getNormalImage());
    EXPECT_EQ(label->getAnchorPoint(), qz::Vec2(0.0f, 0.5f));
    // With the anchor at its left edge, the text begins at half the frame's width; the last
    // argument, 6, shifts it by that much from half the height.
    EXPECT_EQ(label->getPosition(), qz::Vec2(frame.width / 2, frame.height / 2 + 6));
}

TEST_F(ButtonBuilders, MakeSpPlacesAFrameInItsParent) {
    qz::Node* parent = qz::Node::create();
    qz::Sprite* sprite = _makeSp(parent, "mark_star", 12, 34, 7);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_EQ(sprite->getPosition(), qz::Vec2(12, 34));
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
    EXPECT_EQ(_makeSp(parent, "no_such_frame", 0, 0, 0), nullptr);
    // The failed call added nothing: the one child is the star from the first call.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// A format that is not a literal, so the cases can be tabled.
std::string formatWith(const char* fmt, const char* arg) {
    return makeStringFormat(fmt, arg);
}

TEST(StringFormat, FormatsAndStaysBounded) {
    const std::string longText(5000, 'x');
    // The 5000 characters above must come back whole, while this text is 100 over the limit and
    // must lose exactly those 100.
    const std::string hugeText(kMaxFormattedLength + 100, 'y');
    struct Case {
        const char* fmt;
        std::string arg;
        std::string expected;
    } cases[] = {
        {"Level %s", "7", "Level 7"},
        {"%s", longText, longText},
        {"%s", hugeText, hugeText.substr(0, kMaxFormattedLength)},
        {"", "ignored", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatWith(c.fmt, c.arg.c_str()), c.expected) << c.fmt;
    }
    EXPECT_EQ(makeStringFormat("%dx%d", 6, 6), "6x6");
    // 12.25 is exact in binary, so one decimal is a true tie, and it goes to the even digit: 12.2,
    // not 12.3.
    EXPECT_EQ(makeStringFormat("time:%.1fs", 12.25), "time:12.2s");
    EXPECT_EQ(formatWith(nullptr, "x"), "");
    // A character the C locale cannot encode fails the whole format.
    const wchar_t unencodable[] = {static_cast<wchar_t>(0x4E00), 0};
    EXPECT_EQ(makeStringFormat("ok %ls", unencodable), "");
}

TEST(StringFormat, HugeWidthIsCutNotOverflowed) {
    // The width is 1 << 20 = 1048576, so the full text would be 1048575 spaces and then the 5. The
    // cut keeps the front, so only spaces are left and the digit is gone.
    const std::string out = makeStringFormat("%*d", 1 << 20, 5);
    EXPECT_EQ(out.size(), kMaxFormattedLength);
    EXPECT_EQ(out.find_first_not_of(' '), std::string::npos);
}

}  // namespace
