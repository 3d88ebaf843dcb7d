// Rect: an axis-aligned rectangle in canvas units (or pixels), origin bottom left, y up.
// Plain data; no layout rules live here.
#pragma once

#include "engine/math/Math.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0;           // the bottom-left corner
    float width = 0, height = 0;  // never negative once laid out

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on the shared edge of two rects hits both.
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
