// The passphrases of the player's own files. The installation id is made once
// per installation and kept, encrypted with the application passphrase, in
// the user-default store; the device passphrase is the application passphrase
// followed by that id (only its first 32 characters count as key), so state
// files of one installation cannot be read with another's key.
#pragma once

#include <string>
#include <vector>

namespace qz {
class UserDefault;
}

// The installation id, read from the shared user-default store or made and
// stored (and the store flushed) on the first request; kept in memory after.
// A copy is kept beside the state files (kKeptUIDFileName, encrypted with the
// application passphrase): when the settings hold no id, the copy's id is
// used and put back into them, and an id is made only when neither has one.
// While the store's file exists but cannot be read, the id in it is unknown,
// not missing: a session id is made that is never stored.
std::string getInstalledUID();
// Whether the id in use is the one the user-default file keeps, so that what
// is encrypted with it now can be read by the next start. A new id whose
// store could not be flushed is flushed again here.
bool installedUIDIsKept();
// The settings key the id is kept under (itself encrypted with the
// application passphrase).
inline constexpr const char* kInstalledUIDKey = "saved.user.key";
// The copy of the id in the configuration folder.
inline constexpr const char* kKeptUIDFileName = "installation.key";
// The id in a copy file; "" when there is none or it does not read.
std::string readKeptUID(const std::string& path);
// Application passphrase followed by the installation id.
std::string getInstalledEncID();
// The installation id stored in `store`, or "" when it holds none. Never
// writes: for tools that inspect another installation's files.
std::string readInstalledUID(qz::UserDefault& store);
// Drops the id kept in memory, so that the next request reads the store again
// (after the store was pointed at another file).
void forgetInstalledUID();

// AESEncrypt under the name the player-state code knows it by.
std::string AESEncryptWithPassphrase(const std::string& text, const std::string& passphrase);
// Encrypts with the device passphrase.
std::string AESEncryptWithDevice(const std::string& text);
// Decrypts with the device passphrase; when that gives nothing for a
// non-empty input, decrypts again with the installation id alone as key.
std::string AESDecryptWithDevice(const std::string& hexText);
std::string AESDecryptWithDevice(const std::vector<unsigned char>& hexBytes);
// The same decryption for a given installation id.
std::string AESDecryptWithInstallation(const std::string& hexText, const std::string& installedUID);
