// The player's small state that must survive restarts: hints, stars, the
// how-to-play and review flags, and the page last viewed in each pack. It is
// kept in "privateinfo.dat" in the configuration folder as device-encrypted
// compact JSON followed by a line feed. Whoever changes a value saves at once.
#pragma once

#include <cstdint>
#include <string>

class privateInfo {
  public:
    // Defaults, then load().
    privateInfo();
    // Defaults only, the file left alone: for reading another installation's
    // state through resetData.
    enum NoLoad { kNoLoad };
    explicit privateInfo(NoLoad);

    // The process-wide state, created (and read from its file) on first use.
    static privateInfo* sharedInfo();

    // Reads the file when it exists and is not empty; values stay as they are
    // when it cannot be read, decrypted or parsed, and such a file is moved
    // aside by the next save instead of being written over.
    void load();
    // Takes the values from JSON text of the file's form. Empty text changes
    // nothing and gives true; text that does not parse gives false and changes
    // nothing; inside "D" every missing or mistyped member takes its default.
    bool resetData(std::string& json, bool save);
    // Replaces the file crash-safely; false when it could not be written (the
    // old file is then still intact) or must not be: while the settings that
    // keep the installation id are unreadable, nothing is written.
    bool save();
    // True once after a load that found the file there but unreadable (it
    // did not read, decrypt or parse), so that the game can tell the player;
    // the file is kept aside by the next save.
    bool takeUnreadableNotice();

    // The page remembered for a pack; 0 when none is.
    int getPageNoWithGameNo(int pack) const;
    void updatePageNoWithGameNo(int pack, int page, bool save);

    // The JSON text that save() encrypts.
    std::string toJson() const;
    static std::string filePath();

    int64_t hintCount;
    int64_t starCount;
    bool howToShown;
    bool reviewDone;
    int32_t reviewCounter;
    // Two decimal digits per pack: pack p owns characters 2p and 2p + 1.
    std::string pageNoOfGame;

    static constexpr int64_t kDefaultHintCount = 10;
    // Loaded counts are held within these, so that no later addition of the
    // game overflows whatever a file or a server copy says.
    static constexpr int64_t kMaxCount = 1000000000;
    static constexpr int32_t kMaxReviewCounter = 1000000;
    static constexpr const char* kFileName = "privateinfo.dat";

  private:
    void setDefaults();

    bool unreadableOnDisk_ = false;
    bool noticePending_ = false;
};
