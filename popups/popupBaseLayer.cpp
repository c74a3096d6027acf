/*
 * Lays out the head shared by the game's popups and makes the panel pop in. initWithParent turns a
 * centre point into the panel's origin, lets the base build the frame, then adds three empty
 * labels and, if asked for, the close button. The pop-in ends by calling layerReady, where a
 * subclass can start its own effects. panelSize.height and hasCloseButton are read during the call
 * and must be set before it.
 */
#include "popups/popupBaseLayer.h"

#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "scenes/ButtonBuilders.h"

namespace {

constexpr const char* kPopupFont = "HelveticaNeue";
constexpr float kAcrossCloseScale = 1.45f;

// The panel owns the label through addChild; the pointer returned is for setting the text later.
qz::Label* panelLabel(qz::Node* panel, float size, float x, float y) {
    qz::Label* label = qz::Label::createWithSystemFont("", kPopupFont, size, {}, qz::TextHAlignment::Center,
                                                       qz::TextVAlignment::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(x, y);
    panel->addChild(label, 100);
    return label;
}

}  // namespace

// Shared by all popups and not owned by them; null while no game scene is registered.
popupMenuOwner* popupBaseLayer::gameMenuOwner = nullptr;

bool popupBaseLayer::initWithParent(qz::Vec2 centre) {
    setBackKeyEnabled(true);
    panelSize.width = kPanelWidth;
    const float h = panelSize.height;
    // The origin is the lower left corner: a centre at x 360 puts it at x 90.
    panelOrigin = qz::Vec2(centre.x - kPanelWidth / 2, centre.y - h / 2);
    if (!basePopupUIScene::init()) {
        return false;
    }
    const float mid = kPanelWidth / 2;
    // Placed from the top edge, so a taller panel grows below the head: with h 600 the labels are
    // at y 548, 490 and 460.
    titleLabel = panelLabel(panel, 60, mid, h - 52);
    line1Label = panelLabel(panel, 28, mid, h - 110);
    line2Label = panelLabel(panel, 28, mid, h - 140);

    if (hasCloseButton) {
        if (qz::MenuItemSprite* close =
                itemFromImage("btn_close", 0.6f, [this](qz::Ref* sender) { clickBack(sender); })) {
            close->setPosition(kPanelWidth - 16, h - 16);
            // A landscape window draws everything smaller: the small cross
            // grows to stay a fingertip's size.
            if (GameManager::getInstance()->isLandscape()) {
                close->setScale(kAcrossCloseScale);
            }
            qz::Menu* menu = qz::Menu::create(close);
            menu->setPosition(0, 0);
            panel->addChild(menu, 100);
        }
    }

    panel->setScale(0.0f);
    // layerReady is called from the action, not from here, so a subclass has finished its own init
    // by the time it runs.
    panel->runAction(qz::Sequence::create(
        {qz::ScaleTo::create(kPopInSeconds, 1.0f), qz::CallFunc::create([this] { layerReady(); })}));
    return true;
}

void popupBaseLayer::clickBack(qz::Ref* sender) {
    // The controls are handed back before onClose, which ends this popup.
    if (gameMenuOwner != nullptr) {
        gameMenuOwner->menuEnable(true);
    }
    onClose();
}
