/*
 * Answers who the game is from the build's constants, and puts together two texts for its derived
 * hosts: a user agent from those constants and a toast from the localised strings.
 */
#include "CommonSrc3/_common/BuildInfoHost.h"

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "qz_config.h"
#include "qz_device_config.h"

std::string BuildInfoHost::getAppVersion() {
    return qz::config::kVersion;
}

std::string BuildInfoHost::getAppDisplayName() {
    return qz::device_config::kAppDisplayName;
}

std::string BuildInfoHost::getAppBundleID() {
    return qz::device_config::kAppPackage;
}

std::string BuildInfoHost::userAgentOn(const std::string& system) {
    return std::string(qz::device_config::kAppDisplayName) + "/" + qz::config::kVersion + " (" + system + ")";
}

void BuildInfoHost::toastSharedPicture(bool copied, const std::string& where,
                                       const std::function<void(const std::string&)>& toast) {
    const char* key = copied ? "msg_share_picture_saved_copied" : "msg_share_picture_saved";
    const std::string text =
        std::string(LocalizeManager::getInstance()->getString(key, nullptr)) + "\n" + where;
    // An empty std::function tests false here; calling it would throw std::bad_function_call, so
    // that case goes to the presenter instead.
    if (toast) {
        toast(text);
    } else {
        NoticePresenter::current()->showToast(text, 3.0f);
    }
}
