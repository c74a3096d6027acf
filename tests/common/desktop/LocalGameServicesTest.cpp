/*
 * Runs LocalGameServices on a database file in a temporary folder, with a clock and a player name
 * set by the test. Scores and steps go in through the service calls and are read back from its
 * store, so the tests see what was kept and not just what was asked. Calling make() again on the
 * same path stands for a new start of the program.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommonSrc3/_common/desktop/LocalGameServices.h"
#include "tests/platform/FileTestSupport.h"

namespace {

class LocalGameServicesTest : public ::testing::Test {
  protected:
    // Both callbacks capture the fixture, so a service must not outlive the test that made it. The
    // goals and score directions set here are what the expected values below rest on.
    std::unique_ptr<LocalGameServices> make() {
        LocalGameServices::Environment env;
        env.databasePath = path;
        env.definitions.achievementGoals = {{"clear10", 10}, {"one", 1}};
        env.definitions.leaderboardLowerIsBetter = {{"packTime", true}, {"taCount", false}};
        env.playerName = "Grace";
        // Reads the member at each call, so a test moves time on by assigning to now.
        env.now = [this] { return now; };
        GameServices::Config config;
        config.authFinished = [this](GameServices::AuthOperation, GameServices::AuthStatus status) {
            statuses.push_back(status);
        };
        return std::make_unique<LocalGameServices>(std::move(config), std::move(env));
    }

    // Gives -1 when the leaderboard has no row; setAt is then left as it was.
    long long bestOf(const LocalGameServices& services, const std::string& id, long long* setAt = nullptr) {
        for (const auto& best : services.store().allBests()) {
            if (best.id == id) {
                if (setAt != nullptr)
                    *setAt = best.setAt;
                return best.score;
            }
        }
        return -1;
    }
    int stepsOf(const LocalGameServices& services, const std::string& id) {
        for (const auto& row : services.store().allSteps()) {
            if (row.id == id)
                return row.steps;
        }
        return -1;
    }

    // Must stay declared before path, whose initializer uses it.
    qz::testing::TempDir dir;
    std::string path = dir.file("gameservices.db");
    long long now = 1000;
    std::vector<GameServices::AuthStatus> statuses;
};

}  // namespace

TEST_F(LocalGameServicesTest, SignsInAsTheDesktopUser) {
    auto services = make();
    // Exactly one status has arrived by the time make() returns, so sign-in needs no further call.
    ASSERT_EQ(statuses, std::vector<GameServices::AuthStatus>{GameServices::AuthStatus::Valid});
    EXPECT_TRUE(services->isAuthorized());
    std::string name;
    services->fetchSelf([&](bool ok, GameServices::Player player) {
        EXPECT_TRUE(ok);
        name = player.name;
    });
    // Read straight after the call, which requires fetchSelf to answer before it returns.
    EXPECT_EQ(name, "Grace");
    // This name comes from the machine running the test, so only its presence can be checked.
    EXPECT_FALSE(desktopPlayerName().empty());
}

TEST_F(LocalGameServicesTest, ALeaderboardKeepsTheBetterOfTwoScores) {
    struct Case {
        const char* id;
        long long first, second, kept;
        long long keptAt;
    };
    const Case cases[] = {
        {"packTime", 83456, 90000, 83456, 1000},  // lower is better: the slower time is ignored
        {"packTime", 83456, 70000, 70000, 2000},
        {"taCount", 7, 5, 7, 1000},  // higher is better
        {"taCount", 7, 9, 9, 2000},
    };
    for (const Case& c : cases) {
        // The rows share one path; removing the file keeps the best score of one row out of the
        // next.
        std::remove(path.c_str());
        auto services = make();
        now = 1000;
        services->submitScore(c.id, c.first);
        now = 2000;
        services->submitScore(c.id, c.second);
        long long setAt = 0;
        EXPECT_EQ(bestOf(*services, c.id, &setAt), c.kept) << c.id << " " << c.second;
        // For packTime, 90000 after 83456 is refused and the time stays 1000, while 70000 replaces
        // it and brings 2000 along.
        EXPECT_EQ(setAt, c.keptAt) << "the time goes with the score kept";
    }
}

TEST_F(LocalGameServicesTest, StepsNeverGoDownAndStopAtTheGoal) {
    auto services = make();
    services->setStepsAtLeast("clear10", 4);
    // A lower value is ignored, so 4 stays. The 25 further down is cut to the goal of 10.
    services->setStepsAtLeast("clear10", 2);
    EXPECT_EQ(stepsOf(*services, "clear10"), 4);
    services->setStepsAtLeast("clear10", 25);
    EXPECT_EQ(stepsOf(*services, "clear10"), 10);
    services->unlockAchievement("one");
    EXPECT_EQ(stepsOf(*services, "one"), 1);
}

// Only ids that make() defines get a row. The last one holds SQL and has to be refused like any
// other unknown name.
TEST_F(LocalGameServicesTest, UnknownIdsAreRefused) {
    auto services = make();
    services->setStepsAtLeast("nope", 3);
    services->submitScore("nope", 3);
    services->submitScore("x'); DROP TABLE leaderboard; --", 3);
    EXPECT_TRUE(services->store().allSteps().empty());
    EXPECT_TRUE(services->store().allBests().empty());
}

TEST_F(LocalGameServicesTest, ProgressOutlivesTheProcess) {
    {
        // The inner scope destroys this service before the next one opens the file, so the values
        // below can only come from disk.
        auto services = make();
        services->setStepsAtLeast("clear10", 6);
        services->submitScore("taCount", 12);
    }
    auto services = make();
    EXPECT_EQ(stepsOf(*services, "clear10"), 6);
    EXPECT_EQ(bestOf(*services, "taCount"), 12);
}

TEST_F(LocalGameServicesTest, AFileThatIsNoDatabaseIsLeftAloneAndNobodySignsIn) {
    {
        std::ofstream out(path, std::ios::binary);
        // The stream closes at the end of this scope, which puts the text on disk before make()
        // opens the file.
        out << "not a database, but somebody's file";
    }
    auto services = make();
    EXPECT_FALSE(services->isAuthorized());
    EXPECT_EQ(statuses.back(), GameServices::AuthStatus::ErrorInternal);
    // With nobody signed in, a score must be dropped without touching the file, as the comparison
    // below confirms.
    services->submitScore("taCount", 3);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "not a database, but somebody's file");
}

TEST_F(LocalGameServicesTest, TheScreensGetTheStoredProgress) {
    auto services = make();
    services->setStepsAtLeast("clear10", 3);
    services->submitScore("packTime", 5000);
    std::vector<LocalGameServiceStore::Steps> steps;
    std::vector<LocalGameServiceStore::Best> bests;
    // A value the service would not send: the empty string expected at the end then proves the
    // callback ran.
    std::string focus = "unset";
    LocalGameServices::setScreens({[&](auto rows) { steps = rows; },
                                   [&](auto rows, std::string id) {
                                       bests = rows;
                                       focus = id;
                                   }});
    services->showAllAchievementsUI();
    services->showAllLeaderboardsUI();
    // The screens are set for the whole class and capture locals of this test, so they must be
    // cleared before it returns.
    LocalGameServices::setScreens({});
    // Just one row each: the achievement and the leaderboard that were never reported do not
    // appear.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].steps, 3);
    ASSERT_EQ(bests.size(), 1u);
    EXPECT_EQ(bests[0].score, 5000);
    EXPECT_EQ(focus, "");
}
