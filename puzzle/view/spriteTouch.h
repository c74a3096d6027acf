// The circle that follows the finger while the line is drawn and blinks on
// the head while it rests.
#pragma once

#include "engine/nodes/Sprite.h"

class spriteTouch : public qz::Sprite {
  public:
    static spriteTouch* get();
    // Named apart from init(): the engine's sprite initialisers call init().
    bool initMarker();

    // Colours the circle.
    void changeColor(qz::Color3B c);
    qz::Sprite* getCircle() const { return circle_; }

  private:
    qz::Sprite* circle_ = nullptr;
};
