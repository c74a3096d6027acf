// The screens' way to the progress file: making one of the player's stores,
// checking one the player gives, and taking it in place of the current
// progress. The screens reach the stores only through these.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace ProgressTransfer {

// What the game writes into the file, and the file's name for `now`
// ("Bridgeline-progress-YYYYMMDD.json", local date).
bool makeFile(std::string& text);
std::string fileName(std::time_t now);

struct Counts {
    int solved = 0;
    int perfect = 0;
    std::int64_t stars = 0;
    std::int64_t hints = 0;
};

enum class Check {
    kReady,    // a sound file of ours: it is kept, waiting for importPending
    kForeign,  // no progress file of this game
    kDamaged,  // ours, but cut short or changed
    kNewer,    // made by a later version of the game
};

struct Offer {
    Check check = Check::kForeign;
    Counts current;       // what the player has now
    Counts incoming;      // what the file holds (kReady only)
    std::string created;  // when the file was made, "YYYY-MM-DD HH:MM" UTC
};

// Checks a file's text; a sound one waits for importPending, replacing any
// that waited before.
Offer check(const std::string& text);

enum class Import {
    kImported,
    kNothingWaiting,
    kRefused,      // the settings that hold the installation id are unreadable
    kAsideFailed,  // the current progress could not be kept aside: nothing changed
    kWriteFailed,  // the new progress could not be written: nothing changed
};

// Keeps the current stores aside (under the data folder, in a folder named
// with `now`), writes the waiting file's stores and reloads every store the
// game holds. `asideDir` gets the folder of the kept copy.
Import importPending(std::time_t now, std::string* asideDir = nullptr);
// Forgets a waiting file (the player said no).
void dropPending();

}  // namespace ProgressTransfer
