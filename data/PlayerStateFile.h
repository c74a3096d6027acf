// How both player state files are stored: the device-encrypted hexadecimal
// text of their JSON followed by one line feed, replaced crash-safely.
#pragma once

#include <string>

// The decrypted JSON of the file, or "" when it is missing, empty or does not
// decrypt.
std::string readPlayerStateFile(const std::string& path);
// Encrypts `json` with the device passphrase and replaces the file.
bool writePlayerStateFile(const std::string& path, const std::string& json);
