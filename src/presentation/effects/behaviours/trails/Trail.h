#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace grix::engine

namespace grix {

/// A ribbon behind a moving node, built from timed points that expire after `lifeTime`. Once its emission time has run
/// out the ribbon freezes and fades by the tint of its own material, and then removes itself. It draws from a node of
/// its own at the root of the scene, in world coordinates.
class Trail : public Component {
public:
    /// One sample of the followed node's pose, stamped with the game time when it was made or last moved.
    struct Point {
        float timeCreated = 0;
        Vector3 position;
        Quaternion rotation;

        static Point From(const Node& node);
        void Update(const Node& node);
        float TimeAlive() const;
    };

    std::shared_ptr<engine::Material> material;
    /// Recomputed every frame from the delay and the duration.
    bool emit = true;
    float emitStartDelay = 0;
    /// Seconds of emission left; 0 emits for ever, and a negative one never.
    float emitDuration = 3;
    bool showInUI = false;
    float lifeTime = 1;
    /// Over a point's life, from its birth to `lifeTime`.
    std::vector<Color> colors{Color(0, 0, 0, 0)};
    std::vector<float> widths{0};
    float maxAngle = 2;
    float minVertexDistance = 0.1f;
    float maxVertexDistance = 1;
    float optimizeAngleInterval = 0.1f;
    float optimizeDistanceInterval = 0.05f;
    int optimizeCount = 30;

    void Describe(Archive& archive) override;

    int PointCount() const { return pointCnt; }
    /// Newest first; a slot past the live ones, or one that was pruned, is empty.
    const std::vector<std::optional<Point>>& Points() const { return points; }
    Node* TrailNode() const { return trailObj; }
    bool EmittingDone() const { return emittingDone; }

private:
    static constexpr int kInitialPoints = 100;
    static constexpr int kGrowPoints = 50;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void UpdateEmission();
    void PrunePoints();
    void WidenThresholds();
    void EmitPoints();
    void InsertPoint();
    void Render();
    void FadeOut();
    void RebuildMesh();
    Color ColorAt(float t) const;
    float WidthAt(float t) const;

    std::shared_ptr<engine::Material> instanceMaterial;
    float timeSinceStart = 0;
    bool emittingDone = false;
    float lifeTimeRatio = 1;
    float fadeOutRatio = 1;
    OptionalRef<Node> trailObj;
    OptionalRef<engine::MeshRenderer> trailRenderer;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<std::optional<Point>> points = std::vector<std::optional<Point>>(kInitialPoints);
    int pointCnt = 0;
    bool timer = false;
};

}  // namespace grix
