// Picture buttons: a dark glass plate with a light rim and a white glyph.
// Round plates for the buttons of the game screen, rounded squares for the
// menus; the framed text buttons and list rows are white so they can be
// tinted.
#include <cmath>

#include "tools/assets/Art.h"
#include "tools/assets/Style.h"
#include "tools/assets/Text.h"

namespace qzart {

namespace {

// Draws the button images from vector shapes and hands them to an atlas under fixed names.
// addButtonFrames is the entry point: a glyph function returns a Shape, and roundButton or
// squareButton paints the plate first and the glyph over it, while the wider buttons and the
// frames lay out their own parts. Glyph coordinates are pixels of the finished image, with y
// growing downwards. Nothing is scaled to fit, so a glyph's centre has to change together with the
// size passed beside it.
constexpr float kPi = 3.14159265f;

void glyph(Image& img, const Shape& s, Rgba colour = ink()) {
    img.fill(translate(s, 0, 2), rgb255(0, 0, 0, 0.45f), 1.f, 2.f);
    const Bounds& b = s.box;
    // The gradient is tied to the shape's own bounding box, so a glyph shades from full colour to
    // 82 % over its height wherever it sits on the plate.
    img.fill(s, linear({0, b.y0}, {0, b.y1}, {{0.f, colour}, {1.f, scaled(colour, 0.82f)}}));
}

Image roundButton(int size, const Shape& g, Rgba plate = rgb255(46, 52, 78)) {
    Image img(size, size);
    float c = size * 0.5f;
    // At size 88 the disc is centred on (44, 43) with radius 40, leaving 3 px above it and 5 px
    // below.
    glassPlate(img, circle({c, c - 1.f}, c - 4.f), plate);
    glyph(img, g);
    return img;
}

Image squareButton(int size, const Shape& g, Rgba plate = rgb255(46, 52, 78)) {
    Image img(size, size);
    glassPlate(img, roundRect(4.f, 3.f, size - 8.f, size - 9.f, kRadius), plate);
    glyph(img, g);
    return img;
}

Shape chevron(Vec tip, float arm, bool pointsLeft) {
    // The arms run back from the tip, so a chevron pointing left extends to the right: tip (37,
    // 44) with arm 14 ends at x = 51, which centres it on 44.
    float dir = pointsLeft ? 1.f : -1.f;
    return unite(capsule(tip, {tip.x + dir * arm, tip.y - arm}, 6.f),
                 capsule(tip, {tip.x + dir * arm, tip.y + arm}, 6.f));
}

// An arc from angle a0 to a1 (radians, clockwise from the top).
Shape arc(Vec c, float r, float halfWidth, float a0, float a1) {
    std::vector<Vec> wedge{c};
    for (int i = 0; i <= 24; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / 24.f;
        wedge.push_back({c.x + 2.f * r * std::sin(a), c.y - 2.f * r * std::cos(a)});
    }
    return intersect(ring(c, r, halfWidth), polygon(wedge));
}

Shape refreshGlyph(Vec c) {
    float r = 20.f;
    Shape a = arc(c, r, 4.5f, 0.35f * kPi, 1.95f * kPi);
    // Has to equal the start angle of the arc above, as the head is placed on that end. The arc
    // leaves 0.4 pi, or 72 degrees, open from just left of the top round to here.
    float tipA = 0.35f * kPi;
    Vec end{c.x + r * std::sin(tipA), c.y - r * std::cos(tipA)};
    Shape head =
        polygon({{end.x - 10.f, end.y - 12.f}, {end.x + 11.f, end.y + 1.f}, {end.x - 9.f, end.y + 9.f}});
    return unite(a, head);
}

// A hooked arrow over the top, its head pointing down on the left (undo) or
// on the right (redo).
Shape hookGlyph(Vec c, bool headLeft) {
    float r = 15.f;
    float side = headLeft ? -1.f : 1.f;
    // The arc is symmetrical about the top, so undo and redo differ only in the side of the head.
    // It runs 0.05 pi past the horizontal on both sides, which tucks its end under the head
    // without a seam.
    Shape a = arc(c, r, 4.f, -0.55f * kPi, 0.55f * kPi);
    Vec end{c.x + side * r, c.y + 1.f};
    Shape head = polygon({{end.x - 10.f, end.y - 2.f}, {end.x + 10.f, end.y - 2.f}, {end.x, end.y + 11.f}});
    return unite(a, head);
}

Shape diceGlyph(Vec c) {
    Shape face = roundRect(c.x - 21, c.y - 21, 42, 42, 9);
    Shape pips = circle(c, 4.2f);
    for (float dx : {-10.5f, 10.5f})
        for (float dy : {-10.5f, 10.5f}) pips = unite(pips, circle({c.x + dx, c.y + dy}, 4.2f));
    // The five pips are holes, so the plate shows through them.
    return subtract(face, pips);
}

Shape bulbGlyph(Vec c) {
    Shape glass =
        unite(circle({c.x, c.y - 7}, 15.f),
              polygon({{c.x - 11, c.y + 2}, {c.x + 11, c.y + 2}, {c.x + 7, c.y + 14}, {c.x - 7, c.y + 14}}));
    Shape base = unite(roundRect(c.x - 8, c.y + 16, 16, 4, 2), roundRect(c.x - 6, c.y + 22, 12, 4, 2));
    Shape shine = arc({c.x, c.y - 7}, 9.f, 1.6f, 1.55f * kPi, 1.9f * kPi);
    return unite(subtract(glass, shine), base);
}

Shape gearGlyph(Vec c, float r) {
    std::vector<Vec> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        float a = 2.f * kPi * i / teeth;
        float w1 = 0.23f, w2 = 0.15f;
        float rin = r * 0.78f;
        // Four corners per tooth in order of rising angle, so the outline never crosses itself.
        // The root is 0.46 rad wide and the teeth are 0.785 rad apart; w1 must stay below half
        // that spacing or neighbouring teeth overlap.
        for (auto [rad, da] : {std::pair{rin, -w1}, {r, -w2}, {r, w2}, {rin, w1}})
            pts.push_back({c.x + rad * std::sin(a + da), c.y - rad * std::cos(a + da)});
    }
    Shape body = offset(offset(polygon(pts), -2.f), 2.f);
    return subtract(body, circle(c, r * 0.32f));
}

Shape podiumGlyph(Vec c) {
    // All three bars end at c.y + 22, a common floor: -4 + 26, -20 + 42 and 4 + 18. A change of
    // height needs the opposite change of top.
    Shape bars =
        unite(unite(roundRect(c.x - 30, c.y - 4, 18, 26, 4), roundRect(c.x - 9, c.y - 20, 18, 42, 4)),
              roundRect(c.x + 12, c.y + 4, 18, 18, 4));
    return unite(bars, star({c.x, c.y - 32}, 9.f, 4.f, 5, 0.f));
}

Shape trophyGlyph(Vec c) {
    // The clip cuts the ellipse at c.y - 24, which gives the cup its flat rim; the lower end of
    // the ellipse, at c.y + 12, is kept and overlaps the stem.
    Shape cup = intersect(ellipse({c.x, c.y - 18}, 20.f, 30.f), roundRect(c.x - 30, c.y - 24, 60, 40, 0));
    // Only the outer half of each ring is kept, so the handles do not show inside the cup.
    Shape handles =
        intersect(unite(ring({c.x - 20, c.y - 10}, 9.f, 3.f), ring({c.x + 20, c.y - 10}, 9.f, 3.f)),
                  unite(roundRect(c.x - 40, c.y - 30, 20, 40, 0), roundRect(c.x + 20, c.y - 30, 20, 40, 0)));
    Shape stem = roundRect(c.x - 4, c.y + 8, 8, 12, 2);
    Shape base = roundRect(c.x - 16, c.y + 19, 32, 8, 3);
    return unite(unite(cup, handles), unite(stem, base));
}

Shape gridGlyph(Vec c, float cell) {
    Shape g = roundRect(c.x - cell - 2, c.y - cell - 2, cell, cell, 5);
    // The other three cells, each a step of cell + 4 away, which leaves a gap of 4 px centred on
    // c.
    for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}})
        g = unite(
            g, roundRect(c.x - cell - 2 + dx * (cell + 4), c.y - cell - 2 + dy * (cell + 4), cell, cell, 5));
    return g;
}

