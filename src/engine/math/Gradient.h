#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace grix::engine {

struct GradientKey {
    float time = 0;
    Color color;

    bool operator==(const GradientKey&) const = default;
};

/// A colour that changes over 0..1, blended linearly between keys.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys);
    Gradient(const Color& from, const Color& to);

    /// White for a gradient without keys.
    Color Evaluate(float time) const;

    /// In order of time.
    const std::vector<GradientKey>& Keys() const { return keys; }
    bool IsEmpty() const { return keys.empty(); }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientKey> keys;
};

}  // namespace grix::engine

namespace grix {

// Keys are separated by commas, each "time colour" or just a colour, in which case they are spread evenly:
// "#fff, 0.8 #fc0, #fc00".
GRIX_DECLARE_CODEC(engine::Gradient);

}  // namespace grix
