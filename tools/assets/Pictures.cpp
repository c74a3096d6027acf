// Whole pictures: the splash screen and the three how-to-play frames, in
// which a line is drawn step by step across a small board.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/Art.h"
#include "tools/assets/Style.h"
#include "tools/assets/Text.h"

namespace qzart {

namespace {

// A fixed-seed generator keeps the pictures identical on every build.
struct Lcg {
    std::uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

// Soft coloured discs like the ones the particle effect drifts on screen.
void bokeh(Image& img, int count, std::uint32_t seed) {
    Lcg rng{seed};
    for (int i = 0; i < count; ++i) {
        float x = rng.next() * img.width(), y = rng.next() * img.height();
        float r = 20.f + rng.next() * 60.f;
        Rgba c = paletteColour(static_cast<int>(rng.next() * 21.f) % 21);
        img.fill(circle({x, y}, r),
                 radial({x, y}, r, {{0.f, withAlpha(c, 0.22f)}, {1.f, withAlpha(c, 0.f)}}));
    }
}

// The 4 x 4 board of the how-to pictures: a snake through all sixteen cells,
// balls 1 to 4 on it, coloured as a 4 x 4 board colours them (step 4).
struct HowtoBoard {
    static constexpr int kCell = 66;
    static constexpr int kOrigin = 18;
    std::vector<std::pair<int, int>> path;
    HowtoBoard() {
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 4; ++i) path.push_back({row % 2 == 0 ? i : 3 - i, 3 - row});
    }
    Vec centre(int index) const {
        auto [x, y] = path[index];
        return {kOrigin + (x + 0.5f) * kCell, kOrigin + (3 - y + 0.5f) * kCell};
    }
    static int ballAt(int index) { return index % 5 == 0 ? index / 5 + 1 : 0; }
};

Image howtoPicture(int drawnCells) {
    Image img(300, 300);
    HowtoBoard b;
    Shape frame = roundRect(6, 6, 288, 288, kRadius);
    img.fill(translate(frame, 0, 4), rgb255(0, 0, 0, 0.6f), 1.f, 6.f);
    img.fill(frame, linear({0, 6}, {0, 294}, {{0.f, rgb255(34, 38, 60)}, {1.f, rgb255(18, 20, 34)}}));
    Rgba grid = withAlpha(paletteColour(0), 0.55f);
    for (int i = 0; i <= 4; ++i) {
        float p = HowtoBoard::kOrigin + i * HowtoBoard::kCell;
        img.fill(roundRect(p - 1.f, 18, 2, 264, 0), grid);
        img.fill(roundRect(18, p - 1.f, 264, 2, 0), grid);
    }
    // Segments take the colour of the ball they leave.
    const float half = HowtoBoard::kCell * 0.16f;
    int colour = 0;
    for (int i = 0; i + 1 < drawnCells; ++i) {
        if (HowtoBoard::ballAt(i) != 0)
            colour = (HowtoBoard::ballAt(i) - 1) * 4;
        Rgba c = paletteColour(colour);
        img.fill(capsule(b.centre(i), b.centre(i + 1), half), c);
    }
    for (int i = 0; i < 16; ++i) {
        int n = HowtoBoard::ballAt(i);
        if (n == 0)
            continue;
        Image ball = ballFrame((n - 1) * 4).resized(52, 52);
        Vec c = b.centre(i);
        img.draw(ball, static_cast<int>(c.x) - 26, static_cast<int>(c.y) - 26);
        drawText(img, std::to_string(n), 26, Weight::Bold, c.x, c.y, solid(ink()), 0.4f, 1, 1);
    }
    if (drawnCells < 16) {
        Vec head = b.centre(drawnCells - 1);
        img.fill(circle(head, 30.f), rgb255(255, 255, 255, 0.28f));
        img.fill(ring(head, 29.f, 1.5f), rgb255(255, 255, 255, 0.7f));
    }
    return img;
}

}  // namespace

void paintBackdrop(Image& img) {
    img.fill(roundRect(0, 0, static_cast<float>(img.width()), static_cast<float>(img.height()), 0),
             linear({0, 0}, {0, static_cast<float>(img.height())}, {{0.f, bgTop()}, {1.f, bgBottom()}}));
}

bool writePictures(const std::string& dir) {
    Image splash(640, 1136);
    paintBackdrop(splash);
    bokeh(splash, 28, 20241u);
    Image logo = logoImage();
    splash.draw(logo, (640 - logo.width()) / 2, 380);
    drawText(splash, "Loading\xE2\x80\xA6", 28, Weight::Regular, 320, 860, solid(withAlpha(ink(), 0.7f)));
    bool ok = splash.savePng(dir + "/Default@2x.png");
    const int drawn[3] = {4, 10, 16};
    for (int i = 0; i < 3; ++i)
        ok = howtoPicture(drawn[i]).savePng(dir + "/howto" + std::to_string(i + 1) + ".png") && ok;
    return ok;
}

}  // namespace qzart
