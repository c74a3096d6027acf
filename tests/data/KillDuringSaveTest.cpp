#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "data/PlayerCrypto.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

using qz::testing::PlatformSandbox;

// What the stores hold, read the way the next start of the game reads them.
struct Seen {
    int64_t hints = 0;
    int setting = 0;
    double packTime = 0.0;
    int timeAttack = 0;
};

Seen readBack(const std::string& settingsFile) {
    forgetInstalledUID();
    qz::UserDefault::getInstance()->setFilePath(settingsFile);
    Seen seen;
    seen.hints = privateInfo().hintCount;
    seen.setting = TavrixUserDefaultManager::getIntegerForKey("count", -1);
    newUserDatabaseManager store;
    store.init();
    EXPECT_FALSE(store.databaseWasRepaired());
    seen.packTime = store.getBestMoveAndDurWithGameNo(0, 0, 0).dur;
    seen.timeAttack = store.getBestTimeAttackGameNo(0);
    return seen;
}

// Saves every store again and again with a rising value, until killed. A
// byte on `ready` says that the first round of saves is complete, so that
// the kill falls among the later ones however slow the start (a sanitizer
// build, a loaded machine) is, and that round must be found afterwards.
[[noreturn]] void saveForever(const Seen& from, int ready) {
    newUserDatabaseManager store;
    store.init();
    privateInfo state;
    for (int v = 1;; ++v) {
        state.hintCount = from.hints + v;
        state.save();
        TavrixUserDefaultManager::setIntegerForKey("count", from.setting + v);
        TavrixUserDefaultManager::flush();
        store.updateBestMoveAndDurWithGameNo(0, 0, 0, 30, from.packTime + v, 0);
        store.updateBestTimeAttackWithGameNo(0, from.timeAttack + v);
        if (v == 1) {
            const char done = 1;
            [[maybe_unused]] ssize_t n = ::write(ready, &done, 1);
        }
    }
}

// A child process is killed at a random moment of its saves, a few hundred
// times; every store must then read back an old or a new value, never
// nothing, a default or a value older than one already seen.
TEST(KillDuringSave, EveryStoreReadsBackOldOrNewNeverLost) {
    PlatformSandbox sandbox;
    const std::string settingsFile = sandbox.writable() + qz::UserDefault::kFileName;
    forgetInstalledUID();
    const std::string uid = getInstalledUID();
    {
        privateInfo state;
        state.hintCount = 100;
        ASSERT_TRUE(state.save());
        TavrixUserDefaultManager::setIntegerForKey("count", 100);
        ASSERT_TRUE(TavrixUserDefaultManager::flush());
        newUserDatabaseManager store;
        store.init();
        ASSERT_FALSE(store.updateBestMoveAndDurWithGameNo(0, 0, 0, 30, 100.0, 0));
        ASSERT_TRUE(store.updateBestTimeAttackWithGameNo(0, 100));
    }
    Seen last = readBack(settingsFile);
    ASSERT_EQ(last.hints, 100);

    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> pause(0, 4000);
    int cutMidRound = 0;
    for (int round = 0; round < 300; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveForever(last, ready[1]);
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(pause(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const Seen now = readBack(settingsFile);
        ASSERT_EQ(getInstalledUID(), uid) << "round " << round;
        // At least the completed first round is there, and nothing older.
        ASSERT_GT(now.hints, last.hints) << "round " << round;
        ASSERT_GT(now.setting, last.setting) << "round " << round;
        ASSERT_GT(now.packTime, last.packTime) << "round " << round;
        ASSERT_GT(now.timeAttack, last.timeAttack) << "round " << round;
        // The kill fell inside a round when the stores stand at different rounds.
        const int64_t stateRounds = now.hints - last.hints;
        cutMidRound += stateRounds != now.timeAttack - last.timeAttack ? 1 : 0;
        last = now;
    }
    // Some kills did land between the writes of one round.
    EXPECT_GT(cutMidRound, 0);
    forgetInstalledUID();
}

}  // namespace
