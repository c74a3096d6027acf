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

}  // namespace qz
