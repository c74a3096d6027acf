// How the services show the player an alert with buttons or a short toast.
// The popups install the real presenter; until one is installed, nothing can
// be shown and showAlert says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct NoticeButton {
    // The alert's button types: 0 OK, 1 YES, 2 NO, 4 Cancel, 5 Later.
    int type = 0;
    std::function<void()> action;
};

class NoticePresenter {
  public:
    virtual ~NoticePresenter() = default;
    // Shows an alert; false when it could not be shown (no action will run).
    virtual bool showAlert(const std::string& text, std::vector<NoticeButton> buttons);
    virtual void showToast(const std::string& text, float seconds);

    // The presenter in use; never null.
    static NoticePresenter* current();
    // Installs a presenter (null goes back to the one that shows nothing).
    static void setCurrent(NoticePresenter* presenter);
};
