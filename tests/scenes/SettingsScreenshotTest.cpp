// Pictures of the settings and how-to-play screens for a person to look at,
// written to <build>/screenshots/: settings_{en,ko,ja}.png and
// howto_{1,2,3}_{en,ko,ja}.png.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "scenes/sceneHowToPlay.h"
#include "scenes/sceneSetting.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;
using gamescene_test::screenshotPath;

class SettingsScreenshot : public GameSceneFixture {};

TEST_F(SettingsScreenshot, SettingsAndEveryHowToPicture) {
    for (const auto& [language, code] : {std::pair{LANGUAGE_ENGLISH, "en"}, std::pair{LANGUAGE_KOREAN, "ko"},
                                         std::pair{LANGUAGE_JAPANESE, "ja"}}) {
        LocalizeManager::getInstance()->setSelectLanguage(language);
        const std::string lang = code;
        harness.runScene(sceneSetting::createScene());
        harness.advance(0.1f);
        ASSERT_TRUE(harness.saveFrame(screenshotPath("settings_" + lang + ".png")));
        restartEngine();

        harness.runScene(sceneHowToPlay::createScene());
        // Inside each picture's time: page 1 to 2.0 s, 2 to 2.8 s, 3 to 4.8 s.
        const float at[] = {1.0f, 2.4f, 3.6f};
        float now = 0.0f;
        for (int page = 1; page <= 3; ++page) {
            harness.advance(at[page - 1] - now);
            now = at[page - 1];
            const std::string path = screenshotPath("howto_" + std::to_string(page) + "_" + lang + ".png");
            ASSERT_TRUE(harness.saveFrame(path)) << path;
        }
        restartEngine();
    }
}

}  // namespace
