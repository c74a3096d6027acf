// The settings screen driven by touches and the back key: the sound switch
// and what it stores, erasing the records behind its confirmation, the
// review flag, and the ways out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "data/TavrixUserDefaultManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/drawing/Renderer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "scenes/CCMenuOvImage.h"
#include "scenes/LocalizedText.h"
#include "scenes/ScreenExits.h"
#include "scenes/sceneHowToPlay.h"
#include "scenes/sceneSetting.h"
#include "tests/common/HostFakes.h"
#include "tests/common/SoundManagerFakes.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;

// The fixture runs the real settings scene and watches what it does to the game's shared objects.
// SetUp replaces the way out to the main menu with a counter and gives the screen a sound manager
// whose plays are only recorded. A test opens the screen with openSettings, reaches its rows
// through getters, taps their centres and answers alerts with tapAlertButton. TearDown then takes
// back whatever was put in static places, since those outlive the fixture.
class SceneSetting : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The hook switches no scene, so the settings stay on screen after a way out was taken and
        // a test can try a second one. It captures this, so TearDown has to clear it.
        ScreenExits::mainMenu = [this] { ++mainMenus; };
        sound = makeSound();
        sound->addEffectFile(SoundManager::EFF_NORMAL, 500, "click.wav");
        // The screen borrows the pointer while the fixture keeps ownership, which is why TearDown
        // sets it back to null.
        sceneSetting::setSoundManager(sound.get());
    }
    void TearDown() override {
        // Freshly built links undo the package name that withStore may have set, so the next test
        // starts without a store page again.
        PlatformManager::getInstance()->setLinks(PlatformManager::buildLinks());
        // Members are destroyed only after TearDown has returned. Resetting the host here ends it
        // before the base fixture takes its own state down.
        phone.reset();
        sceneSetting::setSoundManager(nullptr);
        ScreenExits::mainMenu = nullptr;
        GameSceneFixture::TearDown();
    }

    // A sound manager on a recording player, keeping its switches where the
    // game keeps them.
    std::unique_ptr<SoundManager> makeSound() {
        SoundManager::Services s;
        // Both are borrowed from the fixture by address. Plays therefore end up in audio.plays,
        // and the manager runs on this scheduler rather than on one the harness steps.
        s.audio = &audio;
        s.scheduler = &scheduler;
        // Reading and storing go through the same user defaults, so a second manager built by this
        // method sees what the first one left. The sound test uses that in place of a restart.
        s.readSwitch = [](const char* key, bool fallback) {
            return TavrixUserDefaultManager::getBoolForKey(key, fallback);
        };
        s.storeSwitch = [](const char* key, bool on) {
            TavrixUserDefaultManager::setBoolForKey(key, on);
            TavrixUserDefaultManager::flush();
        };
        return std::make_unique<SoundManager>(s);
    }

    // Searches the tree of the running scene, so the result can be null when the layer is not
    // there. Callers assert on it before using it.
    sceneSetting* openSettings() {
        harness.runScene(sceneSetting::createScene());
        return qz::findInTree<sceneSetting>(qz::Director::getInstance()->getRunningScene());
    }
    void tap(const qz::Node* item) { harness.tap(centreOf(item)); }
    // A phone's host with the store, and a build that names the game's page.
    void withStore() {
        phone = std::make_unique<host_test::InstalledHost>();
        // The host's capability and the package name below belong together: the review test needs
        // the host to open a page and the build to say which one. Call this before openSettings,
        // because the screen is built with or without its review row.
        phone->offered = {HostBridge::Capability::StorePages};
        PlatformManager::Links links = PlatformManager::buildLinks();
        links.appPackage = "io.example.game";
        PlatformManager::getInstance()->setLinks(links);
    }
    std::unique_ptr<host_test::InstalledHost> phone;
    // The plays the manager has sent to the player so far.
    std::size_t clicks() {
        // Steps the manager's scheduler by one frame before counting. The count runs on from the
        // start of the test, so callers compare it with an earlier value instead of expecting a
        // fixed number.
        scheduler.update(1.0f / 60);
        return audio.plays.size();
    }
    bool showsFrame(const qz::Sprite* sprite, const char* frame) const {
        // Compares pointers, not pictures: the cache hands out one shared frame object for a name,
        // and the sprite holds that same object while it shows it.
        return sprite->getSpriteFrame() == qz::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
    void tapAlertButton(int type) {
        popupAlert* alert = openAlert();
        // A fatal assertion in a helper leaves only the helper, and the calling test goes on.
        // Callers therefore check afterwards that the alert has gone.
        ASSERT_NE(alert, nullptr);
        for (const popupAlert::SBtnItem& button : alert->buttons) {
            if (button.type == type) {
                tap(button.button);
                harness.advance(0.2f);
                // The tap may have closed the alert that owns the list being walked, so the loop
                // must not continue after it.
                return;
            }
        }
        ADD_FAILURE() << "no button of type " << type;
    }

    // Results in every store the reset erases, and counts it must keep.
    void recordProgress() {
        newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
        store->updateBestMoveAndDurWithGameNo(0, 0, 0, 16, 12.5, 1);
        store->updateBestMoveAndDurWithGameNo(2, 0, 3, 20, 40.0, 0);
        // The two calls above are not checked one by one; the store is asked once whether its last
        // save failed. The last argument of those calls marks a perfect solve, so pack 0 has one
        // and pack 2 has none.
        ASSERT_FALSE(store->lastSaveFailed());
        ASSERT_TRUE(store->updateBestTimeAttackWithGameNo(1, 7));
        ASSERT_TRUE(store->updateAchievementCntWithAcId("acm_test", 4));
        privateInfo* state = privateInfo::sharedInfo();
        state->hintCount = 7;
        state->starCount = 3;
        // Page 2 of pack 0 is what a reset has to forget, while the 7 hints and 3 stars set above
        // have to survive it.
        state->updatePageNoWithGameNo(0, 2, true);
    }

    // The order of these members matters: they are destroyed in reverse, so the sound manager goes
    // before the player and the scheduler it points to.
    sound_test::FakeAudio audio;
    qz::Scheduler scheduler;
    std::unique_ptr<SoundManager> sound;
    int mainMenus = 0;
};

