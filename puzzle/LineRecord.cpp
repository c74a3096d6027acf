#include "puzzle/LineRecord.h"

void LineRecord::inWithDir(int dir, int color) {
    // The rules never enter a cell a third time; a record that is already full
    // keeps its passes rather than writing past them.
    if (passCount >= kMaxPasses) {
        return;
    }
    passDir[passCount] = dir;
    passColor[passCount] = color;
    passCount += 1;
}

void LineRecord::inBack() {
    if (passCount > 0) {
        passCount -= 1;
    }
}

void LineRecord::setDir(int dir) {
    outDirs = (outDirs << 4) | (dir + 1);
}

void LineRecord::outBack() {
    outDirs = outDirs >= 16 ? outDirs >> 4 : 0;
}

void LineRecord::removeAllDir() {
    passCount = 0;
    passDir[0] = passDir[1] = -1;
    passColor[0] = passColor[1] = 0;
    outDirs = 0;
}
