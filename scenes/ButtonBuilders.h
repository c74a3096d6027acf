// The builders that give the game's buttons their uniform look: picture
// buttons that darken while pressed, framed text buttons that light up in
// their colour while pressed, and a one-call sprite placement. Each returns
// an autoreleased node, or null when a picture is missing.
#pragma once

#include <functional>

#include "engine/Types.h"
#include "engine/nodes/MenuItem.h"

namespace qz {
class Node;
class Sprite;
}  // namespace qz

using MenuCallback = std::function<void(qz::Ref*)>;

// Sprite frame `frame` as a button; while pressed a black copy of it at
// opacity darkness x 255 covers it (none for darkness 0).
qz::MenuItemSprite* itemFromImage(const char* frame, float darkness);
qz::MenuItemSprite* itemFromImage(const char* frame, float darkness, MenuCallback callback);
// Makes `item` answer a press over at least `least` x `least` design px,
// centred on its picture, which keeps its place and its size: a small
// picture is reached by a fingertip without being drawn larger. The caller
// keeps the area clear of its neighbours'.
void growPressArea(qz::MenuItem* item, float least);
// The back arrow ("btn_left", darkness 0.6) of a screen that has no menu to
// hold it: 44 in from the top left corner of a window `height` high, in a
// menu of its own added to `parent` at `z`.
qz::MenuItemSprite* addCornerBackButton(qz::Node* parent, float height, int z, MenuCallback callback);

// The grey of every framed text button at rest.
inline constexpr qz::Color3B kIdleButtonColor{200, 200, 200};

// Framed text buttons on the frame "btn_back": idle in grey, pressed in
// `pressed`, font size 48.
qz::MenuItemSprite* makeMenuWithString(const char* text, qz::Color3B pressed, MenuCallback callback);
// Idle in `idle`; the float is not used.
qz::MenuItemSprite* makeMenuWithString(const char* text, qz::Color3B idle, qz::Color3B pressed,
                                       MenuCallback callback, float unused);
// The general form: frame and text colours of both states and the font size.
qz::MenuItemSprite* makeMenuWithString(const char* text, qz::Color3B idleFrame, qz::Color3B pressedFrame,
                                       qz::Color3B idleText, qz::Color3B pressedText, MenuCallback callback,
                                       float size);
// Font size 40, opacity cascading to the label. leftAligned starts the text
// at the frame's centre (room for an icon on the left); yOffset moves the
// label up from the frame's middle.
qz::MenuItemSprite* makeMenuWithString2(const char* text, qz::Color3B pressed, MenuCallback callback,
                                        bool leftAligned, int yOffset);

// A framed text button on another frame of the same look (the alert's
// smaller "btn_alert"): idle in grey, pressed in `pressed`; the label
// shrinks to stay inside the frame.
qz::MenuItemSprite* makeMenuWithFrame(const char* frame, const char* text, qz::Color3B pressed,
                                      MenuCallback callback, float fontSize);

// Sprite frame `frame` at (x, y) in `parent` at z (not added when parent is
// null).
qz::Sprite* _makeSp(qz::Node* parent, const char* frame, int x, int y, int z);

// A list screen's title picture `frame` in `parent` at z, in a window
// `size`: upright, centred 140 below the top; across (a landscape window),
// in the middle of the room `side` wide left of the list, shrunk to leave a
// 40 margin in it.
qz::Sprite* addListTitle(qz::Node* parent, const char* frame, const qz::Size& size, float side, bool across,
                         int z);
