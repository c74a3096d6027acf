/*
 * Builds the frame a popup panel stands on: a dimmer at z 0, the panel above it at z 10, then four
 * border strips and an invisible tap catcher inside the panel. init() reads blockTouches,
 * dimOpacity, panelSize.height and panelOrigin once, so a subclass sets them before calling it.
 * Content added afterwards goes on panel and uses coordinates counted from the panel's lower left
 * corner.
 */
#include "popups/basePopupUIScene.h"

#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scale9Sprite.h"

bool basePopupUIScene::init() {
    if (!_basePopupLayer::init()) {
        return false;
    }
    if (blockTouches) {
        showNoTouch(false, nullptr);
    }
    const qz::Size win = qz::Director::getInstance()->getWinSize();
    dimmer = qz::LayerColor::create(qz::Color4B(0, 0, 0, 255), win.width, win.height);
    dimmer->setOpacity(dimOpacity);
    addChild(dimmer, 0);

    // The width is forced to the shared value here; the height alone is the subclass's to choose.
    panelSize.width = kPanelWidth;
    const float w = panelSize.width;
    const float h = panelSize.height;
    panel = qz::LayerColor::create(qz::Color4B(0, 0, 0, kPanelAlpha), w, h);
    panel->setPosition(panelOrigin);
    addChild(panel, 10);

    const qz::Color4B border(kBorderColor, 255);
    // With a height of 400 the top strip starts at y 398 and ends flush with the panel's edge.
    const qz::Rect edges[] = {{0, 0, w, kBorder},             // bottom
                              {0, h - kBorder, w, kBorder},   // top
                              {0, 0, kBorder, h},             // left
                              {w - kBorder, 0, kBorder, h}};  // right
    for (const qz::Rect& edge : edges) {
        qz::LayerColor* line = qz::LayerColor::create(border, edge.size.width, edge.size.height);
        line->setPosition(edge.origin);
        panel->addChild(line, 1);
    }

    // Taps on the panel that miss its buttons stop here instead of reaching
    // the screen underneath.
    if (qz::Scale9Sprite* catcher = qz::Scale9Sprite::createWithSpriteFrameName("white_3x3")) {
        catcher->setContentSize({w, h});
        catcher->setOpacity(0);
        qz::MenuItemSprite* item = qz::MenuItemSprite::create(catcher, nullptr, nullptr);
        item->setAnchorPoint({0, 0});
        item->setPosition(0, 0);
        qz::Menu* menu = qz::Menu::create(item);
        menu->setPosition(0, 0);
        // z -1 puts the catcher behind the panel's other children, so it does not cover their
        // buttons.
        panel->addChild(menu, -1);
    }
    return true;
}
