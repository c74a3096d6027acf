/*
 * Puts a message with answer buttons on the screen that is current when create() is called. init()
 * makes the label first, sizes the frame from it, then hangs the label and the button menu on the
 * panel. addBtn and removeBtn keep the buttons vector and the menu in step, then lay the row out
 * again and mark the keyboard's default anew. A tap ends in onClick, which runs the stored action
 * and closes the alert; closing_ keeps the closing from happening twice.
 */
#include "popups/popupAlert.h"

#include <algorithm>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "engine/Director.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/_baseSceneLayer.h"

namespace {

constexpr float kMessageFontSize = 74.0f;
constexpr float kMessageScale = 0.5f;
// Measured before scaling: 900 at scale 0.5 is 450 on the panel, which leaves 45 free on each side
// of its 540.
constexpr float kMessageWrap = 900.0f;
constexpr qz::Color3B kMessageColor{200, 200, 200};
// The framed button of the game's text buttons at the alert's size, 160 x 80.
constexpr const char* kButtonFrame = "btn_alert";
constexpr float kButtonFontSize = 36.0f;
// Pressed, the answers light up as the game's other buttons do: the ones
// that go ahead in the colour of "Play again", the others in that of "Quit".
constexpr qz::Color3B kConfirmColor{40, 197, 121};
constexpr qz::Color3B kOtherColor{197, 170, 40};

// Where an alert goes: the current screen, or the running scene when no
// screen layer is alive.
qz::Node* alertParent() {
    if (_baseSceneLayer::_pCurBaseSceneLayer != nullptr) {
        return _baseSceneLayer::_pCurBaseSceneLayer;
    }
    return qz::Director::getInstance()->getRunningScene();
}

}  // namespace

popupAlert* popupAlert::create(std::string& text, std::function<void()> okAction, int dimOpacity) {
    qz::Node* parent = alertParent();
    if (parent == nullptr) {
        return nullptr;
    }
    auto* alert = new popupAlert();
    if (!alert->init(text, std::move(okAction), dimOpacity)) {
        delete alert;
        return nullptr;
    }
    alert->autorelease();
    parent->addChild(alert, kAlertZ);
    return alert;
}

// The other overload takes a non-const reference, which a literal or a const string cannot bind
// to, so a local copy is passed on.
popupAlert* popupAlert::create(const std::string& text, std::function<void()> okAction, int dimOpacity) {
    std::string copy = text;
    return create(copy, std::move(okAction), dimOpacity);
}

const char* popupAlert::buttonKey(int type) {
    switch (type) {
        case BTN_OK:
            return "OK";
        case BTN_YES:
            return "YES";
        case BTN_NO:
            return "NO";
        case BTN_CANCEL:
            return "Cancel";
        case BTN_LATER:
            return "Later";
        // An unknown type gets an empty key instead of a null pointer.
        default:
            return "";
    }
}

bool popupAlert::init(std::string& text, std::function<void()> okAction, int opacity) {
    blockTouches = true;
    // Clamped before the narrowing cast: 300 becomes 255, where the bare cast would wrap it to 44.
    dimOpacity = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));

    // The label comes before the frame because its wrapped height decides the panel's height.
    messageLabel = qz::Label::createWithSystemFont(text, "HelveticaNeue", kMessageFontSize, {kMessageWrap, 0},
                                                   qz::TextHAlignment::Center, qz::TextVAlignment::Center);
    messageLabel->setAnchorPoint({0.5f, 0.5f});
    messageLabel->setScale(kMessageScale);
    messageLabel->setColor(kMessageColor);
    messageLabel->enableShadow(qz::Color4B(kMessageColor, 255), qz::Size(1, -1));

    const qz::Size win = qz::Director::getInstance()->getWinSize();
    // The label's content size ignores its scale, so the scale is applied by hand. A label 200
    // high gives 200 * 0.5 + 240 = 340; in a 720 x 1280 window the panel's origin is then (90,
    // 470).
    const float height = messageLabel->getContentSize().height * kMessageScale + 240.0f;
    panelSize = qz::Size(kPanelWidth, height);
    panelOrigin = qz::Vec2((win.width - kPanelWidth) / 2, (win.height - height) / 2);
    if (!basePopupUIScene::init()) {
        return false;
    }
    // panel exists only after the base init. For a height of 340 the message is centred at y 218
    // and spans 168 to 268, clear of the buttons centred at y 60.
    messageLabel->setPosition(kPanelWidth / 2, (height - 24.0f) / 2 + 60.0f);
    panel->addChild(messageLabel, 10);

    buttonMenu_ = qz::Menu::create();
    buttonMenu_->setPosition(0, 0);
    panel->addChild(buttonMenu_, 10);

    // Without an okAction the alert starts with no buttons, and the caller adds them with addBtn.
    if (okAction) {
        addBtn(BTN_OK, std::move(okAction));
    }

    panel->setScale(0.0f);
    panel->runAction(qz::ScaleTo::create(kPopInSeconds, 1.0f));
    return true;
}

