/*
 * Builds menu buttons from two pictures, one for each state, and places a few single sprites. The
 * text builders end in framedButton, which calls framedText once for the idle and once for the
 * pressed picture; they differ in the colours and the TextLook they pass. The picture buttons of
 * itemFromImage use one frame twice and darken the pressed copy. A missing frame gives null, which
 * is handed up to the caller, who has to check for it.
 */
#include "scenes/ButtonBuilders.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

namespace {

constexpr const char* kFrameName = "btn_back";
// Room kept between a label that shrinks to fit and its frame's sides.
constexpr float kLabelMargin = 14.0f;
constexpr const char* kButtonFont = "HelveticaNeue";

// Clamped first, so a darkness above 1 cannot overflow the byte: 0.6 gives 153, 1.7 gives 255.
std::uint8_t darknessOpacity(float darkness) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(darkness, 0.0f, 1.0f) * 255.0f));
}

// What a text builder can vary besides its colours. The defaults are a centred label at full size
// on the common frame; a builder sets just the fields in which it differs.
struct TextLook {
    const char* frame = kFrameName;
    float size = 48.0f;
    bool fitLabel = false;
    bool leftAligned = false;
    int yOffset = 0;
    bool cascadeOpacity = false;
};

// One state of a framed text button: the tinted frame with its label.
qz::Sprite* framedText(const char* text, qz::Color3B frameColor, qz::Color3B textColor,
                       const TextLook& look) {
    qz::Sprite* frame = qz::Sprite::createWithSpriteFrameName(look.frame);
    if (frame == nullptr) {
        return nullptr;
    }
    frame->setColor(frameColor);
    frame->setCascadeOpacityEnabled(look.cascadeOpacity);
    // A null text gives an empty label, so the button is still built.
    qz::Label* label = qz::Label::createWithSystemFont(text != nullptr ? text : "", kButtonFont, look.size);
    const qz::Size size = frame->getContentSize();
    label->setColor(textColor);
    const float y = size.height / 2 + static_cast<float>(look.yOffset);
    if (look.leftAligned) {
        label->setAnchorPoint({0.0f, 0.5f});
        label->setPosition(size.width / 2, y);
    } else {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(size.width / 2, y);
    }
    // The fit only shrinks. In a frame 200 wide the room is 172, so a label 215 wide is scaled to
    // 0.8 and one 150 wide is left alone. A frame no wider than its two margins has no room, and
    // the last test then keeps the scale from becoming zero or negative.
    const float room = size.width - 2 * kLabelMargin;
    if (look.fitLabel && label->getContentSize().width > room && room > 0.0f) {
        label->setScale(room / label->getContentSize().width);
    }
    frame->addChild(label, 1);
    return frame;
}

qz::MenuItemSprite* framedButton(const char* text, qz::Color3B idleFrame, qz::Color3B pressedFrame,
                                 qz::Color3B idleText, qz::Color3B pressedText, MenuCallback callback,
                                 const TextLook& look) {
    // Each state needs a frame and label of its own, as a node can have only one parent.
    qz::Sprite* idle = framedText(text, idleFrame, idleText, look);
    qz::Sprite* pressed = framedText(text, pressedFrame, pressedText, look);
    if (idle == nullptr || pressed == nullptr) {
        return nullptr;
    }
    return qz::MenuItemSprite::create(idle, pressed, std::move(callback));
}

}  // namespace

qz::MenuItemSprite* itemFromImage(const char* frame, float darkness) {
    return itemFromImage(frame, darkness, nullptr);
}

qz::MenuItemSprite* itemFromImage(const char* frame, float darkness, MenuCallback callback) {
    if (frame == nullptr) {
        return nullptr;
    }
    qz::Sprite* normal = qz::Sprite::createWithSpriteFrameName(frame);
    qz::Sprite* pressed = qz::Sprite::createWithSpriteFrameName(frame);
    if (normal == nullptr || pressed == nullptr) {
        return nullptr;
    }
    // The shade is a child of the pressed picture, corner on corner, so it covers the picture
    // exactly and shows and hides with it. If it cannot be made, the button still works without
    // darkening.
    if (darkness > 0.0f) {
        if (qz::Sprite* shade = qz::Sprite::createWithSpriteFrameName(frame)) {
            shade->setColor(qz::Color3B::black());
            shade->setOpacity(darknessOpacity(darkness));
            shade->setAnchorPoint({0, 0});
            shade->setPosition(0, 0);
            pressed->addChild(shade);
        }
    }
    return qz::MenuItemSprite::create(normal, pressed, std::move(callback));
}