Image moreButton() {
    Image img(160, 128);
    glassPlate(img, roundRect(6, 4, 148, 118, kRadius));
    glyph(img, gridGlyph({80, 50}, 20.f));
    drawText(img, "MORE", 24, Weight::Bold, 80, 98, solid(ink()), 0.5f, 2, 2);
    return img;
}

Image appsButton() {
    // The promoted app's icon is laid over the left slot at a quarter of the
    // width and three quarters of the height (counted from the bottom).
    Image img(176, 128);
    glassPlate(img, roundRect(4, 4, 168, 118, kRadius), rgb255(60, 48, 92));
    // Only the shadow of the icon is painted here. Its centre is (44, 36): 44 is a quarter of 176,
    // and 36 lies 4 px below the icon's own centre at 32.
    img.fill(roundRect(10, 2, 68, 68, 14), rgb255(0, 0, 0, 0.45f), 1.f, 2.f);
    drawText(img, "NEW", 24, Weight::Bold, 126, 26, solid(gold()), 0.5f, 2, 2);
    drawText(img, "APP", 24, Weight::Bold, 126, 54, solid(ink()), 0.5f, 2, 2);
    drawText(img, "Try it free", 20, Weight::Bold, 88, 98, solid(ink()), 0.5f, 2, 2);
    return img;
}

