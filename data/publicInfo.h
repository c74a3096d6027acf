// The sibling of the private state: its file "publicinfo.dat" has the same
// encryption and form but holds no values ({"D":{}}).
#pragma once

#include <string>

class publicInfo {
  public:
    publicInfo();
    static publicInfo* sharedInfo();

    void load();
    // True for empty or parsable JSON; saves when "D" is present and `save`.
    bool resetData(std::string& json, bool save);
    bool save();
    // True once after a load that found the file there but unreadable (it
    // did not read, decrypt or parse), so that the game can tell the player;
    // the file is kept aside by the next save.
    bool takeUnreadableNotice();

    static std::string filePath();
    static constexpr const char* kFileName = "publicinfo.dat";

  private:
    // The file could not be read: the next save moves it aside first.
    bool unreadableOnDisk_ = false;
    bool noticePending_ = false;
};
