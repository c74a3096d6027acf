#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Types.h"
#include "engine/nodes/Layer.h"
#include "engine/text/Label.h"
#include "popups/popupAlert.h"
#include "popups/toastMgr.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::ScreenTest;

class PopupScreenshot : public ScreenTest {};

int brightness(const qz::Color4B& c) {
    return c.r + c.g + c.b;
}

// An alert and a toast over a plain screen, drawn headless and kept as a
// picture in the build tree for a person to look at.
TEST_F(PopupScreenshot, AlertAndToastOverAPlainScreen) {
    qz::testing::CountingScreen* screen = runScreen();
    qz::LayerColor* backdrop = qz::LayerColor::create(qz::Color4B(40, 90, 160, 255));
    screen->addChild(backdrop, -100);
    qz::Label* title = qz::Label::createWithSystemFont("Level 12", "HelveticaNeue", 60);
    title->setPosition(320, 900);
    screen->addChild(title, 1);

    popupAlert* alert =
        popupAlert::create("Do you want to leave this level? Your moves are not kept.", nullptr);
    ASSERT_NE(alert, nullptr);
    alert->addBtn(popupAlert::BTN_YES, nullptr);
    alert->addBtn(popupAlert::BTN_NO, nullptr);
    toastMgr::getInstance()->showToast("Hint used: two left", 2.0f);
    harness.advance(0.5f);

    const std::string path = std::string(QZ_BINARY_DIR) + "/screenshots/popup_alert_toast.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(harness.saveFrame(path));

    const qz::Rect panel = alert->panel->getBoundingBox();
    // Dimmed screen: darker than the backdrop, still blue.
    const qz::Color4B dimmed = harness.pixelAt({20, 700});
    EXPECT_LT(brightness(dimmed), 40 + 90 + 160);
    EXPECT_GT(dimmed.b, dimmed.r);
    // The panel is darker still, its border light grey.
    EXPECT_LT(brightness(harness.pixelAt({panel.getMidX(), panel.getMaxY() - 20})), brightness(dimmed));
    const qz::Color4B border = harness.pixelAt({panel.getMinX() + 1, panel.getMidY()});
    EXPECT_GT(border.r, 150);
    EXPECT_GT(border.g, 150);
    // The buttons are framed as the game's other text buttons: a light rim
    // round a dark face, not a flat grey box.
    const qz::Vec2 yes = alert->panel->convertToWorldSpace(alert->buttons[0].button->getPosition());
    EXPECT_GT(harness.pixelAt({yes.x - 75.5f, yes.y}).r, 150);
    EXPECT_LT(harness.pixelAt({yes.x - 60, yes.y - 25}).r, 90);
    // The toast box sits at the bottom, over the dimmed screen.
    EXPECT_NE(harness.pixelAt({320, 60}), dimmed);
}

}  // namespace
