/*
 * Lays out a group of buttons and turns one touch at a time into a press on one of them. A touch
 * that begins on an item starts tracking, moving changes which item is selected, and lifting the
 * finger activates the item still selected. tracking_ says a touch is in progress, while
 * selectedItem_ may be null during it if the finger has slid off every item.
 */
#include "engine/nodes/Menu.h"

#include "engine/Director.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/MenuItem.h"

namespace qz {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] != nullptr) {
            // The list index becomes the z order, so later items lie on top; a null entry is
            // skipped and leaves a gap.
            addChild(items[i], static_cast<int>(i));
        }
    }
    setTouchEnabled(true);
    // Wherever there are buttons, the keyboard can reach them.
    KeyFocus::getInstance()->install();
    return true;
}

void Menu::setEnabled(bool on) {
    enabled_ = on;
    // Disabling while an item is pressed also ends the touch, so lifting the finger activates
    // nothing.
    if (!on && selectedItem_ != nullptr) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
        tracking_ = false;
    }
}

void Menu::alignItemsVertically(float padding) {
    // Starts at minus one padding because the loop adds one per child. Two items 40 high with
    // padding 10 give 90, so y starts at 45 and their centres land at 25 and -25.
    float height = -padding;
    for (Node* child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // Widths 60 and 100 with padding 20 total 180, so x starts at -90 and the centres fall at -60
    // and 40.
    float x = -width / 2.0f;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 p = touch->getLocation();
    const auto& children = getChildren();
    // Topmost first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() && item->hitTest(p)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event* event) {
    // A second finger is refused while the first is tracked.
    if (!enabled_ || tracking_ || !isVisible()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* event) {
    if (!tracking_) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) {
        return;
    }
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
    }
    // Null when the finger is off every item; tracking goes on, so sliding back selects again.
    selectedItem_ = item;
    if (item != nullptr) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch* touch, Event* event) {
    if (!tracking_) {
        return;
    }
    // State is cleared before activation, so code run by the item finds the menu ready for a new
    // touch.
    tracking_ = false;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    // An item that released itself meanwhile (a long press that fired) has
    // already run; it is not activated a second time.
    if (item != nullptr && item->isSelected()) {
        // Activation may remove the menu or the item from the scene; these references keep both
        // alive until it returns.
        retain();
        item->retain();
        item->unselected();
        item->activate();
        item->release();
        release();
    }
}

void Menu::onTouchCancelled(Touch* touch, Event* event) {
    tracking_ = false;
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
}

void Menu::onExit() {
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    // Left set, the flag would make onTouchBegan refuse new touches after the menu returns to the
    // stage.
    tracking_ = false;
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgets a pressed item before it can be destroyed; the touch stays tracked until it ends.
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

}  // namespace qz
