/*
 * Tests the small records and cell helpers that the board rules rest on. A LineRecord keeps passes
 * into a cell and exits out of it as two separate stacks, each withdrawn newest first, plus a
 * bridge mark that outlives both. The ball and cell tests cover colour numbering and the link
 * between solution characters, directions and neighbouring cells.
 */
#include <gtest/gtest.h>

#include "puzzle/BallRecord.h"
#include "puzzle/CellPos.h"
#include "puzzle/LineRecord.h"

TEST(LineRecord, PassesStackAndWithdraw) {
    LineRecord rec;
    rec.setBridge();
    rec.inWithDir(kDirRight, 3);
    EXPECT_TRUE(rec.isOn());
    EXPECT_FALSE(rec.isBridgeMade());
    rec.inWithDir(kDirUp, 5);
    EXPECT_TRUE(rec.isBridgeMade());
    EXPECT_EQ(rec.passDir[0], kDirRight);
    EXPECT_EQ(rec.passDir[1], kDirUp);
    EXPECT_EQ(rec.passColor[1], 5);

    // A full record refuses a third pass instead of writing past it.
    rec.inWithDir(kDirLeft, 7);
    EXPECT_EQ(rec.passCount, 2);
    EXPECT_EQ(rec.passDir[1], kDirUp);

    // Two passes are stored, so the third call meets an empty record and must leave the count at
    // 0, not below it.
    rec.inBack();
    rec.inBack();
    rec.inBack();
    EXPECT_EQ(rec.passCount, 0);
    EXPECT_FALSE(rec.isOn());
}

// Each exit is stored as direction + 1 in four bits, with the newest lowest, so 0 is left to mean
// no exit. Directions valued 2 and then 1 would read 0x32. outBack drops the low four bits, and on
// an empty stack it changes nothing.
TEST(LineRecord, ExitsFormANibbleStack) {
    LineRecord rec;
    rec.setDir(kDirUp);
    EXPECT_EQ(rec.outDirs, kDirUp + 1);
    rec.setDir(kDirLeft);
    EXPECT_EQ(rec.outDirs, ((kDirUp + 1) << 4) | (kDirLeft + 1));
    EXPECT_EQ(rec.newestOutDir(), kDirLeft);
    EXPECT_EQ(rec.olderOutDir(), kDirUp);
    rec.outBack();
    EXPECT_EQ(rec.newestOutDir(), kDirUp);
    EXPECT_EQ(rec.olderOutDir(), kDirNone);
    rec.outBack();
    EXPECT_EQ(rec.outDirs, 0);
    rec.outBack();
    EXPECT_EQ(rec.outDirs, 0);
}

TEST(LineRecord, RemoveAllDirKeepsTheBridge) {
    LineRecord rec;
    rec.setBridge();
    rec.inWithDir(kDirDown, 4);
    rec.setDir(kDirDown);
    rec.removeAllDir();
    EXPECT_EQ(rec.passCount, 0);
    EXPECT_EQ(rec.passDir[0], -1);
    EXPECT_EQ(rec.passDir[1], -1);
    // 0 is also a real colour index, the one ball 1 gets, so passCount has to tell whether a pass
    // exists.
    EXPECT_EQ(rec.passColor[0], 0);
    EXPECT_EQ(rec.outDirs, 0);
    EXPECT_TRUE(rec.isBridge());
    rec.clearBridge();
    EXPECT_FALSE(rec.isBridge());
}

TEST(BallRecord, NumberSetsColourIndexOnlyForBalls) {
    BallRecord ball;
    EXPECT_FALSE(ball.hasBall());
    ball.setNumber(5, 2);
    EXPECT_EQ(ball.number, 5);
    // (5 - 1) * 2 = 8: the index counts from ball 1 at 0, in steps of the second argument.
    EXPECT_EQ(ball.colorIndex, 8);
    ball.setNumber(-1, 2);
    EXPECT_FALSE(ball.hasBall());
}

TEST(CellPos, DirectionsAndSolutionCharacters) {
    const TCELLPOS c{3, 3};
    struct Case {
        char ch;
        int dir;
        TCELLPOS to;
    };
    const Case cases[] = {
        {'1', kDirRight, {4, 3}}, {'2', kDirLeft, {2, 3}}, {'3', kDirUp, {3, 4}},
        {'4', kDirDown, {3, 2}},  {'0', kDirNone, {3, 3}}, {'x', kDirNone, {3, 3}},
    };
    // Characters that name no direction give kDirNone, and a step in that direction stays on the
    // cell. dirBetween is checked for real directions alone.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ch);
        EXPECT_EQ(solutionCharDir(k.ch), k.dir);
        EXPECT_EQ(stepCellPos(c, k.dir), k.to);
        if (k.dir != kDirNone) {
            EXPECT_EQ(dirBetween(c, k.to), k.dir);
            EXPECT_TRUE(areNeighbours(c, k.to));
        }
    }
    // Neighbours share a side: neither a diagonal cell nor the cell itself counts.
    EXPECT_FALSE(areNeighbours(c, {4, 4}));
    EXPECT_FALSE(areNeighbours(c, c));
}
