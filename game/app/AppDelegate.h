// The game's application object: wires the services at launch, loads the
// shared pictures and sounds, and opens the first screen. Until the menus
// exist the first screen is the game scene, on the level the host asked for
// (or the first level of the first pack), and leaving it comes back there.
#pragma once

#include <string>

#include "engine/Application.h"

struct LaunchLevel {
    bool given = false;
    int pack = 0, page = 0, level = 0;
};

class AppDelegate : public qz::Application {
  public:
    explicit AppDelegate(LaunchLevel level = {}) : level_(level) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Sets the play state for regular play of (pack, page, level) and opens
    // the game scene on it; false, with the reason in `why`, when the
    // catalogue has no such level.
    static bool openLevel(const LaunchLevel& level, std::string* why);

  private:
    static void tellIfSettingsUnreadable();
    LaunchLevel level_;
};
