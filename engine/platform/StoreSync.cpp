/*
 * Holds one process-wide slot per hook; announcing with an empty slot does nothing.
 */
#include "engine/platform/StoreSync.h"

#include <atomic>

namespace qz {

namespace {

StoreWrittenHook gHook = nullptr;
std::atomic<StoreWriteFailedHook> gFailedHook{nullptr};

}  // namespace

void setStoreWrittenHook(StoreWrittenHook hook) {
    gHook = hook;
}

void storeWritten() {
    if (gHook != nullptr) {
        gHook();
    }
}

void setStoreWriteFailedHook(StoreWriteFailedHook hook) {
    gFailedHook.store(hook);
}

void storeWriteFailed() {
    // A single load, so the pointer tested is the one called even if another thread swaps the
    // hook.
    if (StoreWriteFailedHook hook = gFailedHook.load()) {
        hook();
    }
}

}  // namespace qz
