/*
 * Builds pictures from distance functions and writes them out as PNG. Each shape or paint is a
 * closure that holds copies of its inputs, so shapes nest freely and outlive the arguments they
 * were made from. Image::fill walks the pixels inside a shape's box, turns the distance at each
 * pixel centre into coverage, asks the paint for a colour there and hands both to blend. Masks
 * enter through fillMask and whole images through draw, all ending in the same premultiplied
 * buffer. savePng sends that buffer through toBytes, which divides the alpha out again.
 */
#include "tools/assets/Raster.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/PngFile.h"

namespace qzart {

namespace {

float clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

Bounds grow(Bounds b, float by) {
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

Bounds hull(Bounds a, Bounds b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Projects the point onto the line through a and b, then clamps the position to 0..1 so that
// points past an end measure to that end. When a equals b the division is skipped and the result
// is the distance to that one point.
float segmentDistance(float px, float py, Vec a, Vec b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0.f ? clamp01(((px - a.x) * dx + (py - a.y) * dy) / len2) : 0.f;
    float ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

Rgba sampleStops(const std::vector<std::pair<float, Rgba>>& stops, float t) {
    if (stops.empty())
        return {};
    if (t <= stops.front().first)
        return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            float span = stops[i].first - stops[i - 1].first;
            float k = span > 0.f ? (t - stops[i - 1].first) / span : 1.f;
            return mix(stops[i - 1].second, stops[i].second, k);
        }
    }
    return stops.back().second;
}

}  // namespace

Rgba rgb255(int r, int g, int b, float a) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}

Rgba mix(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The clamp lets k above 1 brighten a colour without any component leaving 0..1.
Rgba scaled(const Rgba& c, float k) {
    return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a};
}

Rgba withAlpha(const Rgba& c, float a) {
    return {c.r, c.g, c.b, a};
}

Shape circle(Vec c, float r) {
    return {[c, r](float x, float y) { return std::hypot(x - c.x, y - c.y) - r; },
            {c.x - r, c.y - r, c.x + r, c.y + r}};
}

// Measures in units of the radii and scales back by the smaller one. With rx = 20 and ry = 10, a
// point 10 px beyond the long tip reports (1.5 - 1) * 10 = 5, while 10 px beyond the short tip
// reports 10. A soft edge therefore spreads wider along the long axis.
Shape ellipse(Vec c, float rx, float ry) {
    float k = std::min(rx, ry);
    return {[=](float x, float y) { return (std::hypot((x - c.x) / rx, (y - c.y) / ry) - 1.f) * k; },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape roundRect(float x, float y, float w, float h, float radius) {
    // The radius is capped at half the shorter side, or the inner half extents below would turn
    // negative. A 100 x 40 plate asked for radius 30 gets 20, leaving hx = 30 and hy = 0, a pill.
    radius = std::min({radius, w * 0.5f, h * 0.5f});
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    float hx = w * 0.5f - radius, hy = h * 0.5f - radius;
    return {[=](float px, float py) {
                // qx and qy measure from the inner rectangle whose corners are the arc centres.
                // Outside it the square root gives the distance, inside it the larger negative
                // value does, and subtracting the radius moves the edge out to the rounded
                // outline.
                float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
            },
            {x, y, x + w, y + h}};
}

Shape capsule(Vec a, Vec b, float halfWidth) {
    return {[=](float x, float y) { return segmentDistance(x, y, a, b) - halfWidth; },
            {std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth, std::max(a.x, b.x) + halfWidth,
             std::max(a.y, b.y) + halfWidth}};
}

Shape polygon(std::vector<Vec> pts) {
    // Starts inside out so that the first point sets all four sides. Without points it stays that
    // way, and fill then visits no pixels.
    Bounds box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec& p : pts) box = hull(box, {p.x, p.y, p.x, p.y});
    return {[pts = std::move(pts)](float x, float y) {
                float best = 1e9f;
                bool inside = false;
                // j trails i and starts at the last point, which closes the outline without
                // repeating the first point.
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const Vec& a = pts[j];
                    const Vec& b = pts[i];
                    best = std::min(best, segmentDistance(x, y, a, b));
                    // Counts edges crossed by a ray running to the right. The strict test on both
                    // ends counts a vertex at exactly this height consistently for the edges that
                    // share it, and it rejects horizontal edges, so the division never sees b.y
                    // equal to a.y.
                    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
                        inside = !inside;
                }
                return inside ? -best : best;
            },
            box};
}

Shape ring(Vec c, float r, float halfWidth) {
    return stroke(circle(c, r), halfWidth);
}

Shape unite(const Shape& a, const Shape& b) {
    return {[a, b](float x, float y) { return std::min(a.dist(x, y), b.dist(x, y)); }, hull(a.box, b.box)};
}

// Negating b's distance swaps its inside and outside, so the larger value is negative only in a
// and out of b. Cutting away cannot enlarge a, hence its box still fits.
Shape subtract(const Shape& a, const Shape& b) {
    return {[a, b](float x, float y) { return std::max(a.dist(x, y), -b.dist(x, y)); }, a.box};
}

Shape intersect(const Shape& a, const Shape& b) {
    Bounds box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
               std::min(a.box.y1, b.box.y1)};
    return {[a, b](float x, float y) { return std::max(a.dist(x, y), b.dist(x, y)); }, box};
}

