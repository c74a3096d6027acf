/*
 * Holds the geometry that needs maths functions: distance, inverting a transform and bounding a
 * transformed rectangle.
 */
#include "engine/Types.h"

#include <algorithm>
#include <cmath>

namespace qz {

float Vec2::distance(const Vec2& o) const {
    return std::hypot(x - o.x, y - o.y);
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // Avoids dividing by a determinant near zero.
    if (std::fabs(det) < 1e-12f) {
        return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    const float k = 1.0f / det;
    // Scale 2 with tx 10 inverts to scale 0.5 with tx -5, so 10 maps back to 0.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

// Rotation can make any corner the extreme one, so all four are compared.
Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace qz
