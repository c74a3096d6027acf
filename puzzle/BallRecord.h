// The ball a cell holds, if any, and the palette index it is drawn in.
#pragma once

struct BallRecord {
    // Ball number 1 to K, -1 when the cell holds no ball.
    int number = -1;
    int colorIndex = 0;

    bool hasBall() const { return number >= 1; }
    // Ball k is drawn in palette index (step * (k - 1)) mod 21; the index is
    // fixed when the number is set, so it follows the board size of that time.
    void setNumber(int n, int colorStep);
};
