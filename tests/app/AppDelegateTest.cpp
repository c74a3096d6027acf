// The application callbacks: going to the background stops the frames and
// pauses the sound, coming back restarts both; on the desktop a minimised
// window counts as the background.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/paths/PathManager.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/StoreSync.h"
#include "engine/text/Label.h"
#include "game/app/AppDelegate.h"
#include "game/app/AppServices.h"
#include "tests/app/AppTestSupport.h"
#include "tests/common/SoundManagerFakes.h"

namespace {

// The fake audio belongs to the fixture, so it outlives the sound manager and the delegate, which
// the tests create as locals and which are destroyed when the test body ends.
class AppCallbacks : public app_test::AppTest {
  protected:
    // The services are replaced so that a test depends on neither the machine nor earlier runs:
    // the clock stands at 0, a switch answers with its fallback, and stored switches and
    // vibrations go nowhere. The scheduler is the harness's own.
    std::unique_ptr<SoundManager> makeSound() {
        SoundManager::Services s;
        s.audio = &audio;
        s.scheduler = harness.director()->getScheduler();
        s.clock = [] { return 0.0; };
        s.vibrate = [](int) {};
        s.readSwitch = [](const char*, bool fallback) { return fallback; };
        s.storeSwitch = [](const char*, bool) {};
        return std::make_unique<SoundManager>(s);
    }
    sound_test::FakeAudio audio;
};

// The rest of the event stays zero; only the type and the window event code are filled in.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}  // namespace

// Compares the whole log both times, so an extra or reordered sound call fails as well. The music
// is expected before the effects, in pausing and in resuming.
TEST_F(AppCallbacks, BackgroundPausesFramesAndSoundForegroundResumes) {
    auto sound = makeSound();
    AppDelegate app({}, sound.get());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(harness.director()->isAnimating());
    EXPECT_EQ(audio.log, (std::vector<std::string>{"musicPause", "pauseAll"}));
    app.applicationWillEnterForeground();
    EXPECT_TRUE(harness.director()->isAnimating());
    EXPECT_EQ(audio.log, (std::vector<std::string>{"musicPause", "pauseAll", "musicResume", "resumeAll"}));
}

TEST_F(AppCallbacks, MinimisingTheWindowIsTheBackground) {
    auto sound = makeSound();
    AppDelegate app({}, sound.get());
    qz::SdlInput input;
    // Goes in as an SDL event instead of a direct callback, which covers the step from window
    // event to application callback too.
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), &app);
    EXPECT_FALSE(harness.director()->isAnimating());
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), &app);  // already there: no second pause
    // The first minimise logs two entries, musicPause and pauseAll; a second pause would make it
    // four.
    EXPECT_EQ(audio.log.size(), 2u);
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), &app);
    EXPECT_TRUE(harness.director()->isAnimating());
    EXPECT_EQ(audio.log.back(), "resumeAll");
}

TEST_F(AppCallbacks, ForegroundDropsPromotionsThatRanOut) {
    auto sound = makeSound();
    AppDelegate app({}, sound.get());
    // The two entries differ, apart from the key, only in the last value, 0 against 30, and the
    // one with 0 is expected to go.
    ServiceClient::getInstance()->setPromotions({{"gone", "", 1, 0}, {"kept", "", 1, 30}});
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    harness.step();  // posted to the next frame
    // An ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(ServiceClient::getInstance()->promotions().size(), 1u);
    EXPECT_EQ(ServiceClient::getInstance()->promotions()[0].key, "kept");
}

// The launch registers what the phone's host reports into: a phone call
// reaches the background hook, and once the service layer has started, a
// message the host wants shown is an alert dimmed to 140 whose OK runs the
// host's action.
TEST_F(AppCallbacks, LaunchRegistersThePhoneCallAndHostMessageHandlers) {
    // The platform manager is shared, so both handlers are cleared first; otherwise one left from
    // another test could make the checks below pass without the launch registering anything.
    PlatformManager* platform = PlatformManager::getInstance();
    platform->setTelCallingEvent(nullptr);
    platform->setAlertHandler(nullptr);
    auto sound = makeSound();
    AppDelegate app({}, sound.get());
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(platform->runTelCallingEvent());
    harness.advance(0.05f);  // the first step starts the service layer
    int confirmed = 0;
    ASSERT_TRUE(platform->showHostMessage("Maintenance tonight", [&] { ++confirmed; }));
    popupAlert* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageLabel->getString(), "Maintenance tonight");
    EXPECT_EQ(alert->dimOpacity, 140);
    // Stops the test before buttons[0] is read if the alert has no button. Exactly one also means
    // that the host's message offers no way to cancel.
    ASSERT_EQ(alert->buttons.size(), 1u);
    EXPECT_EQ(alert->buttons[0].type, popupAlert::BTN_OK);
    // Presses OK through the alert's own handler, without a touch. The counter then has to be 1,
    // so the host's action ran once and not already when the alert was shown.
    alert->onClick(popupAlert::BTN_OK);
    EXPECT_EQ(confirmed, 1);
    // Takes the handlers out while app still exists, as the shared manager lives on after this
    // test's locals are gone.
    platform->setTelCallingEvent(nullptr);
    platform->setAlertHandler(nullptr);
}

