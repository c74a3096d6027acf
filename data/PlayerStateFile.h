// How both player state files are stored: the device-encrypted hexadecimal
// text of their JSON followed by one line feed, replaced crash-safely.
#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>

enum class PlayerStateRead {
    kMissing,     // no file, or an empty one: a new player
    kUnreadable,  // there, but it could not be read or decrypted
    kRead,
};

// The decrypted JSON of the file into `json` ("" unless kRead). Trailing
// white space of the file (its line feed, a CR LF from an editor) is no part
// of the cipher text.
PlayerStateRead readPlayerStateFile(const std::string& path, std::string& json);
// The same with another installation's id, for tools; never makes an id.
PlayerStateRead readPlayerStateFile(const std::string& path, const std::string& installedUID,
                                    std::string& json);

// Encrypts `json` with the device passphrase and replaces the file. Refuses
// (false, nothing written) while the installation id in use is not the one
// the settings keep: the next start could not decrypt the file. With
// `moveAsideFirst`, the old file is first moved aside (moveFileAside), and
// nothing is written when that fails.
bool writePlayerStateFile(const std::string& path, const std::string& json, bool moveAsideFirst = false);

// The JSON text of a state into `doc`, parsed iteratively: a deeply nested
// text from a damaged file or a server copy must not exhaust the stack.
// "" is kEmpty (nothing to apply); a text that does not parse is kBroken.
enum class PlayerStateJson { kEmpty, kBroken, kParsed };
PlayerStateJson parsePlayerStateJson(const std::string& json, rapidjson::Document& doc);

// The load and save steps both player state stores share. The load reads the
// file and hands its JSON to `parse`; it marks `unreadableOnDisk` when the
// file is there but does not read, decrypt or parse (a missing file is a new
// player and marks nothing). The save writes `json`, first moving the file
// aside while it is marked unreadable, and a write that lands clears the mark.
void loadPlayerState(const std::string& path, const std::function<bool(std::string& json)>& parse,
                     bool& unreadableOnDisk);
bool savePlayerState(const std::string& path, const std::string& json, bool& unreadableOnDisk);
