// The how-to-play screen: the picture loop timed by elapsed time, the lines
// that stay inside the window, and where back leads.
#include <gtest/gtest.h>

#include <string>

#include "engine/drawing/TextureCache.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneHowToPlay.h"
#include "scenes/sceneSetting.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;

// The fixture opens the screen afresh for each check and cleans up what outlives a scene. Whether
// back leads on to the pack list or to the settings is steered from outside the screen, by
// _gbFirstHowTo and onFinished, so both are set before the screen opens.
class SceneHowToPlay : public GameSceneFixture {
  protected:
    // The back test hands onFinished a lambda that holds a reference to its own local counter.
    // Left in place it would dangle once that test returns, and a leftover _gbFirstHowTo would
    // change where back leads in the next test.
    void TearDown() override {
        _gbFirstHowTo = false;
        sceneHowToPlay::onFinished = nullptr;
        GameSceneFixture::TearDown();
    }
    // The screen is looked up in the running scene and not taken from createScene, so a failed
    // opening gives null. Callers assert on it before use.
    sceneHowToPlay* openHowTo() {
        harness.runScene(sceneHowToPlay::createScene());
        return qz::findInTree<sceneHowToPlay>(qz::Director::getInstance()->getRunningScene());
    }
    // The loop test compares texture pointers, which relies on the cache handing out one shared
    // texture per file name: page 2 is whatever "howto2.png" is cached as.
    qz::Texture2D* picture(int page) {
        return qz::Director::getInstance()->getTextureCache()->addImage("howto" + std::to_string(page) +
                                                                        ".png");
    }
};

TEST_F(SceneHowToPlay, PicturesLoopOnElapsedTimeWhateverTheFrameRate) {
    // Page 1 for 2.0 s, then 2 (0.8 s), 3 (2.0 s), 1 (0.8 s), 2, 3, ...
    const struct {
        // Each sample keeps at least 0.4 s from a page change, so a coarse step of 1/20 s cannot
        // tip it over. The changes fall at 2.0, 2.8, 4.8, 5.6, 6.4 and 8.4 s; 5.2 lies midway in
        // page 1's second, shorter showing.
        float at;  // seconds since the screen opened
        int page;
    } expected[] = {{1.0f, 1}, {2.4f, 2}, {3.6f, 3}, {5.2f, 1}, {6.0f, 2}, {7.5f, 3}, {8.8f, 1}};
    for (const float dt : {1.0f / 60, 1.0f / 20}) {
        SCOPED_TRACE(dt);
        sceneHowToPlay* screen = openHowTo();
        ASSERT_NE(screen, nullptr);
        float now = 0.0f;
        for (const auto& point : expected) {
            // The table holds absolute times while advance takes a span, so the last time is
            // subtracted: from 1.0 to 2.4 the harness runs 1.4 s.
            harness.advance(point.at - now, dt);
            now = point.at;
            EXPECT_EQ(screen->getPage(), point.page) << point.at;
            EXPECT_EQ(screen->getPicture()->getTexture(), picture(point.page)) << point.at;
        }
        // The second frame rate needs a new screen whose clock starts at zero, as the expected
        // times count from its opening.
        restartEngine();
    }
}

TEST_F(SceneHowToPlay, LinesAreLocalisedAndStayInsideTheWindow) {
    const char* keys[] = {"HOWTOPLAY1", "HOWTOPLAY1_1", "HOWTOPLAY2", "HOWTOPLAY3", "HOWTOPLAY4"};
    for (const TavrixLanguageType language : {LANGUAGE_ENGLISH, LANGUAGE_KOREAN, LANGUAGE_JAPANESE}) {
        LocalizeManager::getInstance()->setSelectLanguage(language);
        // The screen makes the keyboard's lines while it opens, so the flag has to be set first.
        // Otherwise getKeyLine would return null below.
        qz::KeyFocus::getInstance()->setKeyboardUsed(true);
        sceneHowToPlay* screen = openHowTo();
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < sceneHowToPlay::kLineCount; ++i) {
            qz::Label* line = screen->getLine(i);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->getString(), localizedText(keys[i]));
            // The content size does not include the node's scale, so the width is multiplied by
            // it. The position serves as the left edge, which holds for lines anchored on the
            // left.
            const float right = line->getPositionX() + line->getContentSize().width * line->getScaleX();
            // Clear of both sides, where a phone's corners and back gesture are.
            EXPECT_LE(right, kWidth - 20.0f) << keys[i];
            EXPECT_GE(line->getPositionX(), 20.0f) << keys[i];
        }
        // The keyboard's lines sit under the picture, inside the window.
        const char* keyKeys[] = {"HOWTOPLAY_KEYS1", "HOWTOPLAY_KEYS2", "HOWTOPLAY_KEYS2_1",
                                 "HOWTOPLAY_KEYS3"};
        for (int i = 0; i < sceneHowToPlay::kKeyLineCount; ++i) {
            qz::Label* line = screen->getKeyLine(i);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->getString(), localizedText(keyKeys[i]));
            // If the text lookup were to give back the key itself, the comparison above would
            // still pass. This one fails for a key that has no text in the language.
            EXPECT_NE(line->getString(), keyKeys[i]) << "translated";
            const qz::Rect box = line->getBoundingBox();
            EXPECT_LE(box.getMaxX(), kWidth - 20.0f) << keyKeys[i];
            EXPECT_GE(box.getMinX(), 20.0f) << keyKeys[i];
            EXPECT_GE(box.getMinY(), 0.0f) << keyKeys[i];
            // Heights grow upwards, so being under the picture means that the line's top edge is
            // no higher than the picture's bottom edge.
            EXPECT_LE(box.getMaxY(), screen->getPicture()->getBoundingBox().getMinY()) << keyKeys[i];
        }
        restartEngine();
    }
}

