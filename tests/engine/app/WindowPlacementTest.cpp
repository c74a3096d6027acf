#include <gtest/gtest.h>

#include "engine/app/WindowPlacement.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/PlatformSandbox.h"

namespace qz {
namespace {

// The window's client area keeps 48 px above it for the title bar and 8 px
// on the other sides for the frame, inside the display's usable area.
TEST(WindowPlacement, FitsTheUsableAreaInTheShapeOrTheRememberedSize) {
    const Size shape{540, 960};
    const struct {
        const char* what;
        ScreenRect usable;
        std::optional<Size> remembered;
        ScreenRect expected;
    } cases[] = {
        // A 1366×768 laptop with a 40 px panel below: 960 px would not fit.
        {"laptop", {0, 0, 1366, 728}, std::nullopt, {494, 48, 378, 672}},
        // A full-HD screen with a bar above: the window grows to its height.
        {"full HD", {0, 27, 1920, 1053}, std::nullopt, {679, 75, 561, 997}},
        // The second screen, right of the first.
        {"second screen", {1920, 0, 1280, 1016}, std::nullopt, {2290, 48, 540, 960}},
        // A remembered size that fits is kept as it was.
        {"kept", {0, 0, 1366, 728}, Size{400, 600}, {483, 84, 400, 600}},
        // One from a larger screen shrinks to fit, in its own shape.
        {"shrunk", {0, 0, 1024, 768}, Size{2000, 1000}, {8, 152, 1008, 504}},
        {"shrunk tall", {0, 0, 1366, 728}, Size{450, 800}, {494, 48, 378, 672}},
        // Even a tiny display gets a window that can be used.
        {"tiny", {0, 0, 100, 80}, std::nullopt, {8, 48, 120, 120}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeWindow(c.usable, shape, c.remembered), c.expected) << c.what;
    }
}

TEST(WindowPlacement, RemembersTheSizeAcrossStartsAndIgnoresNonsense) {
    testing::PlatformSandbox sandbox;
    UserDefault& store = *UserDefault::getInstance();
    EXPECT_EQ(rememberedWindowSize(store), std::nullopt);
    rememberWindowSize(store, 420, 780);
    // A new start reads the flushed file.
    UserDefault reread(sandbox.writable() + UserDefault::kFileName);
    EXPECT_EQ(rememberedWindowSize(reread), Size(420, 780));
    // A size too small to use is not stored over the last good one.
    rememberWindowSize(store, 50, 780);
    EXPECT_EQ(rememberedWindowSize(store), Size(420, 780));

    const struct {
        const char* width;
        const char* height;
    } nonsense[] = {{"0", "780"}, {"-420", "780"}, {"420", "99999"}, {"wide", "780"}, {"420", ""}};
    for (const auto& n : nonsense) {
        store.setStringForKey("desktop.window.width", n.width);
        store.setStringForKey("desktop.window.height", n.height);
        EXPECT_EQ(rememberedWindowSize(store), std::nullopt) << n.width << "x" << n.height;
    }
}

}  // namespace
}  // namespace qz
