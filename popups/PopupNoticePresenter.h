// The presenter through which the services show alerts and toasts: alerts
// as popupAlert on the current screen, toasts through toastMgr. The
// application installs it once at start.
#pragma once

#include "CommonSrc3/_common/NoticePresenter.h"

class PopupNoticePresenter : public NoticePresenter {
  public:
    bool showAlert(const std::string& text, std::vector<NoticeButton> buttons) override;
    void showToast(const std::string& text, float seconds) override;
};

// Makes NoticePresenter::current() the popups' presenter.
void installPopupNoticePresenter();
