#include "CommonSrc3/_common/NoticePresenter.h"

namespace {

NoticePresenter* installed = nullptr;

NoticePresenter* fallback() {
    static NoticePresenter* none = new NoticePresenter();
    return none;
}

}  // namespace

// Stands in until the popups' alert exists: no alert can be shown.
bool NoticePresenter::showAlert(const std::string& text, std::vector<NoticeButton> buttons) {
    return false;
}

// Stands in until the popups' toast exists: the toast is dropped.
void NoticePresenter::showToast(const std::string& text, float seconds) {}

NoticePresenter* NoticePresenter::current() {
    return installed != nullptr ? installed : fallback();
}

void NoticePresenter::setCurrent(NoticePresenter* presenter) {
    installed = presenter;
}
