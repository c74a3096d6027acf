// Reading an earlier version's settings file (oldCCUserDefault). That version
// kept the hint and star counts encrypted under a passphrase made from the
// application passphrase and a device address stored beside them; the file
// is the engine's old XML user-default document. Only five keys matter, and
// they are read once per process into a map. Main thread only.
#pragma once

#include <map>
#include <string>

// The keys the earlier version kept.
inline constexpr const char* kLegacyAddressKey = "save.useraddress";
inline constexpr const char* kLegacyHintKey = "save.tag.01";
inline constexpr const char* kLegacyStarKey = "save.tag.02";
inline constexpr const char* kLegacyHowToKey = "show_how_to";
inline constexpr const char* kLegacyReviewKey = "_game.review.chk";

// Values of the five keys that the file held (non-empty ones only).
extern std::map<std::string, std::string> _gDataMap;
// The file was found and read.
extern bool _bFindConfig;

// Reads the settings file the first time it is found; true when it has been.
// Every byte below 33 (spaces, line breaks, control characters) is dropped
// before the values are looked up, inside values too. A file too large to be
// a settings file counts as found but holding nothing.
bool ___getStandardUserDefaults();
// The value read for `key`; "" when none was or there is no file.
std::string ___getConfigValue(std::string key);
// The text between the opening tag of `key` ("<key>") and the next "<"; ""
// when the tag is missing or nothing closes the value.
std::string __getValue(std::string& text, std::string key);
// The device address of the earlier version; "" without a settings file.
std::string __OldGetMacAddress();
// Decrypts a value of the earlier version: AESDecrypt under the first four
// characters of the application passphrase followed by the device address.
// A value that does not decrypt gives an empty or meaningless text.
std::string __OldAESDecryptWithDevice(std::string& hexText);

// Drops what was read, so that the next call reads the file again (after the
// legacy directory changed).
void forgetLegacySettings();
