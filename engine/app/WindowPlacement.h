// Where the desktop's window opens and which size it keeps between starts.
// A player's screen may be smaller than the game's default frame (a 1366×768
// laptop has less height than 960 px once its panels and the title bar are
// counted), so the first window is fitted into the display's usable area;
// after that the size the player dragged the window to is kept in the
// user-default store and used again, shrunk to the display when it no longer
// fits.
#pragma once

#include <optional>

#include "engine/Types.h"

namespace qz {

class UserDefault;

// A rectangle in screen coordinates (y down), as SDL reports displays.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The window's client area in the display's usable area `usable`, less room
// for the frame the window manager draws around it. Without a remembered
// size the window takes the shape of `shape` (the default frame), as large as
// fits; a remembered size is kept as it is, or scaled down, keeping its
// shape, until it fits. The window is centred in that room.
ScreenRect placeWindow(const ScreenRect& usable, const Size& shape, std::optional<Size> remembered);

// The window size stored by rememberWindowSize, when the store holds one
// that makes sense.
std::optional<Size> rememberedWindowSize(UserDefault& store);
// Stores and flushes a size the player gave the window.
void rememberWindowSize(UserDefault& store, int width, int height);

// The smallest window side kept or opened: below it nothing can be read.
constexpr int kMinimumWindowSide = 120;

}  // namespace qz
