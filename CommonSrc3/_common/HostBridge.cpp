/*
 * Holds one atomic pointer to the installed host and substitutes a shared default host while it is
 * null.
 */
#include "CommonSrc3/_common/HostBridge.h"

#include <atomic>

namespace {
std::atomic<HostBridge*> installed{nullptr};
}

HostBridge* HostBridge::current() {
    static HostBridge none;
    HostBridge* host = installed.load();
    return host != nullptr ? host : &none;
}

void HostBridge::setCurrent(HostBridge* host) {
    installed.store(host);
}
