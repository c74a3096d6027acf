// Titles, switches, boxes, the spinner and small icons.
#include <cmath>
#include <string>

#include "tools/assets/Art.h"
#include "tools/assets/Style.h"
#include "tools/assets/Text.h"

namespace qzart {

namespace {

// Paints the title pictures, the logo and the small interface parts, and adds them to an atlas by
// name. addInterfaceFrames drives it all, walking kTitles for the pictures with text in them and
// calling one function for most of the rest. Within a picture the order of the fills is the
// stacking order, so shadows come first. logoImage stands outside the unnamed namespaces because
// the splash screen draws the logo too.
constexpr float kPi = 3.14159265f;

// A paint that runs through the palette from left to right: the pack colours
// give the titles their underline and the logo its line.
Paint rainbow(float x0, float x1) {
    std::vector<std::pair<float, Rgba>> stops;
    // Seven stops take every third palette colour, 0, 3, 6 and so on to 18; the modulo would
    // matter only with more stops.
    for (int i = 0; i <= 6; ++i) stops.push_back({i / 6.f, paletteColour((i * 3) % 21)});
    return linear({x0, 0}, {x1, 0}, stops);
}

Paint titleInk(float top, float bottom) {
    return linear({0, top}, {0, bottom}, {{0.f, rgb255(255, 255, 255)}, {1.f, rgb255(196, 206, 228)}});
}

// The screens' title pictures, one per language: the game shows the frame
// with the player's language suffix, the plain one in English.
struct TitleText {
    // Used as it stands for the English picture; addInterfaceFrames appends _ko and _ja for the
    // other two. A further language needs a field here, a column in kTitles and another add call
    // there.
    const char* frame;
    const char* en;
    const char* ko;
    const char* ja;
};
constexpr TitleText kTitles[] = {
    {"title_levelpack", "Level Packs", "레벨 팩", "レベルパック"},
    {"title_timeattack", "Time Attack", "타임 어택", "タイムアタック"},
    {"title_settings", "Settings", "설정", "設定"},
    {"title_howtoplay", "How to Play", "게임 방법", "遊び方"},
};

Image titleFrame(const std::string& text) {
    // The text is measured before the image exists, since its width sets the image's. Size and
    // weight must match the drawText call below, or the margins, the ink gradient and the
    // underline no longer fit the letters.
    Mask m = textMask(text, 76, Weight::Bold);
    int w = m.w + 60, h = 120;
    Image img(w, h);
    float cx = w * 0.5f;
    // The text is centred in the upper 106 rows, at y = 53, which leaves the last 14 for the
    // underline.
    float top = (h - 14) * 0.5f - m.h * 0.5f;
    drawText(img, text, 76, Weight::Bold, cx, (h - 14) * 0.5f, titleInk(top, top + m.h), 0.6f, 4, 4);
    // The underline spans 80 % of the text: a mask 400 px wide gives an image of 460 and a line
    // from x = 70 to 390.
    Shape underline = roundRect(cx - m.w * 0.4f, h - 18.f, m.w * 0.8f, 8.f, 4.f);
    img.fill(translate(underline, 0, 2), rgb255(0, 0, 0, 0.5f), 1.f, 2.f);
    img.fill(underline, rainbow(cx - m.w * 0.4f, cx + m.w * 0.4f));
    return img;
}

}  // namespace

Image logoImage() {
    Image img(600, 280);
    // A line threads three balls; a second line passes under a small bridge
    // on the way, the game in one picture.
    std::vector<Vec> balls{{150, 70}, {300, 52}, {450, 70}};
    // The segments are joined into one shape so that the shadow is not doubled at the joints and
    // one rainbow runs through the whole line.
    Shape line = unite(capsule({80, 86}, balls[0], 9.f), capsule(balls[0], balls[1], 9.f));
    line = unite(line, unite(capsule(balls[1], balls[2], 9.f), capsule(balls[2], {520, 86}, 9.f)));
    // The midpoint of balls 2 and 3: (300 + 450) / 2 and (52 + 70) / 2. Moving either ball means
    // moving this as well.
    const float bx = 375.f, by = 61.f;  // where the bridge sits on the line
    Shape under = capsule({bx, 12}, {bx, 112}, 9.f);
    img.fill(translate(under, 0, 4), rgb255(0, 0, 0, 0.5f), 1.f, 4.f);
    img.fill(under, linear({0, 12}, {0, 112}, {{0.f, paletteColour(12)}, {1.f, paletteColour(16)}}));
    Shape deck = roundRect(bx - 20, by - 18, 40, 36, 6);
    img.fill(translate(deck, 0, 3), rgb255(0, 0, 0, 0.6f), 1.f, 4.f);
    img.fill(deck,
             linear({0, by - 18}, {0, by + 18}, {{0.f, rgb255(82, 92, 130)}, {1.f, rgb255(40, 46, 72)}}));
    img.fill(translate(line, 0, 4), rgb255(0, 0, 0, 0.5f), 1.f, 4.f);
    img.fill(line, rainbow(80, 520));
    // The rails come after the line, so they lie over whatever part of it reaches them, while the
    // deck lies beneath it.
    for (float y : {by - 20.f, by + 15.f})
        img.fill(roundRect(bx - 24, y, 48, 5, 2.5f), rgb255(230, 236, 248));
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Image scaledBall = ballFrame(static_cast<int>(i) * 7).resized(48, 48);
        img.draw(scaledBall, static_cast<int>(balls[i].x) - 24, static_cast<int>(balls[i].y) - 24);
        drawText(img, std::to_string(i + 1), 22, Weight::Bold, balls[i].x, balls[i].y, solid(ink()));
    }
    // Measured only to find where the letters begin and end, so that titleInk shades across
    // exactly their height.
    Mask m = textMask("Bridgeline", 94, Weight::Bold);
    float top = 170.f - m.h * 0.5f;
    drawText(img, "Bridgeline", 94, Weight::Bold, 300, 170, titleInk(top, top + m.h), 0.7f, 5, 5);
    // The escapes are the UTF-8 bytes of a middle dot. The space after each one is needed: a hex
    // escape would swallow a following C or F as another digit.
    drawText(img, "CONNECT  \xC2\xB7  CROSS  \xC2\xB7  FILL", 24, Weight::Bold, 300, 250, solid(accent()),
             0.5f, 2, 2);
    return img;
}