Image hintButton() {
    // The hint count is drawn by the game over the left part (right edge at 72).
    Image img(164, 88);
    glassPlate(img, roundRect(4, 4, 156, 78, kRadius), rgb255(70, 60, 30));
    glyph(img, bulbGlyph({120, 42}), gold());
    return img;
}

Image textFrame(int w, int h) {
    Image img(w, h);
    Shape plate = roundRect(3, 3, w - 6.f, h - 6.f, kRadius);
    // The plate on top is at most 22 % opaque, so this shadow also darkens the inside of the
    // frame. It falls 3 px and so reaches the bottom edge of the image.
    img.fill(translate(plate, 0, 3), rgb255(0, 0, 0, 0.5f), 1.f, 3.f);
    img.fill(plate, linear({0, 3}, {0, h - 3.f},
                           {{0.f, rgb255(255, 255, 255, 0.22f)}, {1.f, rgb255(255, 255, 255, 0.08f)}}));
    img.fill(stroke(offset(plate, -1.5f), 1.6f), rgb255(255, 255, 255, 0.9f));
    return img;
}

Image rowFrame(int w, int h) {
    Image img(w, h);
    Shape plate = roundRect(3, 3, w - 6.f, h - 7.f, kRadius);
    img.fill(translate(plate, 0, 3), rgb255(0, 0, 0, 0.55f), 1.f, 3.f);
    // Unlike textFrame, the plate has a blue-grey of its own; only the rim and the chevron are
    // white.
    img.fill(plate, linear({0, 3}, {0, h - 3.f},
                           {{0.f, rgb255(120, 128, 160, 0.55f)}, {1.f, rgb255(60, 66, 96, 0.55f)}}));
    img.fill(stroke(offset(plate, -1.f), 1.2f), rgb255(255, 255, 255, 0.45f));
    // Low in the right corner, clear of the progress count above it.
    img.fill(chevron({w - 26.f, h - 32.f}, 8.f, false), rgb255(255, 255, 255, 0.35f));
    return img;
}

}  // namespace

void addButtonFrames(Atlas& atlas) {
    atlas.add("btn_left", roundButton(88, chevron({37, 44}, 14.f, true)));
    atlas.add("btn_right", roundButton(88, chevron({51, 44}, 14.f, false)));
    atlas.add("btn_refresh", roundButton(88, refreshGlyph({44, 44})));
    atlas.add("btn_shake", roundButton(88, diceGlyph({44, 43})));
    atlas.add("btn_undo", roundButton(72, hookGlyph({36, 38}, true)));
    atlas.add("btn_redo", roundButton(72, hookGlyph({36, 38}, false)));
    atlas.add("btn_hint", hintButton());
    atlas.add("btn_close",
              roundButton(56, unite(capsule({20, 20}, {36, 36}, 4.f), capsule({36, 20}, {20, 36}, 4.f)),
                          rgb255(150, 40, 40)));
    atlas.add("btn_setting", squareButton(112, gearGlyph({56, 54}, 32.f)));
    atlas.add("btn_ranking", squareButton(112, podiumGlyph({56, 60})));
    atlas.add("btn_achieve", squareButton(112, trophyGlyph({56, 58})));
    atlas.add("btn_more", moreButton());
    atlas.add("btn_apps", appsButton());
    atlas.add("btn_back", textFrame(420, 96));
    atlas.add("btn_alert", textFrame(160, 80));
    atlas.add("btn_gameselect_back", rowFrame(620, 124));
}

}  // namespace qzart
