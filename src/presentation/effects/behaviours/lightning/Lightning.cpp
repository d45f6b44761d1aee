/*
 * Draws a flickering bolt by splitting a straight line again and again and pushing each midpoint
 * aside. OnFixedStep decides when to flash and when to clear; Flash reads the end points, places
 * the effects the first time and calls Init for the stem and its branches. For each line Beam
 * fills segments and startIndex, then UpdateLineRenderer turns them into points and empties the
 * list, so the two must run as a pair. The stem comes first because its midpoints are where the
 * branches start.
 */
#include "presentation/effects/behaviours/lightning/Lightning.h"

#include <cmath>

#include <fmt/format.h>

#include "base/Archive.h"
#include "engine/math/Random.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/ui/canvas/Canvas.h"
#include "presentation/effects/EffectPool.h"

namespace grix {
namespace {

// Vectors no longer than this count as having no direction.
constexpr float kTinyLength = 0.00001f;
constexpr float kStemWidth = 1;
constexpr float kBranchWidth = 0.5f;
constexpr float kBranchLengthMin = 0.5f;
constexpr float kBranchLengthMax = 1;
/// Keeps even the shortest random offset off the line.
constexpr float kMinimumOffsetShare = 0.1f;

// Takes half widths: 2 on an axis gives -2 to 2, a spread of 4.
Vector3 RandomInRange(const Vector3& halfRange) {
    const float x = engine::Random::Range(-halfRange.x, halfRange.x);
    const float y = engine::Random::Range(-halfRange.y, halfRange.y);
    const float z = engine::Random::Range(-halfRange.z, halfRange.z);
    return {x, y, z};
}

void PutOnLayer(Node& root, int layer) {
    root.Visit([layer](Node& node) { node.SetLayer(layer); });
}

void TakeCanvasSortingLayer(Node& instance) {
    // The search starts at the parent, so the instance must be in its final place in the tree
    // before this is called.
    const Node* parent = instance.Parent();
    engine::Canvas* canvas = parent != nullptr ? parent->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (canvas == nullptr) {
        return;
    }
    const engine::SortingLayer layer = canvas->SortingCanvas().sortingLayer;
    for (engine::Renderer* renderer : instance.GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->sortingLayer = layer;
    }
}

}  // namespace

void Lightning::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sourceObject, sourcePosition, updateSourcePosition, sourceEffect, hierarchyScaleSourcePosition,
                targetObject, targetPosition, updateTargetPosition, hierarchyScaleTargetPosition, targetSpreadRange,
                hierarchyScaletargetSpreadRange, targetEffect, updateTargetEffectPosition, branchSpreadRange,
                branchAmount, branchDivisions, branchAlpha, hierarchyScaleBranchSpreadRange, noise, stemDivisions,
                thicknessMultiplier, totalDuration, flashDurationMin, flashDurationMax, alphaMin, alphaMax,
                hierarchyScaleBeamWidth, lineRenderer, disableGizmos, gizmoScale);
}

void Lightning::OnCreate() {
    if (!lineRenderer) {
        lineRenderer = GetComponent<engine::LineRenderer>();
    }
    if (lineRenderer) {
        // Read before the first flash, because UpdateLineRenderer replaces the gradient. Reading
        // the colours back from the renderer later would multiply the random alphas flash after
        // flash. Only the two ends of the gradient are kept.
        startColor = lineRenderer->colorGradient.Evaluate(0);
        endColor = lineRenderer->colorGradient.Evaluate(1);
        for (int i = 0; i < branchAmount; ++i) {
            MakeBranch(i);
        }
    }
    if (updateTargetEffectPosition) {
        targetEffectLocator = &Node::Create("LightningTargetEffectLocator");
    }

    // The scale is read once and multiplied into the fields themselves, so this must not run
    // twice, and a later change of the node's scale does not reach them.
    worldscale = GetNode().WorldScale();
    if (hierarchyScaleSourcePosition) {
        sourcePosition *= worldscale;
    }
    if (hierarchyScaleTargetPosition) {
        targetPosition *= worldscale;
    }
    if (hierarchyScaletargetSpreadRange) {
        targetSpreadRange *= worldscale;
    }
    if (hierarchyScaleBranchSpreadRange) {
        branchSpreadRange *= worldscale;
    }
}

void Lightning::MakeBranch(int index) {
    // A copy of the stem's renderer alone: copying a node that carries this component would copy the component too.
    Node& branchNode = Node::Create(fmt::format("LightningBranch_0{}", index), &GetNode());
    branchNode.SetLayer(lineRenderer->GetNode().Layer());
    auto& branch = branchNode.AddComponent<engine::LineRenderer>();
    branch.width = lineRenderer->width;
    branch.widthCurve = lineRenderer->widthCurve;
    branch.colorGradient = lineRenderer->colorGradient;
    branch.sprite = lineRenderer->sprite;
    branch.materials = lineRenderer->materials;
    branch.sortingLayer = lineRenderer->sortingLayer;
    branch.sortingOrder = lineRenderer->sortingOrder;
    branch.useWorldSpace = lineRenderer->useWorldSpace;
    branch.positions.clear();
    lineRendererBranch.emplace_back(&branch);
}

