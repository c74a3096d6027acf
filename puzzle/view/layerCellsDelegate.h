// What the board layer tells the screen that owns it (the game scene). The
// board has done all of its own work before either call, so the delegate may
// remove and destroy the board inside it.
#pragma once

#include <string>

class layerCellsDelegate {
  public:
    virtual ~layerCellsDelegate() = default;

    // The level is solved and its result stored. kind: 0 perfect, 1 solved
    // with take-backs, 2 the pack's last level (perfect or not). text: the
    // result line of regular play, "" in time attack.
    virtual void gameClear(int kind, std::string text) {}
    // Time attack: the board's clock and the run's reserve are used up.
    virtual void gameTimeOver() {}
    // The cells lit by "Why?" went out, since the line changed.
    virtual void whyCleared() {}
};
