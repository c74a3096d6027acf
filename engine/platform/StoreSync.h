// Completed writes of the player's data, announced to whoever keeps the data
// further than the file system. In the browser the files live in memory until
// they are copied into the page's database, so the host installs a hook that
// schedules that copy; on the desktop no hook is installed and an
// announcement costs nothing.
#pragma once

namespace qz {

using StoreWrittenHook = void (*)();

// Installs the hook (nullptr removes it). Main thread only.
void setStoreWrittenHook(StoreWrittenHook hook);

// Called after a store's write completed (the file replaced, the transaction
// committed), never half-way through one.
void storeWritten();

// A write of the player's data that failed (a full disk, a file that cannot
// be opened): the store keeps the value in memory and tries again at its
// next save. The hook tells the player; it may be called on any thread (the
// migration worker writes too), so it must only hand the notice on. Writes
// a store refuses on purpose (while the settings are unreadable) are not
// failures.
using StoreWriteFailedHook = void (*)();
void setStoreWriteFailedHook(StoreWriteFailedHook hook);
void storeWriteFailed();

}  // namespace qz
