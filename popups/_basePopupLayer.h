// The base of every popup: the process-wide queue of live popups (the last
// is the topmost), the back key that only the topmost popup hears, and a
// full-window touch blocker. On stage a popup holds the keyboard focus
// inside itself (KeyFocus modal), as it holds the touches.
#pragma once

#include <functional>
#include <vector>

#include "engine/nodes/Layer.h"

namespace qz {
class EventListenerKeyboard;
class Menu;
}  // namespace qz

class _basePopupLayer : public qz::Layer {
  public:
    // Every live popup, oldest first: appended on construction, removed when
    // it closes, leaves the stage or is destroyed.
    static std::vector<_basePopupLayer*> _queuePopupLayer;
    static bool isPopupAlive() { return !_queuePopupLayer.empty(); }
    static _basePopupLayer* topPopup() { return isPopupAlive() ? _queuePopupLayer.back() : nullptr; }

    _basePopupLayer();
    ~_basePopupLayer() override;

    void onEnter() override;
    void onExit() override;

    // Takes the popup out of the queue and off its parent.
    virtual void onClose();
    // The back key while this is the topmost popup; closes by default.
    virtual void onAndroidBackPress();

    // A full-window invisible button that keeps touches from what lies
    // beneath: above everything of the popup (above) or below it. Tapping it
    // runs onTap.
    void showNoTouch(bool above, std::function<void()> onTap);
    void hideNoTouch();
    void removeSelfFromPopupQueue();

    // Whether the popup answers the back key at all (on by default).
    void setBackKeyEnabled(bool on) { backKeyEnabled_ = on; }

    static constexpr int kNoTouchAboveZ = 999999;
    static constexpr int kNoTouchBelowZ = -10;

  private:
    void onBackKeyReleased(qz::KeyCode key, qz::Event* event);
    void dropBackKeyListener();

    qz::EventListenerKeyboard* backKeyListener_ = nullptr;
    qz::Menu* noTouchMenu_ = nullptr;
    std::function<void()> noTouchCallback_;
    bool backKeyEnabled_ = true;
};
