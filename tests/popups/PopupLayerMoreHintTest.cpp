// The more-hints popup over a live game screen: the rows the moment allows,
// the star exchange and its refusal, the rewarded-video row that waits for
// a video, and the ways it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "popups/popupLayerMoreHint.h"
#include "puzzle/view/spriteStar.h"
#include "scenes/LocalizedText.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;
using gamescene_test::screenshotPath;

// Each test opens the popup through openPopup, which leaves the live scene in screen, then looks
// it up again with popup() after every action. A null result there means the popup has closed.
class PopupLayerMoreHint : public GameSceneFixture {
  protected:
    // The services are static and installVideo's lambdas capture this fixture, so they are
    // replaced by empty ones while the fixture still exists. Left installed, they would point into
    // a destroyed object when the next test opens a popup.
    void TearDown() override {
        popupLayerMoreHint::setServices({});
        GameSceneFixture::TearDown();
    }

    // A video service whose readiness the test sets; showVideo keeps the
    // reward for the test to hand out.
    void installVideo() {
        popupLayerMoreHint::Services services;
        services.rewardSwitch = [] { return true; };
        // Reads the flag at each call instead of copying it, so a test can change videoReady while
        // the popup is open and the next query sees the new value.
        services.videoAvailable = [this] { return videoReady; };
        services.showVideo = [this](std::function<void()> reward) {
            ++videosShown;
            // Keeping the reward instead of calling it separates the tap from the end of the
            // video. A test can change the state in between, then call pendingReward itself.
            pendingReward = std::move(reward);
        };
        popupLayerMoreHint::setServices(services);
    }

    // The game scene with no hints left and the popup its hint button opens.
    popupLayerMoreHint* openPopup(int stars) {
        // The counts go in after playRegular and before openScene, so the scene is built with no
        // hints and the given stars. The popup is reached by a real tap on the hint button, and
        // the result is null if that tap opened none, hence the ASSERT_NE in the callers.
        playRegular(0, 0, 0);
        privateInfo* state = privateInfo::sharedInfo();
        state->hintCount = 0;
        state->starCount = stars;
        screen = openScene();
        harness.tap(centreOf(screen->getHintItem()));
        harness.advance(0.3f);
        return popup();
    }
    // Walks the whole queue instead of asking for the top popup, because an alert can lie above
    // this one. In the refused exchange both are open, and the top one would be the alert.
    popupLayerMoreHint* popup() const {
        for (_basePopupLayer* layer : _basePopupLayer::_queuePopupLayer) {
            if (auto* found = dynamic_cast<popupLayerMoreHint*>(layer)) {
                return found;
            }
        }
        return nullptr;
    }
    // The popup takes away both the HUD menu and the board's input, so the screen counts as open
    // only when both are back. A false result means at least one is still held.
    bool screenOpen() const {
        return screen->getHudMenu()->isEnabled() && !screen->getBoardLayer()->isInputBlocked();
    }

    // Set by each openPopup call, so it is null before the first one and refers to the latest
    // scene after that.
    sceneGame* screen = nullptr;
    bool videoReady = false;
    int videosShown = 0;
    std::function<void()> pendingReward;
};

