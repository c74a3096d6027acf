// The start-up screen's update question and the main menu with its quit
// question, drawn headless in English and Korean and kept in the build tree
// (<build>/screenshots/startup_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "engine/text/Label.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Walks from the update question through the main menu to the quit question, once for each
// language, and saves a picture at each stop. The pictures are for the eye; the checks themselves
// cover the alerts, the quit text and the contrast of one button.
class StartupScreenshot : public app_test::AppTest {
  protected:
    void TearDown() override {
        // The language is shared by the whole program, so later tests would otherwise run in
        // Korean.
        LocalizeManager::getInstance()->setSelectAutoLanguage();
        AppTest::TearDown();
    }
    void save(const std::string& name) {
        const std::string path = std::string(QZ_BINARY_DIR) + "/screenshots/startup_" + name + ".png";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(harness.saveFrame(path)) << path;
    }
};

// Sum of the three colours, from 0 to 765; alpha is left out.
int brightness(const qz::Color4B& c) {
    return c.r + c.g + c.b;
}

}  // namespace

TEST_F(StartupScreenshot, MenuAndQuestionsInEnglishAndKorean) {
    const struct {
        TavrixLanguageType type;
        const char* code;
    } languages[] = {{LANGUAGE_ENGLISH, "en"}, {LANGUAGE_KOREAN, "ko"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.code);
        LocalizeManager::getInstance()->setSelectLanguage(language.type);
        ServiceClient* service = ServiceClient::getInstance();
        service->resetForTesting();
        service->load();
        // Version 1.2 lies between the minimum 1.0 and the current 1.3, so the question can be
        // answered with NO and the menu still follows.
        service->storeAppValues({"1.3", "1.0", false});
        service->storeReached(true);
        introScene::appVersion = [] { return std::string("1.2"); };
        harness.runScene(introScene::createScene());
        harness.advance(1.2f);
        ASSERT_NE(topAlert(), nullptr);
        save(std::string("update_") + language.code);
        topAlert()->onClick(popupAlert::BTN_NO);
        harness.advance(0.5f);
        ASSERT_TRUE(mainMenuShown());
        save(std::string("main_") + language.code);
        // The "Play Game" button stands out of the dark background beside it.
        const qz::Size win = harness.designSize();
        // Both points have the same height, so a background shaded from top to bottom cannot
        // decide the result.
        EXPECT_GT(brightness(harness.pixelAt({win.width / 2 - 160, win.height / 2 + 90})),
                  brightness(harness.pixelAt({20, win.height / 2 + 90})) + 30);

        harness.pressBack();
        harness.advance(0.3f);
        ASSERT_NE(topAlert(), nullptr);
        EXPECT_EQ(topAlert()->messageLabel->getString(),
                  LocalizeManager::getInstance()->getString("alarm_msg_exit_game", nullptr));
        save(std::string("quit_") + language.code);
        // Closes the question before the next language starts its own round.
        topAlert()->onClick(popupAlert::BTN_NO);
    }
}