// The band straddles the old edge and is twice halfWidth across: a circle of radius 10 with
// halfWidth 2 covers radii 8 to 12.
Shape stroke(const Shape& s, float halfWidth) {
    return {[s, halfWidth](float x, float y) { return std::fabs(s.dist(x, y)) - halfWidth; },
            grow(s.box, halfWidth)};
}

// A negative amount shrinks the shape but keeps the old box, which is larger than needed yet still
// encloses it.
Shape offset(const Shape& s, float by) {
    return {[s, by](float x, float y) { return s.dist(x, y) - by; }, grow(s.box, std::max(by, 0.f))};
}

// Moving the shape by (dx, dy) means asking the original about the point moved back by the same
// amount, while the box moves forward.
Shape translate(const Shape& s, float dx, float dy) {
    return {[s, dx, dy](float x, float y) { return s.dist(x - dx, y - dy); },
            {s.box.x0 + dx, s.box.y0 + dy, s.box.x1 + dx, s.box.y1 + dy}};
}

// Outer and inner vertices alternate, pi / points apart; five points give ten vertices at 36
// degree steps. Since y grows downwards, the minus before the cosine puts the first tip straight
// up at rotation 0.
Shape star(Vec c, float outer, float inner, int points, float rotation) {
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = rotation + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        pts.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return polygon(std::move(pts));
}

Paint solid(Rgba c) {
    return [c](float, float) { return c; };
}

Paint linear(Vec from, Vec to, std::vector<std::pair<float, Rgba>> stops) {
    float dx = to.x - from.x, dy = to.y - from.y;
    // The floor avoids dividing by zero when both ends coincide; dx and dy are then 0, so t is 0
    // everywhere.
    float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return
        [=](float x, float y) { return sampleStops(stops, ((x - from.x) * dx + (y - from.y) * dy) / len2); };
}

Paint radial(Vec centre, float radius, std::vector<std::pair<float, Rgba>> stops) {
    return
        [=](float x, float y) { return sampleStops(stops, std::hypot(x - centre.x, y - centre.y) / radius); };
}

// The source is first copied into the middle of the larger buffer, so a caller must place the
// result radius pixels further left and up to keep it aligned.
Mask blurred(const Mask& m, int radius) {
    Mask out{m.w + 2 * radius, m.h + 2 * radius, {}};
    out.v.assign(static_cast<std::size_t>(out.w) * out.h, 0.f);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) out.v[(y + radius) * out.w + x + radius] = m.v[y * m.w + x];
    // Three box passes each way approximate a Gaussian.
    std::vector<float> tmp(out.v.size());
    int n = 2 * radius + 1;
    for (int pass = 0; pass < 3 && radius > 0; ++pass) {
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                float s = 0.f;
                // Mask::at gives 0 beyond the border and the divisor stays n, so coverage fades
                // towards the buffer's edge. The vertical pass below makes the same check by hand
                // because tmp is a bare vector.
                for (int k = -radius; k <= radius; ++k) s += out.at(x + k, y);
                tmp[y * out.w + x] = s / static_cast<float>(n);
            }
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                float s = 0.f;
                for (int k = -radius; k <= radius; ++k) {
                    int yy = y + k;
                    if (yy >= 0 && yy < out.h)
                        s += tmp[yy * out.w + x];
                }
                out.v[y * out.w + x] = s / static_cast<float>(n);
            }
    }
    return out;
}

// Each pixel takes the strongest source value within a round brush whose rim is softened. For
// radius 2, a source pixel 1 away counts fully, one 2 away counts 2.5 - 2 = 0.5, and the brush
// corners at 2.83 are skipped.
Mask dilated(const Mask& m, int radius) {
    Mask out{m.w + 2 * radius, m.h + 2 * radius, {}};
    out.v.assign(static_cast<std::size_t>(out.w) * out.h, 0.f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float best = 0.f;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (d > radius + 0.5f)
                        continue;
                    float w = clamp01(radius + 0.5f - d);
                    best = std::max(best, w * m.at(x - radius + dx, y - radius + dy));
                }
            out.v[y * out.w + x] = best;
        }
    return out;
}

Image::Image(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0.f) {}

// Replaces the old pixels, alpha included, instead of compositing over them; the colour is
// multiplied by its alpha to match the buffer.
void Image::clear(Rgba c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
            p[0] = c.r * c.a;
            p[1] = c.g * c.a;
            p[2] = c.b * c.a;
            p[3] = c.a;
        }
}

