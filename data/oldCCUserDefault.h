// Where an earlier version of the game left the player's files: its XML
// settings file "UserDefault.xml" and its progress database "userdata.bin",
// side by side in one directory. On a phone that is the application's private
// data directory; on the desktop the host names it (--legacy-dir) and without
// one there is none. These files are only ever read.
#pragma once

#include <string>

class oldCCUserDefault {
  public:
    // The directory of the earlier version's files; "" for none. Setting it
    // forgets the settings read from the previous one.
    static void setLegacyDirectory(const std::string& dir);
    static const std::string& legacyDirectory();

    // Joins the settings file's path from the directory and keeps it.
    static void initXMLFilePath();
    // The settings file's path; "" when there is no legacy directory.
    static const std::string& getXMLFilePath();
    // The progress database's path; "" when there is no legacy directory.
    static std::string getUserDatabasePath();

    static constexpr const char* kXMLFileName = "UserDefault.xml";
    static constexpr const char* kUserDatabaseName = "userdata.bin";
};
