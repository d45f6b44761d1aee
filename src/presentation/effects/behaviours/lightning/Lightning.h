#pragma once

#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class LineRenderer;
}

namespace grix {

/// A flickering electric arc from a source to a target, redrawn by random midpoint subdivision every few hundredths
/// of a second for `totalDuration`, with side branches and optional effects at both ends. It draws through the line
/// renderer of its stem and copies of it made for the branches.
class Lightning : public Component {
public:
    using Segment = std::pair<Vector3, Vector3>;

    /// This node when none.
    OptionalRef<Node> sourceObject;
    Vector3 sourcePosition;
    /// Reads the source at every flash, and makes the source effect follow this node.
    bool updateSourcePosition = false;
    OptionalRef<Node> sourceEffect;
    bool hierarchyScaleSourcePosition = false;
    OptionalRef<Node> targetObject;
    Vector3 targetPosition;
    bool updateTargetPosition = false;
    bool hierarchyScaleTargetPosition = false;
    /// Half ranges per axis of the random target offset.
    Vector3 targetSpreadRange{1, 1, 1};
    bool hierarchyScaletargetSpreadRange = false;
    OptionalRef<Node> targetEffect;
    /// Hangs the target effect on a locator that stays at the jittered target.
    bool updateTargetEffectPosition = false;
    Vector3 branchSpreadRange{5, 5, 5};
    int branchAmount = 3;
    int branchDivisions = 2;
    float branchAlpha = 0.5f;
    bool hierarchyScaleBranchSpreadRange = false;
    /// The first generation's offset, as a share of the beam's length; each generation halves it.
    float noise = 0.3f;
    int stemDivisions = 3;
    float thicknessMultiplier = 2;
    float totalDuration = 5;
    float flashDurationMin = 0.02f;
    float flashDurationMax = 0.04f;
    float alphaMin = 0.5f;
    float alphaMax = 1;
    bool hierarchyScaleBeamWidth = false;
    /// The stem; the node's own line renderer when unset.
    OptionalRef<engine::LineRenderer> lineRenderer;
    bool disableGizmos = false;
    float gizmoScale = 1;

    void Describe(Archive& archive) override;

    /// Redraws the stem from `source` to the jittered `target`, and the branches from its midpoints.
    void Init(const Vector3& source, const Vector3& target);
    /// A random offset across the line from `start` to `end`, at most 1.1 × `offsetAmount` long.
    static Vector3 RandomVector(const Vector3& start, const Vector3& end, float offsetAmount);
    /// A unit vector at right angles to `direction`; zero for a zero direction.
    static Vector3 GetPerpendicularVector(const Vector3& direction);

    const std::vector<Ref<engine::LineRenderer>>& Branches() const { return lineRendererBranch; }
    Node* TargetEffectLocator() const { return targetEffectLocator; }

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    void Flash();
    void ReadEndPoints();
    void Beam(Vector3 start, Vector3 end, int generations, float length, bool isBranch);
    void UpdateLineRenderer(engine::LineRenderer& renderer, float width, bool isBranch);
    void InstanciateEffect(const Node* blueprint, const Vector3& position, bool follow, Node* locator);
    void MakeBranch(int index);
    void Clear();

    std::vector<Ref<engine::LineRenderer>> lineRendererBranch;
    float timer = 0;
    float duration = 0;
    std::vector<Segment> segments;
    std::vector<Vector3> branchStartPos;
    int startIndex = 0;
    Color startColor;
    Color endColor;
    Vector3 source;
    Vector3 target;
    Vector3 targetRandomOffset;
    bool positionInit = false;
    OptionalRef<Node> targetEffectLocator;
    Vector3 worldscale{1};
};

}  // namespace grix
