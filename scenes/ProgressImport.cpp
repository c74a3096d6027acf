#include "scenes/ProgressImport.h"

#include <ctime>

#include "CommonSrc3/_common/HostBridge.h"
#include "game/session/ProgressTransfer.h"
#include "popups/popupAlert.h"
#include "scenes/LocalizedText.h"
#include "scenes/ScreenExits.h"

namespace progress_import {

namespace {

constexpr int kDim = 140;

void tell(const std::string& text, std::function<void()> then = nullptr) {
    popupAlert::create(text, std::move(then), kDim);
}

std::string countsLine(const char* whoseKey, const ProgressTransfer::Counts& c) {
    return localizedFill("progress_counts_%s_%d_%d_%d_%d",
                         {localizedText(whoseKey), std::to_string(c.solved), std::to_string(c.perfect),
                          std::to_string(c.stars), std::to_string(c.hints)});
}

void importWaiting() {
    const ProgressTransfer::Import result = ProgressTransfer::importPending(std::time(nullptr));
    if (result != ProgressTransfer::Import::kImported) {
        tell(localizedText("progress_not_imported"));
        return;
    }
    // Every screen reads the stores when it is made: the main menu and all
    // after it show the imported progress.
    tell(localizedText("progress_imported"), [] {
        if (ScreenExits::mainMenu) {
            const std::function<void()> hook = ScreenExits::mainMenu;
            hook();
        }
    });
}

}  // namespace

void exportProgress() {
    std::string text;
    if (!ProgressTransfer::makeFile(text)) {
        tell(localizedText("progress_not_saved"));
        return;
    }
    std::string where;
    if (!HostBridge::current()->saveProgressFile(ProgressTransfer::fileName(std::time(nullptr)), text,
                                                 where)) {
        tell(localizedText("progress_not_saved"));
        return;
    }
    tell(where.empty() ? localizedText("progress_downloaded")
                       : localizedFill("progress_saved_in_%s", {where}));
}

void askForFile() {
    switch (HostBridge::current()->askForProgressFile()) {
        case HostBridge::ProgressFileAsk::kComing:
            return;
        case HostBridge::ProgressFileAsk::kNotFound:
            tell(localizedFill("progress_none_in_%s", {HostBridge::current()->progressFileFolder()}));
            return;
        default:
            tell(localizedText("progress_no_way"));
            return;
    }
}

void offer(bool readable, const std::string& text) {
    if (!readable) {
        tell(localizedText("progress_unreadable"));
        return;
    }
    const ProgressTransfer::Offer o = ProgressTransfer::check(text);
    switch (o.check) {
        case ProgressTransfer::Check::kReady:
            break;
        case ProgressTransfer::Check::kDamaged:
            tell(localizedText("progress_damaged"));
            return;
        case ProgressTransfer::Check::kNewer:
            tell(localizedText("progress_newer"));
            return;
        default:
            tell(localizedText("progress_foreign"));
            return;
    }
    const std::string question = localizedFill("progress_question_%s", {o.created}) + "\n\n" +
                                 countsLine("progress_now", o.current) + "\n" +
                                 countsLine("progress_file", o.incoming);
    popupAlert* alert = popupAlert::create(question, nullptr, kDim);
    if (alert == nullptr) {
        ProgressTransfer::dropPending();
        return;
    }
    // The back key answers NO: nothing changes.
    alert->addBtn(popupAlert::BTN_NO, [] { ProgressTransfer::dropPending(); });
    alert->addBtn(popupAlert::BTN_YES, [] { importWaiting(); });
}

}  // namespace progress_import
