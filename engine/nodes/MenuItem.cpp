/*
 * Builds pressable items that run a stored callback and, in the sprite variants, show one of up to
 * three child pictures. Selecting, releasing and enabling first change the flags in the base
 * class, then updateImages reads those flags to choose the picture, so the base call has to come
 * first. Changing a picture goes through replaceImage, which ends in the same refresh.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/input/KeyFocus.h"
#include "engine/nodes/Sprite.h"

namespace qz {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    callback_ = std::move(callback);
    return true;
}

MenuItem::~MenuItem() {
    KeyFocus::getInstance()->forget(this);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // The callback may remove this item (a closing popup); keep both alive.
    retain();
    // Run from a copy, since the callback may call setCallback and so destroy the stored function
    // while it is still running.
    Callback callback = callback_;
    callback(this);
    release();
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->init(normal, pressed, disabled, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::init(Node* normal, Node* pressed, Node* disabled, Callback callback) {
    // Tested before anything is attached: the normal picture gives the item its size and stands in
    // for the other two.
    if (normal == nullptr) {
        return false;
    }
    MenuItem::init(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(pressed);
    setDisabledImage(disabled);
    return true;
}

// The slot takes the new image before the old one is checked, otherwise the old picture would
// still be found in its own slot and stay a child. When the image already serves another state it
// has this item as parent, so addChild returns early and it is neither listed nor retained twice.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
    if (slot == image) {
        return;
    }
    Node* old = slot;
    slot = image;
    // One picture may serve several states (pressed = normal); it leaves
    // only when no state shows it any more.
    if (old != nullptr && old != normal_ && old != pressed_ && old != disabled_) {
        removeChild(old, true);
    }
    if (image != nullptr) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, z);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, 0);
    if (normal_ != nullptr) {
        setContentSize(normal_->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(pressed_, image, 0);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, 0);
}

// Disabled outranks pressed: an item that is both selected and disabled shows the disabled
// picture, or the normal one if there is none. Visibility is decided by comparing pointers, so a
// picture shared by two slots gets the same answer both times.
void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    if (!enabled_ && disabled_ != nullptr) {
        shown = disabled_;
    } else if (enabled_ && selected_ && pressed_ != nullptr) {
        shown = pressed_;
    }
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Callback callback) {
    Sprite* n = Sprite::create(normal);
    if (n == nullptr) {
        return nullptr;
    }
    // A null here is accepted, whether from an empty name or a failed load; updateImages then
    // falls back to the normal picture.
    Sprite* p = pressed.empty() ? nullptr : Sprite::create(pressed);
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    auto* item = new MenuItemImage();
    if (!item->init(n, p, d, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace qz
