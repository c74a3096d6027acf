// A message panel with up to a few answer buttons (OK, YES, NO, Cancel,
// Later). It attaches itself to the current screen, blocks the touches under
// it, and answers the back key with the button the player would most likely
// mean. Enter and Space, with no button focused, press the confirming one:
// OK, else YES; an alert with neither has no such button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "popups/basePopupUIScene.h"

namespace qz {
class Label;
class Menu;
class Node;
}  // namespace qz

class popupAlert : public basePopupUIScene {
  public:
    // Button types; 3 is not used.
    enum ButtonType { BTN_OK = 0, BTN_YES = 1, BTN_NO = 2, BTN_CANCEL = 4, BTN_LATER = 5 };

    struct SBtnItem {
        int type = BTN_OK;
        qz::Node* button = nullptr;
        std::function<void()> callback;
    };

    static constexpr int kAlertZ = 100000;
    static constexpr int kButtonTagBase = 1000;
    static constexpr float kPopInSeconds = 0.15f;
    static constexpr float kButtonY = 60.0f;

    // An alert already shown on the current screen; with an okAction, one OK
    // button runs it. Null when the alert cannot be built or no screen is
    // there to show it.
    static popupAlert* create(std::string& text, std::function<void()> okAction, int dimOpacity);
    static popupAlert* create(const std::string& text, std::function<void()> okAction, int dimOpacity = 140);

    using basePopupUIScene::init;
    virtual bool init(std::string& text, std::function<void()> okAction, int opacity);

    // One button per type: adding a type again replaces it.
    void addBtn(int type, std::function<void()> action);
    void removeBtn(int type);
    void rePositionBtn();
    // Runs the first button of that type (if it has an action), then closes.
    void onClick(int type);

    void onClose() override;
    // One button: that button. None: close. More: the first OK or NO, else
    // nothing.
    void onAndroidBackPress() override;

    // The localisation key of a button type's label.
    static const char* buttonKey(int type);

    qz::Label* messageLabel = nullptr;
    std::vector<SBtnItem> buttons;

  private:
    // Marks the confirming button as the keyboard's default.
    void updateKeyDefault();

    qz::Menu* buttonMenu_ = nullptr;
    bool closing_ = false;
};
