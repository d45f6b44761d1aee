#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Enum.h"
#include "engine/math/Color.h"
#include "engine/render/components/MeshRenderer.h"

namespace grix::engine {

/// A number that is drawn anew for each use. Written "3", or "2 5" for a range.
struct RandomRange {
    float min = 0;
    float max = 0;

    RandomRange(float value = 0) : min(value), max(value) {}
    RandomRange(float min, float max) : min(min), max(max) {}

    float Draw() const;
    RandomRange operator*(float factor) const { return {min * factor, max * factor}; }

    void DescribeValue(Archive& archive);
    bool operator==(const RandomRange&) const = default;
};

/// Particles that are emitted together. Written "12", or "0.3 12" for a time into each cycle and a count.
struct ParticleBurst {
    float time = 0;
    int count = 0;

    void DescribeValue(Archive& archive);
    bool operator==(const ParticleBurst&) const = default;
};

/// Sphere and Circle (in the x-y plane) emit outwards; Cone and Box along the node's +y; Mesh along its normals.
GRIX_ENUM(EmitterShape, Sphere, Circle, Cone, Box, Mesh);

/// Where particles start, in their node's space, and which way they head.
struct ParticleEmitter {
    struct Start {
        Vector3 position;
        Vector3 direction;
    };

    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0;
    /// Of a cone: the widest angle from its axis in degrees, and how far along it particles may start.
    float angle = 25;
    float length = 0;
    Vector3 boxSize{1};
    /// Of a mesh: the renderer from whose surface, as it is posed, particles start.
    OptionalRef<MeshRenderer> shapeRenderer;
    /// Over the x-y face of a box: no particle starts where its alpha is below `clipThreshold`.
    std::shared_ptr<Texture> shapeTexture;
    float clipThreshold = 0;

    void Describe(Archive& archive);

    /// Fewer than `count` when the texture holds some back or the mesh is missing.
    std::vector<Start> Draw(int count, const Node& node);

private:
    Start DrawFromVolume() const;
    bool IsClipped(const Vector3& position);
    std::vector<Start> DrawFromMesh(int count, const Node& node) const;

    std::shared_ptr<Texture> maskSource;
    Image mask;
};

}  // namespace grix::engine
