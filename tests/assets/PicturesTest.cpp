// The whole pictures: the splash and the three how-to frames, in which the
// line grows from one frame to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/assets/AssetFiles.h"

namespace {

// Pixels of a colour far from the dark board: the line and the balls.
int brightPixels(const assets_test::Picture& p) {
    int n = 0;
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            const unsigned char* c = p.at(x, y);
            if (c[3] > 200 && std::max({c[0], c[1], c[2]}) > 150)
                ++n;
        }
    return n;
}

TEST(Pictures, SplashFillsATallScreen) {
    assets_test::Picture splash(assets_test::resourcesDir() + "/Default@2x.png");
    ASSERT_NE(splash.s, nullptr);
    EXPECT_EQ(splash.w(), 640);
    EXPECT_EQ(splash.h(), 1136);
    // Opaque everywhere: the white panel behind it must never show through.
    for (int y = 0; y < splash.h(); y += 37)
        for (int x = 0; x < splash.w(); x += 29) ASSERT_EQ(splash.at(x, y)[3], 255) << x << "," << y;
}

TEST(Pictures, HowToFramesShowTheLineGrowing) {
    int previous = -1;
    for (int i = 1; i <= 3; ++i) {
        assets_test::Picture p(assets_test::resourcesDir() + "/howto" + std::to_string(i) + ".png");
        ASSERT_NE(p.s, nullptr) << i;
        // Shown at scale 1.45 between the text lines and the bottom edge.
        EXPECT_LE(p.w() * 1.45, 640.0);
        EXPECT_LE(p.h() * 1.45, 480.0);
        int bright = brightPixels(p);
        EXPECT_GT(bright, previous) << "howto" << i;
        previous = bright;
    }
}

}  // namespace
