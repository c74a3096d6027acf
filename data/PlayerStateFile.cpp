/*
 * Turns a state file into JSON and back, keeping "no file" apart from "a file that does not read".
 * Both readers share readWith and differ only in the id they decrypt with. loadPlayerState and
 * savePlayerState are joined by the caller's unreadableOnDisk flag: the load sets it, and the save
 * that follows uses it to move the old file aside before writing a new one.
 */
#include "data/PlayerStateFile.h"

#include <cctype>
#include <cstddef>

#include "data/PlayerCrypto.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/StoreSync.h"

namespace {

// A state file holds a few hundred characters. Anything this big is not one,
// and reading it whole would only cost memory and time.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The hexadecimal text of the file, trimmed; false when the file is there but
// cannot be read, is too big or is no regular file (a FIFO would block).
bool readCipherText(const std::string& path, std::string& hex, bool& missing) {
    missing = false;
    switch (qz::readRegularFile(path, kMaxFileBytes, hex)) {
        case qz::RegularFileRead::kMissing:
            missing = true;
            return true;
        case qz::RegularFileRead::kRead:
            break;
        case qz::RegularFileRead::kNotRegular:
        case qz::RegularFileRead::kTooBig:
        case qz::RegularFileRead::kFailed:
            hex.clear();
            return false;
    }
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) {
        hex.pop_back();
    }
    // A file of nothing but white space counts as missing, like an empty one.
    missing = hex.empty();
    return true;
}

template <typename Decrypt>
PlayerStateRead readWith(const std::string& path, std::string& json, Decrypt decrypt) {
    json.clear();
    std::string hex;
    bool missing = false;
    if (!readCipherText(path, hex, missing)) {
        return PlayerStateRead::kUnreadable;
    }
    if (missing) {
        return PlayerStateRead::kMissing;
    }
    json = decrypt(hex);
    // An empty text is how a failed decryption shows, so it must not pass as a state without
    // content.
    return json.empty() ? PlayerStateRead::kUnreadable : PlayerStateRead::kRead;
}

}  // namespace

PlayerStateRead readPlayerStateFile(const std::string& path, std::string& json) {
    return readWith(path, json, [](const std::string& hex) { return AESDecryptWithDevice(hex); });
}

PlayerStateRead readPlayerStateFile(const std::string& path, const std::string& installedUID,
                                    std::string& json) {
    return readWith(path, json,
                    [&](const std::string& hex) { return AESDecryptWithInstallation(hex, installedUID); });
}

bool writePlayerStateFile(const std::string& path, const std::string& json, bool moveAsideFirst) {
    // Asked before anything on the disk changes: a refusal here leaves the old file under its own
    // name, even when it was to be moved aside.
    if (!installedUIDIsKept()) {
        return false;
    }
    if (moveAsideFirst && !qz::moveFileAside(path)) {
        return false;
    }
    if (!qz::writeFileAtomically(path, AESEncryptWithDevice(json) + "\n")) {
        qz::storeWriteFailed();
        return false;
    }
    return true;
}

void loadPlayerState(const std::string& path, const std::function<bool(std::string& json)>& parse,
                     bool& unreadableOnDisk) {
    std::string json;
    switch (readPlayerStateFile(path, json)) {
        case PlayerStateRead::kMissing:
            break;
        case PlayerStateRead::kUnreadable:
            unreadableOnDisk = true;
            break;
        case PlayerStateRead::kRead:
            // Text that decrypts but is refused by the parser is marked too, so the next save
            // keeps the old file aside.
            if (!parse(json)) {
                unreadableOnDisk = true;
            }
            break;
    }
}

bool savePlayerState(const std::string& path, const std::string& json, bool& unreadableOnDisk) {
    if (!writePlayerStateFile(path, json, unreadableOnDisk)) {
        return false;
    }
    // Cleared only after the write has landed; a failed save leaves the mark for the next try.
    unreadableOnDisk = false;
    return true;
}

PlayerStateJson parsePlayerStateJson(const std::string& json, rapidjson::Document& doc) {
    // Tested first, because rapidjson reports an empty document as a parse error and it would come
    // out as kBroken.
    if (json.empty()) {
        return PlayerStateJson::kEmpty;
    }
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    return doc.HasParseError() ? PlayerStateJson::kBroken : PlayerStateJson::kParsed;
}
