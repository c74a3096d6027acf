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
    std::string json;
    switch (readPlayerStateFile(filePath(), json)) {
        case PlayerStateRead::kMissing:
            break;
        case PlayerStateRead::kUnreadable:
            unreadableOnDisk_ = true;
            break;
        case PlayerStateRead::kRead:
            if (!resetData(json, false)) {
                unreadableOnDisk_ = true;
            }
            break;
    }
    noticePending_ = unreadableOnDisk_;
}

bool publicInfo::resetData(std::string& json, bool save) {
    if (json.empty()) {
        return true;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        return false;
    }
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
    if (!writePlayerStateFile(filePath(), "{\"D\":{}}", unreadableOnDisk_)) {
        return false;
    }
    unreadableOnDisk_ = false;
    return true;
}
