// The service layer's start at start-up: the order of the game's hooks, the
// first run once per installation, the stored values and their defaults, the
// callback after the run, and the promotions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CommonSrc3/_common/network/ServiceClient.h"

namespace {

// The settings store of one installation, kept across "restarts" (clients).
struct Device {
    // Everything is kept as text, with flags as "1" and "0", so a test can look straight at what
    // the client stored.
    std::map<std::string, std::string> values;
    int flushes = 0;
    std::vector<std::function<void()>> posted;

    // The callbacks hold a pointer to this Device, so it has to outlive each client that uses them
    // and must not be moved meanwhile.
    ServiceClient::Services services() {
        ServiceClient::Services s;
        // A missing key gives the fallback, while a key that is present counts as true only if it
        // holds "1".
        s.readBool = [this](const std::string& key, bool fallback) {
            auto it = values.find(key);
            return it == values.end() ? fallback : it->second == "1";
        };
        s.storeBool = [this](const std::string& key, bool value) { values[key] = value ? "1" : "0"; };
        // An empty stored string counts as missing and gives the fallback, unlike the flags above.
        s.readString = [this](const std::string& key, const std::string& fallback) {
            auto it = values.find(key);
            return it == values.end() || it->second.empty() ? fallback : it->second;
        };
        s.storeString = [this](const std::string& key, const std::string& value) { values[key] = value; };
        s.flush = [this] { ++flushes; };
        // Posted work is only queued. It runs when the test calls runPosted(), which lets a test
        // see the state between start() and the callback.
        s.post = [this](std::function<void()> fn) { posted.push_back(std::move(fn)); };
        return s;
    }
    void runPosted() {
        // The queue is moved out before anything runs, so a function that posts again adds to the
        // next round and cannot upset this loop. The clear() then gives the moved-from vector a
        // known empty state.
        auto now = std::move(posted);
        posted.clear();
        for (auto& fn : now) fn();
    }
};

// Writes down the name of each hook as it is called, so a test can compare the whole order. The
// hooks point back to this object, which must therefore outlive the client.
struct Recorder {
    std::vector<std::string> calls;
    bool firstRunEnds = true;  // what the first-run hook answers
    ServiceClient::Hooks hooks() {
        ServiceClient::Hooks h;
        h.loadPlayerState = [this] { calls.push_back("state"); };
        h.initAudioResource = [this] { calls.push_back("audio"); };
        h.setDefaultAppInfo = [this](ServiceAppValues&) { calls.push_back("defaults"); };
        h.init = [this] { calls.push_back("init"); };
        h.firstRun = [this] {
            calls.push_back("firstRun");
            return firstRunEnds;
        };
        h.ready = [this] { calls.push_back("ready"); };
        return h;
    }
};

// The client is returned by value. The callbacks inside refer to the device and the recorder, not
// to the client, so they stay valid in the caller's copy.
ServiceClient make(Device& device, Recorder& recorder) {
    ServiceClient client;
    client.setServices(device.services());
    client.setHooks(recorder.hooks());
    return client;
}

}  // namespace

TEST(ServiceClientStart, HooksRunInOrderAndTheCallbackComesAfterTheRun) {
    Device device;
    Recorder recorder;
    ServiceClient client = make(device, recorder);
    bool done = false;
    client.start([&] { done = true; });
    EXPECT_FALSE(done) << "the callback is posted, not called inside start";
    device.runPosted();
    EXPECT_TRUE(done);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"state", "audio", "defaults", "init", "firstRun", "ready"}));
}

TEST(ServiceClientStart, FirstRunHookOncePerInstallation) {
    Device device;
    Recorder first;
    ServiceClient a = make(device, first);
    // Nothing is stored yet, and a missing first-run flag has to read as true.
    EXPECT_TRUE(a.isFirstRun());
    a.start({});
    EXPECT_FALSE(a.isFirstRun());
    a.start({});  // a second start in the same process does nothing more
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "firstRun"), 1);
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "ready"), 1);

    Recorder second;  // the next launch on the same device
    ServiceClient b = make(device, second);
    int callbacks = 0;
    b.start([&] { ++callbacks; });
    // The queue is shared with a, whose starts were given an empty callback. An empty
    // std::function left in it would throw when called here.
    device.runPosted();
    EXPECT_EQ(callbacks, 1);
    // Compared with a first launch, "defaults" and "firstRun" are gone, and the rest keep their
    // order.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"state", "audio", "init", "ready"}))
        << "no first run, and the stored values need no defaults";
}

