// GameManager's entry points to the game services, over the recording fake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonSrc3/_common/PlatformManager.h"
#include "game/GameManager.h"
#include "tests/common/GameServicesFakes.h"

namespace {

// Uses the shared GameManager and PlatformManager, whose state outlives a test. The network flag
// is switched off again before the base class tears down, so the next test starts offline.
class GameManagerGameCenter : public gamesvc_test::GameCenterTest {
  protected:
    void TearDown() override {
        PlatformManager::getInstance()->setNetworkAvailable(false);
        GameCenterTest::TearDown();
    }
    GameManager* game = GameManager::getInstance();
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(GameManagerGameCenter, ConnectReportsTheSignInOutcome) {
    std::vector<bool> results;
    game->connectGameCenter([&](bool ok) { results.push_back(ok); });
    ASSERT_NE(fake, nullptr);
    fake->finish(GameServices::AuthStatus::ErrorTimeout);
    scheduler.update(0.0f);
    EXPECT_EQ(results, std::vector<bool>{false});

    // No new connectGameCenter call comes before this: the first callback stays registered and
    // receives the later outcome too.
    fake->finish(GameServices::AuthStatus::Valid);
    scheduler.update(0.0f);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    // Signed in already: the answer comes at once.
    game->connectGameCenter([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, true, true}));
    game->connectGameCenter(nullptr);  // an empty callback is skipped
}

TEST_F(GameManagerGameCenter, ReportsNeedTheNetworkAndAnId) {
    signIn();
    game->sendAcm("a", 5, 10);
    game->sendScore("lb", 9);
    frames();
    EXPECT_TRUE(fake->calls.empty()) << "without a network nothing is queued";
    // Calls made offline must not be kept for later either. The final list confirms it, as neither
    // the 5 of 10 nor a second score turns up there.
    EXPECT_TRUE(_gAcmListForAndroid.empty());

    PlatformManager::getInstance()->setNetworkAvailable(true);
    game->sendAcm("", 5, 10);
    game->sendScore("", 9);
    // 40 against a goal of 25 arrives as 25 steps. The two calls with empty ids above leave no
    // trace.
    game->sendAcm("a", 40, 25);
    game->sendScore("lb", 9);
    frames();
    EXPECT_EQ(fake->calls, (Strings{"steps a 25", "score lb 9"}));
}
