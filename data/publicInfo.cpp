/*
 * Keeps a state file that carries no values: loading checks only that the text parses, and saving
 * writes one constant object. unreadableOnDisk_ links the two, set by a load and handed to the
 * next save.
 */
#include "data/publicInfo.h"

#include <rapidjson/document.h>

#include "CommonSrc3/_common/paths/PathManager.h"
#include "data/PlayerStateFile.h"

publicInfo::publicInfo() {
    load();
}

publicInfo* publicInfo::sharedInfo() {
    static publicInfo* instance = new publicInfo();
    return instance;
}

std::string publicInfo::filePath() {
    return PathManager::getInstance()->getConfigPath() + kFileName;
}

void publicInfo::load() {
    loadPlayerState(
        filePath(), [this](std::string& json) { return resetData(json, false); }, unreadableOnDisk_);
    noticePending_ = unreadableOnDisk_;
}

bool publicInfo::resetData(std::string& json, bool save) {
    rapidjson::Document doc;
    if (const PlayerStateJson read = parsePlayerStateJson(json, doc); read != PlayerStateJson::kParsed) {
        return read == PlayerStateJson::kEmpty;  // nothing to apply, or broken
    }
    // Text that parses but has no "D", such as {}, is accepted without being written. load()
    // passes false here, so reading the file never writes it back.
    if (save && doc.IsObject() && doc.HasMember("D")) {
        this->save();
    }
    return true;
}

bool publicInfo::takeUnreadableNotice() {
    const bool pending = noticePending_;
    noticePending_ = false;
    return pending;
}

bool publicInfo::save() {
    return savePlayerState(filePath(), "{\"D\":{}}", unreadableOnDisk_);
}
