// Points, sizes, rectangles, colours, blend functions and affine transforms.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A position or an offset, starting at (0,0). Equality compares the floats exactly, so two results
// that differ by rounding are unequal.
struct Point {
    float x = 0, y = 0;
    Point() = default;
    Point(float px, float py) : x(px), y(py) {}
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

struct Size {
    float width = 0, height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

// The origin is the corner with the smallest coordinates as long as the size is not negative;
// nothing normalises it. With x=10 and width -5, minX is 10 and maxX is 5, so containsPoint holds
// for no point.
struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }
    bool containsPoint(const Point& p) const;  // edges inclusive
    bool intersectsRect(const Rect& r) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// "{x,y}" and "{{x,y},{w,h}}"; malformed text gives zeros.
Point PointFromString(const std::string& text);
Size SizeFromString(const std::string& text);
// Needs four numbers; with fewer the whole rectangle is zero and the numbers found are dropped.
Rect RectFromString(const std::string& text);

// Eight bits per channel, opaque white by default when used as a tint without alpha.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4B() = default;
    Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
};

// Channels where 1 is full intensity; the constructor does not clamp values outside 0 to 1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    Color4F() = default;
    Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
};

// GL blend factors by their GL values.
namespace blend {
constexpr unsigned kZero = 0;
constexpr unsigned kOne = 1;
constexpr unsigned kSrcAlpha = 0x0302;
constexpr unsigned kOneMinusSrcAlpha = 0x0303;  // 771
constexpr unsigned kDstAlpha = 0x0304;
constexpr unsigned kOneMinusDstAlpha = 0x0305;
}  // namespace blend

// The default suits colours already multiplied by their alpha. A half-transparent white is then
// 0.5 with alpha 0.5, and over white it gives 0.5 * 1 + 1 * (1 - 0.5) = 1. Colours not multiplied
// beforehand need kSrcAlpha as the source factor.
struct BlendFunc {
    unsigned src = blend::kOne;
    unsigned dst = blend::kOneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

// Starts as the identity. (a,b) is where the x axis unit goes, (c,d) where the y axis unit goes,
// and (tx,ty) is added last.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform Identity() { return {}; }
    // With a=2, d=3, tx=10, ty=20 and b=c=0, the point (1,1) lands on (12,23).
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;                              // bounding box of the transformed rectangle
    AffineTransform concat(const AffineTransform& parent) const;  // this, then parent
    // Gives the identity when the determinant is exactly zero, so a caller that must tell the
    // cases apart has to test a * d - b * c itself.
    AffineTransform invert() const;
};

}  // namespace engine