// The heights follow from the rows: 180 with none, plus 100 for each row, giving 280 for one and
// 380 for both. The lowest row sits at y 80 and the next 100 higher, so with 75 stars and a video
// the star row is at 80 and the video row at 180.
TEST_F(PopupLayerMoreHint, RowsFollowWhatTheMomentAllows) {
    const struct {
        int stars;
        bool video;
        float height;
        float videoY;  // 0: no row
        float starY;
        const char* line1;
        const char* line2;
    } cases[] = {
        // Short of the price, the panel says how stars come and what they buy.
        {59, false, 180, 0, 0, "Each new perfect solve earns 1 star.", "60 stars buy 2 hints. You have 59."},
        {60, false, 280, 0, 80, "Would you like to get more hints?", ""},
        {0, true, 280, 80, 0, "Each new perfect solve earns 1 star.", "60 stars buy 2 hints. You have 0."},
        {75, true, 380, 180, 80, "Would you like to get more hints?", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + (c.video ? " stars, video" : " stars"));
        if (c.video) {
            installVideo();
            videoReady = true;
        } else {
            // Clears whatever an earlier case installed, so the result does not depend on the
            // order of the table.
            popupLayerMoreHint::setServices({});
        }
        popupLayerMoreHint* more = openPopup(c.stars);
        ASSERT_NE(more, nullptr);
        EXPECT_FALSE(screen->getHudMenu()->isEnabled());
        EXPECT_TRUE(screen->getBoardLayer()->isInputBlocked());
        EXPECT_EQ(more->panelSize.height, c.height);
        EXPECT_EQ(more->titleLabel->getString(), "Get Hints");
        EXPECT_EQ(more->line1Label->getString(), c.line1);
        EXPECT_EQ(more->line2Label->getString(), c.line2);
        // A row the moment does not allow is a null pointer, not a hidden node. The position
        // checks below are therefore guarded by null tests.
        EXPECT_EQ(more->videoRow != nullptr, c.video);
        EXPECT_EQ(more->starRow != nullptr, c.starY > 0);
        EXPECT_EQ(more->starCounter != nullptr, c.starY > 0);
        if (more->videoRow != nullptr) {
            EXPECT_EQ(more->videoRow->getPositionY(), c.videoY);
            EXPECT_EQ(more->videoRow->getPositionX(), 270.0f);
        }
        if (more->starRow != nullptr) {
            EXPECT_EQ(more->starRow->getPositionY(), c.starY);
        }
        // Every case opens its own scene and popup, so the engine is started afresh before the
        // next one.
        restartEngine();
    }
}

// The price is met exactly: 60 - 60 leaves 0 stars, and 0 + 2 gives 2 hints.
TEST_F(PopupLayerMoreHint, SixtyStarsBuyTwoHintsSavedAndTheBoardComesBack) {
    popupLayerMoreHint* more = openPopup(60);
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->starRow, nullptr);
    harness.tap(centreOf(more->starRow));
    harness.step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, 0);
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 2);
    // A newly built privateInfo does not share the singleton's fields, so matching counts here
    // show that the exchange was stored and not just changed in memory.
    const privateInfo reread;
    EXPECT_EQ(reread.starCount, 0);
    EXPECT_EQ(reread.hintCount, 2);
    EXPECT_TRUE(screenOpen());
    EXPECT_EQ(screen->getHintLabel()->getString(), "+2");
}

// The popup opens with 60 stars so that the star row exists, then the count drops below the price.
// Only a check made at the tap itself can refuse the exchange, since the row was allowed when it
// was built.
TEST_F(PopupLayerMoreHint, TooFewStarsAtTheTapChangeNothing) {
    popupLayerMoreHint* more = openPopup(60);
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->starRow, nullptr);
    privateInfo::sharedInfo()->starCount = 59;  // spent elsewhere since the row was built
    harness.tap(centreOf(more->starRow));
    harness.advance(0.3f);
    popupAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageLabel->getString(), localizedText("MSG_NEED_MORE_STARS"));
    ASSERT_EQ(alert->buttons.size(), 1u) << "the alert answers with its OK";
    EXPECT_EQ(alert->buttons[0].type, popupAlert::BTN_OK);
    // The alert lies over the popup without replacing it: the same object is still queued, and the
    // board stays blocked beneath both.
    EXPECT_EQ(popup(), more);
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, 59);
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 0);
    EXPECT_FALSE(screenOpen());

    // The OK closes the alert and leaves the popup for another choice.
    harness.tap(centreOf(alert->buttons[0].button));
    harness.advance(0.1f);
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(popup(), more);
}

