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
    int timeAttack = -1;  // a time-attack index to start a run of, or -1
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

    // Starts a time-attack run of `index` (0 is 4x4) in the game scene;
    // false, with the reason in `why`, for an index the menu does not offer.
    static bool openTimeAttack(int index, std::string* why);

  private:
    static void tellIfSettingsUnreadable();
    LaunchLevel level_;
};
