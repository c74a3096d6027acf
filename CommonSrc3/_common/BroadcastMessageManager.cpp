#include "CommonSrc3/_common/BroadcastMessageManager.h"

#include <utility>
#include <vector>

#include "CommonSrc3/_common/MainThread.h"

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
    // Receivers added during the delivery wait for the next message; one
    // removed during it is not called, since its target may be gone.
    std::vector<std::pair<const qz::Ref*, BroadcastCallback>> callbacks(it->second.begin(), it->second.end());
    for (auto& [target, callback] : callbacks) {
        if (hasReceiver(channel, target)) {
            callback(id, params);
        }
    }
}

void BroadcastMessageManager::sendMessage(int id) {
    BroadcastParams none;
    sendMessage(kDefaultChannel, id, none);
}

void BroadcastMessageManager::postMessage(int channel, int id, const BroadcastParams& params) {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        messageQueue.push_back({channel, id, params});
    }
    main_thread::post([this, channel] { deliverQueued(channel); });
}

void BroadcastMessageManager::postMessage(int id) {
    postMessage(kDefaultChannel, id, BroadcastParams{});
}

void BroadcastMessageManager::deliverQueued(int channel) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (receivers.find(channel) == receivers.end()) {
        return;  // kept for a later delivery, once the channel has a receiver
    }
    // Take this channel's messages out first: a receiver may post again
    // while they are delivered, and those go out with the next delivery.
    std::deque<MessageData> mine;
    for (auto it = messageQueue.begin(); it != messageQueue.end();) {
        if (it->channel == channel) {
            mine.push_back(std::move(*it));
            it = messageQueue.erase(it);
        } else {
            ++it;
        }
    }
    for (MessageData& message : mine) {
        sendMessage(channel, message.id, message.params);
    }
}

bool BroadcastMessageManager::hasReceiver(int channel, const qz::Ref* target) const {
    auto it = receivers.find(channel);
    return it != receivers.end() && it->second.count(target) > 0;
}
