// The game's application object: wires the services at launch and opens the
// start-up screen, which leads to the main menu; with a level given it opens
// the game on that level instead. Going to the background stops the frames
// and the sound until the game comes back.
#pragma once

#include <string>

#include "engine/app/Application.h"

class SoundManager;

struct LaunchLevel {
    bool given = false;
    int pack = 0, page = 0, level = 0;
    int timeAttack = -1;  // a time-attack index to start a run of, or -1
};

class AppDelegate : public qz::Application {
  public:
    // `sound` is the manager the background pauses; null means the game's own.
    explicit AppDelegate(LaunchLevel level = {}, SoundManager* sound = nullptr)
        : level_(level), sound_(sound) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // A turn between portrait and landscape lays the running screen out
    // again (game/app/WindowTurn.h), as soon as it allows.
    void applicationFrameResized() override;

    // Sets the play state for regular play of (pack, page, level) and opens
    // the game scene on it; false, with the reason in `why`, when the
    // catalogue has no such level.
    static bool openLevel(const LaunchLevel& level, std::string* why);
    // Replaces the running scene with the main menu in a fade.
    static void openMainMenu();
    // Tells the player once when the settings file could not be read, or
    // else when a player state file is there but could not be read.
    static void tellIfSettingsUnreadable();
    static void tellStateUnreadable();

    // Starts a time-attack run of `index` (0 is 4x4) in the game scene;
    // false, with the reason in `why`, for an index the menu does not offer.
    static bool openTimeAttack(int index, std::string* why);

  private:
    SoundManager* sound() const;
    void followWindowTurn();

    LaunchLevel level_;
    SoundManager* sound_;
};
