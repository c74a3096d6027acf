/*
 * Makes, checks and imports progress files for the screens. A checked file that can be read waits
 * in a single slot, and the import or a refusal by the player empties it, so check must come
 * before importPending. Reading and writing the stores is left to the archive functions; this code
 * turns their results into what the screens show. After a successful import it also refreshes the
 * settings held in memory.
 */
#include "game/session/ProgressTransfer.h"

#include <memory>

#include "CommonSrc3/_common/GameCenterManager.h"
#include "CommonSrc3/_common/GameServices.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "data/ProgressArchive.h"
#include "data/TavrixUserDefaultManager.h"
#include "game/DeviceServices.h"

namespace ProgressTransfer {

namespace {

// The one slot for a waiting archive, empty until check fills it. It is returned by reference so
// that callers can fill, move out or reset the slot itself.
std::unique_ptr<qz::progress::Archive>& pending() {
    static std::unique_ptr<qz::progress::Archive> archive;
    return archive;
}

Counts countsOf(const qz::progress::Stores& stores) {
    const qz::progress::Summary s = qz::progress::summarize(stores);
    return {s.solved, s.perfect, s.stars, s.hints};
}

// The settings the device services hold in memory, read again from the store.
void reloadDeviceSettings() {
    installAccessibilityStore();
    // Each switch counts as on when the store has no value for it.
    if (SoundManager* sound = SoundManager::getInstance()) {
        sound->setBGM(TavrixUserDefaultManager::getBoolForKey("sound.bgm", true));
        sound->setEFFNormal(TavrixUserDefaultManager::getBoolForKey("sound.eff_normal", true));
        sound->setEFFGame(TavrixUserDefaultManager::getBoolForKey("sound.eff_game", true));
        sound->setTouchVibration(TavrixUserDefaultManager::getBoolForKey("sound.vib_touch", true));
        sound->setMissVibration(TavrixUserDefaultManager::getBoolForKey("sound.vib_miss", true));
    }
    if (GameServices* services = GameCenterManager::getInstance()->getGameServices()) {
        services->reopenStore();
    }
}

}  // namespace

bool makeFile(std::string& text) {
    qz::progress::Stores stores;
    std::string error;
    // On failure the caller's text is left as it was.
    if (!qz::progress::collectStores(stores, error)) {
        return false;
    }
    text = qz::progress::writeArchive(stores, PlatformManager::getInstance()->getAppVersion(),
                                      static_cast<long long>(std::time(nullptr)));
    return true;
}

std::string fileName(std::time_t now) {
    std::tm local{};
    // Stays in the name when the local time cannot be had, giving
    // "Bridgeline-progress-undated.json".
    char date[16] = "undated";
    if (::localtime_r(&now, &local) != nullptr) {
        std::strftime(date, sizeof date, "%Y%m%d", &local);
    }
    return std::string("Bridgeline-progress-") + date + ".json";
}

Offer check(const std::string& text) {
    Offer offer;
    qz::progress::Stores current;
    std::string error;
    // If the present stores cannot be read, the current counts stay zero and the file is still
    // checked.
    if (qz::progress::collectStores(current, error)) {
        offer.current = countsOf(current);
    }
    auto archive = std::make_unique<qz::progress::Archive>();
    switch (qz::progress::readArchive(text, *archive)) {
        case qz::progress::ArchiveRead::kRead:
            offer.check = Check::kReady;
            offer.incoming = countsOf(archive->stores);
            // "2027-01-01T00:00:00Z" -> "2027-01-01 00:00"
            offer.created = archive->created.substr(0, 16);
            // A shorter text has no character at index 10 to replace, so it is shown as it is.
            if (offer.created.size() > 10) {
                offer.created[10] = ' ';
            }
            // Comes last, since the move leaves archive null and the counts and date are read
            // through it.
            pending() = std::move(archive);
            return offer;
        case qz::progress::ArchiveRead::kDamaged:
            offer.check = Check::kDamaged;
            break;
        case qz::progress::ArchiveRead::kNewer:
            offer.check = Check::kNewer;
            break;
        default:
            offer.check = Check::kForeign;
            break;
    }
    // Reached by every file that is not ready. An earlier waiting file is dropped too, so the
    // import can only take the file checked last.
    pending().reset();
    return offer;
}

Import importPending(std::time_t now, std::string* asideDir) {
    // The slot is emptied before anything can fail, so another try after a failed import needs a
    // new check.
    std::unique_ptr<qz::progress::Archive> archive = std::move(pending());
    if (!archive) {
        return Import::kNothingWaiting;
    }
    std::tm local{};
    char stamp[32] = "00000000-000000";
    if (::localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    switch (qz::progress::restoreStores(archive->stores, stamp, asideDir)) {
        case qz::progress::RestoreResult::kRestored:
            // Only the stores on disk have changed at this point; without this the sound and
            // accessibility settings in memory would still be the old ones.
            reloadDeviceSettings();
            return Import::kImported;
        case qz::progress::RestoreResult::kRefused:
            return Import::kRefused;
        case qz::progress::RestoreResult::kAsideFailed:
            return Import::kAsideFailed;
        default:
            return Import::kWriteFailed;
    }
}

void dropPending() {
    pending().reset();
}

}  // namespace ProgressTransfer
