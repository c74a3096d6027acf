// The game's hooks into the shared service layer. This part registers the
// game's sound effects; the other hooks are added by the pieces they serve.
#pragma once

#include <vector>

class appCustomizeInfo {
  public:
    struct AudioEntry {
        int id;
        const char* file;
    };

    // Registers the game's thirty effects with the sound manager, in table
    // order, then preloads every registered effect.
    static void initAudioResource();
    // The game's effect table: ids 500 to 529.
    static const std::vector<AudioEntry>& audioTable();
    // The application went to the background; the game has nothing to do.
    static void onEnterBackground() {}
};
