/*
 * Runs the dialogue around the player's progress file and leaves the data work to ProgressTransfer
 * and the file access to HostBridge. Export makes the text, has the host save it and reports the
 * place. Import goes through offer(), which checks the text and asks the player; the checked file
 * stays pending in ProgressTransfer until YES imports it or NO drops it, so check() must come
 * before importWaiting().
 */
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

// An alert with its one OK button, which runs `then`.
void tell(
    const std::string& text, std::function<void()> then = [] {}) {
    popupAlert::create(text, std::move(then), kDim);
}

std::string countsLine(const char* whoseKey, const ProgressTransfer::Counts& c) {
    return localizedFill("progress_counts_%s_%d_%d_%d_%d",
                         {localizedText(whoseKey), std::to_string(c.solved), std::to_string(c.perfect),
                          std::to_string(c.stars), std::to_string(c.hints)});
}

// Takes no text, because it imports the file that offer() had checked and left pending. On failure
// the alert has no follow-up action and the player stays on the current screen.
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
            // Runs a copy, so that the function stays alive even if the hook is replaced while it
            // runs.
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
    // The host saved the file but reported no path, so there is no folder or name to show.
    if (where.empty()) {
        tell(localizedText("progress_downloaded"));
        return;
    }
    // The folder and the name on lines of their own: a path broken across
    // lines at any character is hard to read.
    // The name breaks before its date, where the alert's width ends.
    const std::size_t slash = where.rfind('/') + 1;
    // For "saves/progress-2024.txt" slash is 6 and the name "progress-2024.txt"; its first digit
    // is at 9, after the hyphen, so it becomes "progress-", a line break, "2024.txt". Without any
    // slash, npos + 1 wraps to 0: the folder is empty and the name is the whole text.
    std::string name = where.substr(slash);
    const std::size_t date = name.find_first_of("0123456789");
    // Testing date > 0 first keeps date - 1 from wrapping when the name starts with a digit.
    if (date != std::string::npos && date > 0 && name[date - 1] == '-') {
        name.insert(date, "\n");
    }
    tell(localizedFill("progress_saved_%s_%s", {where.substr(0, slash), name}));
}

void askForFile() {
    switch (HostBridge::current()->askForProgressFile()) {
        case HostBridge::ProgressFileAsk::kComing:
            // No alert here: the text comes later, through offer().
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
    // Without an alert nobody can answer, so the pending file is dropped instead of being left
    // waiting.
    if (alert == nullptr) {
        ProgressTransfer::dropPending();
        return;
    }
    // The back key answers NO: nothing changes.
    alert->addBtn(popupAlert::BTN_NO, [] { ProgressTransfer::dropPending(); });
    alert->addBtn(popupAlert::BTN_YES, [] { importWaiting(); });
}

}  // namespace progress_import