TEST_F(SceneSetting, SoundSwitchClicksOnlyWhenTurnedOnAndIsStored) {
    sceneSetting* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getSoundItem(), nullptr);
    EXPECT_TRUE(showsFrame(screen->getSoundSwitch(), "switch_on"));
    // Taken after the screen has opened, so that a play caused by opening it is not counted
    // against the switch.
    const std::size_t before = clicks();

    tap(screen->getSoundItem());
    EXPECT_FALSE(sound->effNormalOn);
    EXPECT_TRUE(showsFrame(screen->getSoundSwitch(), "switch_off"));
    EXPECT_EQ(clicks(), before) << "turning the sound off is silent";
    // A new start reads the switch as it was left.
    EXPECT_FALSE(makeSound()->effNormalOn);

    tap(screen->getSoundItem());
    EXPECT_TRUE(sound->effNormalOn);
    EXPECT_TRUE(showsFrame(screen->getSoundSwitch(), "switch_on"));
    // The tap that turned the sound off added nothing, so one more than before is the click of
    // this tap alone. A click on both taps would give before + 2.
    EXPECT_EQ(clicks(), before + 1) << "turning it on confirms with a click";
    EXPECT_TRUE(makeSound()->effNormalOn);
}

// The label shows what the host reports (a phone's package version), the
// version the start-up's check compares too.
TEST_F(SceneSetting, ShowsTheVersionTheHostReports) {
    struct VersionHost : HostBridge {
        std::string getAppVersion() override { return "7.3.1"; }
    } host;
    // The host is a local object, so the pointer is withdrawn right after the screen is built and
    // before an assertion can leave the test. The label already holds its text by then.
    HostBridge::setCurrent(&host);
    sceneSetting* screen = openSettings();
    HostBridge::setCurrent(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getVersionLabel()->getString(), "ver 7.3.1");
}

