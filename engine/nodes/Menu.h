// A layer of menu items that turns touches into presses: the finger going
// down on an item presses it, sliding moves the press to the item under the
// finger (or none), and lifting activates the pressed item. The menu claims
// and swallows only touches that start on an enabled, visible item. The
// keyboard reaches the items through KeyFocus.
#pragma once

#include <vector>

#include "engine/nodes/Layer.h"

namespace qz {

class MenuItem;

class Menu : public Layer {
  public:
    template <typename... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override { return initWithArray({}); }
    bool init(const std::vector<MenuItem*>& items) { return initWithArray(items); }
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);
    // The item pressed right now, or null.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void onExit() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void removeChild(Node* child, bool cleanup = true) override;

  private:
    MenuItem* itemForTouch(const Touch* touch) const;

    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace qz
