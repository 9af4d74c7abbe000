/*
 * Implements the rectangle tests, the parsing of brace texts and the affine arithmetic. The three
 * parsers share one number scanner and give a zero value when it finds too few numbers.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

bool Rect::containsPoint(const Point& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

// Touching edges count as an intersection: spans 0 to 10 and 10 to 20 meet at 10.
bool Rect::intersectsRect(const Rect& r) const {
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
}

namespace {
// Pulls every number out of a brace text in order.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot is no number; without this step the scan would stay on it
            // forever.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}
}  // namespace

Point PointFromString(const std::string& text) {
    auto n = Numbers(text);
    return n.size() >= 2 ? Point(n[0], n[1]) : Point();
}

Size SizeFromString(const std::string& text) {
    auto n = Numbers(text);
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

Rect RectFromString(const std::string& text) {
    auto n = Numbers(text);
    // Braces and commas are not checked, and numbers after the fourth are ignored.
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since a rotation can change which one is lowest. With a=0, b=1,
    // c=-1, d=0, the rectangle (0,0,2,1) becomes (-1,0,1,2).
    const Point pts[4] = {apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())),
                          apply(Point(r.minX(), r.maxY())), apply(Point(r.maxX(), r.maxY()))};
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Order matters: doubling and then moving by 10 takes x=1 to 12, while moving first gives 22.
AffineTransform AffineTransform::concat(const AffineTransform& t2) const {
    AffineTransform r;
    r.a = a * t2.a + b * t2.c;
    r.b = a * t2.b + b * t2.d;
    r.c = c * t2.a + d * t2.c;
    r.d = c * t2.b + d * t2.d;
    r.tx = tx * t2.a + ty * t2.c + t2.tx;
    r.ty = tx * t2.b + ty * t2.d + t2.ty;
    return r;
}

AffineTransform AffineTransform::invert() const {
    const float det = a * d - b * c;
    // A determinant of zero, as from a scale of 0 on one axis, has no inverse; the identity avoids
    // the division.
    if (det == 0) return Identity();
    const float inv = 1.0f / det;
    AffineTransform r;
    r.a = inv * d;
    r.b = -inv * b;
    r.c = -inv * c;
    r.d = inv * a;
    // For a scale of 2 and tx=10 this gives 0.25 * (0 - 20) = -5, so 12 maps back to 6 - 5 = 1.
    r.tx = inv * (c * ty - d * tx);
    r.ty = inv * (b * tx - a * ty);
    return r;
}

}  // namespace engine
