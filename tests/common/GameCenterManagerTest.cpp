/*
 * Checks sign-in, screens that wait for it, and the batched sending of achievements and scores
 * against a recording game service. The usual path is start() to build the services,
 * fake->finish() to report a sign-in outcome, and scheduler.update() to deliver what was posted to
 * the main thread. Achievements and scores take a longer way: they sit in global lists until a
 * timer flushes them, which is what frames() is for. The order of entries in fake->calls is part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CommonSrc3/_common/GameCenterManager.h"
#include "tests/common/GameServicesFakes.h"

using gamesvc_test::GameCenterTest;
using Status = GameServices::AuthStatus;
using Strings = std::vector<std::string>;

TEST_F(GameCenterTest, SignInFetchesThePlayerAndPostsTheNameToTheMainThread) {
    start();
    // Set by hand, so that the resume that comes with the delivered sign-in is visible as false
    // below.
    paused = true;
    fake->finish(Status::Valid);
    EXPECT_EQ(fake->calls, Strings{"fetchSelf"});
    EXPECT_TRUE(logins.empty()) << "the name arrives on the main thread";
    scheduler.update(0.0f);
    EXPECT_EQ(logins, Strings{"Ada"});
    EXPECT_EQ(manager->getPlayerName(), "Ada");
    EXPECT_FALSE(paused);
    EXPECT_TRUE(manager->isGameCenterLogin());
}

TEST_F(GameCenterTest, AnEmptyNameIsTheTextNull) {
    start();
    // Must be set before finish(), because the fake answers fetchSelf at once with the name it
    // holds then.
    fake->name = "";
    fake->finish(Status::Valid);
    scheduler.update(0.0f);
    EXPECT_EQ(logins, Strings{"null"});
}

TEST_F(GameCenterTest, ServicesAreBuiltOnceAndLaterInitOnlyReplacesCallbacks) {
    start();
    GameServices* first = manager->getGameServices();
    int secondLogins = 0;
    // The second init leaves the services alone, as the equal pointers show, but its callback
    // takes over: the sign-in counts in secondLogins and the one given by start() hears nothing.
    manager->init(
        false, [&](std::string) { ++secondLogins; }, nullptr);
    EXPECT_EQ(manager->getGameServices(), first);
    EXPECT_FALSE(manager->connectGameCenterFirst(false));
    fake->finish(Status::Valid);
    scheduler.update(0.0f);
    EXPECT_EQ(secondLogins, 1);
    EXPECT_TRUE(logins.empty());
}

TEST_F(GameCenterTest, TheSignInScreenOpensByItselfOncePerInstallation) {
    start();
    fake->finish(Status::NotAuthorized);
    EXPECT_EQ(fake->calls, Strings{"signInScreen"});
    // This stored flag survives the reset below, and it is what keeps the second launch from
    // opening the screen again.
    EXPECT_TRUE(qz::UserDefault::getInstance()->getBoolForKey(GameCenterManager::kLoginTryKey));

    // A second launch whose silent sign-in fails shows nothing.
    manager->reset();
    // Still points at the first launch's services. Once it is null, the check inside start()
    // proves that the factory ran again.
    fake = nullptr;
    start();
    fake->finish(Status::NotAuthorized);
    EXPECT_TRUE(fake->calls.empty());
    scheduler.update(0.0f);
    EXPECT_EQ(failures, 0) << "not being signed in is no failure";
}

TEST_F(GameCenterTest, OtherSignInFailuresReachTheFailCallbackOnTheMainThread) {
    start();
    paused = true;
    // Reported while paused is true: both the failure callback and the resume wait for the
    // scheduler.
    fake->finish(Status::ErrorTimeout);
    EXPECT_EQ(failures, 0);
    scheduler.update(0.0f);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(paused);
    // A sign-out with an error is ignored.
    fake->finish(Status::ErrorInternal, GameServices::AuthOperation::SignOut);
    scheduler.update(0.0f);
    EXPECT_EQ(failures, 1);
}

TEST_F(GameCenterTest, RankingButtonSignedOutOpensTheLeaderboardsAfterSignIn) {
    start();
    manager->showGameCenterLeaderboard("");
    EXPECT_EQ(fake->calls, Strings{"signInScreen"});
    // The request is kept until the sign-in outcome is known.
    EXPECT_TRUE(manager->hasPendingAction());
    fake->finish(Status::Valid);
    // No scheduler step is needed here: the waiting screen opens inside finish(), right after the
    // player is asked for.
    EXPECT_EQ(fake->calls, (Strings{"signInScreen", "fetchSelf", "leaderboardsScreen"}));
    EXPECT_FALSE(manager->hasPendingAction());
}

TEST_F(GameCenterTest, OnlyTheNewestScreenRequestWaits) {
    start();
    manager->showGameCenterAchievement();
    manager->showGameCenterLeaderboard("");
    fake->finish(Status::Valid);
    // Both requests open the sign-in screen, but the second replaces the first as the waiting one,
    // so the achievements screen never opens.
    EXPECT_EQ(fake->calls, (Strings{"signInScreen", "signInScreen", "fetchSelf", "leaderboardsScreen"}));
}

TEST_F(GameCenterTest, AWaitingRequestNeverRunsWhenSignInFails) {
    start();
    // With the flag already set, the NotAuthorized report does not open the sign-in screen by
    // itself, and the single entry expected below can only come from the request.
    qz::UserDefault::getInstance()->setBoolForKey(GameCenterManager::kLoginTryKey, true);
    manager->showGameCenterAchievement();
    fake->finish(Status::NotAuthorized);
    fake->finish(Status::ErrorInternal);
    scheduler.update(0.0f);
    EXPECT_EQ(fake->calls, Strings{"signInScreen"});
}

TEST_F(GameCenterTest, ScreensSignedInOpenAtOnceAndNothingHappensWithoutServices) {
    // Asked before start(), when there are no services: the request is dropped and does not become
    // a waiting one.
    manager->showGameCenterAchievement();
    EXPECT_FALSE(manager->hasPendingAction());
    signIn();
    manager->showGameCenterAchievement();
    // An id opens that one leaderboard; the empty id used in the tests above opens the list of all
    // of them.
    manager->showGameCenterLeaderboard("gca.qzb.reg1");
    EXPECT_EQ(fake->calls, (Strings{"achievementsScreen", "leaderboardScreen gca.qzb.reg1"}));
}

TEST_F(GameCenterTest, OnePopupsUpdatesShareOneFlushInOrder) {
    signIn();
    // 30 levels cleared and 12 perfect solves against the shared goals.
    const int goals[] = {10, 25, 50, 100, 250, 500, 1260, 1800, 2500, 4000};
    Strings expected;
    for (int i = 0; i < 10; ++i) {
        // Progress is cut to the goal: for the goal 25 it is min(30, 25) = 25, which completes it,
        // and for 50 it is 30, which does not. That is why the call is expected to return true
        // just for goals up to 30.
        ACM_INFO clear{"c" + std::to_string(i), std::min(30, goals[i]), goals[i]};
        ACM_INFO perfect{"p" + std::to_string(i), std::min(12, goals[i]), goals[i]};
        EXPECT_EQ(manager->sendAchievement(clear), goals[i] <= 30);
        manager->sendAchievement(perfect);
        expected.push_back("steps c" + std::to_string(i) + " " + std::to_string(std::min(30, goals[i])));
        expected.push_back("steps p" + std::to_string(i) + " " + std::to_string(std::min(12, goals[i])));
    }
    // Ten goals with two kinds each, all in one list.
    EXPECT_EQ(_gAcmListForAndroid.size(), 20u);
    EXPECT_TRUE(fake->calls.empty()) << "nothing is sent before the timer";
    frames();
    EXPECT_EQ(fake->calls, expected);
    EXPECT_TRUE(_gAcmListForAndroid.empty());
    // Guards the expected list itself. Entries 2 and 3 belong to i = 1 with the goal 25: min(30,
    // 25) = 25 and min(12, 25) = 12.
    EXPECT_EQ(expected[2], "steps c1 25");
    EXPECT_EQ(expected[3], "steps p1 12");
}

TEST_F(GameCenterTest, AchievementValuesAreShapedBeforeTheyAreQueued) {
    struct Case {
        int current, goal;
        bool completed;
        std::string sent;
    };
    // In the last row the goal 20000 is brought down to 10000 and the progress by the same factor:
    // 6000 * 10000 / 20000 = 3000.
    const Case cases[] = {
        {5, 1, true, "unlock a"},              // a one-step goal reached is an unlock
        {0, 1, false, "steps a 0"},            // not reached: steps
        {40, 25, true, "steps a 25"},          // capped at the goal
        {6000, 20000, false, "steps a 3000"},  // scaled to ten thousand steps
    };
    signIn();
    for (const Case& c : cases) {
        fake->calls.clear();
        ACM_INFO info{"a", c.current, c.goal};
        EXPECT_EQ(manager->sendAchievement(info), c.completed) << c.sent;
        frames();
        EXPECT_EQ(fake->calls, Strings{c.sent});
    }
    // Without an id nothing is queued and the answer is false, although the goal is reached.
    ACM_INFO empty{"", 1, 1};
    EXPECT_FALSE(manager->sendAchievement(empty));
    EXPECT_TRUE(_gAcmListForAndroid.empty());
}

TEST_F(GameCenterTest, ScoresAreSubmittedInOrderAndDroppedWhenSignedOut) {
    start();
    SCORE_INFO early{"lb", 1};
    manager->uploadScore(early);
    // Lets the flush timer fire while signed out. The list is emptied without a single call to the
    // services.
    frames();
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(_gScoreListForAndroid.empty()) << "dropped, not kept for later";

    fake->finish(Status::Valid);
    scheduler.update(0.0f);
    // Removes the fetchSelf of the sign-in, so that only the scores are compared.
    fake->calls.clear();
    // A pack time of 83.4567 s goes out in whole milliseconds.
    SCORE_INFO time{"pack", static_cast<long long>(83.4567 * 1000.0)};
    SCORE_INFO count{"ta", 7};
    manager->uploadScore(time);
    manager->uploadScore(count);
    frames();
    EXPECT_EQ(fake->calls, (Strings{"score pack 83456", "score ta 7"}));
}

TEST_F(GameCenterTest, AchievementsQueuedWhileSignedOutAreDropped) {
    start();
    ACM_INFO info{"a", 3, 10};
    manager->sendAchievement(info);
    frames();
    fake->finish(Status::Valid);
    scheduler.update(0.0f);
    // A second flush period, now signed in. An achievement that had been kept would be sent here.
    frames();
    EXPECT_EQ(fake->calls, Strings{"fetchSelf"});
}

TEST_F(GameCenterTest, ActivityHooksReachTheServicesOnceTheyExist) {
    int activity = 0;
    // There are no services to tell yet, so the manager remembers the activity and hands it over
    // in the config when they are built.
    manager->onActivityEvent(GameServices::ActivityEvent::Created, &activity);
    EXPECT_EQ(manager->getActivity(), &activity);
    start();
    EXPECT_EQ(fake->config.activity, &activity) << "the services are built with the activity";
    manager->onActivityEvent(GameServices::ActivityEvent::Paused, &activity);
    manager->onActivityEvent(GameServices::ActivityEvent::Resumed, &activity);
    // The fake notes the event's number, here 4 for Paused and 3 for Resumed. Created is absent
    // because it came before the services.
    EXPECT_EQ(fake->calls, (Strings{"activity 4", "activity 3"}));
}

TEST_F(GameCenterTest, ReportsFromTheServicesThreadReachTheGameOnTheMainThread) {
    start();
    std::thread services([this] {
        fake->finish(Status::ErrorTimeout);
        fake->finish(Status::Valid);
    });
    // After the join both reports are complete, so the untouched counters show that nothing was
    // called on the other thread.
    services.join();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(logins.empty());
    scheduler.update(0.0f);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(logins, Strings{"Ada"});
}
