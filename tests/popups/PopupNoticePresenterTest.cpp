/*
 * Checks that requests made through NoticePresenter::current() end in the game's real popups once
 * installPopupNoticePresenter has run. An alert needs a running screen: it becomes the top popup
 * with its buttons and their actions, or the call returns false. A toast goes into toastMgr's
 * queue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CommonSrc3/_common/NoticePresenter.h"
#include "engine/text/Label.h"
#include "popups/PopupNoticePresenter.h"
#include "popups/popupAlert.h"
#include "popups/toastMgr.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::ScreenTest;

class PopupNoticePresenterTest : public ScreenTest {};

TEST_F(PopupNoticePresenterTest, ServicesReachTheRealAlertAndToast) {
    runScreen();
    installPopupNoticePresenter();
    std::vector<int> ran;
    std::vector<NoticeButton> buttons;
    buttons.push_back({popupAlert::BTN_NO, [&ran] { ran.push_back(2); }});
    buttons.push_back({popupAlert::BTN_LATER, [&ran] { ran.push_back(5); }});
    buttons.push_back({popupAlert::BTN_YES, [&ran] { ran.push_back(1); }});
    ASSERT_TRUE(NoticePresenter::current()->showAlert("Rate the game?", std::move(buttons)));

    auto* alert = dynamic_cast<popupAlert*>(_basePopupLayer::topPopup());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageLabel->getString(), "Rate the game?");
    ASSERT_EQ(alert->buttons.size(), 3u);
    // Clicks by button id, not by position. Only the action that came with BTN_LATER may run, so
    // the record holds a single 5.
    alert->onClick(popupAlert::BTN_LATER);
    EXPECT_EQ(ran, std::vector<int>{5});

    NoticePresenter::current()->showToast("Saved", 1.0f);
    ASSERT_EQ(toastMgr::getInstance()->queue.size(), 1u);
    EXPECT_EQ(toastMgr::getInstance()->queue.front().text, "Saved");
    // The queued duration is the requested 1.0 second plus 0.5 for the fades.
    EXPECT_FLOAT_EQ(toastMgr::getInstance()->queue.front().duration, 1.5f);
}

TEST_F(PopupNoticePresenterTest, NoScreenMeansTheAlertIsReportedUnshown) {
    installPopupNoticePresenter();
    EXPECT_FALSE(NoticePresenter::current()->showAlert("nowhere", {{popupAlert::BTN_OK, nullptr}}));
}

}  // namespace
