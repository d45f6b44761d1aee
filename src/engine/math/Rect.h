#pragma once

#include "engine/math/Vector.h"

namespace grix::engine {

/// An upright rectangle; (x, y) is its bottom-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(const Vector2& min, const Vector2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    /// The left and bottom edges count as inside, the other two do not.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

    Rect Intersection(const Rect& other) const {
        const Vector2 min = glm::max(Min(), other.Min());
        return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
    }

    bool operator==(const Rect&) const = default;
};

/// Distances inwards from the four edges of a rectangle: a margin, a padding, the border of a sliced sprite.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }

    bool operator==(const Insets&) const = default;
};

}  // namespace grix::engine

namespace grix {

using engine::Rect;

// Written "x y width height".
GRIX_DECLARE_CODEC(Rect);
// Written "all", "horizontal vertical" or "left top right bottom".
GRIX_DECLARE_CODEC(engine::Insets);

}  // namespace grix
