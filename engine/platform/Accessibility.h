// The player's accessibility settings: the colour scheme of the board, reduced
// motion, and larger text for the labels above the board. They live at the
// bottom of the layers so that the engine (fades), the board (its colours)
// and the screens all read the same values.
//
// Reduced motion follows the system's own setting (the browser's
// prefers-reduced-motion, GNOME's enable-animations on the desktop, handed in
// by the host) unless the player chose otherwise. reducedMotion() is the one question every animation asks.
//
// The values are kept in the settings store, which lives in a layer above
// this one: the application installs it with setStore() at start. Until then
// the settings are the defaults and are not kept.
#pragma once

#include <functional>

namespace qz {

enum class ColourScheme {
    Design = 0,        // the design's palette
    ColourSafe = 1,    // told apart in the three common colour-vision deficiencies
    HighContrast = 2,  // bright colours of strong contrast on the board
};
inline constexpr int kColourSchemeCount = 3;

enum class MotionChoice {
    System = 0,  // as the system asks (full motion where it says nothing)
    Reduced = 1,
    Full = 2,
};
inline constexpr int kMotionChoiceCount = 3;

class Accessibility {
  public:
    struct Store {
        std::function<int(const char* key, int fallback)> readInt;
        std::function<void(const char* key, int value)> storeInt;
    };

    static constexpr const char* kColourKey = "access.colours";
    static constexpr const char* kMotionKey = "access.motion";
    static constexpr const char* kLargerTextKey = "access.larger_text";

    static Accessibility* getInstance();

    // Reads the settings from `store` (values out of range fall back to the
    // defaults) and keeps every later change there.
    void setStore(Store store);

    ColourScheme colourScheme() const { return colours_; }
    void setColourScheme(ColourScheme scheme);

    MotionChoice motionChoice() const { return motion_; }
    void setMotionChoice(MotionChoice choice);
    // What the system asks for; the host tells it at start and on a change.
    void setSystemReducedMotion(bool reduced) { systemReduced_ = reduced; }
    bool systemReducedMotion() const { return systemReduced_; }
    // No drifting background, no shake, no blinking, no flying stars, fades
    // at once.
    bool reducedMotion() const;

    bool largerText() const { return largerText_; }
    void setLargerText(bool on);

    // Back to the defaults, without a store (tests).
    void reset();

  private:
    void keep(const char* key, int value) const;

    Store store_;
    ColourScheme colours_ = ColourScheme::Design;
    MotionChoice motion_ = MotionChoice::System;
    bool systemReduced_ = false;
    bool largerText_ = false;
};

// Seconds of an animation that reduced motion makes instant.
inline float motionSeconds(float seconds) {
    return Accessibility::getInstance()->reducedMotion() ? 0.0f : seconds;
}

}  // namespace qz
