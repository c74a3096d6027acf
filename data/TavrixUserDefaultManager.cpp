/*
 * Stores typed settings as encrypted text through one shared reader and one shared writer. A
 * setter formats its value and hands it to the writer; a getter parses what the reader returns,
 * or, when that is empty, sends the default through the matching setter. Reading can therefore
 * change the store, and a flush is needed after getters too if such defaults are to last. Names
 * and values both depend on the installation id, so under another id the old entries are not
 * found.
 */
#include "data/TavrixUserDefaultManager.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "data/AESCrypt.h"
#include "data/PlayerCrypto.h"
#include "engine/platform/UserDefault.h"

namespace {

qz::UserDefault* store() {
    return qz::UserDefault::getInstance();
}

// The value is encrypted twice: with the key name, so that values cannot be
// swapped between keys, then with the device passphrase.
void writeValueText(const std::string& key, const std::string& text) {
    // For key "frun" and text "1", the entry's name is "frun" under the device passphrase, and its
    // value is "1" encrypted with "frun" and then with the device passphrase.
    store()->setStringForKey(AESEncryptWithDevice(key), AESEncryptWithDevice(AESEncrypt(text, key)));
}

}  // namespace

std::string TavrixUserDefaultManager::readValueText(const std::string& key) {
    const std::string stored = store()->getStringForKey(AESEncryptWithDevice(key), NOTHING_VAL);
    // The marker is plain text that was never encrypted, so it has to be caught before decryption.
    if (stored == NOTHING_VAL) {
        return {};
    }
    const std::string inner = AESDecryptWithDevice(stored);
    if (inner.empty()) {
        return {};
    }
    return AESDecrypt(inner, key);
}

bool TavrixUserDefaultManager::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string text = readValueText(key);
    if (text.empty()) {
        setBoolForKey(key, defaultValue);
        return defaultValue;
    }
    // Only text that parses to 1 is true; "0", "2" and "yes" all give false.
    return std::atoi(text.c_str()) == 1;
}

void TavrixUserDefaultManager::setBoolForKey(const std::string& key, bool value) {
    writeValueText(key, value ? "1" : "0");
}

int TavrixUserDefaultManager::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string text = readValueText(key);
    if (text.empty()) {
        setIntegerForKey(key, defaultValue);
        return defaultValue;
    }
    // Parsing stops at the first character that is no digit: "12abc" gives 12. Text without a
    // number gives 0, not the default, which is used for empty text alone.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void TavrixUserDefaultManager::setIntegerForKey(const std::string& key, int value) {
    writeValueText(key, std::to_string(value));
}

uint64_t TavrixUserDefaultManager::getInt64ForKey(const std::string& key, uint64_t defaultValue) {
    const std::string text = readValueText(key);
    if (text.empty()) {
        setInt64ForKey(key, defaultValue);
        return defaultValue;
    }
    // The unsigned parser is needed for values above the signed range, up to 18446744073709551615.
    return std::strtoull(text.c_str(), nullptr, 10);
}

void TavrixUserDefaultManager::setInt64ForKey(const std::string& key, uint64_t value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRIu64, value);
    writeValueText(key, buf);
}

long TavrixUserDefaultManager::getLongForKey(const std::string& key, long defaultValue) {
    const std::string text = readValueText(key);
    if (text.empty()) {
        setLongForKey(key, defaultValue);
        return defaultValue;
    }
    return std::strtol(text.c_str(), nullptr, 10);
}

void TavrixUserDefaultManager::setLongForKey(const std::string& key, long value) {
    char buf[32];
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the buffer has room
    // to spare.
    std::snprintf(buf, sizeof buf, "%ld", value);
    writeValueText(key, buf);
}

double TavrixUserDefaultManager::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string text = readValueText(key);
    if (text.empty()) {
        setDoubleForKey(key, defaultValue);
        return defaultValue;
    }
    return std::strtod(text.c_str(), nullptr);
}

void TavrixUserDefaultManager::setDoubleForKey(const std::string& key, double value) {
    // "%f" of a huge value runs to over 300 digits.
    char buf[400];
    // Six decimals are kept: 0.12345678 is stored as "0.123457", and 0.0000001 reads back as 0.
    std::snprintf(buf, sizeof buf, "%f", value);
    writeValueText(key, buf);
}

std::string TavrixUserDefaultManager::getStringForKey(const std::string& key,
                                                      const std::string& defaultValue) {
    const std::string text = readValueText(key);
    if (text.empty()) {
        setStringForKey(key, defaultValue);
        return defaultValue;
    }
    return text;
}

void TavrixUserDefaultManager::setStringForKey(const std::string& key, const std::string& value) {
    writeValueText(key, value);
}

bool TavrixUserDefaultManager::flush() {
    return store()->flush();
}
