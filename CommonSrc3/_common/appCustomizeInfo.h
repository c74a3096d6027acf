// The game's hooks into the shared service layer. This part registers the
// game's sound effects; the other hooks are added by the pieces they serve.
#pragma once

#include <functional>
#include <vector>

class appCustomizeInfo {
  public:
    struct AudioEntry {
        int id;
        const char* file;
    };

    // Registers the game's thirty effects with the sound manager, in table
    // order, then preloads every registered effect; on a host that loads
    // after the menu (PlatformManager::loadsAfterMenu) the preloading is left
    // to preloadAudioLater.
    static void initAudioResource();
    // On such a host: the registered effects preload one a frame after
    // `delay` seconds (once the main menu has faded in). Elsewhere nothing:
    // initAudioResource has preloaded them.
    static void preloadAudioLater(float delay);
    // The game's effect table: ids 500 to 529.
    static const std::vector<AudioEntry>& audioTable();
    // The application went to the background; the game has nothing to do.
    static void onEnterBackground() {}
    // Called first by the service layer's start: messages the host wants
    // shown become alerts (dimmed to 140) whose OK runs the host's action.
    static void init();
    // At launch: an incoming phone call runs the background hook.
    static void registerPhoneCallHandler();

    // What the first-run hook does lives above this layer: the stores carry
    // the earlier version's data over, the start-up screen runs the worker.
    struct FirstRunHooks {
        // Takes the earlier version's settings; true when there were any, so
        // that its progress is to be carried over too.
        std::function<bool()> migrateSettings;
        // Starts the progress migration when the start-up screen is live.
        std::function<void()> startDataMigration;
    };
    static void setFirstRunHooks(FirstRunHooks hooks);
    // The first start after installation (the service layer calls it again
    // at the next start when the progress migration it began did not end):
    // an upgrading player's settings are carried over at once and the
    // progress migration is started. The argument is not used.
    static void setFirstChargeItem(unsigned long long item);
};
