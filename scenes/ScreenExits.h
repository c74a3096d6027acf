// The screens that the application owns (the start-up and main menu, in
// game/app/, a layer above the screens) are reached through these hooks,
// which the application sets at launch. An empty hook does nothing.
#pragma once

#include <functional>

struct ScreenExits {
    // Replace the running scene with the main menu.
    static std::function<void()> mainMenu;
};
