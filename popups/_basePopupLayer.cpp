/*
 * Keeps live popups in a shared list and lets only the last one act on the back key. A popup joins
 * the list when constructed; entering the stage adds its key listener and keyboard focus hold, and
 * leaving undoes both. Closing, leaving and destruction each take it off the list, which is
 * harmless to repeat. An optional invisible menu item covers the window to catch taps.
 */
#include "popups/_basePopupLayer.h"

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "scenes/_baseSceneLayer.h"

std::vector<_basePopupLayer*> _basePopupLayer::_queuePopupLayer;

_basePopupLayer::_basePopupLayer() {
    _queuePopupLayer.push_back(this);
}

// Covers a popup destroyed without ever entering the stage. After a normal exit both calls find
// nothing to do.
_basePopupLayer::~_basePopupLayer() {
    dropBackKeyListener();
    removeSelfFromPopupQueue();
}

void _basePopupLayer::removeSelfFromPopupQueue() {
    std::erase(_queuePopupLayer, this);
}

void _basePopupLayer::onEnter() {
    if (backKeyListener_ == nullptr) {
        backKeyListener_ = qz::EventListenerKeyboard::create();
        // The popup holds its own reference, so the pointer stays valid until dropBackKeyListener
        // releases it. The null test above keeps a repeated entry from adding a second listener.
        backKeyListener_->retain();
        backKeyListener_->onKeyReleased = [this](qz::KeyCode key, qz::Event* event) {
            onBackKeyReleased(key, event);
        };
        qz::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            backKeyListener_, _baseSceneLayer::kBackKeyPriority);
    }
    // The keyboard, like a finger, reaches only the popup's own buttons.
    qz::KeyFocus::getInstance()->addModal(this);
    qz::Layer::onEnter();
}

void _basePopupLayer::onExit() {
    qz::KeyFocus::getInstance()->removeModal(this);
    dropBackKeyListener();
    removeSelfFromPopupQueue();
    qz::Layer::onExit();
}

void _basePopupLayer::dropBackKeyListener() {
    if (backKeyListener_ == nullptr) {
        return;
    }
    qz::Director::getInstance()->getEventDispatcher()->removeEventListener(backKeyListener_);
    backKeyListener_->release();
    backKeyListener_ = nullptr;
}

void _basePopupLayer::onBackKeyReleased(qz::KeyCode key, qz::Event* event) {
    if (key != qz::KeyCode::Back || event->isStopped() || !backKeyEnabled_) {
        return;
    }
    if (topPopup() != this) {
        return;
    }
    // Once the topmost popup has acted, no other listener may: the popup
    // under it would otherwise become the topmost and act on the same key.
    event->stopPropagation();
    // The handler may close the popup and drop its last other reference. The extra one keeps the
    // object alive until the handler returns; nothing may touch it after the release.
    retain();
    onAndroidBackPress();
    release();
}

void _basePopupLayer::onClose() {
    removeSelfFromPopupQueue();
    // Comes last because leaving the parent may destroy the popup.
    removeFromParent();
}

void _basePopupLayer::onAndroidBackPress() {
    onClose();
}

void _basePopupLayer::showNoTouch(bool above, std::function<void()> onTap) {
    noTouchCallback_ = std::move(onTap);
    const int z = above ? kNoTouchAboveZ : kNoTouchBelowZ;
    // A blocker already shown is reused: it gets the new callback and order, and no second one is
    // stacked.
    if (noTouchMenu_ != nullptr) {
        noTouchMenu_->setLocalZOrder(z);
        return;
    }
    qz::MenuItem* blocker = qz::MenuItem::create([this](qz::Ref*) {
        if (noTouchCallback_) {
            // Calls a copy because the callback may itself call showNoTouch, which replaces the
            // stored function while it is still running.
            auto callback = noTouchCallback_;
            callback();
        }
    });
    // Not a button of its own: the keyboard focus passes it by.
    blocker->setFocusable(false);
    blocker->setAnchorPoint({0, 0});
    blocker->setPosition(0, 0);
    blocker->setContentSize(qz::Director::getInstance()->getWinSize());
    noTouchMenu_ = qz::Menu::create(blocker);
    noTouchMenu_->setPosition(0, 0);
    addChild(noTouchMenu_, z);
}

void _basePopupLayer::hideNoTouch() {
    if (noTouchMenu_ == nullptr) {
        return;
    }
    noTouchMenu_->removeFromParent();
    // Clearing the pointer makes the next showNoTouch build a new menu instead of using the
    // removed one.
    noTouchMenu_ = nullptr;
}