namespace {

// Keeps the texts instead of showing them. The toast's float and the alert's buttons are ignored,
// and showAlert() answers true although nothing appears on screen.
struct ToastRecorder : NoticePresenter {
    std::vector<std::string> toasts;
    std::vector<std::string> alerts;
    void showToast(const std::string& text, float) override { toasts.push_back(text); }
    bool showAlert(const std::string& text, std::vector<NoticeButton>) override {
        alerts.push_back(text);
        return true;
    }
};

}  // namespace

TEST_F(AppCallbacks, AFailedSaveIsToldOncePerRun) {
    ToastRecorder recorder;
    // The presenter is kept as a pointer to a local, so it has to be set back to null before the
    // test returns.
    NoticePresenter::setCurrent(&recorder);
    installSaveFailureNotice();
    // A directory where the pack's file belongs: no record of it is written.
    std::filesystem::create_directories(newUserDatabaseManager::packFilePath(3));
    newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
    // Run after the directory has taken the file's place, so the store is set up with pack 3
    // already blocked.
    store->init();
    store->updateBestMoveAndDurWithGameNo(3, 0, 0, 20, 5.0, 0);
    // A second failure before any frame has run: the single toast expected after the step shows
    // that both are told as one.
    store->updateBestMoveAndDurWithGameNo(3, 0, 1, 21, 6.0, 0);
    EXPECT_TRUE(recorder.toasts.empty()) << "shown on the main thread's next frame";
    harness.step();
    ASSERT_EQ(recorder.toasts.size(), 1u);
    const std::string text = LocalizeManager::getInstance()->getString("toast_msg_save_failed", nullptr);
    // Guards the comparison after it: if the lookup merely gave back the key, both sides could
    // match without a translated text existing.
    EXPECT_NE(text, "toast_msg_save_failed");
    EXPECT_EQ(recorder.toasts[0], text);
    // A failure in a later frame, after the toast was shown, checks that the limit holds for the
    // run and not just for one frame.
    store->updateBestMoveAndDurWithGameNo(3, 0, 2, 22, 7.0, 0);
    harness.step();
    EXPECT_EQ(recorder.toasts.size(), 1u) << "once per run";
    NoticePresenter::setCurrent(nullptr);
    // Undoes the shared changes: the hook goes, the blocking directory is deleted, and the store
    // is set up again so that later tests can write pack 3.
    qz::setStoreWriteFailedHook(nullptr);
    std::filesystem::remove_all(newUserDatabaseManager::packFilePath(3));
    store->init();
}

TEST_F(AppCallbacks, PlayerStateThatCannotBeReadIsToldAtStart) {
    ToastRecorder recorder;
    NoticePresenter::setCurrent(&recorder);
    privateInfo saved;
    saved.hintCount = 4;
    // Writes a state that can be read back, so the first call below checks the quiet case before
    // the file is spoiled.
    ASSERT_TRUE(saved.save());
    AppDelegate::tellIfSettingsUnreadable();
    EXPECT_TRUE(recorder.alerts.empty()) << "a state that reads is no news";
    // Bytes that are no cipher text of this installation.
    qz::testing::writeText(privateInfo::filePath(), "00112233445566778899aabbccddeeff\n");
    *privateInfo::sharedInfo() = privateInfo();
    // The shared object was just replaced by a fresh one, so nothing it held before is left when
    // the spoiled file is checked.
    AppDelegate::tellIfSettingsUnreadable();
    ASSERT_EQ(recorder.alerts.size(), 1u);
    const std::string text = LocalizeManager::getInstance()->getString("alert_msg_state_unreadable", nullptr);
    EXPECT_NE(text, "alert_msg_state_unreadable");
    EXPECT_EQ(recorder.alerts[0], text);
    // The file is still unreadable here, so the unchanged count shows that the message is not
    // repeated.
    AppDelegate::tellIfSettingsUnreadable();
    EXPECT_EQ(recorder.alerts.size(), 1u) << "once";
    NoticePresenter::setCurrent(nullptr);
}