// Source-over of a straight colour onto premultiplied pixels. There is no bounds check, so callers
// must clip x and y first.
void Image::blend(int x, int y, const Rgba& c, float coverage) {
    float a = clamp01(c.a * coverage);
    if (a <= 0.f)
        return;
    float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    float k = 1.f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Image::fill(const Shape& s, const Paint& paint, float opacity, float soft) {
    // Half a pixel is the narrowest edge, and the box is widened by it plus one pixel so that
    // partly covered pixels just outside are still visited.
    float edge = std::max(soft, 0.5f);
    int x0 = std::max(0, static_cast<int>(std::floor(s.box.x0 - edge - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.box.y0 - edge - 1)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(s.box.x1 + edge + 1)));
    int y1 = std::min(h_, static_cast<int>(std::ceil(s.box.y1 + edge + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float d = s.dist(fx, fy);
            if (d >= edge)
                continue;
            float cov;
            // A soft edge runs from full coverage at d = -edge to none at d = edge along a
            // smoothstep curve; with soft = 4, d = 2 gives t = 0.25 and coverage 0.156. The hard
            // edge is a one-pixel linear ramp, so a centre exactly on the outline gets 0.5.
            if (soft > 0.5f) {
                float t = clamp01((edge - d) / (2.f * edge));
                cov = t * t * (3.f - 2.f * t);
            } else {
                cov = clamp01(0.5f - d);
            }
            blend(x, y, paint(fx, fy), cov * opacity);
        }
}

void Image::fillMask(const Mask& m, int ox, int oy, const Paint& paint, float opacity) {
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_)
                continue;
            float cov = m.v[y * m.w + x];
            // The paint is asked at the target's pixel centre, not the mask's, so a gradient is
            // laid out in image coordinates here just as in fill.
            if (cov > 0.f)
                blend(tx, ty, paint(tx + 0.5f, ty + 0.5f), cov * opacity);
        }
}

void Image::draw(const Image& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_)
                continue;
            const float* s = &src.px_[(static_cast<std::size_t>(y) * src.w_ + x) * 4];
            float* p = &px_[(static_cast<std::size_t>(ty) * w_ + tx) * 4];
            // The source is already premultiplied, so opacity scales all four channels alike and
            // one formula serves colour and alpha.
            float k = 1.f - s[3] * opacity;
            for (int i = 0; i < 4; ++i) p[i] = s[i] * opacity + p[i] * k;
        }
}

Image Image::resized(int w, int h) const {
    Image out(w, h);
    const int n = 4;  // samples per axis
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    // Spreads the samples evenly over the target pixel and takes the source pixel
                    // under each. Going from 8 to 4 wide, x = 1 samples 2.25 to 3.75 and reads
                    // columns 2 and 3. The cap keeps rounding from stepping past the last column.
                    int px = std::min(w_ - 1, static_cast<int>((x + (sx + 0.5f) / n) * w_ / w));
                    int py = std::min(h_ - 1, static_cast<int>((y + (sy + 0.5f) / n) * h_ / h));
                    const float* s = &px_[(static_cast<std::size_t>(py) * w_ + px) * 4];
                    // Summing premultiplied values weights each colour by its alpha, so
                    // transparent pixels add no darkness to edges.
                    for (int i = 0; i < 4; ++i) acc[i] += s[i];
                }
            float* d = &out.px_[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int i = 0; i < 4; ++i) d[i] = acc[i] / (n * n);
        }
    return out;
}

Rgba Image::pixel(int x, int y) const {
    const float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    if (p[3] <= 0.f)
        return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<unsigned char> Image::toBytes() const {
    std::vector<unsigned char> out(px_.size());
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(clamp01(v) * 255.f)); };
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3];
        float inv = a > 0.f ? 1.f / a : 0.f;
        out[i] = byte(px_[i] * inv);
        out[i + 1] = byte(px_[i + 1] * inv);
        out[i + 2] = byte(px_[i + 2] * inv);
        out[i + 3] = byte(a);
    }
    // Transparent pixels take the colour of their visible neighbours, so that
    // filtering across an edge fades the colour out instead of mixing in black
    // (a tinted piece would otherwise show a dark fringe).
    std::vector<char> known(px_.size() / 4);
    // Judged on the rounded byte, so a pixel whose faint alpha rounds to 0 also has its colour
    // replaced.
    for (std::size_t p = 0; p < known.size(); ++p) known[p] = out[p * 4 + 3] != 0;
    // Each pass reaches one pixel further, so colour spreads up to four pixels out; alpha stays 0
    // throughout.
    for (int pass = 0; pass < 4; ++pass) {
        // Newly filled pixels are marked in a copy, so they do not feed their neighbours until the
        // next pass and the result does not lean in scan order.
        std::vector<char> next = known;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                std::size_t p = static_cast<std::size_t>(y) * w_ + x;
                if (known[p])
                    continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_)
                            continue;
                        std::size_t q = static_cast<std::size_t>(ny) * w_ + nx;
                        if (!known[q])
                            continue;
                        for (int c = 0; c < 3; ++c) sum[c] += out[q * 4 + c];
                        ++n;
                    }
                if (n == 0)
                    continue;
                for (int c = 0; c < 3; ++c) out[p * 4 + c] = static_cast<unsigned char>(sum[c] / n);
                next[p] = 1;
            }
        known.swap(next);
    }
    return out;
}

bool Image::savePng(const std::string& path) const {
    return writePng(path, toBytes(), w_, h_);
}

}  // namespace qzart
