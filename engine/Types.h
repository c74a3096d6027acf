// Value types of the engine: points, sizes, rectangles, colours and the 2D
// affine transform that places a node in its parent. Coordinates are design
// units with y pointing up and the origin at the bottom left of the screen.
#pragma once

#include <cstdint>

namespace qz {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
    float distance(const Vec2& o) const;
};

using Point = Vec2;

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges included, so that a touch on the border of a button counts.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Opaque colour. Converts from any struct with byte members r, g, b, so the
// game's own colour tables can be handed to setColor as they are.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    template <typename C>
    requires requires(const C& c) {
        c.r;
        c.g;
        c.b;
    }
    constexpr Color3B(const C& c)  // NOLINT(google-explicit-constructor)
        : r(static_cast<std::uint8_t>(c.r)),
          g(static_cast<std::uint8_t>(c.g)),
          b(static_cast<std::uint8_t>(c.b)) {}
    friend constexpr bool operator==(const Color3B&, const Color3B&) = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4B(const Color3B& c, std::uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    friend constexpr bool operator==(const Color4B&, const Color4B&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ inner: inner is applied first. parentWorld.concat(local) gives a
    // child's world transform.
    constexpr AffineTransform concat(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // The inverse; a degenerate transform (scale 0) inverts to one that maps
    // everything to the origin, so hit tests on it simply fail.
    AffineTransform inverse() const;
    // Axis-aligned bounds of a rectangle after the transform.
    Rect applyToRect(const Rect& r) const;
};

}  // namespace qz