// The old button of this type is dropped first, so it is gone even when no new one can be made.
// The new entry goes to the end of the row, also when it replaces an earlier one.
void popupAlert::addBtn(int type, std::function<void()> action) {
    removeBtn(type);
    if (buttonMenu_ == nullptr) {
        return;
    }
    const bool confirms = type == BTN_OK || type == BTN_YES;
    qz::MenuItemSprite* button = makeMenuWithFrame(
        kButtonFrame, LocalizeManager::getInstance()->getString(buttonKey(type), nullptr),
        confirms ? kConfirmColor : kOtherColor,
        [this](qz::Ref* sender) { onClick(static_cast<qz::Node*>(sender)->getTag() - kButtonTagBase); },
        kButtonFontSize);
    if (button == nullptr) {
        return;
    }
    button->setTag(type + kButtonTagBase);
    buttonMenu_->addChild(button, 10);
    buttons.push_back({type, button, std::move(action)});
    rePositionBtn();
    updateKeyDefault();
}

void popupAlert::removeBtn(int type) {
    for (auto it = buttons.begin(); it != buttons.end();) {
        if (it->type == type) {
            if (it->button != nullptr) {
                it->button->removeFromParent();
            }
            // erase returns the entry after the removed one, so the iterator advances only in the
            // other branch.
            it = buttons.erase(it);
        } else {
            ++it;
        }
    }
    rePositionBtn();
    updateKeyDefault();
}

// OK outranks YES whatever order they were added in, because the types are tried in turn over the
// whole list. The second loop also writes false to the others, so a YES that was the default loses
// the mark when an OK joins it.
void popupAlert::updateKeyDefault() {
    const SBtnItem* confirm = nullptr;
    for (int type : {BTN_OK, BTN_YES}) {
        for (const SBtnItem& item : buttons) {
            if (confirm == nullptr && item.type == type) {
                confirm = &item;
            }
        }
    }
    for (const SBtnItem& item : buttons) {
        if (auto* button = dynamic_cast<qz::MenuItem*>(item.button)) {
            button->setKeyDefault(&item == confirm);
        }
    }
}

void popupAlert::rePositionBtn() {
    const std::size_t n = buttons.size();
    if (n == 0) {
        return;
    }
    // Two buttons stand 220 apart about the middle, at x 160 and 380, closer together than an even
    // split would put them.
    if (n == 2) {
        buttons[0].button->setPosition((kPanelWidth - 220.0f) / 2, kButtonY);
        buttons[1].button->setPosition((kPanelWidth - 220.0f) / 2 + 220.0f, kButtonY);
        return;
    }
    // The even split uses 530 of the width with a margin of 5 on each side. One button lands at 5
    // + 265 = 270, the middle; three stand about 176.7 apart, at roughly 93, 270 and 447.
    const float step = 530.0f / static_cast<float>(n);
    float x = 5.0f + step / 2;
    for (SBtnItem& item : buttons) {
        item.button->setPosition(x, kButtonY);
        x += step;
    }
}

void popupAlert::onClick(int type) {
    if (closing_) {
        return;
    }
    // The action may open another alert or replace the screen; this one
    // stays alive until it has closed itself.
    retain();
    auto found =
        std::find_if(buttons.begin(), buttons.end(), [type](const SBtnItem& b) { return b.type == type; });
    if (found != buttons.end() && found->callback) {
        // Copied because the action may add or remove buttons on this alert, which would destroy
        // the stored function while it runs.
        std::function<void()> callback = found->callback;
        callback();
    }
    // Closes even when no button of the type was found. If the action has already closed the
    // alert, this call does nothing.
    onClose();
    release();
}

void popupAlert::onClose() {
    if (closing_) {
        return;
    }
    closing_ = true;
    basePopupUIScene::onClose();
}

void popupAlert::onAndroidBackPress() {
    if (buttons.size() == 1) {
        onClick(buttons.front().type);
        return;
    }
    if (buttons.empty()) {
        onClose();
        return;
    }
    // The list is in the order of adding. With YES and NO the key answers NO; with YES and Cancel
    // no entry matches and the alert stays open.
    for (const SBtnItem& item : buttons) {
        if (item.type == BTN_OK || item.type == BTN_NO) {
            onClick(item.type);
            return;
        }
    }
}
