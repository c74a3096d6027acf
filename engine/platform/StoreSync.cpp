/*
 * Holds one process-wide callback; installing another replaces it, and null makes announcements do
 * nothing.
 */
#include "engine/platform/StoreSync.h"

namespace qz {

namespace {

StoreWrittenHook gHook = nullptr;

}  // namespace

void setStoreWrittenHook(StoreWrittenHook hook) {
    gHook = hook;
}

void storeWritten() {
    if (gHook != nullptr) {
        gHook();
    }
}

}  // namespace qz
