/*
 * Gives the service layer the game's side of start-up: sound effects registered with the sound
 * manager, host messages turned into alerts, and an earlier version's data carried over.
 * PlatformManager::loadsAfterMenu decides which of the two sound calls preloads, so exactly one of
 * them does, and registration has to come before either preload. The first-run work reaches this
 * layer as callbacks kept in one shared object, which must be filled before setFirstChargeItem
 * runs.
 */
#include "CommonSrc3/_common/appCustomizeInfo.h"

#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"

const std::vector<appCustomizeInfo::AudioEntry>& appCustomizeInfo::audioTable() {
    // The lambda builds the table on the first call only; later calls return the same vector, so
    // references to it stay valid.
    static const std::vector<AudioEntry> table = [] {
        std::vector<AudioEntry> t = {
            {kEffectClick, "sound/1eff_click.wav"},         {kEffectStep, "sound/2eff_move.wav"},
            {kEffectBack, "sound/3eff_moveback.wav"},       {kEffectConnect, "sound/4eff_connect.wav"},
            {kEffectClear, "sound/5eff_clear.wav"},         {kEffectFail, "sound/6eff_fail.wav"},
            {kEffectPageTurn, "sound/7eff_page.wav"},       {kEffectRefresh, "sound/8eff_refresh.wav"},
            {kEffectSendMessage, "sound/9eff_sendmsg.wav"}, {kEffectStar, "sound/10eff_star.wav"},
        };
        // The connect scale: one file per note, rising.
        static const char* const notes[20] = {
            "sound/eff_con00.wav", "sound/eff_con01.wav", "sound/eff_con02.wav", "sound/eff_con03.wav",
            "sound/eff_con04.wav", "sound/eff_con05.wav", "sound/eff_con06.wav", "sound/eff_con07.wav",
            "sound/eff_con08.wav", "sound/eff_con09.wav", "sound/eff_con10.wav", "sound/eff_con11.wav",
            "sound/eff_con12.wav", "sound/eff_con13.wav", "sound/eff_con14.wav", "sound/eff_con15.wav",
            "sound/eff_con16.wav", "sound/eff_con17.wav", "sound/eff_con18.wav", "sound/eff_con19.wav",
        };
        // The position in notes fixes the id: k = 0 gives kEffectConnectFirst with eff_con00.wav,
        // k = 19 gives kEffectConnectFirst + 19 with eff_con19.wav. Reordering the files would
        // change the scale.
        for (int k = 0; k < 20; ++k) t.push_back({kEffectConnectFirst + k, notes[k]});
        return t;
    }();
    return table;
}

void appCustomizeInfo::initAudioResource() {
    SoundManager* sound = SoundManager::getInstance();
    for (const AudioEntry& e : audioTable()) sound->addEffectFile(SoundManager::EFF_NORMAL, e.id, e.file);
    if (!PlatformManager::getInstance()->loadsAfterMenu()) {
        sound->preloadAllEffect(SoundManager::EFF_ALL);
    }
}

void appCustomizeInfo::preloadAudioLater(float delay) {
    if (PlatformManager::getInstance()->loadsAfterMenu()) {
        SoundManager::getInstance()->preloadAllEffectStepwise(SoundManager::EFF_ALL, delay);
    }
}

void appCustomizeInfo::init() {
    PlatformManager::getInstance()->setAlertHandler(
        [](const std::string& message, std::function<void()> action) {
            // The presenter is looked up when a message arrives, not when the handler is
            // installed.
            NoticePresenter::current()->showAlert(message, {NoticeButton{0, std::move(action)}});
        });
}

void appCustomizeInfo::registerPhoneCallHandler() {
    PlatformManager::getInstance()->setTelCallingEvent([] { onEnterBackground(); });
}

namespace {
appCustomizeInfo::FirstRunHooks& firstRunHooks() {
    static appCustomizeInfo::FirstRunHooks hooks;
    return hooks;
}
}  // namespace

void appCustomizeInfo::setFirstRunHooks(FirstRunHooks hooks) {
    firstRunHooks() = std::move(hooks);
}

void appCustomizeInfo::setFirstChargeItem(unsigned long long) {
    const FirstRunHooks& hooks = firstRunHooks();
    // An unset hook counts like one that returns false: without earlier settings the progress
    // migration is not started either.
    if (!hooks.migrateSettings || !hooks.migrateSettings()) {
        return;
    }
    if (hooks.startDataMigration) {
        hooks.startDataMigration();
    }
}
