// Where the main menu's entries lead. The screens behind them are built by
// their own pieces; the application sets each hook once its screen exists.
// An empty hook makes the entry tell the player that it is not ready yet.
#pragma once

#include <functional>

struct AppRoutes {
    // The pack list of regular play.
    static std::function<void()> packList;
    static std::function<void()> timeAttackMenu;
    static std::function<void()> settings;
    // The how-to-play pages shown before the first play; they lead on to
    // the pack list.
    static std::function<void()> firstHowToPlay;
};
