/*
 * Holds the settings in memory, loads them once when a store is installed, and writes each one
 * back through keep() as its setter runs.
 */
#include "engine/platform/Accessibility.h"

namespace qz {

Accessibility* Accessibility::getInstance() {
    static Accessibility instance;
    return &instance;
}

void Accessibility::setStore(Store store) {
    store_ = std::move(store);
    // Without a reader the current values stay, though a writer in the same store is still used by
    // later changes.
    if (!store_.readInt) {
        return;
    }
    // The range is checked before the cast, so a stored 3 or -1 becomes Design.
    const int colours = store_.readInt(kColourKey, 0);
    colours_ = colours >= 0 && colours < kColourSchemeCount ? static_cast<ColourScheme>(colours)
                                                            : ColourScheme::Design;
    const int motion = store_.readInt(kMotionKey, 0);
    motion_ =
        motion >= 0 && motion < kMotionChoiceCount ? static_cast<MotionChoice>(motion) : MotionChoice::System;
    largerText_ = store_.readInt(kLargerTextKey, 0) == 1;
}

void Accessibility::setColourScheme(ColourScheme scheme) {
    colours_ = scheme;
    keep(kColourKey, static_cast<int>(scheme));
}

void Accessibility::setMotionChoice(MotionChoice choice) {
    motion_ = choice;
    keep(kMotionKey, static_cast<int>(choice));
}

bool Accessibility::reducedMotion() const {
    switch (motion_) {
        case MotionChoice::Reduced:
            return true;
        case MotionChoice::Full:
            return false;
        default:
            return systemReduced_;
    }
}

void Accessibility::setLargerText(bool on) {
    largerText_ = on;
    keep(kLargerTextKey, on ? 1 : 0);
}

// Assigning a fresh object also clears the system's motion wish, which the host must then set
// again.
void Accessibility::reset() {
    *this = Accessibility{};
}

void Accessibility::keep(const char* key, int value) const {
    if (store_.storeInt) {
        store_.storeInt(key, value);
    }
}

}  // namespace qz
