// A small scene of the engine that the host shows until the game's own
// application takes its place: a coloured backdrop, a turning sprite, labels
// (Latin and Korean) and a menu whose button counts presses.
#pragma once

#include "engine/Application.h"

namespace qz {

class DemoApplication : public Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace qz
