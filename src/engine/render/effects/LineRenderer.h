#pragma once

#include <vector>

#include "engine/render/effects/RibbonRenderer.h"

namespace grix::engine {

/// A line through the given positions.
class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vector3> positions;
    /// Otherwise the positions are in the node's space.
    bool useWorldSpace = true;
    /// Joins the last position to the first.
    bool loop = false;

    void Describe(Archive& archive) override;

protected:
    std::vector<Vector3> WorldPoints() const override;
};

}  // namespace grix::engine
