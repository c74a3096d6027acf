/*
 * Turns a window's pixel count into a thread count and exports it through the environment, except
 * on Emscripten.
 */
#include "engine/drawing/RasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qz {

namespace {

constexpr long long kPixelsPerExtraThread = 1'500'000;
constexpr int kMostThreads = 4;

}  // namespace

int softwareRasterThreads(long long windowPixels) {
    // A 1920×1080 window has 2,073,600 pixels, which gives one extra thread and so two.
    const long long extra = std::max(0LL, windowPixels) / kPixelsPerExtraThread;
    return static_cast<int>(std::min<long long>(1 + extra, kMostThreads));
}

void adviseSoftwareRasterThreads(long long windowPixels) {
#ifndef __EMSCRIPTEN__
    const std::string count = std::to_string(softwareRasterThreads(windowPixels));
    ::setenv("LP_NUM_THREADS", count.c_str(), 0);
#else
    (void)windowPixels;
#endif
}

}  // namespace qz
