/*
 * Forwards notices from the services to the popup classes, through one presenter object that is
 * registered as the current one.
 */
#include "popups/PopupNoticePresenter.h"

#include "popups/popupAlert.h"
#include "popups/toastMgr.h"

bool PopupNoticePresenter::showAlert(const std::string& text, std::vector<NoticeButton> buttons) {
    // The null action means no OK button is added by default, so the alert carries just the
    // buttons passed in.
    popupAlert* alert = popupAlert::create(text, nullptr, 140);
    if (alert == nullptr) {
        return false;
    }
    for (NoticeButton& button : buttons) {
        alert->addBtn(button.type, std::move(button.action));
    }
    return true;
}

void PopupNoticePresenter::showToast(const std::string& text, float seconds) {
    toastMgr::getInstance()->showToast(text, seconds);
}

void installPopupNoticePresenter() {
    // Lives as long as the process, like the services that use it.
    static PopupNoticePresenter presenter;
    NoticePresenter::setCurrent(&presenter);
}
