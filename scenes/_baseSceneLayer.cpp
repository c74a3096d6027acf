#include "scenes/_baseSceneLayer.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "popups/_basePopupLayer.h"

_baseSceneLayer* _baseSceneLayer::_pCurBaseSceneLayer = nullptr;

_baseSceneLayer::_baseSceneLayer() {
    _pCurBaseSceneLayer = this;
}

_baseSceneLayer::~_baseSceneLayer() {
    dropBackKeyListener();
    if (_pCurBaseSceneLayer == this) {
        _pCurBaseSceneLayer = nullptr;
    }
}

float _baseSceneLayer::topEdgeOf(std::initializer_list<const qz::Node*> nodes) {
    float top = 0.0f;
    for (const qz::Node* node : nodes) {
        if (node == nullptr || !node->isVisible()) {
            continue;
        }
        const float y = node->convertToWorldSpace({0.0f, node->getContentSize().height}).y;
        top = std::max(top, y);
    }
    return top;
}

void _baseSceneLayer::onEnter() {
    // Registered before the children enter, so that a popup already on this
    // screen hears the key after the screen has passed it by.
    if (backKeyListener_ == nullptr) {
        backKeyListener_ = qz::EventListenerKeyboard::create();
        backKeyListener_->retain();
        backKeyListener_->onKeyReleased = [this](qz::KeyCode key, qz::Event* event) {
            onBackKeyReleased(key, event);
        };
        qz::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            backKeyListener_, kBackKeyPriority);
    }
    qz::Layer::onEnter();
}

void _baseSceneLayer::onExit() {
    dropBackKeyListener();
    qz::Layer::onExit();
}

void _baseSceneLayer::dropBackKeyListener() {
    if (backKeyListener_ == nullptr) {
        return;
    }
    qz::Director::getInstance()->getEventDispatcher()->removeEventListener(backKeyListener_);
    backKeyListener_->release();
    backKeyListener_ = nullptr;
}

void _baseSceneLayer::onBackKeyReleased(qz::KeyCode key, qz::Event* event) {
    // Only the back keys act as back; the rest of a desktop keyboard does not.
    if (key != qz::KeyCode::Back || event->isStopped()) {
        return;
    }
    // An open popup owns the back key.
    if (_basePopupLayer::isPopupAlive()) {
        return;
    }
    event->stopPropagation();
    onAndroidBackPress();
}
