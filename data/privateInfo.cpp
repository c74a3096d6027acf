#include "data/privateInfo.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

#include "CommonSrc3/_common/paths/PathManager.h"
#include "data/PlayerStateFile.h"
#include "game/catalog/GameInfo.h"

namespace {

constexpr std::string::size_type kFullPageString = 30;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A JSON integer, or a string of decimal digits; anything else is missing.
std::optional<int64_t> readInteger(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return std::nullopt;
    }
    const rapidjson::Value& v = it->value;
    if (v.IsInt64()) {
        return v.GetInt64();
    }
    if (v.IsUint64()) {
        return std::numeric_limits<int64_t>::max();  // clamped by the caller
    }
    if (v.IsString()) {
        const char* begin = v.GetString();
        const char* end = begin + v.GetStringLength();
        if (begin == end || !std::all_of(begin, end, isDigit)) {
            return std::nullopt;
        }
        int64_t value = 0;
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec == std::errc::result_out_of_range) {
            return std::numeric_limits<int64_t>::max();  // digits only, so too big
        }
        if (ec != std::errc() || ptr != end) {
            return std::nullopt;
        }
        return value;
    }
    return std::nullopt;
}

// A string as it is; a number or a boolean as its JSON text.
std::optional<std::string> readText(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return std::nullopt;
    }
    const rapidjson::Value& v = it->value;
    if (v.IsString()) {
        return std::string(v.GetString(), v.GetStringLength());
    }
    if (v.IsNumber() || v.IsBool()) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        v.Accept(writer);
        return std::string(buffer.GetString(), buffer.GetSize());
    }
    return std::nullopt;
}

}  // namespace

privateInfo::privateInfo() {
    setDefaults();
    load();
}

privateInfo::privateInfo(NoLoad) {
    setDefaults();
}

privateInfo* privateInfo::sharedInfo() {
    static privateInfo* instance = new privateInfo();
    return instance;
}

void privateInfo::setDefaults() {
    hintCount = kDefaultHintCount;
    starCount = 0;
    howToShown = false;
    reviewDone = false;
    reviewCounter = 0;
    pageNoOfGame.clear();
}

std::string privateInfo::filePath() {
    return PathManager::getInstance()->getConfigPath() + kFileName;
}

void privateInfo::load() {
    loadPlayerState(
        filePath(), [this](std::string& json) { return resetData(json, false); }, unreadableOnDisk_);
    noticePending_ = unreadableOnDisk_;
}

bool privateInfo::resetData(std::string& json, bool save) {
    rapidjson::Document doc;
    if (const PlayerStateJson read = parsePlayerStateJson(json, doc); read != PlayerStateJson::kParsed) {
        return read == PlayerStateJson::kEmpty;  // nothing to apply, or broken
    }
    if (!doc.IsObject()) {
        return true;
    }
    // HasMember rather than comparing FindMember's iterator: that comparison
    // is ambiguous under C++20's reversed operators (clang warns).
    if (!doc.HasMember("D") || !doc["D"].IsObject()) {
        return true;
    }
    const rapidjson::Value& values = doc["D"];
    setDefaults();
    hintCount =
        std::clamp<int64_t>(readInteger(values, "hint_cnt").value_or(kDefaultHintCount), 0, kMaxCount);
    starCount = std::clamp<int64_t>(readInteger(values, "stat_cnt").value_or(0), 0, kMaxCount);
    howToShown = readInteger(values, "show_howto").value_or(0) != 0;
    reviewDone = readInteger(values, "review_chk").value_or(0) != 0;
    reviewCounter = static_cast<int32_t>(
        std::clamp<int64_t>(readInteger(values, "play_cnt").value_or(0), 0, kMaxReviewCounter));
    pageNoOfGame = readText(values, "pageno_of_game").value_or("");
    // Two characters for each pack of the catalogue; more is no page of ours.
    if (pageNoOfGame.size() > kFullPageString) {
        pageNoOfGame.resize(kFullPageString);
    }
    if (save) {
        this->save();
    }
    return true;
}

std::string privateInfo::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("D");
    writer.StartObject();
    writer.Key("hint_cnt");
    writer.Int64(hintCount);
    writer.Key("stat_cnt");
    writer.Int64(starCount);
    writer.Key("show_howto");
    writer.Int(howToShown ? 1 : 0);
    writer.Key("review_chk");
    writer.Int(reviewDone ? 1 : 0);
    writer.Key("play_cnt");
    writer.Int(reviewCounter);
    writer.Key("pageno_of_game");
    writer.String(pageNoOfGame.c_str(), static_cast<rapidjson::SizeType>(pageNoOfGame.size()));
    writer.EndObject();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool privateInfo::takeUnreadableNotice() {
    const bool pending = noticePending_;
    noticePending_ = false;
    return pending;
}

bool privateInfo::save() {
    return savePlayerState(filePath(), toJson(), unreadableOnDisk_);
}

int privateInfo::getPageNoWithGameNo(int pack) const {
    if (pack < 0 || static_cast<std::string::size_type>(pack) >= pageNoOfGame.size() / 2) {
        return 0;
    }
    // The string can come from a server copy or a damaged file; anything but
    // two digits would read as a negative or half a page number.
    const char* digits = pageNoOfGame.data() + 2 * static_cast<std::string::size_type>(pack);
    if (!isDigit(digits[0]) || !isDigit(digits[1])) {
        return 0;
    }
    // The screens index the pack's pages with it.
    const int page = (digits[0] - '0') * 10 + (digits[1] - '0');
    return pack < kPackCount ? std::min(page, gGameInfo[pack].pageCount - 1) : 0;
}

void privateInfo::updatePageNoWithGameNo(int pack, int page, bool save) {
    // Any other pack would grow the string without bound.
    if (pack < 0 || pack >= kPackCount) {
        return;
    }
    if (pageNoOfGame.size() < kFullPageString) {
        pageNoOfGame.append(kFullPageString - (pageNoOfGame.size() / 2) * 2, '0');
    }
    const std::string::size_type at = 2 * static_cast<std::string::size_type>(pack);
    if (pageNoOfGame.size() < at + 2) {
        pageNoOfGame.resize(at + 2, '0');
    }
    // Two characters per pack: a page outside 0..99 would shift every later pack.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", std::clamp(page, 0, 99));
    pageNoOfGame.replace(at, 2, digits, 2);
    if (save) {
        this->save();
    }
}
