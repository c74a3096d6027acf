// A read-only look at one installation's stores, for checking a player's
// progress without the game: the player state, the settings, the results of
// every pack, the time-attack bests and the daily puzzle's days. Reading never creates or changes a
// file in the data directory.
#pragma once

#include <map>
#include <string>
#include <vector>

struct PackProgress {
    bool hasFile = false;
    int levels = 0;  // page count * 30
    int solved = 0;
    int perfect = 0;
    int page = 0;  // page remembered in the player state
};

struct ProgressSnapshot {
    std::string dataDir;  // the writable directory, ending with "/"
    bool hasInstallationId = false;
    bool settingsUnreadable = false;  // the settings file is there but does not parse
    bool hasStateFile = false;
    bool stateReadable = false;  // decrypted and parsed
    long long hintCount = 0;
    long long starCount = 0;
    bool howToShown = false;
    bool reviewDone = false;
    int reviewCounter = 0;
    std::map<std::string, std::string> settings;  // key -> plain value text, when stored
    std::vector<PackProgress> packs;              // one per pack of the catalogue
    bool hasDatabase = false;
    bool databaseReadable = false;       // neither corrupt nor some other file
    std::map<int, int> timeAttackBests;  // time-attack index -> best run
    std::map<std::string, int> achievementCounts;
    // The daily puzzle's store ("daily.dat" beside the pack files).
    bool hasDailyFile = false;
    bool dailyReadable = false;
    int dailyDaysPlayed = 0;
    int dailyOnTime = 0;
    int dailyBestStreak = 0;
    std::string dailyLastDay;  // "YYYY-MM-DD" of the newest day played
};

// Reads the stores under `dataDir` (the game's writable directory). False,
// with `error` set, when the directory does not exist.
bool readProgressSnapshot(const std::string& dataDir, ProgressSnapshot& out, std::string& error);

// The snapshot as readable text, one fact per line.
std::string formatProgressSnapshot(const ProgressSnapshot& snapshot);
