// The compare of screenshots with their references: what a tolerance lets
// through and what it catches.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/FileTestSupport.h"
#include "tests/regression/ImageCompare.h"

namespace {

using qz::testing::compareImages;
using qz::testing::ImageTolerance;

// A 100x50 picture, grey, with `paint` changing pixel (x, y)'s RGBA.
std::string writePicture(const std::string& file, int width = 100, int height = 50,
                         const std::function<void(int, int, Uint8*)>& paint = nullptr) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            Uint8* p = row + 4 * x;
            // Mid grey leaves room to add to a channel without wrapping: the largest change below
            // gives 128 + 60 = 188.
            p[0] = p[1] = p[2] = 128;
            p[3] = 255;
            // Runs after the grey is set, so a painter can add to the value already there.
            if (paint) {
                paint(x, y, p);
            }
        }
    }
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return file;
}

TEST(ImageCompare, ToleranceDecidesByChannelAndShare) {
    qz::testing::TempDir dir;
    const std::string reference = writePicture(dir.file("ref.png"));
    struct Case {
        const char* what;
        int pixels;  // pixels changed, from the first
        int by;      // added to their green
        bool matches;
    } cases[] = {
        {"the same picture", 0, 0, true},
        {"every pixel off within the channel tolerance", 5000, 8, true},
        {"a few pixels beyond it, within the share", 10, 60, true},
        {"a moved button's worth beyond it", 400, 60, false},
        {"one channel of many pixels off by a little more than allowed", 5000, 9, false},
    };
    for (const Case& c : cases) {
        const std::string got = writePicture(dir.file("got.png"), 100, 50, [&c](int x, int y, Uint8* p) {
            // Pixels are numbered row by row, so 400 changed pixels fill the first four rows.
            if (y * 100 + x < c.pixels) {
                p[1] = static_cast<Uint8>(p[1] + c.by);
            }
        });
        const auto r = compareImages(got, reference, ImageTolerance{8, 0.002});
        EXPECT_TRUE(r.error.empty()) << c.what << ": " << r.error;
        EXPECT_EQ(r.matches, c.matches) << c.what << ": " << r.describe();
        // The largest difference is recorded even when no pixel counts as differing: the second
        // case reports 8 with a count of 0.
        EXPECT_EQ(r.largest, c.by) << c.what;
        // The 8 repeats the channel tolerance passed above; the two must change together.
        EXPECT_EQ(r.differing, c.by > 8 ? c.pixels : 0) << c.what;
    }
}

TEST(ImageCompare, TransparencyCountsAsAChannel) {
    qz::testing::TempDir dir;
    const std::string reference = writePicture(dir.file("ref.png"));
    // Alpha goes from 255 to 0 while the painter leaves the colour bytes alone, so a compare of
    // red, green and blue would not be enough to tell the pictures apart.
    const std::string got = writePicture(dir.file("got.png"), 100, 50, [](int, int, Uint8* p) { p[3] = 0; });
    EXPECT_FALSE(compareImages(got, reference).matches);
}

TEST(ImageCompare, OtherSizesAndMissingFilesAreErrorsNotMatches) {
    qz::testing::TempDir dir;
    const std::string reference = writePicture(dir.file("ref.png"));
    // One column wider is enough: sizes must be equal before a pixel is compared, and the message
    // gives the size of the new picture first.
    const auto sized = compareImages(writePicture(dir.file("wide.png"), 101, 50), reference);
    EXPECT_FALSE(sized.matches);
    EXPECT_NE(sized.error.find("101x50"), std::string::npos) << sized.error;
    // This file is never written, so the load itself fails and the message has to carry its path.
    const auto missing = compareImages(dir.file("none.png"), reference);
    EXPECT_FALSE(missing.matches);
    EXPECT_NE(missing.error.find("none.png"), std::string::npos) << missing.error;
}

}  // namespace
