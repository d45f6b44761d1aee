#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {

/// Keeps its node placed as if it hung below its sources, after each frame's updates: at each source's pose plus an
/// offset, blended by the sources' weights. Gear on a character's bones uses it.
class ParentConstraint : public Component {
public:
    struct Source {
        OptionalRef<Node> sourceTransform;
        float weight = 1;

        void Describe(Archive& archive);
    };

    std::vector<Source> sources;
    /// For each source, in its space.
    std::vector<Vector3> translationOffsets;
    /// For each source, Euler angles in degrees.
    std::vector<Vector3> rotationOffsets;
    float weight = 1;

    void Describe(Archive& archive) override;

    Source GetSource(int index) const;
    void SetRotationOffset(int index, const Vector3& degrees);

private:
    void OnLateFrame() override;
};

}  // namespace grix::engine