// Follows one video row through its states: enabled, tapped, dimmed after the reward, and enabled
// again by the poll. The popup stays the same object throughout, so the row pointer remains
// usable.
TEST_F(PopupLayerMoreHint, VideoRowWaitsDimmedForTheNextVideo) {
    installVideo();
    videoReady = true;
    popupLayerMoreHint* more = openPopup(0);
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->videoRow, nullptr);
    EXPECT_TRUE(more->videoRow->isEnabled());
    harness.tap(centreOf(more->videoRow));
    ASSERT_EQ(videosShown, 1);
    ASSERT_TRUE(pendingReward);

    // Cleared before the reward runs, because the row is expected to be dimmed as soon as
    // pendingReward returns, with no frame in between.
    videoReady = false;  // the watched video was the last one for now
    pendingReward();
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 1);
    // The temporary privateInfo reads the stored count, so the hint is saved at the reward and not
    // when the popup closes.
    EXPECT_EQ(privateInfo().hintCount, 1);
    EXPECT_EQ(screen->getHintLabel()->getString(), "+1");
    EXPECT_EQ(popup(), more) << "watching a video does not close the popup";
    EXPECT_FALSE(more->videoRow->isEnabled());
    EXPECT_EQ(more->videoRow->getOpacity(), popupLayerMoreHint::kDimmedOpacity);

    // Polled each second until a video is ready again.
    harness.advance(2.5f);
    // At one poll a second, 2.5 seconds hold at least two polls, and finding no video they must
    // leave the row dimmed.
    EXPECT_FALSE(more->videoRow->isEnabled());
    videoReady = true;
    // Slightly longer than the poll interval, so one poll falls inside it whatever the phase. With
    // polls at 1, 2 and 3 seconds, the span from 2.5 to 3.6 catches the third.
    harness.advance(1.1f);
    EXPECT_TRUE(more->videoRow->isEnabled());
    EXPECT_EQ(more->videoRow->getOpacity(), 255);
}

// Both ways out must end alike, with the popup gone and the menu and board usable. They differ in
// timing: the button's handler needs one step, the key a short wait.
TEST_F(PopupLayerMoreHint, BackKeyAndCloseButtonGiveTheBoardBack) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        popupLayerMoreHint* more = openPopup(0);
        ASSERT_NE(more, nullptr);
        if (byKey) {
            harness.pressBack();
            harness.step();
            EXPECT_EQ(popup(), more) << "the key acts after a short delay";
            harness.pressBack();  // a second press while waiting does nothing more
            harness.advance(0.2f);
        } else {
            // Calls the button's handler directly with no sender, so this round does not depend on
            // where the button is placed.
            more->clickBack(nullptr);
            harness.step();
        }
        EXPECT_EQ(popup(), nullptr);
        EXPECT_TRUE(screenOpen());
        restartEngine();
    }
}

TEST_F(PopupLayerMoreHint, Screenshots) {
    for (const auto& [language, code] : {std::pair{LANGUAGE_ENGLISH, "en"}, std::pair{LANGUAGE_KOREAN, "ko"},
                                         std::pair{LANGUAGE_JAPANESE, "ja"}}) {
        // Chosen before the scene and popup are opened, so that their texts are built in this
        // language.
        LocalizeManager::getInstance()->setSelectLanguage(language);
        // Both rows.
        installVideo();
        videoReady = true;
        // 64 stars cover the price of 60, so the star row appears beside the video row.
        ASSERT_NE(openPopup(64), nullptr);
        std::string path = screenshotPath(std::string("more_hints_") + code + ".png");
        ASSERT_TRUE(harness.saveFrame(path)) << path;
        restartEngine();

        // The desktop's usual case: no video and too few stars.
        popupLayerMoreHint::setServices({});
        ASSERT_NE(openPopup(12), nullptr);
        path = screenshotPath(std::string("more_hints_short_") + code + ".png");
        ASSERT_TRUE(harness.saveFrame(path)) << path;
        restartEngine();

        // The stars spent elsewhere while the popup was open.
        popupLayerMoreHint* more = openPopup(60);
        ASSERT_NE(more, nullptr);
        privateInfo::sharedInfo()->starCount = 59;
        // The handler is called directly, with the count already at 59, to bring up the refusal
        // alert for the picture.
        more->clickHintByStar(nullptr);
        harness.advance(0.3f);
        path = screenshotPath(std::string("more_hints_need_stars_") + code + ".png");
        ASSERT_TRUE(harness.saveFrame(path)) << path;
        restartEngine();
    }
}

}  // namespace