// The keys' help only for a player who has pressed a key; the back key
// (a phone's gesture, a browser's back) does not count.
TEST_F(SceneHowToPlay, KeyboardLinesOnlyAfterAKeyOtherThanBack) {
    qz::KeyFocus* keys = qz::KeyFocus::getInstance();
    // The flag outlives the engine restarts in this test, so it is cleared by hand wherever a
    // player without a keyboard is meant.
    keys->setKeyboardUsed(false);
    sceneHowToPlay* screen = openHowTo();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < sceneHowToPlay::kKeyLineCount; ++i) {
        EXPECT_EQ(screen->getKeyLine(i), nullptr) << i;
    }
    harness.pressBack();
    EXPECT_FALSE(keys->keyboardUsed());
    // Back has already set the screen on its way out, so the Tab part starts from a fresh engine.
    restartEngine();
    keys->setKeyboardUsed(false);
    ASSERT_NE(openHowTo(), nullptr);
    harness.pressKey(qz::KeyCode::Tab);
    EXPECT_TRUE(keys->keyboardUsed());
    // The Tab press is noted in the flag, but the lines come with the next opening. The restart
    // between them also shows that the flag is kept.
    restartEngine();
    screen = openHowTo();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getKeyLine(0), nullptr);
    keys->setKeyboardUsed(false);
}

TEST_F(SceneHowToPlay, BackLeadsOnToThePackListOnlyAfterTheFirstShowing) {
    int packLists = 0;
    sceneHowToPlay::onFinished = [&packLists] { ++packLists; };
    _gbFirstHowTo = true;
    ASSERT_NE(openHowTo(), nullptr);
    harness.pressBack();
    // Leaving runs through a scene change, so half a second passes before the outcome is checked.
    harness.advance(0.5f);
    EXPECT_EQ(packLists, 1);
    EXPECT_FALSE(_gbFirstHowTo);
    EXPECT_EQ(qz::findInTree<sceneSetting>(qz::Director::getInstance()->getRunningScene()), nullptr);

    // Shown again, it is the settings' page and returns there.
    restartEngine();
    // The first back cleared _gbFirstHowTo, so this opening takes the other way. The counter
    // staying at 1 shows that onFinished is not called again, although it is still set.
    ASSERT_NE(openHowTo(), nullptr);
    harness.pressBack();
    harness.advance(0.5f);
    EXPECT_EQ(packLists, 1);
    EXPECT_NE(qz::findInTree<sceneSetting>(qz::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(SceneHowToPlay, ShownBeforeTheFirstPlayOnlyOnceAndRemembered) {
    ASSERT_FALSE(privateInfo::sharedInfo()->howToShown);
    // An empty scene runs first, so that showBeforeFirstPlay has something to replace and the
    // how-to screen found later must come from that call.
    harness.runScene(qz::Scene::create());
    ASSERT_TRUE(sceneHowToPlay::showBeforeFirstPlay());
    harness.advance(0.5f);
    EXPECT_NE(qz::findInTree<sceneHowToPlay>(qz::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_TRUE(_gbFirstHowTo);
    // This is a newly made privateInfo, not the shared one. It reads the stored state, so the
    // check proves that the mark was written and not merely set in memory.
    EXPECT_TRUE(privateInfo().howToShown) << "stored at once";

    EXPECT_FALSE(sceneHowToPlay::showBeforeFirstPlay());
    *privateInfo::sharedInfo() = privateInfo();  // as after a restart
    // The shared state has just been replaced by a freshly loaded one, so this refusal comes from
    // storage, while the one before it could have come from memory.
    EXPECT_FALSE(sceneHowToPlay::showBeforeFirstPlay());
}

}  // namespace
