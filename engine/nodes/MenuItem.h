// Menu items: nodes that a Menu presses, releases and activates. A subclass
// that needs its own press look overrides selected() / unselected() and calls
// the base; activate() runs the callback.
#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace qz {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init(Callback callback);
    bool init() override { return init(nullptr); }
    // Drops the keyboard focus (KeyFocus) if it rests here.
    ~MenuItem() override;

    // The finger went down on the item, or slid back onto it.
    virtual void selected() { selected_ = true; }
    // The finger lifted or slid off.
    virtual void unselected() { selected_ = false; }
    // A release inside: runs the callback (only while enabled).
    virtual void activate();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }
    // Whether the keyboard focus may rest on the item (on by default; off for
    // the invisible touch blockers of popups).
    void setFocusable(bool on) { focusable_ = on; }
    bool isFocusable() const { return focusable_; }
    // The item Enter and Space press while nothing has the keyboard focus
    // (a popup's confirming button).
    void setKeyDefault(bool on) { keyDefault_ = on; }
    bool isKeyDefault() const { return keyDefault_; }
    // The item the first Tab or arrow lands on while nothing has the focus
    // (a screen's likeliest choice), instead of the first in reading order.
    void setFirstFocus(bool on) { firstFocus_ = on; }
    bool isFirstFocus() const { return firstFocus_; }
    // The item's rectangle in its parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

  protected:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
    bool focusable_ = true;
    bool keyDefault_ = false;
    bool firstFocus_ = false;
};

// An item drawn by one of three images: normal, pressed, disabled. A missing
// pressed or disabled image falls back to the normal one.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* pressed, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* pressed, Callback callback) {
        return create(normal, pressed, nullptr, std::move(callback));
    }
    using MenuItem::init;
    bool init(Node* normal, Node* pressed, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

  protected:
    void updateImages();
    void replaceImage(Node*& slot, Node* image, int z);

    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

// MenuItemSprite from picture files.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled = "", Callback callback = nullptr);
};

}  // namespace qz
