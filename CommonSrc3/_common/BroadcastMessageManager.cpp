#include "CommonSrc3/_common/BroadcastMessageManager.h"

#include <vector>

// Stands in until the full bus exists: no queued delivery, only registration and sending.
void BroadcastMessageManager::registReceiver(int channel, qz::Ref* target, BroadcastCallback callback) {
    if (target != nullptr && callback) {
        receivers[channel][target] = std::move(callback);
    }
}

void BroadcastMessageManager::unregistReceiver(int channel, qz::Ref* target) {
    auto it = receivers.find(channel);
    if (it == receivers.end()) {
        return;
    }
    it->second.erase(target);
    if (it->second.empty()) {
        receivers.erase(it);
    }
}

void BroadcastMessageManager::sendMessage(int channel, int id, BroadcastParams& params) {
    auto it = receivers.find(channel);
    if (it == receivers.end()) {
        return;
    }
    std::vector<BroadcastCallback> callbacks;
    for (const auto& [target, callback] : it->second) {
        callbacks.push_back(callback);
    }
    for (BroadcastCallback& callback : callbacks) {
        callback(id, params);
    }
}

void BroadcastMessageManager::sendMessage(int id) {
    BroadcastParams none;
    sendMessage(kDefaultChannel, id, none);
}

bool BroadcastMessageManager::hasReceiver(int channel, const qz::Ref* target) const {
    auto it = receivers.find(channel);
    return it != receivers.end() && it->second.count(target) > 0;
}
