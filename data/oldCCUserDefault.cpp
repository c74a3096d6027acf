/*
 * Holds one process-wide legacy directory and joins the two file names to it; the settings path is
 * kept until the directory changes, the database path is built afresh on each call.
 */
#include "data/oldCCUserDefault.h"

#include "data/LegacySettings.h"

namespace {

std::string& directory() {
    static std::string dir;
    return dir;
}

std::string& xmlPath() {
    static std::string path;
    return path;
}

std::string inDirectory(const char* name) {
    const std::string& dir = directory();
    if (dir.empty()) {
        return {};
    }
    // A separator is added only when needed: "/old" and "/old/" both give "/old/userdata.bin".
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

void oldCCUserDefault::setLegacyDirectory(const std::string& dir) {
    directory() = dir;
    xmlPath().clear();
    forgetLegacySettings();
}

const std::string& oldCCUserDefault::legacyDirectory() {
    return directory();
}

void oldCCUserDefault::initXMLFilePath() {
    xmlPath() = inDirectory(kXMLFileName);
}

const std::string& oldCCUserDefault::getXMLFilePath() {
    if (xmlPath().empty()) {
        initXMLFilePath();
    }
    return xmlPath();
}

std::string oldCCUserDefault::getUserDatabasePath() {
    return inDirectory(kUserDatabaseName);
}
