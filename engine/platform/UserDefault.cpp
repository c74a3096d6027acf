#include "engine/platform/UserDefault.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/StoreSync.h"

namespace qz {

namespace {

constexpr const char* kRootName = "userDefaultRoot";
constexpr const char* kEntryName = "entry";

// Keys are stored as attributes, not element names: stored keys are often
// hexadecimal text starting with a digit, which is no valid element name.
constexpr const char* kKeyAttr = "key";
constexpr const char* kValueAttr = "value";

// The settings are a few dozen short entries; a file this big is no settings
// file of ours, and reading it would only cost memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Takes the text only when the parser used all of it: "12" gives 12, while "12px" and an
// out-of-range number give the fallback. Leading white space passes, since the strto functions
// skip it.
template <typename T, typename Parse>
T parseOr(const std::string* text, T fallback, Parse parse) {
    if (text == nullptr || text->empty()) {
        return fallback;
    }
    char* end = nullptr;
    // The strto functions set errno on overflow but never reset it, so an ERANGE left by an
    // earlier call would reject a good value.
    errno = 0;
    T value = parse(text->c_str(), &end);
    if (end == text->c_str() || *end != '\0' || errno == ERANGE) {
        return fallback;
    }
    return value;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    // Allocated and never deleted, so the store can still be used by destructors that run at exit.
    static UserDefault* instance = new UserDefault();
    return instance;
}

UserDefault::UserDefault(const std::string& filePath) : filePath_(filePath) {}

void UserDefault::ensureLoaded() {
    if (loaded_) {
        return;
    }
    // Resolved at first use, so a writable directory set before then is the one that counts.
    if (filePath_.empty()) {
        filePath_ = FileUtils::getInstance()->getWritablePath() + kFileName;
    }
    load();
}

void UserDefault::load() {
    loaded_ = true;
    unreadable_ = false;
    noticePending_ = false;
    values_.clear();
    std::string text;
    const RegularFileRead read = readRegularFile(filePath_, kMaxFileBytes, text);
    if (read == RegularFileRead::kMissing) {
        return;  // a new installation
    }
    // Anything else that exists counts as the player's settings, even an
    // empty file, a FIFO or a folder: a missing id must never be taken for a
    // new installation.
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = nullptr;
    if (read == RegularFileRead::kRead && doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) {
        root = doc.FirstChildElement(kRootName);
    }
    if (root == nullptr) {
        unreadable_ = true;
        noticePending_ = true;
        return;
    }
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(kEntryName); e != nullptr;
         e = e->NextSiblingElement(kEntryName)) {
        const char* key = e->Attribute(kKeyAttr);
        const char* value = e->Attribute(kValueAttr);
        if (key != nullptr && value != nullptr) {
            values_[key] = value;
        }
    }
}

// The pointer leads into values_, so it holds only until the key is erased or the map reloaded;
// callers finish with it before giving up the mutex.
const std::string* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::string* text = find(key);
    if (text == nullptr) {
        return defaultValue;
    }
    if (*text == "true") {
        return true;
    }
    if (*text == "false") {
        return false;
    }
    // Only the exact lower-case words count: "1" or "TRUE" gives the default.
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    long value = parseOr<long>(find(key), defaultValue,
                               [](const char* s, char** end) { return std::strtol(s, end, 10); });
    // Where long is wider than int, 3000000000 parses without ERANGE and the cast would change it,
    // so it gives the default instead.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return parseOr<float>(find(key), defaultValue,
                          [](const char* s, char** end) { return std::strtof(s, end); });
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return parseOr<double>(find(key), defaultValue,
                           [](const char* s, char** end) { return std::strtod(s, end); });
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::string* text = find(key);
    // A stored empty string is returned as it is, whereas the numeric getters treat one as
    // missing.
    return text == nullptr ? defaultValue : *text;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setStringForKey(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    char buf[64];
    // Nine significant digits bring every finite float back unchanged: 0.1f is stored as
    // "0.100000001".
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    setStringForKey(key, buf);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    char buf[64];
    // A double needs seventeen digits for the same: 0.1 becomes "0.10000000000000001".
    std::snprintf(buf, sizeof buf, "%.17g", value);
    setStringForKey(key, buf);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The file must be read before the change, because load() clears the map and would drop the
    // new value.
    ensureLoaded();
    values_[key] = value;
}

bool UserDefault::hasKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return find(key) != nullptr;
}

std::map<std::string, std::string> UserDefault::entries() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ensureLoaded();
    return values_;
}

void UserDefault::removeKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ensureLoaded();
    values_.erase(key);
}

bool UserDefault::flush() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ensureLoaded();
    if (unreadable_) {
        return false;
    }
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement(kRootName);
    doc.InsertEndChild(root);
    for (const auto& [key, value] : values_) {
        tinyxml2::XMLElement* entry = doc.NewElement(kEntryName);
        entry->SetAttribute(kKeyAttr, key.c_str());
        entry->SetAttribute(kValueAttr, value.c_str());
        root->InsertEndChild(entry);
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize counts the terminating zero, which does not belong in the file.
    const std::size_t size = printer.CStrSize() > 0 ? static_cast<std::size_t>(printer.CStrSize() - 1) : 0;
    // The printer writes a carriage return raw, and every XML reader turns a
    // raw one into a line feed: a value holding one would change across a
    // flush. The printer's own text holds none, so each one here belongs to a
    // key or a value and is written as its character reference.
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = printer.CStr()[i];
        if (c == '\r') {
            text += "&#13;";
        } else {
            text += c;
        }
    }
    if (!writeFileAtomically(filePath_, text.data(), text.size())) {
        storeWriteFailed();
        return false;
    }
    return true;
}

bool UserDefault::isUnreadable() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ensureLoaded();
    return unreadable_;
}

bool UserDefault::takeUnreadableNotice() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ensureLoaded();
    const bool pending = noticePending_;
    noticePending_ = false;
    return pending;
}

void UserDefault::setFilePath(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    filePath_ = path;
    // An empty path selects the default file, which ensureLoaded() resolves once loaded_ is
    // cleared. A named path calls load() directly, since ensureLoaded() would return early on a
    // store already loaded.
    if (filePath_.empty()) {
        loaded_ = false;
        ensureLoaded();
    } else {
        load();
    }
}

std::string UserDefault::getFilePath() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Until the first load, a store on the default file has an empty path.
    ensureLoaded();
    return filePath_;
}

}  // namespace qz
