// Balls, line pieces, bridge pieces, the touch marker and the marks. Line
// and bridge pieces are white so that the board can tint them with the
// colour of each segment; balls carry their own palette colour.
#include <cmath>
#include <string>

#include "tools/assets/Art.h"
#include "tools/assets/Style.h"

namespace qzart {

namespace {

// Line thickness in bar pixels; the bridge pieces are drawn at 1 / 0.2474 of
// the bar's scale, so their band is this thick divided by that factor.
constexpr float kBarThickness = 30.f;
constexpr float kBridgeScale = 0.2474f;
constexpr int kBridgeSize = 380;
constexpr float kBridgeBand = kBarThickness / kBridgeScale;  // about 121 px
// The neighbours' bars stop 0.479 of a pitch from the bridge's centre (184.5
// frame pixels); the horizontal pieces run to the frame's edge (190) so that
// they overlap those ends instead of meeting them edge to edge.
// Half the deck's height: the vertical pass shows above and below it.
constexpr float kDeckHalf = 118.f;

// Line pieces are flat white: the board tints them, and flat pieces meet
// without a visible joint wherever a bar ends on a dot.
Paint lineWhite() {
    return solid(rgb255(255, 255, 255));
}

// The band fills the frame's height: its edges are the quad's edges, so a
// bar and the bridge's halves (bars too) land on the same pixel rows, and no
// half-covered row is blown up into a dark fringe on a large screen.
Image barFrame() {
    Image img(2, static_cast<int>(kBarThickness));
    Shape band = roundRect(-4.f, 0.f, 10.f, kBarThickness, 0.f);
    img.fill(band, lineWhite());
    return img;
}

Image bridgePiece(int which) {
    Image img(kBridgeSize, kBridgeSize);
    const float c = kBridgeSize * 0.5f;
    const float half = kBridgeBand * 0.5f;
    // The deck is narrower than the cell: where the horizontal pass leaves
    // it, the pass lies over the neighbours' bars alone, so the deck's edge
    // never shows through at the seam.
    const float deckTop = c - kDeckHalf, deckH = 2.f * kDeckHalf;
    const float deckLeft = 40.f, deckW = kBridgeSize - 2.f * deckLeft;
    switch (which) {
        case 0: {  // bridge_back: the deck, hiding the vertical pass beneath it
            Shape deck = roundRect(deckLeft, deckTop, deckW, deckH, kRadius);
            img.fill(translate(deck, 0, 10), rgb255(0, 0, 0, 0.65f), 1.f, 14.f);
            img.fill(
                deck,
                linear({0, deckTop}, {0, deckTop + deckH},
                       {{0.f, rgb255(82, 92, 130)}, {0.5f, rgb255(58, 66, 98)}, {1.f, rgb255(40, 46, 72)}}));
            for (int i = 1; i < 8; ++i) {
                float x = deckLeft + i * deckW / 8.f;
                img.fill(intersect(deck, roundRect(x - 1.5f, deckTop, 3.f, deckH, 0)),
                         rgb255(0, 0, 0, 0.22f));
            }
            break;
        }
        case 1:  // bridge_left: the horizontal pass, left half
            img.fill(roundRect(-4.f, c - half, c + 4.f, kBridgeBand, 0.f), lineWhite());
            break;
        case 2:  // bridge_right
            img.fill(roundRect(c, c - half, c + 4.f, kBridgeBand, 0.f), lineWhite());
            break;
        case 3:  // bridge_dot: the joint at the centre
            img.fill(circle({c, c}, half), lineWhite());
            break;
        default: {  // bridge: the railings along both edges of the deck
            for (float y : {deckTop + 2.f, deckTop + deckH - 22.f}) {
                Shape rail = roundRect(deckLeft - 8.f, y, deckW + 16.f, 20.f, 10.f);
                img.fill(translate(rail, 0, 4), rgb255(0, 0, 0, 0.55f), 1.f, 4.f);
                img.fill(rail, linear({0, y}, {0, y + 20.f},
                                      {{0.f, rgb255(240, 244, 252)}, {1.f, rgb255(150, 160, 192)}}));
            }
            break;
        }
    }
    return img;
}

Image touchCircle() {
    Image img(128, 128);
    Vec c{64, 64};
    img.fill(circle(c, 60.f),
             radial(c, 60.f, {{0.f, rgb255(255, 255, 255, 0.35f)}, {1.f, rgb255(255, 255, 255, 0.8f)}}));
    img.fill(ring(c, 58.f, 3.f), rgb255(255, 255, 255));
    return img;
}

Image markStar() {
    Image img(72, 72);
    Shape s = star({36, 38}, 33.f, 14.5f, 5, 0.f);
    Shape rounded = offset(offset(s, -2.f), 2.f);
    img.fill(translate(rounded, 0, 2), rgb255(0, 0, 0, 0.5f), 1.f, 2.5f);
    img.fill(rounded, linear({0, 6}, {0, 68}, {{0.f, rgb255(255, 232, 120)}, {1.f, rgb255(232, 150, 20)}}));
    img.fill(stroke(rounded, 1.2f), rgb255(140, 80, 0, 0.7f));
    img.fill(intersect(offset(rounded, -5.f), roundRect(0, 0, 72, 36, 0)), rgb255(255, 255, 255, 0.25f));
    return img;
}

Image markCheck() {
    Image img(72, 72);
    Shape tick = unite(capsule({16, 38}, {30, 52}, 6.5f), capsule({30, 52}, {57, 20}, 6.5f));
    img.fill(translate(tick, 0, 2), rgb255(0, 0, 0, 0.5f), 1.f, 2.5f);
    img.fill(tick, linear({0, 14}, {0, 60}, {{0.f, rgb255(150, 235, 100)}, {1.f, rgb255(70, 170, 30)}}));
    return img;
}

Image markLock() {
    Image img(72, 72);
    Shape shackle = intersect(ring({36, 30}, 14.f, 4.5f), roundRect(0, 0, 72, 34, 0));
    Shape legs = unite(roundRect(17.5f, 28, 9, 10, 0), roundRect(45.5f, 28, 9, 10, 0));
    Shape body = roundRect(12, 34, 48, 32, 7);
    Shape keyhole = unite(circle({36, 47}, 4.5f), roundRect(34, 47, 4, 10, 1.5f));
    Shape all = unite(unite(shackle, legs), subtract(body, keyhole));
    img.fill(translate(all, 0, 2), rgb255(0, 0, 0, 0.5f), 1.f, 2.5f);
    img.fill(all, linear({0, 14}, {0, 66}, {{0.f, rgb255(236, 238, 246)}, {1.f, rgb255(150, 156, 176)}}));
    return img;
}

}  // namespace

Image ballFrame(int colourIndex) {
    return ballFrameIn(paletteColour(colourIndex));
}

Image ballFrameIn(Rgba base) {
    Image img(150, 150);
    Vec c{75, 75};
    img.fill(circle({75, 80}, 66.f), rgb255(0, 0, 0, 0.55f), 1.f, 6.f);
    Shape body = circle(c, 68.f);
    img.fill(body, radial({58, 50}, 105.f,
                          {{0.f, scaled(base, 1.45f)}, {0.45f, base}, {1.f, scaled(base, 0.55f)}}));
    // A darker inner disc keeps the white number readable on light colours.
    Shape inner = circle(c, 47.f);
    img.fill(stroke(inner, 2.5f), scaled(base, 1.3f), 0.6f);
    img.fill(inner, linear({0, 28}, {0, 122}, {{0.f, scaled(base, 0.42f)}, {1.f, scaled(base, 0.68f)}}));
    img.fill(translate(stroke(inner, 1.f), 0, 2), rgb255(0, 0, 0, 0.35f), 1.f, 2.f);
    img.fill(ring(c, 67.f, 1.2f), rgb255(255, 255, 255, 0.3f));
    // Gloss on the upper rim, clear of the number.
    Shape gloss = subtract(intersect(ellipse({75, 46}, 52.f, 36.f), offset(body, -4.f)), offset(inner, 3.f));
    img.fill(gloss, linear({0, 10}, {0, 60},
                           {{0.f, rgb255(255, 255, 255, 0.55f)}, {1.f, rgb255(255, 255, 255, 0.f)}}));
    return img;
}

Image barDotFrame() {
    Image img(static_cast<int>(kBarThickness), static_cast<int>(kBarThickness));
    // As thick as the bar: the joint does not bulge out of the line.
    float h = kBarThickness * 0.5f;
    img.fill(circle({h, h}, h), lineWhite());
    return img;
}

void addBoardFrames(Atlas& atlas) {
    atlas.add("nullimage", Image(2, 2));
    for (int i = 0; i < 21; ++i) atlas.add("ball_" + std::to_string(i), ballFrame(i));
    // A neutral ball that the game tints in the accessible colour schemes.
    atlas.add("ball_tint", ballFrameIn(rgb255(176, 176, 176)));
    atlas.add("bar", barFrame());
    atlas.add("bar_dot", barDotFrame());
    const char* bridgeNames[] = {"bridge_back", "bridge_left", "bridge_right", "bridge_dot", "bridge"};
    for (int i = 0; i < 5; ++i) atlas.add(bridgeNames[i], bridgePiece(i));
    atlas.add("touch_circle", touchCircle());
    atlas.add("mark_star", markStar());
    atlas.add("mark_check", markCheck());
    atlas.add("mark_lock", markLock());
}

}  // namespace qzart