TEST_F(SceneSetting, TitlePictureIsDrawnInThePlayersLanguage) {
    // The language is set before each opening, and a new screen is built each time, because the
    // title picture is chosen for the language in force.
    for (const auto& [language, frame] :
         {std::pair{LANGUAGE_ENGLISH, "title_settings"}, std::pair{LANGUAGE_KOREAN, "title_settings_ko"},
          std::pair{LANGUAGE_JAPANESE, "title_settings_ja"}}) {
        LocalizeManager::getInstance()->setSelectLanguage(language);
        sceneSetting* screen = openSettings();
        ASSERT_NE(screen, nullptr);
        bool shown = false;
        // The title has no getter here, so the screen's direct children are searched. Children
        // that are not sprites give a null cast and are passed over.
        for (qz::Node* child : screen->getChildren()) {
            const auto* sprite = dynamic_cast<const qz::Sprite*>(child);
            shown = shown || (sprite != nullptr && showsFrame(sprite, frame));
        }
        EXPECT_TRUE(shown) << frame;
    }
    // A frame the sheet has in one language only stays itself.
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_KOREAN);
    EXPECT_EQ(localizedFrameName("btn_left"), "btn_left");
    // The language lives in a shared manager, so English is put back for whatever runs next.
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
}

TEST_F(SceneSetting, ResetAnsweredNoOrByTheBackKeyKeepsEveryRecord) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "NO");
        recordProgress();
        sceneSetting* screen = openSettings();
        ASSERT_NE(screen, nullptr);
        tap(screen->getResetItem());
        // Gives the alert time to open before it is looked up and answered.
        harness.advance(0.3f);
        popupAlert* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->messageLabel->getString(), localizedText("Reset Records"));
        if (byBackKey) {
            harness.pressBack();
            harness.advance(0.2f);
        } else {
            tapAlertButton(popupAlert::BTN_NO);
        }
        EXPECT_EQ(openAlert(), nullptr);
        EXPECT_EQ(mainMenus, 0) << "the back key answered the alert, not the screen";
        newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
        EXPECT_EQ(store->getBestMoveAndDurWithGameNo(0, 0, 0).bestmove, 16);
        EXPECT_EQ(store->getBestTimeAttackGameNo(1), 7);
        EXPECT_EQ(privateInfo::sharedInfo()->getPageNoWithGameNo(0), 2);
        // Each pass ends with a restart, so the back-key pass does not begin on the screen or
        // alert state that the NO pass left.
        restartEngine();
    }
}

TEST_F(SceneSetting, ResetAnsweredYesErasesTheRecordsAsOnAFirstStart) {
    game->gameNo = 0;
    game->makeLevelLock();
    // Measured before any result is recorded, so this is the limit of a player who has solved
    // nothing. After the reset the same calculation for the same pack must give it again.
    const int firstLockLimit = game->lockLimit;
    recordProgress();
    sceneSetting* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    tap(screen->getResetItem());
    harness.advance(0.3f);
    tapAlertButton(popupAlert::BTN_YES);
    EXPECT_EQ(openAlert(), nullptr);

    newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
    // The pack files are gone until a pack is next read.
    for (int pack = 0; pack < kPackCount; ++pack) {
        // This has to come before the lookups below, since reading a pack can bring its file back.
        EXPECT_FALSE(std::filesystem::exists(newUserDatabaseManager::packFilePath(pack))) << pack;
    }
    EXPECT_EQ(store->getBestMoveAndDurWithGameNo(0, 0, 0).bestmove, 0);
    EXPECT_EQ(store->getBestMoveAndDurWithGameNo(2, 0, 3).bestmove, 0);
    EXPECT_EQ(store->getBestTimeAttackGameNo(1), 0);
    EXPECT_EQ(store->getAchievementCntWithAcId("acm_test"), 0);
    // Starting from -1 makes sure the zeros checked below were written by the call and are not
    // just the initial values.
    int clear = -1;
    int perfect = -1;
    store->getTotalClearPerfectCnt(clear, perfect);
    EXPECT_EQ(clear, 0);
    EXPECT_EQ(perfect, 0);
    game->gameNo = 0;
    game->makeLevelLock();
    EXPECT_EQ(game->lockLimit, firstLockLimit);

    // The player state on disk: pages forgotten, hints and stars kept.
    privateInfo reread;
    EXPECT_EQ(reread.getPageNoWithGameNo(0), 0);
    EXPECT_EQ(reread.hintCount, 7);
    EXPECT_EQ(reread.starCount, 3);
}

