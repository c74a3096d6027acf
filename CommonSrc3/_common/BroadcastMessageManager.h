// The in-process message bus: receivers register a callback per channel and
// get every message (an id with named parameters) sent to that channel,
// either at once on the sender's thread (sendMessage, main thread only) or
// posted from any thread and delivered on the main thread (postMessage).
// A posted message waits in the queue until its channel has a receiver.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

#include "CommonSrc3/_common/util/Singleton.h"
#include "engine/platform/Ref.h"

using BroadcastValue = std::variant<std::monostate, bool, int, double, std::string>;
using BroadcastParams = std::unordered_map<std::string, BroadcastValue>;
using BroadcastCallback = std::function<void(int, BroadcastParams&)>;

// What an object implements to take part in the bus.
class BroadcastMessageReceiver {
  public:
    virtual ~BroadcastMessageReceiver() = default;
    virtual void onBroadcastMessageCallback(int id, BroadcastParams& params) = 0;
};

class BroadcastMessageManager : public Singleton<BroadcastMessageManager> {
  public:
    static constexpr int kDefaultChannel = -1;

    BroadcastMessageManager() = default;
    virtual ~BroadcastMessageManager() = default;

    // Replaces an earlier callback of the same target in that channel.
    void registReceiver(int channel, qz::Ref* target, BroadcastCallback callback);
    void registReceiver(qz::Ref* target, BroadcastCallback callback) {
        registReceiver(kDefaultChannel, target, std::move(callback));
    }
    void unregistReceiver(int channel, qz::Ref* target);
    void unregistReceiver(qz::Ref* target) { unregistReceiver(kDefaultChannel, target); }

    // Delivers at once, on the calling thread, to the channel's receivers as
    // they were when the call began; one that is removed meanwhile is skipped.
    void sendMessage(int channel, int id, BroadcastParams& params);
    void sendMessage(int id, BroadcastParams& params) { sendMessage(kDefaultChannel, id, params); }
    void sendMessage(int id);

    // Queues a copy of the message and posts its delivery to the main thread.
    // Messages posted before the main thread runs arrive together, oldest
    // first, at the first delivery.
    void postMessage(int channel, int id, const BroadcastParams& params);
    void postMessage(int id, const BroadcastParams& params) { postMessage(kDefaultChannel, id, params); }
    void postMessage(int id);

    bool hasReceiver(int channel, const qz::Ref* target) const;

  private:
    struct MessageData {
        int channel;
        int id;
        BroadcastParams params;
    };
    void deliverQueued(int channel);

    // Guards messageQueue only; recursive, so a receiver may post while a
    // delivery runs.
    std::recursive_mutex mutex;
    std::deque<MessageData> messageQueue;
    std::map<int, std::map<const qz::Ref*, BroadcastCallback>> receivers;
};
