#include <gtest/gtest.h>

#include "engine/app/DesignResolution.h"

namespace qz {
namespace {

TEST(DesignResolution, GrowsWithTheFramesAspectWithinTheLimit) {
    const struct {
        Size frame;
        Size design;
    } cases[] = {
        {{640, 960}, {640, 960}},     // exactly 3:2
        {{1080, 1920}, {640, 1136}},  // 16:9 would be 1137.8, capped
        {{720, 1200}, {640, 1066.6667f}},
        {{1920, 1080}, {640, 1136}},  // landscape frames read by long /
                                      // short side
        {{768, 1024}, {720, 960}},    // 4:3 gets more width, capped at 720
        {{900, 1000}, {720, 960}},
        {{1000, 1400}, {685.7143f, 960}},
        {{0, 0}, {640, 960}},
    };
    for (const auto& c : cases) {
        const Size s = designSizeForFrame(c.frame);
        EXPECT_NEAR(s.width, c.design.width, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(s.height, c.design.height, 0.01f) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(DesignResolution, LandscapeFramesGetTheSwappedArea) {
    const struct {
        Size frame;
        Size design;
    } cases[] = {
        {{390, 844}, {640, 1136}},   // a phone upright stays portrait
        {{540, 960}, {640, 1136}},   // the desktop's usual window
        {{844, 390}, {1136, 640}},   // the same phone on its side
        {{720, 360}, {1136, 640}},   // a small phone on its side, 2:1
        {{1200, 750}, {1024, 640}},  // 16:10 gets the width with the aspect
        {{1000, 900}, {960, 720}},   // nearly square: the base height's swap
        {{800, 800}, {720, 960}},    // square counts as upright
        {{0, 0}, {640, 960}},
    };
    for (const auto& c : cases) {
        const Size s = orientedDesignSizeForFrame(c.frame);
        EXPECT_NEAR(s.width, c.design.width, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(s.height, c.design.height, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(isLandscapeDesign(s), c.frame.width > c.frame.height)
            << c.frame.width << "x" << c.frame.height;
    }
}

}  // namespace
}  // namespace qz
