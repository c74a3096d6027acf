/*
 * Exercises the message bus with a fake main queue that the tests run by hand, so the moment of
 * delivery is under their control. `sendMessage` calls the receivers at once, while `postMessage`
 * puts work on the queue and nothing arrives until `queue.run()`. The tests cover posts from
 * another thread, messages held for a channel without receivers, separate channels, and receivers
 * that change or use the bus from inside a delivery.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "CommonSrc3/_common/BroadcastMessageManager.h"
#include "tests/common/HostFakes.h"

namespace {

using host_test::MainQueue;

struct Target : qz::Ref {};

// The queue is declared before the bus, so it is built first and outlives it.
class BroadcastBus : public ::testing::Test {
  protected:
    // Receivers go first and the queue runs afterwards: some handlers refer to locals of the test
    // body, which are gone by now, so a leftover message must not reach them. Removing a target
    // that was never registered has to be harmless, as not every test uses both.
    void TearDown() override {
        bus.unregistReceiver(&a);
        bus.unregistReceiver(&b);
        bus.unregistReceiver(5, &a);
        queue.run();  // drops what the test left for channels now empty
    }
    MainQueue queue;
    BroadcastMessageManager bus;
    // Receivers are kept in target order: the array puts a first.
    Target targets[2];
    Target& a = targets[0];
    Target& b = targets[1];
    std::vector<int> got;
};

TEST_F(BroadcastBus, TwoPostsBeforeTheFrameArriveTogetherInTheFirstDelivery) {
    bus.registReceiver(&a, [&](int id, BroadcastParams&) { got.push_back(id); });
    // Posts from a second thread and joins it before looking at `got`, so the check is free of
    // races and shows that posting does not deliver on the posting thread.
    std::thread([&] {
        bus.postMessage(7);
        bus.postMessage(7);
    }).join();
    EXPECT_TRUE(got.empty());
    ASSERT_EQ(queue.size(), 2u);
    queue.run();
    EXPECT_EQ(got, (std::vector<int>{7, 7}));
}

TEST_F(BroadcastBus, PostToAChannelWithoutReceiversWaitsForOne) {
    BroadcastParams params{{"n", 3}};
    // Unlike the post below, a message sent without receivers is not kept: id 1 is absent from the
    // expected list.
    bus.sendMessage(-1, 1, params);  // nobody listens: nothing happens
    bus.postMessage(2, params);
    queue.run();
    std::vector<int> ns;
    bus.registReceiver(&a, [&](int id, BroadcastParams& p) {
        got.push_back(id);
        auto it = p.find("n");
        // -1 stands for a missing or non-integer "n", which shows whether the parameters of
        // message 2 leak into message 3.
        ns.push_back(it != p.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                              : -1);
    });
    // Registering alone delivers nothing; the held message 2 comes out with the next post, ahead
    // of message 3.
    EXPECT_TRUE(got.empty());
    bus.postMessage(3);
    queue.run();
    EXPECT_EQ(got, (std::vector<int>{2, 3}));
    EXPECT_EQ(ns, (std::vector<int>{3, -1}));  // the last message carried no parameters
}

TEST_F(BroadcastBus, ChannelsKeepTheirMessagesApart) {
    bus.registReceiver(&a, [&](int id, BroadcastParams&) { got.push_back(id); });
    // Channel 5 has no receiver yet, so 50 stays held while 1 is delivered, and comes before 51
    // once that channel has one.
    bus.postMessage(5, 50, {});
    bus.postMessage(1);
    queue.run();
    EXPECT_EQ(got, std::vector<int>{1});
    bus.registReceiver(5, &a, [&](int id, BroadcastParams&) { got.push_back(id); });
    bus.postMessage(5, 51, {});
    queue.run();
    EXPECT_EQ(got, (std::vector<int>{1, 50, 51}));
}

TEST_F(BroadcastBus, ReceiverRemovedDuringADeliveryIsNotCalled) {
    std::vector<std::string> calls;
    bus.registReceiver(&a, [&](int id, BroadcastParams&) {
        calls.push_back("a" + std::to_string(id));
        if (id == 1) {
            // The receiver of `a` runs first, so `b` is removed before its turn in message 1. Its
            // replacement is removed again as well, so neither handler of `b` records that
            // message.
            bus.unregistReceiver(&b);
            // A receiver added during the delivery waits for the next message.
            bus.registReceiver(
                &b, [&](int later, BroadcastParams&) { calls.push_back("new b" + std::to_string(later)); });
            bus.unregistReceiver(&b);
        }
    });
    bus.registReceiver(&b, [&](int id, BroadcastParams&) { calls.push_back("b" + std::to_string(id)); });
    bus.sendMessage(1);
    // Registered afresh after the delivery, `b` hears message 2 following `a`, which changes
    // nothing for that id.
    bus.registReceiver(&b, [&](int id, BroadcastParams&) { calls.push_back("b" + std::to_string(id)); });
    bus.sendMessage(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2"}));
}

TEST_F(BroadcastBus, ReceiverMayPostWhileADeliveryRuns) {
    bus.registReceiver(&a, [&](int id, BroadcastParams&) {
        got.push_back(id);
        if (id == 1) {
            // A post from inside a handler goes to the next run of the queue, not the current one,
            // so a receiver that answers messages can't keep a single run going.
            bus.postMessage(2);
        }
    });
    bus.postMessage(1);
    queue.run();
    EXPECT_EQ(got, std::vector<int>{1});
    queue.run();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

}  // namespace
