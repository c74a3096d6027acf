// The animated background that runs behind every screen. There is one effect
// for the whole game; each screen adopts it as it enters, so the particles
// keep flowing from screen to screen instead of starting over.
#pragma once

#include <string>

#include "engine/media/ParticleSystem.h"

class back_effect : public qz::ParticleSystem {
  public:
    // Null when the property list is missing or malformed.
    static back_effect* create(const std::string& plistFile);

    // Moves the effect under `layer` at z 0 without stopping it.
    void continueParticle(qz::Node* layer);
    // Takes the effect away from `layer` if it is still there; it keeps
    // running for the next screen to adopt.
    void leaveLayer(qz::Node* layer);
};
