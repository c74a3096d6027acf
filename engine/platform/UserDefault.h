// The engine's user-default store: a persistent map of string keys to string
// values, kept as the XML file "UserDefault.xml" in the writable directory.
// Typed access converts to and from text. Changes stay in memory until
// flush(), which replaces the file crash-safely. A file that exists but
// cannot be read or parsed gives an empty store that is never flushed: the
// file may hold the installation id that every other store of the player is
// encrypted with, and it may read again at the next start (a permission put
// right, a restored copy), so nothing is written over it or in its place.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace qz {

class UserDefault {
  public:
    static UserDefault* getInstance();

    // A store on its own file; the file is read on first access.
    UserDefault() = default;
    explicit UserDefault(const std::string& filePath);

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);
    // Every key with its stored text, as the file holds them.
    std::map<std::string, std::string> entries();

    // Writes the whole store to its file; false when the file could not be
    // replaced (the old file is then still intact) or when it is unreadable.
    bool flush();

    // The file exists but could not be read or parsed at the last load; the
    // store then works in memory only.
    bool isUnreadable();
    // True once after a load found the file unreadable, so that the player
    // is told once, not at every access.
    bool takeUnreadableNotice();

    // Binds the store to another file and reads it now, dropping unflushed
    // changes. Without a call the file is "UserDefault.xml" in the engine's
    // writable directory, resolved on first access.
    void setFilePath(const std::string& path);
    std::string getFilePath();

    static constexpr const char* kFileName = "UserDefault.xml";

  private:
    // Callers hold mutex_.
    void ensureLoaded();
    void load();
    const std::string* find(const std::string& key);

    std::recursive_mutex mutex_;
    std::map<std::string, std::string> values_;
    std::string filePath_;
    bool loaded_ = false;
    // The file exists with content that load() could not take.
    bool unreadable_ = false;
    bool noticePending_ = false;
};

}  // namespace qz
