/*
 * Keeps the player's daily results in a map by day, with the best streak beside it, and mirrors
 * both in one JSON state file. Construction loads the file; after that, look-ups are answered from
 * memory and a new clear is written out at once. A file that is there but cannot be read or parsed
 * leaves the store empty and sets a flag, which is passed along with the next write and cleared
 * only when a write succeeds.
 */
#include "data/DailyStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "CommonSrc3/_common/paths/PathManager.h"
#include "data/PlayerStateFile.h"

namespace qz::daily {

namespace {

constexpr int kMaxMoves = 1000000;
// 365 days, or 31,536,000,000 ms. That exceeds 32 bits, so the first factor is 64-bit to make the
// whole product so.
constexpr int64_t kMaxTimeMs = int64_t{1000} * 60 * 60 * 24 * 365;
constexpr int kMaxCount = 1000000;

// Integers too large for int64_t but within uint64_t give hi. Anything else that is no integer
// gives lo, including a number written with a fraction: 4.0 is read as lo, not 4.
int64_t clampedInt(const rapidjson::Value& v, int64_t lo, int64_t hi) {
    if (v.IsInt64()) {
        return std::clamp<int64_t>(v.GetInt64(), lo, hi);
    }
    return v.IsUint64() ? hi : lo;
}

}  // namespace

DailyStore::DailyStore() {
    load();
}

// The first call reads the file, from the document path as it is at that moment. The instance is
// not deleted.
DailyStore* DailyStore::shared() {
    static DailyStore* instance = new DailyStore();
    return instance;
}

std::string DailyStore::filePath() {
    return PathManager::getInstance()->getDocumentPath() + kFileName;
}

void DailyStore::load() {
    results_.clear();
    keptBest_ = 0;
    unreadableOnDisk_ = false;
    std::string json;
    switch (readPlayerStateFile(filePath(), json)) {
        case PlayerStateRead::kMissing:
            break;
        case PlayerStateRead::kUnreadable:
            unreadableOnDisk_ = true;
            break;
        case PlayerStateRead::kRead:
            if (!fromJson(json)) {
                unreadableOnDisk_ = true;
            }
            break;
    }
}

bool DailyStore::save() {
    if (!writePlayerStateFile(filePath(), toJson(), unreadableOnDisk_)) {
        return false;
    }
    unreadableOnDisk_ = false;
    return true;
}

// The pointer leads into the map: adding other days leaves it valid, load() does not.
const DayResult* DailyStore::resultOf(Day day) const {
    auto it = results_.find(day);
    return it == results_.end() ? nullptr : &it->second;
}

// Whether the clear was on time is decided here, from the two dates; the caller's onTime is
// overwritten. False means nothing was kept: the day already has a result, the store is full or
// the write failed.
bool DailyStore::recordClear(Day levelDay, Day openedOn, const DayResult& result) {
    if (results_.count(levelDay) != 0 || results_.size() >= kMaxDays) {
        return false;
    }
    DayResult kept = result;
    kept.onTime = levelDay == openedOn;
    const int oldBest = keptBest_;
    results_.emplace(levelDay, kept);
    // Must follow the emplace, since the streak is computed from the map with the new day in it.
    keptBest_ = bestStreak();
    if (!save()) {
        // Undone so that memory matches the file and the same clear can be recorded again; left
        // in, it would be refused as a duplicate.
        results_.erase(levelDay);
        keptBest_ = oldBest;
        return false;
    }
    return true;
}

int DailyStore::bestStreak() const {
    // The stored best can exceed what the rows yield: a file with best 30 whose rows make a run of
    // 12 still gives 30.
    return std::max(keptBest_, longestStreak(results_));
}

std::string DailyStore::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("D");
    writer.StartObject();
    writer.Key("best");
    writer.Int(bestStreak());
    writer.Key("days");
    writer.StartArray();
    for (const auto& [day, r] : results_) {
        // One row per day: date, moves, time in ms, perfect, hints, "Why?"
        // uses, on time.
        writer.StartArray();
        const std::string date = formatDay(day);
        writer.String(date.c_str(), static_cast<rapidjson::SizeType>(date.size()));
        writer.Int(r.moves);
        writer.Int64(r.timeMs);
        // Written as 1 or 0 because fromJson drops a row whose fields after the date are not all
        // numbers, and a JSON true is not one.
        writer.Int(r.perfect ? 1 : 0);
        writer.Int(r.hints);
        writer.Int(r.whyUses);
        writer.Int(r.onTime ? 1 : 0);
        writer.EndArray();
    }
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// On false the current results stay untouched. Empty text counts as a valid, empty store.
bool DailyStore::fromJson(const std::string& json) {
    if (json.empty()) {
        results_.clear();
        keptBest_ = 0;
        return true;
    }
    rapidjson::Document doc;
    // The iterative parser keeps its own stack, so deeply nested text cannot exhaust the call
    // stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("D") || !doc["D"].IsObject()) {
        return false;
    }
    const rapidjson::Value& values = doc["D"];
    DayResults read;
    int best = 0;
    if (values.HasMember("best")) {
        best = static_cast<int>(clampedInt(values["best"], 0, static_cast<int64_t>(kMaxDays)));
    }
    if (values.HasMember("days") && values["days"].IsArray()) {
        for (const auto& row : values["days"].GetArray()) {
            // A row that is not ours is skipped; the others are kept.
            if (!row.IsArray() || row.Size() < 7 || !row[0].IsString() || read.size() >= kMaxDays) {
                continue;
            }
            const auto day = parseDay(std::string(row[0].GetString(), row[0].GetStringLength()));
            bool numbers = true;
            for (rapidjson::SizeType i = 1; i < 7; ++i) {
                numbers = numbers && row[i].IsNumber();
            }
            if (!day || !numbers) {
                continue;
            }
            DayResult r;
            r.moves = static_cast<int>(clampedInt(row[1], 0, kMaxMoves));
            r.timeMs = clampedInt(row[2], 0, kMaxTimeMs);
            r.perfect = clampedInt(row[3], 0, 1) != 0;
            r.hints = static_cast<int>(clampedInt(row[4], 0, kMaxCount));
            r.whyUses = static_cast<int>(clampedInt(row[5], 0, kMaxCount));
            r.onTime = clampedInt(row[6], 0, 1) != 0;
            // Of two rows with the same date the first is kept, as emplace does not overwrite.
            read.emplace(*day, r);
        }
    }
    results_ = std::move(read);
    keptBest_ = best;
    return true;
}

}  // namespace qz::daily
