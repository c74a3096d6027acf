#include "engine/app/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/UserDefault.h"

namespace qz {

namespace {

// Room left for the window manager's frame: the title bar above, a thin
// border elsewhere. The usable area counts neither.
constexpr int kFrameTop = 48;
constexpr int kFrameSide = 8;

constexpr const char* kWidthKey = "desktop.window.width";
constexpr const char* kHeightKey = "desktop.window.height";

// `want` scaled to fill the room in one direction (or only shrunk, when
// `grow` is false), keeping its shape. The side that meets the room takes
// its length exactly, whatever the rounding of the scale.
Size fitInside(const Size& want, int roomWidth, int roomHeight, bool grow) {
    const double scaleX = roomWidth / static_cast<double>(want.width);
    const double scaleY = roomHeight / static_cast<double>(want.height);
    const double scale = std::min(scaleX, scaleY);
    if (!grow && scale >= 1.0) {
        return want;
    }
    const int width = scaleX <= scaleY ? roomWidth : static_cast<int>(std::lround(want.width * scale));
    const int height = scaleY <= scaleX ? roomHeight : static_cast<int>(std::lround(want.height * scale));
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

ScreenRect placeWindow(const ScreenRect& usable, const Size& shape, std::optional<Size> remembered) {
    const int roomWidth = std::max(usable.width - 2 * kFrameSide, kMinimumWindowSide);
    const int roomHeight = std::max(usable.height - kFrameTop - kFrameSide, kMinimumWindowSide);
    Size size = remembered ? fitInside(*remembered, roomWidth, roomHeight, false)
                           : fitInside(shape, roomWidth, roomHeight, true);
    size.width = std::max(size.width, static_cast<float>(kMinimumWindowSide));
    size.height = std::max(size.height, static_cast<float>(kMinimumWindowSide));
    ScreenRect place;
    place.width = static_cast<int>(size.width);
    place.height = static_cast<int>(size.height);
    // Centred in the room below the title bar, so that the frame stays on
    // the screen too.
    place.x = usable.x + kFrameSide + (roomWidth - place.width) / 2;
    place.y = usable.y + kFrameTop + (roomHeight - place.height) / 2;
    return place;
}

std::optional<Size> rememberedWindowSize(UserDefault& store) {
    const int width = store.getIntegerForKey(kWidthKey, 0);
    const int height = store.getIntegerForKey(kHeightKey, 0);
    constexpr int kLargest = 16384;
    if (width < kMinimumWindowSide || height < kMinimumWindowSide || width > kLargest || height > kLargest) {
        return std::nullopt;
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

void rememberWindowSize(UserDefault& store, int width, int height) {
    if (width < kMinimumWindowSide || height < kMinimumWindowSide) {
        return;
    }
    if (store.getIntegerForKey(kWidthKey, 0) == width && store.getIntegerForKey(kHeightKey, 0) == height) {
        return;
    }
    store.setIntegerForKey(kWidthKey, width);
    store.setIntegerForKey(kHeightKey, height);
    store.flush();
}

}  // namespace qz