TEST(ServiceClientStart, FirstRunGoingOnIsOverOnlyWhenFinished) {
    Device device;
    Recorder first;
    first.firstRunEnds = false;  // a migration is left running
    ServiceClient a = make(device, first);
    a.start({});
    // The hook answered false, so start() must leave the first run open instead of marking it as
    // over.
    EXPECT_TRUE(a.isFirstRun());
    // Uses count() because operator[] would itself create the key that must be absent.
    EXPECT_EQ(device.values.count(ServiceClient::kFirstRunKey), 0u) << "nothing stored while it goes on";

    // The process ends before the work did: the next start runs it again.
    Recorder second;
    second.firstRunEnds = false;
    ServiceClient b = make(device, second);
    b.start({});
    EXPECT_EQ(std::count(second.calls.begin(), second.calls.end(), "firstRun"), 1);
    // The later end of a first run that went on past start(): this call, not the hook's answer,
    // closes it and stores the flag.
    b.finishFirstRun();
    EXPECT_FALSE(b.isFirstRun());
    EXPECT_EQ(device.values[ServiceClient::kFirstRunKey], "0");

    Recorder third;
    // The third launch finds the stored "0" and skips the hook, so finishing late counts the same
    // as finishing inside start().
    ServiceClient c = make(device, third);
    c.start({});
    EXPECT_EQ(std::count(third.calls.begin(), third.calls.end(), "firstRun"), 0);
}

TEST(ServiceClientValues, DefaultsWithoutAServer) {
    Device device;
    Recorder recorder;
    ServiceClient client = make(device, recorder);
    client.start({});
    // The recorder's defaults hook changes nothing in the values it is handed, so "0.0.0" has to
    // come from the client itself.
    EXPECT_EQ(client.appValues().currentVersion, "0.0.0");
    EXPECT_EQ(client.appValues().minimumVersion, "0.0.0");
    EXPECT_FALSE(client.appValues().rewardVideoOn);
    EXPECT_FALSE(client.isReached());
    EXPECT_TRUE(client.promotions().empty());
    // The defaults are written to the store as well, not just held in memory; that is why a second
    // launch does not ask for them again.
    EXPECT_EQ(device.values[ServiceClient::kCurrentVersionKey], "0.0.0");
    EXPECT_EQ(device.values[ServiceClient::kFirstRunKey], "0");
    EXPECT_GT(device.flushes, 0);
}

TEST(ServiceClientValues, AnAnswerIsKeptForTheNextLaunch) {
    Device device;
    Recorder recorder;
    ServiceClient first = make(device, recorder);
    first.start({});
    // The three values are the current version, the minimum version and the reward video switch,
    // as the checks below read them back.
    first.storeAppValues({"1.3", "1.2.0", true});
    first.storeReached(true);

    ServiceClient next = make(device, recorder);
    // load() alone has to bring the stored values back, without a start(). The new client shares
    // nothing with the first but the device and the recorder.
    next.load();
    EXPECT_TRUE(next.isReached());
    EXPECT_EQ(next.appValues().currentVersion, "1.3");
    EXPECT_EQ(next.appValues().minimumVersion, "1.2.0");
    EXPECT_TRUE(next.appValues().rewardVideoOn);
}

TEST(ServiceClientValues, WithoutAStoreTheValuesLiveInMemory) {
    // No services and no hooks are set, so start() has to cope with each of them missing.
    ServiceClient client;
    bool done = false;
    client.start([&] { done = true; });
    EXPECT_TRUE(done) << "no poster: the callback runs at once";
    EXPECT_EQ(client.appValues().currentVersion, "0.0.0");
    EXPECT_FALSE(client.isFirstRun());
}

TEST(ServiceClientPromotions, ExpiredOnesAreDroppedAndNoneOpens) {
    ServiceClient client;
    EXPECT_FALSE(client.openFirstPromotion());
    // The last number decides: 0 and -5 are both expired and go, 60 stays. An entry with exactly
    // nothing left therefore counts as expired, and only "b" remains.
    client.setPromotions({{"a", "http://x/a.png", 3, 0}, {"b", "http://x/b.png", 3, 60}, {"c", "", 1, -5}});
    client.dropExpiredPromotions();
    ASSERT_EQ(client.promotions().size(), 1u);
    EXPECT_EQ(client.promotions()[0].key, "b");
}
