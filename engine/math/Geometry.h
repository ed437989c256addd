/*
 * Small value types for positions, boxes, transforms and colours, used for both layout and hit
 * testing. Boxes derive their edges from an origin and a size, and transforms act on points, with
 * boxes handled by transforming their corners. Nothing here holds shared state or allocates, so
 * values can be copied freely.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Design-space units; y points up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares the floats exactly, with no tolerance for rounding.
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};
using Point = Vec2;

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    friend constexpr bool operator==(Size a, Size b) = default;
};

// Axis-aligned rectangle: origin is the lower-left corner. Edges count as inside; a box with no
// width or no height (a sprite without its picture) contains no point.
struct Rect {
    Vec2 origin;
    Size size;

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    // The edge tests expect sizes of zero or more; a negative width would put maxX() left of
    // minX().
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr Vec2 center() const {
        return {origin.x + size.width / 2, origin.y + size.height / 2};
    }

    [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
        return size.width > 0 && size.height > 0 && p.x >= minX() && p.x <= maxX() &&
               p.y >= minY() && p.y <= maxY();
    }
    [[nodiscard]] constexpr bool intersectsRect(const Rect& r) const {
        // Touching edges count: boxes spanning x 0 to 10 and 10 to 20 intersect if their y ranges
        // meet. Unlike containsPoint(), this does not rule out empty boxes.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, which is why identity() can return an empty initialiser.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] static constexpr AffineTransform identity() { return {}; }
    [[nodiscard]] static constexpr AffineTransform translation(float x, float y) {
        return {1, 0, 0, 1, x, y};
    }

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }

    // (this * other): applies `other` first, then this.
    [[nodiscard]] constexpr AffineTransform operator*(const AffineTransform& o) const {
        // Order matters: translation(10, 0) times a scale by 2 takes (1, 1) to (12, 2), while the
        // reverse product gives (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    [[nodiscard]] AffineTransform inverted() const {
        // Worked out in double to limit the rounding loss when the two products nearly cancel.
        const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
        // A transform that flattens an axis has no inverse; callers get the identity and no other
        // sign of it.
        if (det == 0.0)
            return identity();
        const double inv = 1.0 / det;
        const auto f = [](double v) { return static_cast<float>(v); };
        return {f(d * inv),
                f(-b * inv),
                f(-c * inv),
                f(a * inv),
                f((static_cast<double>(c) * ty - static_cast<double>(d) * tx) * inv),
                f((static_cast<double>(b) * tx - static_cast<double>(a) * ty) * inv)};
    }

    // Axis-aligned box of `r` under this transform.
    [[nodiscard]] Rect applyToRect(const Rect& r) const {
        // All four corners are needed because rotation changes which one is outermost: a quarter
        // turn anticlockwise takes a 4 x 2 box at the origin to origin (-2, 0), size 2 x 4.
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {{x0, y0}, {x1 - x0, y1 - y0}};
    }
};

struct Color3B {
    unsigned char r = 255, g = 255, b = 255;
    friend constexpr bool operator==(Color3B, Color3B) = default;
};

struct Color4B {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(Color4B, Color4B) = default;
};

// Channels are floats with 1 as the default, where the byte colours above default to 255.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

} // namespace engine
