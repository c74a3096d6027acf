/*
 * Stores a ball's number and derives its palette index; numbers below 1 leave the index alone.
 */
#include "puzzle/BallRecord.h"

#include "puzzle/Palette.h"

void BallRecord::setNumber(int n, int colorStep) {
    number = n;
    if (n >= 1) {
        colorIndex = paletteIndex(colorStep, n - 1);
    }
}