TEST_F(SceneSetting, ReviewMarksThePromptDoneOnDiskAndOpensTheStorePage) {
    withStore();
    sceneSetting* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getReviewItem(), nullptr);
    // Makes sure the flag starts out unset; otherwise the checks after the tap would prove
    // nothing.
    ASSERT_FALSE(privateInfo::sharedInfo()->reviewDone);
    tap(screen->getReviewItem());
    EXPECT_TRUE(privateInfo::sharedInfo()->reviewDone);
    // The temporary object loads the state anew, which shows that the tap saved the flag and did
    // not only set it on the shared object.
    EXPECT_TRUE(privateInfo().reviewDone);
    // Must be fatal, because the next line reads the first entry. Exactly one page may be opened
    // by one tap.
    ASSERT_EQ(phone->opened.size(), 1u);
    EXPECT_NE(phone->opened[0].find("io.example.game"), std::string::npos);
}

// Without the game's store page (the desktop) the row that would only say
// so is left out.
TEST_F(SceneSetting, WithoutAStorePageTheReviewRowIsLeftOut) {
    sceneSetting* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getReviewItem(), nullptr);
    ASSERT_NE(screen->getResetItem(), nullptr);
    // The groups in the message add up as 4 + 4 + 2. A row that depends on the host, such as the
    // review or the vibration switch, would raise the count.
    EXPECT_EQ(screen->getSettingsMenu()->getChildren().size(), 10u)
        << "back, sound, how to play, reset; colours, motion, larger text, statistics; export, import";
}

TEST_F(SceneSetting, ProgressRowsShareTheLastRowAndTellWhatTheHostCannotDo) {
    sceneSetting* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    qz::MenuItemSprite* save = screen->getExportItem();
    qz::MenuItemSprite* load = screen->getImportItem();
    ASSERT_NE(save, nullptr);
    ASSERT_NE(load, nullptr);
    const qz::Rect a = save->getBoundingBox();
    const qz::Rect b = load->getBoundingBox();
    const float width = GameManager::getInstance()->getWindowSize().width;
    EXPECT_FLOAT_EQ(a.getMidY(), b.getMidY());
    // The strict comparison refuses even touching edges, so a tap between the two can never belong
    // to both.
    EXPECT_LT(a.getMaxX(), b.getMinX()) << "the two texts overlap";
    EXPECT_GE(a.getMinX(), 0.0f);
    EXPECT_LE(b.getMaxX(), width);
    EXPECT_GT(a.getMinY(), 0.0f);
    // The host of the tests has no progress files: each press says so.
    for (qz::MenuItemSprite* row : {save, load}) {
        tap(row);
        harness.advance(0.2f);
        popupAlert* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        ASSERT_EQ(alert->buttons.size(), 1u);
        EXPECT_EQ(alert->buttons[0].type, popupAlert::BTN_OK);
        // The alert has to be closed before the next pass, or it would still be open over the rows
        // when the second one is tapped.
        tapAlertButton(popupAlert::BTN_OK);
        EXPECT_EQ(openAlert(), nullptr);
    }
}

TEST_F(SceneSetting, TextRowsAnswerAPressAFingertipHighWithoutSharingAPoint) {
    // The rows' texts are small; what a finger may press is the row's pitch
    // less a gap (a 390-px-wide phone: see HostScript for its 44 CSS px).
    sceneSetting* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    std::vector<qz::Rect> rows;
    // Listed from top to bottom, because the loop below compares each row with the one before it.
    for (qz::MenuItemSprite* row : {screen->getColoursItem(), screen->getMotionItem(),
                                    screen->getStatisticsItem(), screen->getExportItem()}) {
        ASSERT_NE(row, nullptr);
        rows.push_back(row->getBoundingBox());
        EXPECT_GE(rows.back().size.height, 50.0f);
    }
    for (size_t i = 1; i < rows.size(); ++i) {
        // Y grows upwards, so the lower row's top edge must lie under the upper row's bottom edge.
        // If a row starts at y 300, the next has to end below 300; ending at exactly 300 fails.
        EXPECT_LT(rows[i].getMaxY(), rows[i - 1].getMinY())
            << "rows " << i - 1 << " and " << i << " share a point";
    }
}

