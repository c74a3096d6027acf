// The base of every screen layer: it remembers the screen most recently made
// (alerts attach themselves to it) and routes the back key to the screen
// while no popup is open.
#pragma once

#include <initializer_list>

#include "engine/nodes/Layer.h"

namespace qz {
class EventListenerKeyboard;
class Node;
}  // namespace qz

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

    // The top edge, in window pixels, of the screen's row of buttons along
    // the bottom edge; 0 for a screen without one. Toasts are shown above
    // it, so that a notice never hides a button.
    virtual float bottomButtonsTop() const { return 0.0f; }

    // The priority of the back-key listeners of screens and popups alike.
    static constexpr int kBackKeyPriority = 10;

  protected:
    // The highest top edge, in window pixels, of the visible nodes among
    // `nodes` (null ones are skipped); 0 when there is none.
    static float topEdgeOf(std::initializer_list<const qz::Node*> nodes);

  private:
    void onBackKeyReleased(qz::KeyCode key, qz::Event* event);
    void dropBackKeyListener();

    qz::EventListenerKeyboard* backKeyListener_ = nullptr;
};
