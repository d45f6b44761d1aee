/*
 * Draws a ribbon behind a moving node from a list of timed points, the newest at index 0. Each
 * frame updates the emission state, drops expired points, loosens the spacing when there are too
 * many, adds or moves the head, and then draws. While the trail emits, the mesh is rebuilt each
 * frame; afterwards the last mesh stays and its tint fades until both the ribbon node and this
 * component are destroyed.
 */
#include "presentation/effects/behaviours/trails/Trail.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Layers.h"

namespace grix {
namespace {

const engine::PropertyId kTintColor("_TintColor");
/// Above this the two rotations count as equal, and the arc cosine is skipped.
constexpr float kSameRotation = 0.999999f;

/// The value of a ramp at `t` in [0, 1]: two entries blend, and more are equal segments; past the end the last
/// segment's start holds.
template <class T>
T SegmentedRamp(const std::vector<T>& ramp, float t) {
    // Three entries at t = 0.75 give position 1.5, which is halfway between the second and the
    // third. The ramp needs at least two entries, or the clamp below has no valid range.
    const int count = static_cast<int>(ramp.size());
    const float position = t * static_cast<float>(count - 1);
    const int index = static_cast<int>(std::floor(position));
    const float fraction = Clamp01(position - static_cast<float>(index));
    const int segment = std::clamp(index, 0, count - 2);
    return LerpUnclamped(ramp[segment], ramp[segment + 1], fraction);
}

}  // namespace

Trail::Point Trail::Point::From(const Node& node) {
    Point point;
    point.Update(node);
    return point;
}

void Trail::Point::Update(const Node& node) {
    // The time is renewed as well, so a head that keeps following the node doesn't age.
    timeCreated = engine::Time::Now();
    position = node.Position();
    rotation = node.Rotation();
}

float Trail::Point::TimeAlive() const {
    return engine::Time::Now() - timeCreated;
}

void Trail::Describe(Archive& archive) {
    GRIX_FIELDS(archive, material, emit, emitStartDelay, emitDuration, showInUI, lifeTime, colors, widths, maxAngle,
                minVertexDistance, maxVertexDistance, optimizeAngleInterval, optimizeDistanceInterval, optimizeCount);
}

void Trail::OnStart() {
    // The ribbon gets a node without a parent because its vertices are world positions; below the
    // moving node they would be moved twice. OnDestroy has to remove it for the same reason.
    trailObj = &Node::Create("Trail");
    if (showInUI) {
        trailObj->SetLayer(engine::Layers::kUi);
    }
    mesh = std::make_shared<engine::Mesh>("Trail");
    auto& meshRenderer = trailObj->AddComponent<engine::MeshRenderer>();
    meshRenderer.mesh = mesh;
    trailRenderer = &meshRenderer;

    // A clone, because the fade writes into the tint and must not change the material that others
    // share.
    instanceMaterial =
        (material != nullptr ? material : engine::Material::Builtin(engine::BuiltinShader::Transparent))->Clone();
    meshRenderer.SetMaterial(instanceMaterial);
    // A material without tint alpha leaves this infinite, and the first fading frame then ends the trail.
    fadeOutRatio = 1 / instanceMaterial->GetColor(kTintColor).a;
    emit = false;
    timer = false;
}

void Trail::OnFrame() {
    UpdateEmission();
    PrunePoints();
    WidenThresholds();
    if (emit) {
        EmitPoints();
    }
    // Must stay last, since the end of the fade destroys this component.
    Render();
}

void Trail::OnDestroy() {
    if (trailObj) {
        trailObj->Destroy();
    }
}

void Trail::UpdateEmission() {
    // Compared before the frame's time is added, so a delay of 0 emits from the first frame. This
    // overrides any value that emit had.
    timer = emitStartDelay <= timeSinceStart;
    emit = timer;
    timeSinceStart += engine::Time::Delta();

    // A duration of 0 emits without end; any other counts down, and emittingDone then keeps the
    // trail off for good.
    if (emit && emitDuration != 0) {
        emitDuration -= engine::Time::Delta();
        if (emitDuration == 0) {
            // Zero would mean "for ever" from now on.
            emitDuration = -1;
        }
        if (emitDuration <= 0) {
            emit = false;
            emittingDone = true;
        }
    }
    if (emittingDone) {
        emit = false;
    }
}

void Trail::PrunePoints() {
    // Ages rise with the index, so the scan starts at the oldest point and can stop at the first
    // one still alive.
    for (int i = pointCnt - 1; i >= 0; --i) {
        std::optional<Point>& point = points[i];
        if (point.has_value() && point->TimeAlive() <= lifeTime) {
            break;
        }
        point.reset();
        --pointCnt;
    }
}

void Trail::WidenThresholds() {
    if (pointCnt <= optimizeCount) {
        return;
    }
    // The limit rises along with the thresholds, one step a frame. With a limit of 30 and a steady
    // 33 points, three frames loosen the thresholds three times and then it stops. Nothing
    // tightens them again.
    ++optimizeCount;
    maxAngle += optimizeAngleInterval;
    maxVertexDistance += optimizeDistanceInterval;
}

void Trail::EmitPoints() {
    const Node& node = GetNode();
    // A trail starts as two points in one place: a head that follows the node and a fixed one
    // behind it. The list must already have two slots here.
    if (pointCnt == 0) {
        points[0] = Point::From(node);
        points[1] = Point::From(node);
        pointCnt = 2;
    } else if (pointCnt == 1) {
        InsertPoint();
    }

    // Distances are measured from the newest fixed point, not from the head. InsertPoint may move
    // the storage, so this reference must not be used after an insertion.
    const Point& second = *points[1];
    const Vector3 toNode = node.Position() - second.position;
    const float squaredDistance = glm::dot(toNode, toNode);
    if (squaredDistance <= minVertexDistance * minVertexDistance) {
        points[0]->Update(node);
        return;
    }
    if (squaredDistance > maxVertexDistance * maxVertexDistance) {
        InsertPoint();
        return;
    }

    // A quaternion and its negative are the same rotation, hence the absolute value; the upper
    // bound keeps rounding errors out of the arc cosine's invalid range. An alignment of 0.924
    // gives about 45 degrees.
    const float alignment = std::min(std::abs(glm::dot(node.Rotation(), second.rotation)), 1.0f);
    const float angle = alignment > kSameRotation ? 0 : glm::degrees(2 * std::acos(alignment));
    if (angle > maxAngle) {
        InsertPoint();
    } else {
        points[0]->Update(node);
    }
}

void Trail::InsertPoint() {
    // The shift below writes to index pointCnt, so that slot must exist first.
    if (pointCnt == static_cast<int>(points.size())) {
        points.resize(points.size() + kGrowPoints);
    }
    // Runs from the end so that no point is overwritten before it is copied. The old head becomes
    // the fixed point at index 1.
    for (int i = pointCnt; i > 0; --i) {
        points[i] = points[i - 1];
    }
    points[0] = Point::From(GetNode());
    ++pointCnt;
}

void Trail::Render() {
    if (!trailRenderer) {
        return;
    }
    // One point makes no ribbon, and RebuildMesh relies on having at least two.
    if (pointCnt < 2) {
        trailRenderer->SetEnabled(false);
        return;
    }
    trailRenderer->SetEnabled(true);
    lifeTimeRatio = 1 / lifeTime;
    if (emit) {
        RebuildMesh();
    } else {
        FadeOut();
    }
}

void Trail::FadeOut() {
    Color tint = instanceMaterial->GetColor(kTintColor);
    // With a tint alpha of 1 and a lifetime of 2 seconds, the alpha falls by 0.5 a second and is
    // gone after 2.
    const float alpha = tint.a - fadeOutRatio * lifeTimeRatio * engine::Time::Delta();
    if (alpha > 0) {
        tint.a = alpha;
        instanceMaterial->SetColor(kTintColor, tint);
        return;
    }
    trailObj->Destroy();
    DestroyComponent();
}

Color Trail::ColorAt(float t) const {
    const float clamped = Clamp01(t);
    switch (colors.size()) {
        case 0:
            // Without colours, white fades out in all four channels: t = 0.25 gives 0.75 in each.
            return Color(1 - clamped, 1 - clamped, 1 - clamped, 1 - clamped);
        case 1:
            return Lerp(colors[0], Color(0, 0, 0, 0), clamped);
        case 2:
            return Lerp(colors[0], colors[1], clamped);
        default:
            return SegmentedRamp(colors, t);
    }
}

float Trail::WidthAt(float t) const {
    switch (widths.size()) {
        case 0:
            return 1;
        case 1:
            return widths[0];
        case 2:
            return Lerp(widths[0], widths[1], Clamp01(t));
        default:
            return SegmentedRamp(widths, t);
    }
}

void Trail::RebuildMesh() {
    const int count = pointCnt;
    std::vector<Vector3> vertices(2 * count);
    std::vector<Vector2> uvs(2 * count);
    std::vector<Color> vertexColors(2 * count);
    std::vector<std::uint32_t> triangles;
    triangles.reserve(6 * count - 6);

    const float newestAge = points[0]->TimeAlive();
    const float oldestAge = points[count - 1]->TimeAlive();
    const float ageSpan = oldestAge - newestAge;
    for (int k = 0; k < count; ++k) {
        const Point& point = *points[k];
        const float age = point.TimeAlive();
        const float t = age * lifeTimeRatio;
        // The width lies along the point's own y axis, so the ribbon twists as the node turned. A
        // width of 2 puts the edges 1 to either side.
        const Vector3 halfWidth = point.rotation * Vector3(0, WidthAt(t) / 2, 0);
        vertices[2 * k] = point.position + halfWidth;
        vertices[2 * k + 1] = point.position - halfWidth;
        vertexColors[2 * k] = vertexColors[2 * k + 1] = ColorAt(t);
        // On the frame when the newest and the oldest point are equally old, the ribbon is mapped from its head.
        const float u = ageSpan > 0 ? (age - newestAge) / ageSpan : 0;
        uvs[2 * k] = {u, 0};
        uvs[2 * k + 1] = {u, 1};
        if (k > 0) {
            const auto index = static_cast<std::uint32_t>(2 * k);
            // Joins this pair of vertices to the pair before, which is why the first point adds
            // nothing. The second point gives 0, 1, 2 and 3, 2, 1, both wound the same way.
            triangles.insert(triangles.end(), {index - 2, index - 1, index, index + 1, index, index - 1});
        }
    }

    // The number of points changes between frames, and old triangles could refer to vertices that
    // are gone.
    mesh->Clear();
    mesh->SetPositions(vertices);
    mesh->SetColors(vertexColors);
    mesh->SetUvs(uvs);
    mesh->SetTriangles(std::move(triangles));
}

}  // namespace grix
