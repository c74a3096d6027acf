// The frame of the game's own popups (level clear, more hints, time over): a
// panel centred on a point with a title and two text lines, an optional
// close button, popping in from scale 0. Subclasses set panelSize.height and
// hasCloseButton, then call initWithParent.
#pragma once

#include "engine/Types.h"
#include "popups/basePopupUIScene.h"

namespace qz {
class Label;
class Ref;
}  // namespace qz

// What a popup hands the screen's controls back to when its close button
// shuts it; the game scene registers itself while it lives.
class popupMenuOwner {
  public:
    virtual ~popupMenuOwner() = default;
    virtual void menuEnable(bool on) = 0;
};

class popupBaseLayer : public basePopupUIScene {
  public:
    static constexpr float kPopInSeconds = 0.2f;

    // The game scene, or null; its menus are enabled again by clickBack.
    static popupMenuOwner* gameMenuOwner;

    bool initWithParent(qz::Vec2 centre);

    // The close button: gives the game scene its menu back and closes.
    virtual void clickBack(qz::Ref* sender);
    // Runs when the pop-in has finished.
    virtual void layerReady() {}

    bool hasCloseButton = false;
    qz::Label* titleLabel = nullptr;
    qz::Label* line1Label = nullptr;
    qz::Label* line2Label = nullptr;
};
