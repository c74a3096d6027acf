// The frame every panel stands on: a black dimmer over the window and a dark
// 540-wide panel with a thin light border, whose taps go no further. The
// subclass sets the panel's height and origin (and the options) before
// init() builds it.
#pragma once

#include <cstdint>

#include "engine/Types.h"
#include "popups/_basePopupLayer.h"

namespace qz {
class LayerColor;
}

class basePopupUIScene : public _basePopupLayer {
  public:
    static constexpr float kPanelWidth = 540.0f;
    static constexpr std::uint8_t kPanelAlpha = 220;
    static constexpr float kBorder = 2.0f;
    static inline constexpr qz::Color3B kBorderColor{200, 200, 200};

    // Builds dimmer and panel from the members below.
    bool init() override;

    bool blockTouches = false;
    std::uint8_t dimOpacity = 140;
    qz::Size panelSize{kPanelWidth, 0.0f};
    qz::Vec2 panelOrigin;
    qz::LayerColor* dimmer = nullptr;
    qz::LayerColor* panel = nullptr;
};