void growPressArea(qz::MenuItem* item, float least) {
    if (item == nullptr) {
        return;
    }
    const qz::Size picture = item->getContentSize();
    const qz::Size area(std::max(picture.width, least), std::max(picture.height, least));
    // The item stands on its anchor, which moves with the growth: the
    // pictures move as far the other way to stay where they were drawn.
    const qz::Vec2& anchor = item->getAnchorPoint();
    // With least 88, a 40 x 40 picture anchored at its centre gets an 88 x 88 area and its
    // children move by 24 both ways. A picture that is already large enough gives no shift, so
    // calling this again with the same least changes nothing.
    const qz::Vec2 shift((area.width - picture.width) * anchor.x, (area.height - picture.height) * anchor.y);
    for (qz::Node* child : item->getChildren()) {
        child->setPosition(child->getPosition() + shift);
    }
    item->setContentSize(area);
}

qz::MenuItemSprite* makeMenuWithString(const char* text, qz::Color3B pressed, MenuCallback callback) {
    return makeMenuWithString(text, kIdleButtonColor, pressed, kIdleButtonColor, pressed, std::move(callback),
                              48);
}

qz::MenuItemSprite* makeMenuWithString(const char* text, qz::Color3B idle, qz::Color3B pressed,
                                       MenuCallback callback, float unused) {
    return makeMenuWithString(text, idle, pressed, idle, pressed, std::move(callback), 48);
}

qz::MenuItemSprite* makeMenuWithString(const char* text, qz::Color3B idleFrame, qz::Color3B pressedFrame,
                                       qz::Color3B idleText, qz::Color3B pressedText, MenuCallback callback,
                                       float size) {
    TextLook look;
    look.size = size;
    return framedButton(text, idleFrame, pressedFrame, idleText, pressedText, std::move(callback), look);
}

qz::MenuItemSprite* makeMenuWithString2(const char* text, qz::Color3B pressed, MenuCallback callback,
                                        bool leftAligned, int yOffset) {
    TextLook look;
    look.size = 40;
    look.leftAligned = leftAligned;
    look.yOffset = yOffset;
    // Lets the frame's opacity reach the label, so both fade together.
    look.cascadeOpacity = true;
    return framedButton(text, kIdleButtonColor, pressed, kIdleButtonColor, pressed, std::move(callback),
                        look);
}

qz::MenuItemSprite* makeMenuWithFrame(const char* frame, const char* text, qz::Color3B pressed,
                                      MenuCallback callback, float fontSize) {
    if (frame == nullptr) {
        return nullptr;
    }
    TextLook look;
    look.frame = frame;
    look.size = fontSize;
    look.fitLabel = true;
    look.cascadeOpacity = true;
    return framedButton(text, kIdleButtonColor, pressed, kIdleButtonColor, pressed, std::move(callback),
                        look);
}

qz::Sprite* _makeSp(qz::Node* parent, const char* frame, int x, int y, int z) {
    if (frame == nullptr) {
        return nullptr;
    }
    qz::Sprite* sprite = qz::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
    // Without a parent only the autorelease pool holds the sprite, so the caller has to add or
    // retain it before the pool drains.
    if (parent != nullptr) {
        parent->addChild(sprite, z);
    }
    return sprite;
}

qz::Sprite* addListTitle(qz::Node* parent, const char* frame, const qz::Size& size, float side, bool across,
                         int z) {
    constexpr float kAcrossTitleMargin = 40.0f;
    // The casts drop fractions. In a 640 x 960 window an upright title lands at (320, 820);
    // across, a side of 333 puts it at x 166.
    qz::Sprite* title = _makeSp(parent, frame, static_cast<int>(across ? side / 2 : size.width / 2),
                                static_cast<int>(across ? size.height / 2 : size.height - 140), z);
    if (across && title != nullptr) {
        // A side of 300 leaves a room of 260, so a title 400 wide is scaled to 0.65, while one 200
        // wide keeps scale 1.
        const float room = side - kAcrossTitleMargin;
        const float width = title->getContentSize().width;
        title->setScale(width > room ? room / width : 1.0f);
    }
    return title;
}

qz::MenuItemSprite* addCornerBackButton(qz::Node* parent, float height, int z, MenuCallback callback) {
    constexpr float kBackDarkness = 0.6f;
    qz::MenuItemSprite* back = itemFromImage("btn_left", kBackDarkness, std::move(callback));
    // Without a parent the button is returned unplaced and in no menu.
    if (back == nullptr || parent == nullptr) {
        return back;
    }
    back->setPosition(44, height - 44);
    qz::Menu* menu = qz::Menu::create(back);
    // With the menu on the parent's origin, the button's position counts in the parent's
    // coordinates.
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return back;
}