void Lightning::OnDestroy() {
    // The locator was created without a parent, so it does not go away with this node.
    if (targetEffectLocator) {
        targetEffectLocator->Destroy();
    }
}

void Lightning::OnFixedStep() {
    // The flash sets timer, which is already reduced in the same step. With a step of 0.02 and a
    // timer of 0.05, the next flash comes three steps later.
    if (timer <= 0 && duration < totalDuration) {
        Flash();
    }
    if (duration >= totalDuration) {
        Clear();
    }
    timer -= engine::Time::FixedDelta();
    duration += engine::Time::FixedDelta();
}

// An end with a node of its own, or with its update flag set, is read again at each flash.
// Otherwise the first reading is kept, and the bolt's end stays put when this node moves.
void Lightning::ReadEndPoints() {
    const Node& sourceNode = sourceObject ? *sourceObject : GetNode();
    const Node& targetNode = targetObject ? *targetObject : GetNode();
    if (updateSourcePosition || sourceObject || !positionInit) {
        source = sourceNode.Position() + sourcePosition;
    }
    if (updateTargetPosition || targetObject || !positionInit) {
        target = targetNode.Position() + targetPosition;
    }
}

void Lightning::Flash() {
    ReadEndPoints();
    // Drawn once per flash and used for the stem's end, the target effect and the locator alike,
    // so that they agree on where the bolt lands.
    targetRandomOffset = RandomInRange(targetSpreadRange);
    if (!positionInit) {
        InstanciateEffect(sourceEffect, source, updateSourcePosition, nullptr);
        InstanciateEffect(targetEffect, target + targetRandomOffset, updateTargetPosition, targetEffectLocator);
        positionInit = true;
    }
    // Comes after the effect has been parented to the locator, so the move carries it along. Later
    // flashes move it again without spawning another.
    if (updateTargetEffectPosition && targetEffectLocator) {
        targetEffectLocator->SetPosition(target + targetRandomOffset);
    }
    timer = engine::Random::Range(flashDurationMin, flashDurationMax);
    Init(source, target);
}

void Lightning::Clear() {
    if (targetEffectLocator) {
        targetEffectLocator->Destroy();
    }
    if (lineRenderer) {
        lineRenderer->positions.clear();
    }
    for (engine::LineRenderer* branch : lineRendererBranch) {
        if (branch != nullptr) {
            branch->positions.clear();
        }
    }
}

void Lightning::Init(const Vector3& sourcePoint, const Vector3& targetPoint) {
    if (!lineRenderer) {
        return;
    }
    // The midpoints belong to one flash; the stem's Beam call below fills the list anew.
    branchStartPos.clear();
    Beam(sourcePoint, targetPoint + targetRandomOffset, stemDivisions, 1, false);
    UpdateLineRenderer(*lineRenderer, kStemWidth, false);

    for (engine::LineRenderer* branch : lineRendererBranch) {
        if (branch == nullptr) {
            continue;
        }
        // Without stem generations there is no midpoint to start from.
        if (branchStartPos.empty()) {
            branch->positions.clear();
            continue;
        }
        const Vector3 offset = RandomInRange(branchSpreadRange);
        // The last midpoint is never drawn, unless it is the only one.
        const int lastPick = std::max(static_cast<int>(branchStartPos.size()) - 1, 1);
        // The upper bound is exclusive: three stem generations leave 1 + 2 + 4 = 7 midpoints, so
        // lastPick is 6 and indices 0 to 5 can come up.
        const Vector3 start = branchStartPos[engine::Random::Range(0, lastPick)];
        const float length = engine::Random::Range(kBranchLengthMin, kBranchLengthMax);
        // Each branch heads for the target with a spread of its own and covers between half and
        // all of the way.
        Beam(start, targetPoint + offset, branchDivisions, length, true);
        UpdateLineRenderer(*branch, kBranchWidth, true);
    }
}

