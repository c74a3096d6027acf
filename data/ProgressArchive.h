// One file that carries a player's progress from one installation to
// another: every store of the writable directory, decrypted, as JSON with the
// format's name and version, the game's build, the time it was made, each
// store's bytes in base64 and a SHA-256 over all of it.
//
// The state files are encrypted under the installation id, which a fresh
// installation does not share; so the file holds their plain content and a
// restore encrypts it again under the id in use. The id itself, its kept
// copy and the window size (which belongs to the screen, not the player) are
// never written into the file; no store keeps a login token.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace qz::progress {

inline constexpr const char* kFormatName = "bridgeline-progress";
inline constexpr int kFormatVersion = 1;
// A progress file is a few hundred kilobytes at most; nothing longer is read.
inline constexpr std::size_t kMaxArchiveBytes = 16u << 20;

// Store name -> its plain bytes.
using Stores = std::map<std::string, std::string>;

// The stores of the writable directory in use, read with the installation
// id in use. False, with `error` set, when a store is there but does not
// read: a file made then would silently lose it.
bool collectStores(Stores& out, std::string& error);

// The file's text. `createdAt` in seconds since the epoch.
std::string writeArchive(const Stores& stores, const std::string& build, long long createdAt);

enum class ArchiveRead {
    kRead,
    kForeign,  // no progress file of this game (another format, not JSON)
    kDamaged,  // ours, but cut short, changed or incomplete
    kNewer,    // ours, of a later version than this build reads
};

struct Archive {
    int version = 0;
    std::string build;
    std::string created;  // "YYYY-MM-DDTHH:MM:SSZ"
    Stores stores;
};

// Checks the text and takes its stores; `out` is only filled for kRead.
ArchiveRead readArchive(const std::string& text, Archive& out);

// What a set of stores means to the player, for the question before a restore.
struct Summary {
    int solved = 0;
    int perfect = 0;
    long long stars = 0;
    long long hints = 0;
};
Summary summarize(const Stores& stores);

enum class RestoreResult {
    kRestored,
    kRefused,      // the settings that keep the installation id are unreadable
    kAsideFailed,  // the current stores could not be copied aside: nothing changed
    kWriteFailed,  // the new stores could not be written: nothing changed
};

// Replaces the stores of the writable directory in use with `stores` (of an
// archive that read): first copies the current ones into
// "before-import-<stamp>/" under the writable directory (`asideDir` gets its
// path), then writes every new file under a temporary name, notes the
// renames in a journal (kRestoreJournalFileName) and only then renames them
// into place, removes the journal and reloads the stores the process holds.
RestoreResult restoreStores(const Stores& stores, const std::string& stamp, std::string* asideDir = nullptr);

inline constexpr const char* kRestoreJournalFileName = "import-journal.txt";

enum class RestoreRecovery {
    kNone,       // no restore was cut short
    kFinished,   // a journal was there: every store is now the imported one
    kLeftovers,  // staged files (or a damaged journal) without a decided restore: removed
};

// At start, before any store is read: a restore that a crash cut short
// between its first and its last rename is finished, so that every store is
// the imported one; staged files of one cut short before that are removed,
// so that every store stays the player's own.
RestoreRecovery recoverInterruptedRestore(const std::string& writableDir);

// For the tests: the next restoreStores() stops as a crash would, after
// `renames` of its renames (-1: with every file staged, before the journal),
// leaving the files as they are and the process's stores unread.
void crashNextRestoreAfterRenames(int renames);

}  // namespace qz::progress
