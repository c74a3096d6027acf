// A small anti-aliased vector rasteriser over RGBA float buffers. Shapes are
// signed distance functions (negative inside, in pixels), so a pixel's
// coverage is simply how far the edge lies from its centre; soft shadows and
// glows are the same shapes with a wider edge. Colours are kept
// premultiplied while drawing and turned into straight 8-bit RGBA on output.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qzart {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied), 0..1
};

// 0..255 components, the way the palette tables give them.
Rgba rgb255(int r, int g, int b, float a = 1.0f);
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba scaled(const Rgba& c, float k);  // darker (k < 1) or lighter, alpha kept
Rgba withAlpha(const Rgba& c, float a);

struct Vec {
    float x = 0, y = 0;
};

struct Bounds {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

// A shape: distance to its edge, and a box outside which it is certainly empty.
struct Shape {
    std::function<float(float, float)> dist;
    Bounds box;
};

Shape circle(Vec c, float r);
Shape ellipse(Vec c, float rx, float ry);  // approximate distance, exact edge
Shape roundRect(float x, float y, float w, float h, float radius);
Shape capsule(Vec a, Vec b, float halfWidth);  // a thick segment with round ends
Shape polygon(std::vector<Vec> pts);           // even-odd filled, straight edges
Shape ring(Vec c, float r, float halfWidth);
Shape unite(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape stroke(const Shape& s, float halfWidth);  // the outline band of a shape
Shape offset(const Shape& s, float grow);       // grown (>0) or shrunk shape
Shape translate(const Shape& s, float dx, float dy);
// The regular n-pointed star used for marks and badges.
Shape star(Vec c, float outer, float inner, int points, float rotation);

using Paint = std::function<Rgba(float, float)>;
Paint solid(Rgba c);
// Stops are (position 0..1, colour) in increasing order.
Paint linear(Vec from, Vec to, std::vector<std::pair<float, Rgba>> stops);
Paint radial(Vec centre, float radius, std::vector<std::pair<float, Rgba>> stops);

// A coverage mask, e.g. rendered text; one float 0..1 per pixel.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    float at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : v[y * w + x]; }
};
Mask blurred(const Mask& m, int radius);  // grown by radius on every side
Mask dilated(const Mask& m, int radius);  // grown by radius on every side

class Image {
  public:
    Image() = default;
    Image(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    // Draws a shape; `soft` widens the anti-aliased edge (shadows, glows).
    void fill(const Shape& s, const Paint& p, float opacity = 1.0f, float soft = 0.0f);
    void fill(const Shape& s, Rgba c, float opacity = 1.0f, float soft = 0.0f) {
        fill(s, solid(c), opacity, soft);
    }
    void fillMask(const Mask& m, int x, int y, const Paint& p, float opacity = 1.0f);
    // Pastes another image with source-over compositing.
    void draw(const Image& src, int x, int y, float opacity = 1.0f);
    void clear(Rgba c);
    // A smaller or larger copy, each target pixel averaging the source area it covers.
    Image resized(int w, int h) const;

    // Straight-alpha RGBA bytes, row by row from the top.
    std::vector<unsigned char> toBytes() const;
    Rgba pixel(int x, int y) const;  // straight colour
    bool savePng(const std::string& path) const;

  private:
    void blend(int x, int y, const Rgba& c, float coverage);
    int w_ = 0, h_ = 0;
    std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace qzart
