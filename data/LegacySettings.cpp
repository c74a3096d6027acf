/*
 * Answers look-ups of old settings from two globals: a map of values and a flag saying that the
 * file was read. Each look-up first calls ___getStandardUserDefaults, which filters the file and
 * fills the map. While no file is found the flag stays false, so the next call looks again.
 */
#include "data/LegacySettings.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "data/AESCrypt.h"
#include "data/oldCCUserDefault.h"

std::map<std::string, std::string> _gDataMap;
bool _bFindConfig = false;

namespace {

// The earlier version's settings were a few hundred bytes; anything far
// larger is not its file and is not read into memory.
constexpr std::streamoff kMaxSettingsBytes = 1 << 20;

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool ___getStandardUserDefaults() {
    if (_bFindConfig) {
        return true;
    }
    const std::string& path = oldCCUserDefault::getXMLFilePath();
    if (!isRegularFile(path)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; the text then stays empty, as for an oversized file.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size >= 0 && size <= kMaxSettingsBytes) {
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
            // Without the cast, bytes from 0x80 up could be negative and would be dropped,
            // breaking UTF-8 text.
            if (static_cast<unsigned char>(*it) >= 33) {
                text.push_back(*it);
            }
        }
    }
    for (const char* key :
         {kLegacyAddressKey, kLegacyHintKey, kLegacyStarKey, kLegacyHowToKey, kLegacyReviewKey}) {
        std::string value = __getValue(text, key);
        if (!value.empty()) {
            _gDataMap[key] = std::move(value);
        }
    }
    // Set even when no key was found, so the file is not read again.
    _bFindConfig = true;
    return true;
}

std::string ___getConfigValue(std::string key) {
    if (!___getStandardUserDefaults()) {
        return {};
    }
    auto it = _gDataMap.find(key);
    return it == _gDataMap.end() ? std::string() : it->second;
}

std::string __getValue(std::string& text, std::string key) {
    const std::string tag = "<" + key + ">";
    const std::string::size_type open = text.find(tag);
    if (open == std::string::npos) {
        return {};
    }
    const std::string::size_type begin = open + tag.size();
    // For "<k>12</k>" and key "k", begin is 3 and end is 5, giving "12".
    const std::string::size_type end = text.find('<', begin);
    if (end == std::string::npos) {
        return {};
    }
    return text.substr(begin, end - begin);
}

std::string __OldGetMacAddress() {
    return ___getConfigValue(kLegacyAddressKey);
}

std::string __OldAESDecryptWithDevice(std::string& hexText) {
    const std::string passphrase = appPassphrase().substr(0, 4) + __OldGetMacAddress();
    return AESDecrypt(hexText, passphrase);
}

void forgetLegacySettings() {
    // Cleared along with the flag, or keys absent from the next file would keep their old values.
    _gDataMap.clear();
    _bFindConfig = false;
}
