// What the line does inside one cell: how often it passes, the move that
// entered each pass and its colour, and the stack of moves that left the cell.
// An ordinary cell is passed at most once, a bridge at most twice.
#pragma once

struct LineRecord {
    static constexpr int kMaxPasses = 2;

    int passCount = 0;
    // Per pass, the move code that entered the cell (kDirNone for the line's
    // first cell) and the palette index of the segment that entered it.
    int passDir[kMaxPasses] = {-1, -1};
    int passColor[kMaxPasses] = {0, 0};
    // Stack of the codes of the moves that left the cell, four bits an entry,
    // each stored as code + 1, newest entry in the low four bits.
    int outDirs = 0;

    void inWithDir(int dir, int color);
    void inBack();
    void setDir(int dir);
    void outBack();
    // Leaving a cell changes nothing in the record: the exit is recorded by
    // setDir once the step is taken.
    void outWithDir(int dir) {}

    bool isOn() const { return passCount > 0; }
    bool isBridgeMade() const { return passCount == 2; }
    bool isBridge() const { return bridge_; }

    void removeAllDir();
    void setBridge() { bridge_ = true; }
    void clearBridge() { bridge_ = false; }

    // Move codes of the newest and the older exit, kDirNone when absent.
    int newestOutDir() const { return (outDirs & 0xF) - 1; }
    int olderOutDir() const { return ((outDirs >> 4) & 0xF) - 1; }

  private:
    bool bridge_ = false;
};