// Appends each generation's halves behind the one before and leaves startIndex at the newest.
// Three generations give 1 + 2 + 4 + 8 = 15 segments with startIndex 7, so the last eight are the
// ones drawn. The list must be empty on entry.
void Lightning::Beam(Vector3 start, Vector3 end, int generations, float length, bool isBranch) {
    end = start + (end - start) * Clamp01(length);
    segments.emplace_back(start, end);
    startIndex = 0;
    // With no generations the single straight segment is what gets drawn.
    if (generations < 1) {
        return;
    }

    // Noise is a share of the beam's length, halved per generation so that the kinks shrink with
    // the segments: length 10 and noise 0.2 give 2, then 1, then 0.5.
    float offset = glm::length(end - start) * noise;
    int first = 0;
    for (int generation = 0; generation < generations; ++generation) {
        startIndex = static_cast<int>(segments.size());
        for (int i = first; i < startIndex; ++i) {
            // A copy, not a reference, since the appends below may move the vector's storage.
            const auto [a, b] = segments[i];
            const Vector3 mid = (a + b) / 2.0f + RandomVector(a, b, offset);
            if (!isBranch) {
                branchStartPos.push_back(mid);
            }
            segments.emplace_back(a, mid);
            segments.emplace_back(mid, b);
        }
        offset /= 2;
        first = startIndex;
    }
}

// Gives an offset at right angles to the segment, turned by a random angle about it, with a length
// of 0.1 to 1.1 times offsetAmount.
Vector3 Lightning::RandomVector(const Vector3& start, const Vector3& end, float offsetAmount) {
    const Vector3 along = end - start;
    const Vector3 direction = glm::length(along) > kTinyLength ? along / glm::length(along) : Vector3();
    const Vector3 perpendicular = GetPerpendicularVector(direction);
    const float lengthShare = engine::Random::Value();
    const float turn = engine::Random::Value();
    // A segment too short to have a direction cannot serve as an axis. Its perpendicular is zero
    // as well, so the midpoint stays where it is.
    const Vector3 across =
        glm::length(direction) > 0 ? engine::AngleAxis(turn * 360, direction) * perpendicular : perpendicular;
    return across * ((lengthShare + kMinimumOffsetShare) * offsetAmount);
}

// Fixes two components at 1 and solves for the third so that the dot product with direction is
// zero. For (0, 1, 0) that is (1, 0, 1), then scaled to length 1. The order of the tests keeps the
// divisor from zero unless the whole direction is zero.
Vector3 Lightning::GetPerpendicularVector(const Vector3& direction) {
    const float x = direction.x;
    const float y = direction.y;
    const float z = direction.z;
    Vector3 result;
    if (std::abs(x) >= std::abs(y) && std::abs(y) >= std::abs(z)) {
        result = {-(y + z) / x, 1, 1};
    } else if (std::abs(y) >= std::abs(z)) {
        result = {1, -(x + z) / y, 1};
    } else {
        result = {1, 1, -(x + y) / z};
    }
    // A zero direction divides by zero above; its result is not a direction either.
    const float length = glm::length(result);
    return std::isfinite(length) && length > kTinyLength ? result / length : Vector3();
}

void Lightning::UpdateLineRenderer(engine::LineRenderer& renderer, float width, bool isBranch) {
    if (hierarchyScaleBeamWidth) {
        width *= worldscale.x;
    }
    std::vector<Vector3> positions;
    if (startIndex < static_cast<int>(segments.size())) {
        // Each segment starts where the last one ended, so the first start and then every end make
        // up the line: eight segments give nine points.
        positions.push_back(segments[startIndex].first);
        for (size_t i = startIndex; i < segments.size(); ++i) {
            positions.push_back(segments[i].second);
        }
    }
    renderer.positions = std::move(positions);
    // A fresh random width for each line and flash; a multiplier of 2 gives one to two times the
    // base width.
    renderer.width = width * engine::Random::Range(1.0f, thicknessMultiplier);

    const float alpha = engine::Random::Range(alphaMin, alphaMax);
    Color start = startColor.WithAlpha(startColor.a * alpha);
    Color end = endColor.WithAlpha(endColor.a * alpha);
    // Branches use the stem's stored colours times branchAlpha and ignore the random alpha.
    if (isBranch) {
        start = startColor * branchAlpha;
        end = endColor * branchAlpha;
    }
    renderer.colorGradient = engine::Gradient(start, end);
    // Beam begins at index 0 and would otherwise split the previous line's segments again.
    segments.clear();
}

void Lightning::InstanciateEffect(const Node* blueprint, const Vector3& position, bool follow, Node* locator) {
    if (blueprint == nullptr) {
        return;
    }
    Node* instance = EffectPool::Get(blueprint, false, true);
    if (instance == nullptr) {
        return;
    }
    PutOnLayer(*instance, GetNode().Layer());
    // Following this node takes precedence over the locator, and position is used only when
    // neither applies.
    if (follow) {
        instance->SetParent(&GetNode());
        instance->SetPosition(Vector3());
    } else if (locator != nullptr) {
        instance->SetParent(locator, Keep::World);
    } else {
        instance->SetPosition(position);
    }
    TakeCanvasSortingLayer(*instance);
}

}  // namespace grix
