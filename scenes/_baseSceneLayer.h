// The base of every screen layer: it remembers the screen most recently made
// (alerts attach themselves to it) and routes the back key to the screen
// while no popup is open.
#pragma once

#include "engine/Layer.h"

namespace qz {
class EventListenerKeyboard;
}

class _baseSceneLayer : public qz::Layer {
  public:
    // The screen layer constructed last; null once that layer is gone.
    static _baseSceneLayer* _pCurBaseSceneLayer;

    _baseSceneLayer();
    ~_baseSceneLayer() override;

    void onEnter() override;
    void onExit() override;

    // The back key, when no popup is open. Screens override it.
    virtual void onAndroidBackPress() {}

    // The priority of the back-key listeners of screens and popups alike.
    static constexpr int kBackKeyPriority = 10;

  private:
    void onBackKeyReleased(qz::KeyCode key, qz::Event* event);
    void dropBackKeyListener();

    qz::EventListenerKeyboard* backKeyListener_ = nullptr;
};