// The value rows' texts are drawn in the middle of what a finger presses,
// in every language: the Latin face's line box is centred in the row, and
// Korean and Japanese characters stand on that box's baseline.
TEST_F(SceneSetting, RowTextsSitInTheMiddleOfTheirRowsInEveryLanguage) {
    for (const TavrixLanguageType language : {LANGUAGE_ENGLISH, LANGUAGE_KOREAN, LANGUAGE_JAPANESE}) {
        SCOPED_TRACE(static_cast<int>(language));
        LocalizeManager::getInstance()->setSelectLanguage(language);
        sceneSetting* screen = openSettings();
        ASSERT_NE(screen, nullptr);
        // Draws a frame with the new screen, so that the pixels read next show this language.
        harness.step();
        qz::Renderer* renderer = qz::Director::getInstance()->getRenderer();
        // The surface belongs to the caller and is released at the end of the pass, after all rows
        // have been measured.
        SDL_Surface* frame = renderer->readPixels();
        ASSERT_NE(frame, nullptr);
        for (const qz::MenuItemSprite* row :
             {screen->getColoursItem(), screen->getMotionItem(), screen->getStatisticsItem(),
              screen->getExportItem(), screen->getImportItem()}) {
            ASSERT_NE(row, nullptr);
            const qz::Size size = row->getContentSize();
            // A node's y grows upwards from its bottom edge while pixel rows count downwards. The
            // top left pixel therefore comes from (0, height) and the bottom right one from
            // (width, 0).
            const qz::Vec2 topLeft = renderer->designToPixel(row->convertToWorldSpace({0.0f, size.height}));
            const qz::Vec2 bottomRight =
                renderer->designToPixel(row->convertToWorldSpace({size.width, 0.0f}));
            // The box is clamped to the frame, so the scan below never reads outside the pixel
            // buffer. The right and bottom limits are exclusive.
            const int x0 = std::max(0, static_cast<int>(topLeft.x));
            const int x1 = std::min(frame->w, static_cast<int>(bottomRight.x));
            const int y0 = std::max(0, static_cast<int>(topLeft.y));
            const int y1 = std::min(frame->h, static_cast<int>(bottomRight.y));
            int first = -1;
            int last = -1;
            for (int y = y0; y < y1; ++y) {
                // Lines are found by pitch, which is in bytes and can be larger than the width
                // times four.
                const auto* line = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
                for (int x = x0; x < x1; ++x) {
                    const Uint8* px = line + x * 4;
                    // The values' light blue, not the dim background.
                    if (px[2] > 170 && px[0] < 170 && px[2] - px[0] > 60) {
                        first = first < 0 ? y : first;
                        last = y;
                        // One matching pixel is enough to make the line part of the text, so the
                        // rest of it is skipped.
                        break;
                    }
                }
            }
            ASSERT_GE(first, 0) << "no text drawn in the row";
            // Room above the ink against room below it, in output pixels
            // (a descender or a capital moves the ink by a few).
            const float above = static_cast<float>(first - y0);
            const float below = static_cast<float>(y1 - 1 - last);
            EXPECT_NEAR(above, below, 8.0f) << "above " << above << ", below " << below;
        }
        SDL_FreeSurface(frame);
    }
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
}

TEST_F(SceneSetting, BackButtonAndBackKeyGoToTheMainMenu) {
    sceneSetting* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    tap(screen->getBackItem());
    EXPECT_EQ(mainMenus, 1);
    // The counting hook left the settings on screen, so the back key reaches the same screen and
    // adds a second exit.
    harness.pressBack();
    EXPECT_EQ(mainMenus, 2);
}

TEST_F(SceneSetting, HowToPlayOpensTheHowToScreenThatReturnsHere) {
    _gbFirstHowTo = true;  // a left-over flag must not send the player elsewhere
    sceneSetting* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    tap(screen->getHowItem());
    // Lets the change of scene finish, so that the running scene is the new one and no longer a
    // transition.
    harness.advance(0.5f);
    qz::Scene* running = qz::Director::getInstance()->getRunningScene();
    sceneHowToPlay* how = qz::findInTree<sceneHowToPlay>(running);
    ASSERT_NE(how, nullptr);
    EXPECT_FALSE(_gbFirstHowTo);
    harness.pressBack();
    harness.advance(0.5f);
    EXPECT_NE(qz::findInTree<sceneSetting>(qz::Director::getInstance()->getRunningScene()), nullptr);
}

}  // namespace
