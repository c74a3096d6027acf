// Where the main menu's entries lead. The screens behind them are built by
// their own pieces; the application sets each hook once its screen exists.
// An empty hook makes the entry tell the player that it is not ready yet.
#pragma once

#include <functional>

struct AppRoutes {
    // The pack list of regular play.
    static std::function<void()> packList;
    static std::function<void()> timeAttackMenu;
    // The daily puzzle's screen.
    static std::function<void()> daily;
    static std::function<void()> settings;
    // The how-to-play pages before the player's first game (they lead on
    // to the pack list); false when they were shown before, and the pack
    // list opens at once.
    static std::function<bool()> firstHowToPlay;
};
