// Clearing levels fills the desktop's achievements and leaderboards: the
// clear popup reports through GameCenterManager to the local service, whose
// file the screens read.
#include <gtest/gtest.h>

#include <string>

#include "CommonSrc3/_common/GameCenterManager.h"
#include "CommonSrc3/_common/desktop/LocalGameServiceStore.h"
#include "CommonSrc3/_common/desktop/LocalGameServices.h"
#include "game/catalog/GameServiceIds.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

// Plays winding levels in the real game scene and reads back what the clear popup left in the
// local service's store. SetUp starts the manager with an empty Services value and expects the
// login to be done one frame later. Each test then draws a whole level, waits for the popup and
// runs three more frames before it looks at the store. The readers take the first row with the
// given id, and local() gives null if some other kind of service is in place, which the first test
// rules out before it reads.
class GameServiceProgress : public gamescene_test::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        manager = GameCenterManager::getInstance();
        manager->reset();
        manager->setServices({});
        manager->init(false, nullptr, nullptr);
        harness.step();
        ASSERT_TRUE(manager->isGameCenterLogin());
        PlatformManager::getInstance()->setNetworkAvailable(true);
    }
    void TearDown() override {
        manager->reset();
        GameSceneFixture::TearDown();
    }
    // A result of -1 means there is no row at all, so a failed check tells an achievement that was
    // not reported from one stored with 0 steps.
    int steps(const char* id) const {
        for (const auto& row : local()->store().allSteps()) {
            if (row.id == id)
                return row.steps;
        }
        return -1;
    }
    long long best(const char* id) const {
        for (const auto& row : local()->store().allBests()) {
            if (row.id == id)
                return row.score;
        }
        return -1;
    }
    LocalGameServices* local() const { return dynamic_cast<LocalGameServices*>(manager->getGameServices()); }

    GameCenterManager* manager = nullptr;
};

}  // namespace

TEST_F(GameServiceProgress, ClearedLevelsFillTheAchievementsAndThePacksBest) {
    ASSERT_NE(local(), nullptr);
    playRegular(0, 0, 0);
    openScene();
    drawLevel();
    ASSERT_NE(clearPopup(), nullptr);
    harness.step(3);
    EXPECT_EQ(steps(gClearAcmId[0]), 1);
    EXPECT_EQ(steps(gPerfectAcmId[0]), 1);
    EXPECT_EQ(steps(gClearAcmId[9]), 1);
    const long long first = best(gGameCenterId[0].leaderboardId);
    EXPECT_GT(first, 0);

    // A second level of the pack lowers the pack's time: unsolved levels
    // count an hour each.
    playRegular(0, 0, 1);
    openScene();
    // The take-back goes from cell 3 to cell 2 and forward again, so the line is still completed
    // but with extra moves: the clear count rises to 2 while the perfect count stays at 1.
    drawLevel(true);
    ASSERT_NE(clearPopup(), nullptr);
    harness.step(3);
    EXPECT_EQ(steps(gClearAcmId[0]), 2);
    EXPECT_EQ(steps(gPerfectAcmId[0]), 1) << "the second was not perfect";
    EXPECT_LT(best(gGameCenterId[0].leaderboardId), first);
}

TEST_F(GameServiceProgress, WithoutANetworkTheLocalServiceKeepsEverything) {
    PlatformManager::getInstance()->setNetworkAvailable(false);
    playRegular(0, 0, 0);
    openScene();
    drawLevel();
    ASSERT_NE(clearPopup(), nullptr);
    harness.step(3);
    EXPECT_EQ(steps(gClearAcmId[0]), 1);
    EXPECT_EQ(steps(gPerfectAcmId[9]), 1);
    EXPECT_GT(best(gGameCenterId[0].leaderboardId), 0);
}
