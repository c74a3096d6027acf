// Typed settings in the engine's user-default store, keys and values
// encrypted with the device passphrase so that settings cannot be read or
// edited in the plain XML file. A value the store cannot give back (missing,
// empty, or not decryptable) is replaced by the caller's default, which is
// also written back; an empty string therefore cannot be kept.
#pragma once

#include <cstdint>
#include <string>

class TavrixUserDefaultManager {
  public:
    // Handed to the store as the default when reading: marks a missing key.
    static constexpr const char* NOTHING_VAL = "__NONE__";

    static bool getBoolForKey(const std::string& key, bool defaultValue);
    static void setBoolForKey(const std::string& key, bool value);
    static int getIntegerForKey(const std::string& key, int defaultValue);
    static void setIntegerForKey(const std::string& key, int value);
    static uint64_t getInt64ForKey(const std::string& key, uint64_t defaultValue);
    static void setInt64ForKey(const std::string& key, uint64_t value);
    static long getLongForKey(const std::string& key, long defaultValue);
    static void setLongForKey(const std::string& key, long value);
    static double getDoubleForKey(const std::string& key, double defaultValue);
    static void setDoubleForKey(const std::string& key, double value);
    static std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    static void setStringForKey(const std::string& key, const std::string& value);

    // Setters do not write the file; callers flush after a change.
    static bool flush();

    // The plain value text stored under `key`, or "" when there is none.
    static std::string readValueText(const std::string& key);
};
