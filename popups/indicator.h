// The busy mark: a dark rounded box with a turning wheel, centred on a node.
// At most one exists at a time.
#pragma once

#include "engine/nodes/Scale9Sprite.h"

class indicator : public qz::Scale9Sprite {
  public:
    static constexpr int kIndicatorZ = 99999;
    static constexpr float kDegreesPerSecond = 120.0f;

    // Replaces the current indicator with one on `parent`; null when parent
    // is null or the pictures are missing.
    static indicator* create(qz::Node* parent);
    // Removes the current indicator, if any.
    static void remove();
    static indicator* current() { return current_; }

    ~indicator() override;

  private:
    static indicator* current_;
};
