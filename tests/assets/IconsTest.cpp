// The application icon: one square picture per size the desktop asks for,
// with a transparent margin round a rounded tile and the line on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/assets/AssetFiles.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

bool colourful(const unsigned char* c) {
    return c[3] == 255 && std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 80;
}

TEST(AppIcon, EverySizeIsASquareTileWithTransparentCorners) {
    for (int size : kSizes) {
        assets_test::Picture icon(assets_test::resourcesDir() + "/icon/bridgeline_" + std::to_string(size) +
                                  ".png");
        ASSERT_NE(icon.s, nullptr) << size;
        EXPECT_EQ(icon.w(), size);
        EXPECT_EQ(icon.h(), size);
        // Rounded corners: a theme's background shows through them.
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(icon.at(x, y)[3], 0) << size << " at " << x << "," << y;
        // The tile behind the line is opaque, so the icon reads on light and
        // dark panels alike.
        EXPECT_EQ(icon.at(size / 2, size * 2 / 5)[3], 255) << size;
    }
}

TEST(AppIcon, TheLineAndBothBallsAreDrawnAtEverySize) {
    for (int size : kSizes) {
        assets_test::Picture icon(assets_test::resourcesDir() + "/icon/bridgeline_" + std::to_string(size) +
                                  ".png");
        ASSERT_NE(icon.s, nullptr) << size;
        auto px = [&](float fx, float fy) {
            return icon.at(static_cast<int>(fx * static_cast<float>(size)),
                           static_cast<int>(fy * static_cast<float>(size)));
        };
        // The line down the right-hand column; ball 1 at the top left and
        // ball 2 in the centre, each sampled beside its number.
        EXPECT_TRUE(colourful(px(0.7f, 0.5f))) << size;
        const unsigned char* first = px(0.23f, 0.3f);
        const unsigned char* last = px(0.43f, 0.5f);
        EXPECT_TRUE(colourful(first)) << size;
        EXPECT_TRUE(colourful(last)) << size;
        // Red at the start, blue at the end: the line's colour runs along it.
        EXPECT_GT(int(first[0]), int(first[2]) + 60) << size;
        EXPECT_GT(int(last[2]), int(last[0]) + 60) << size;
        // Between the turns of the line the dark tile shows (the small sizes
        // draw the line thicker and leave no clean gap to sample).
        if (size >= 48) {
            EXPECT_FALSE(colourful(px(0.58f, 0.42f))) << size;
        }
    }
}

// The browser build's icons: each at its size; the maskable one and the
// touch icon opaque to every edge (a launcher cuts them to its own shape),
// with the line inside the middle 80 % that every mask keeps.
TEST(AppIcon, TheBrowserIconsHaveTheirSizesAndTheMaskableOnesFillToTheEdges) {
    struct Case {
        const char* name;
        int size;
        bool fullBleed;
    };
    for (const Case& c :
         {Case{"icon-192", 192, false}, Case{"icon-512", 512, false}, Case{"icon-maskable-512", 512, true},
          Case{"apple-touch-icon", 180, true}, Case{"favicon-32", 32, false}}) {
        assets_test::Picture icon(assets_test::resourcesDir() + "/icon/web/" + c.name + ".png");
        ASSERT_NE(icon.s, nullptr) << c.name;
        EXPECT_EQ(icon.w(), c.size) << c.name;
        EXPECT_EQ(icon.h(), c.size) << c.name;
        const int last = c.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(icon.at(x, y)[3], c.fullBleed ? 255 : 0) << c.name << " at " << x << "," << y;
        if (c.fullBleed) {
            // The line's right-hand column, pulled in towards the middle.
            const int x = static_cast<int>((0.1f + 0.8f * 0.7f) * static_cast<float>(c.size));
            EXPECT_TRUE(colourful(icon.at(x, c.size / 2))) << c.name;
        }
    }
}

}  // namespace
