#pragma once

#include <optional>

#include "base/Event.h"
#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"

namespace grix::engine {

/// A shape that rays and particles hit while it is enabled. It follows its node at once.
class Collider : public Component {
public:
    /// In the node's space.
    Vector3 center;

    /// A particle of the system on that node ran into this collider.
    Event<Node&> onParticleHit;

    void Describe(Archive& archive) override;

    /// How far along a world ray the shape begins. A ray that starts inside does not hit it.
    virtual std::optional<float> Raycast(const Ray& ray) const = 0;
    /// The outward direction of the surface at a world point on it, of length one.
    virtual Vector3 NormalAt(const Vector3& point) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1};

    void Describe(Archive& archive) override;
    std::optional<float> Raycast(const Ray& ray) const override;
    Vector3 NormalAt(const Vector3& point) const override;
};

/// Stays round: the largest of the node's scales applies.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void Describe(Archive& archive) override;
    std::optional<float> Raycast(const Ray& ray) const override;
    Vector3 NormalAt(const Vector3& point) const override;
};

}  // namespace grix::engine
