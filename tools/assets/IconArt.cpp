// The application icon at the sizes desktops ask for. Each size is drawn
// from the shapes at that size, not scaled down from the largest, so the
// small ones stay sharp; below 48 px the grid and the numbers are left out,
// they would only blur the line.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "tools/assets/Art.h"
#include "tools/assets/Style.h"
#include "tools/assets/Text.h"

namespace qzart {

namespace {

// Where the line runs on the icon's 3 x 3 board, in fractions of the size:
// from ball 1 at the top left round the edge and into ball 2 at the centre,
// covering every cell as a solved board does.
constexpr Vec kPath[] = {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.7f, 0.7f}, {0.3f, 0.7f}, {0.3f, 0.5f}, {0.5f, 0.5f}};
constexpr int kPoints = static_cast<int>(std::size(kPath));
constexpr int kStartColour = 0;
constexpr int kEndColour = 12;

// The line's colour a fraction t of the way along it, through the palette
// from the colour of ball 1 to that of ball 2.
Rgba along(float t) {
    const float i = t * static_cast<float>(kEndColour - kStartColour);
    const int lo = kStartColour + static_cast<int>(i);
    const int hi = std::min(lo + 1, kEndColour);
    return mix(paletteColour(lo), paletteColour(hi), i - static_cast<float>(lo - kStartColour));
}

Vec at(Vec v, float s) {
    return {v.x * s, v.y * s};
}

}  // namespace

Image iconImage(int size) {
    const float s = static_cast<float>(size);
    const bool detailed = size >= 48;
    Image img(size, size);

    const float margin = s * (detailed ? 0.06f : 0.03f);
    Shape tile = roundRect(margin, margin, s - 2 * margin, s - 2 * margin, s * 0.2f);
    if (detailed)
        img.fill(translate(tile, 0, s * 0.012f), rgb255(0, 0, 0, 0.5f), 1.f, s * 0.02f);
    img.fill(tile, linear({0, margin}, {0, s - margin}, {{0.f, rgb255(48, 54, 86)}, {1.f, bgBottom()}}));
    img.fill(stroke(offset(tile, -s * 0.01f), std::max(0.5f, s * 0.006f)), rgb255(255, 255, 255, 0.25f));

    if (detailed) {
        const Rgba grid = withAlpha(paletteColour(kEndColour), 0.35f);
        const float w = std::max(1.f, s * 0.006f);
        for (int i = 0; i <= 3; ++i) {
            const float p = s * (0.2f + 0.2f * static_cast<float>(i));
            img.fill(roundRect(p - w * 0.5f, s * 0.2f, w, s * 0.6f, 0), grid);
            img.fill(roundRect(s * 0.2f, p - w * 0.5f, s * 0.6f, w, 0), grid);
        }
    }

    // Each straight run shades from its first point's colour to its last's,
    // so the colour flows along the line round the corners.
    const float half = s * (detailed ? 0.055f : 0.075f);
    Shape line = capsule(at(kPath[0], s), at(kPath[1], s), half);
    for (int i = 1; i + 1 < kPoints; ++i)
        line = unite(line, capsule(at(kPath[i], s), at(kPath[i + 1], s), half));
    if (detailed)
        img.fill(translate(line, 0, s * 0.01f), rgb255(0, 0, 0, 0.5f), 1.f, s * 0.012f);
    const float span = static_cast<float>(kPoints - 1);
    for (int i = 0; i + 1 < kPoints; ++i) {
        const Vec from = at(kPath[i], s), to = at(kPath[i + 1], s);
        img.fill(capsule(from, to, half), linear(from, to,
                                                 {{0.f, along(static_cast<float>(i) / span)},
                                                  {1.f, along(static_cast<float>(i + 1) / span)}}));
    }

    const Vec ends[2] = {at(kPath[0], s), at(kPath[kPoints - 1], s)};
    const int colours[2] = {kStartColour, kEndColour};
    const float radius = s * (detailed ? 0.095f : 0.11f);
    for (int i = 0; i < 2; ++i) {
        if (detailed) {
            const int d = static_cast<int>(radius * 2.f * 150.f / 136.f);  // the ball fills 136 of its 150 px
            Image ball = ballFrame(colours[i]).resized(d, d);
            img.draw(ball, static_cast<int>(ends[i].x) - d / 2, static_cast<int>(ends[i].y) - d / 2);
        } else {
            img.fill(circle(ends[i], radius), scaled(paletteColour(colours[i]), 1.15f));
        }
        if (size >= 64)
            drawText(img, std::to_string(i + 1), static_cast<int>(radius * 1.1f), Weight::Bold, ends[i].x,
                     ends[i].y, solid(ink()), 0.4f, 1, 1);
    }
    return img;
}

Image maskableIconImage(int size) {
    const float s = static_cast<float>(size);
    Image img(size, size);
    img.fill(roundRect(0, 0, s, s, 0),
             linear({0, 0}, {0, s}, {{0.f, rgb255(48, 54, 86)}, {1.f, bgBottom()}}));
    // The tile's own margin puts its line and balls well inside the 80 %
    // circle a launcher keeps.
    const int inner = static_cast<int>(s * 0.8f);
    img.draw(iconImage(inner), (size - inner) / 2, (size - inner) / 2);
    return img;
}

bool writeWebIcons(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir + "/icon/web", ec);
    if (ec)
        return false;
    const std::string web = dir + "/icon/web/";
    bool ok = iconImage(192).savePng(web + "icon-192.png");
    ok = iconImage(512).savePng(web + "icon-512.png") && ok;
    ok = maskableIconImage(512).savePng(web + "icon-maskable-512.png") && ok;
    ok = maskableIconImage(180).savePng(web + "apple-touch-icon.png") && ok;
    ok = iconImage(32).savePng(web + "favicon-32.png") && ok;
    return ok;
}

bool writeIcons(const std::string& dir) {
    bool ok = true;
    for (int size : kIconSizes)
        ok = iconImage(size).savePng(dir + "/icon/bridgeline_" + std::to_string(size) + ".png") && ok;
    return ok;
}

}  // namespace qzart