namespace {

Image switchFrame(bool on) {
    Image img(140, 72);
    Shape track = roundRect(4, 6, 132, 60, 30);
    img.fill(translate(track, 0, 3), rgb255(0, 0, 0, 0.5f), 1.f, 3.f);
    Rgba base = on ? accent() : rgb255(70, 76, 100);
    img.fill(track, linear({0, 6}, {0, 66}, {{0.f, scaled(base, 0.75f)}, {1.f, scaled(base, 1.1f)}}));
    img.fill(stroke(offset(track, -1.f), 1.2f), rgb255(255, 255, 255, 0.3f));
    // The label takes the half of the track that the knob leaves free.
    drawText(img, on ? "ON" : "OFF", 24, Weight::Bold, on ? 44.f : 96.f, 36.f,
             solid(withAlpha(ink(), 0.95f)));
    // The knob shares its centre with the track's rounded end: 4 + 30 = 34 when off, 136 - 30 =
    // 106 when on. With radius 25 in a track of radius 30 it keeps an even 5 px border.
    Vec knob{on ? 106.f : 34.f, 36.f};
    img.fill(circle({knob.x, knob.y + 3}, 25.f), rgb255(0, 0, 0, 0.5f), 1.f, 3.f);
    img.fill(circle(knob, 25.f),
             linear({0, 11}, {0, 61}, {{0.f, rgb255(255, 255, 255)}, {1.f, rgb255(200, 206, 222)}}));
    return img;
}

Image shareIcon() {
    Image img(56, 56);
    Vec a{40, 14}, b{16, 28}, c{40, 42};
    // United before filling, so that the half-transparent shadow is not darker where bars and dots
    // overlap.
    Shape s = unite(unite(capsule(a, b, 3.f), capsule(b, c, 3.f)),
                    unite(unite(circle(a, 8.f), circle(b, 8.f)), circle(c, 8.f)));
    img.fill(translate(s, 0, 2), rgb255(0, 0, 0, 0.45f), 1.f, 2.f);
    img.fill(s, solid(ink()));
    return img;
}

Image videoIcon() {
    Image img(48, 48);
    Shape body = roundRect(3, 12, 30, 24, 6);
    Shape lens = polygon({{33, 24}, {45, 15}, {45, 33}});
    Shape play = polygon({{13, 18}, {24, 24}, {13, 30}});
    Shape s = subtract(unite(body, lens), play);
    img.fill(translate(s, 0, 2), rgb255(0, 0, 0, 0.45f), 1.f, 2.f);
    img.fill(s, solid(gold()));
    return img;
}

Image spinner() {
    Image img(72, 72);
    Vec c{36, 36};
    for (int i = 0; i < 12; ++i) {
        float a = 2.f * kPi * i / 12.f;
        Vec p0{c.x + 16.f * std::sin(a), c.y - 16.f * std::cos(a)};
        Vec p1{c.x + 28.f * std::sin(a), c.y - 28.f * std::cos(a)};
        // Opacity climbs clockwise from 0.15 at the top spoke to 1 at the last. Dividing by 11,
        // not 12, is what lets the twelfth spoke reach full white.
        img.fill(capsule(p0, p1, 4.f), rgb255(255, 255, 255, 0.15f + 0.85f * i / 11.f));
    }
    return img;
}

Image whiteBox(int size, float radius) {
    Image img(size, size);
    // Fills the image to its edges, with no margin or shadow.
    img.fill(roundRect(0, 0, static_cast<float>(size), static_cast<float>(size), radius),
             rgb255(255, 255, 255));
    return img;
}

Image toastBox() {
    // Its 9-slice caps are 8 px, which bounds the corner radius.
    Image img(24, 24);
    // The side of 24 is three parts of 8, so the corners stay inside the caps and the middle part
    // is free of curves when stretched.
    Shape s = roundRect(0, 0, 24, 24, 8);
    img.fill(s, rgb255(20, 24, 40, 0.88f));
    // The rim is moved inwards because the box touches the image's edge, where an outline centred
    // on it would be cut off.
    img.fill(stroke(offset(s, -0.75f), 0.75f), rgb255(255, 255, 255, 0.35f));
    return img;
}

}  // namespace

void addInterfaceFrames(Atlas& atlas) {
    atlas.add("img_title_qz", logoImage());
    for (const TitleText& title : kTitles) {
        atlas.add(title.frame, titleFrame(title.en));
        atlas.add(std::string(title.frame) + "_ko", titleFrame(title.ko));
        atlas.add(std::string(title.frame) + "_ja", titleFrame(title.ja));
    }
    atlas.add("switch_on", switchFrame(true));
    atlas.add("switch_off", switchFrame(false));
    atlas.add("icon_sns", shareIcon());
    atlas.add("icon_video", videoIcon());
    Image white(3, 3);
    white.clear(rgb255(255, 255, 255));
    atlas.add("white_3x3", white);
    atlas.add("round40_white_box", whiteBox(41, kRadius));
    atlas.add("indicator", spinner());
    atlas.add("toast_box", toastBox());
}

}  // namespace qzart
