/*
 * Builds a curved ribbon between two points and runs an effect along it. BuildCurve places the
 * ends and the control point, samples the curve into points and tangents, and makes the mesh from
 * them. The same points later lead the locator, so the curve must be built before MoveAlongCurve
 * has anywhere to go. The ribbon's clip and the locator's move are separate routines, each stopped
 * before it is started again.
 */
#include "features/worldmap/screens/PathCurve.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/worldmap/logic/PathCurveGeometry.h"
#include "features/worldmap/screens/MeshBuilder.h"
#include "presentation/effects/Effects.h"

namespace grix {

namespace {

// The locator has reached a point once it is this close.
constexpr float kArrivedDistance = 0.05f;
// The glow fades for this long after it arrives.
constexpr float kEffectLingerSeconds = 1;

}  // namespace

void PathCurve::Describe(Archive& archive) {
    GRIX_FIELDS(archive, width, meshFilter, source, target, center, effectLocator, effectLocatorSpeed,
                effectLocatorDelay, curveAnimationDelay, effectLocatorDuration, curveAnimation, effects, resolution);
}

void PathCurve::BuildCurve(float offset, float offsetHeight, const Vector3& from, const Vector3& to) {
    source->SetPosition(from);
    target->SetPosition(to);

    // The control point moves in a frame whose forward axis runs along the path: sideways by the offset, up by the
    // height.
    const Vector3 along = to - from;
    const float length = glm::length(along);
    // Two ends in the same place have no direction, so forward falls back to the z axis and no
    // division by zero occurs.
    const Vector3 forward = length > 0 ? along / length : Vector3(0, 0, 1);
    Vector3 right = glm::cross(Vector3(0, 1, 0), forward);
    // A vertical path gives a zero cross product, and the x axis stands in for it.
    right = glm::length(right) > 0 ? glm::normalize(right) : Vector3(1, 0, 0);
    const Vector3 up = glm::cross(forward, right);
    // For a path from the origin to (0, 0, 10), an offset of 2 and a height of 1 put the control
    // point at (2, 1, 5).
    center->SetPosition((from + to) / 2.0f + right * offset + up * offsetHeight);

    BuildNodes();
    BuildMesh();
}

void PathCurve::BuildNodes() {
    const Node& root = GetNode();
    // The samples are in this node's space, the one the ribbon's vertices are given in.
    const Vector3 p0 = root.InverseTransformPoint(source->Position());
    const Vector3 p1 = root.InverseTransformPoint(center->Position());
    const Vector3 p2 = root.InverseTransformPoint(target->Position());
    PathCurveGeometry::SampleCurve(p0, p1, p2, resolution, curvePoints, tangents);
}

void PathCurve::BuildMesh() {
    PathCurveGeometry::Ribbon ribbon = PathCurveGeometry::BuildRibbon(curvePoints, tangents, width);
    // Copied before the ribbon's vertices are moved into the builder below.
    vertices = ribbon.vertices;

    MeshBuilder builder;
    builder.Vertices() = std::move(ribbon.vertices);
    builder.UVs() = std::move(ribbon.uv);
    builder.UV2s() = std::move(ribbon.uv2);
    for (size_t i = 0; i + 2 < ribbon.triangles.size(); i += 3) {
        builder.AddTriangle(ribbon.triangles[i], ribbon.triangles[i + 1], ribbon.triangles[i + 2]);
    }
    mesh = builder.CreateMesh("Path");
    mesh->RecalculateNormals();
    meshFilter->mesh = mesh;
}

void PathCurve::TriggerCurveAnimation(bool active, bool fast) {
    // Ends a start still waiting out its delay, which would otherwise play over the state set now.
    transitionRoutine.Stop();
    if (!active) {
        if (curveAnimation) {
            // Shows the clip's first pose and holds it there at speed zero; PlayClip sets the
            // speed back to 1.
            curveAnimation->Play(kTransitionClip, 0);
            curveAnimation->Advance(0);
            curveAnimation->SetSpeed(0);
        }
        return;
    }
    if (fast) {
        PlayClip(kFinalStateClip);
        return;
    }
    transitionRoutine = StartRoutine(PlayTransitionAfterDelay());
}

void PathCurve::PlayClip(std::string_view clipName) {
    if (!curveAnimation) {
        return;
    }
    curveAnimation->SetSpeed(1);
    curveAnimation->Play(clipName);
}

Routine PathCurve::PlayTransitionAfterDelay() {
    co_await Wait::Seconds(curveAnimationDelay);
    PlayClip(kTransitionClip);
}

void PathCurve::MoveAlongCurve(bool active, bool fast) {
    if (!active) {
        return;
    }
    if (fast) {
        moveRoutine.Stop();
        if (effectLocator && !curvePoints.empty()) {
            effectLocator->SetLocalPosition(curvePoints.back());
        }
        return;
    }
    moveRoutine.Stop();
    // The routine starts from wherever the locator stands now and does not put it at the source
    // first.
    moveRoutine = StartRoutine(MoveAlongCurveRoutine());
}

Routine PathCurve::MoveAlongCurveRoutine() {
    co_await Wait::Seconds(effectLocatorDelay);
    if (effects) {
        effects->PlayEffectSingleton(kPathEffect);
    }
    float timer = 0;
    // Scales time so that the timer reaches 1 after the duration: 2 seconds give a rate of 0.5.
    // Zero or less counts as one second.
    const float rate = effectLocatorDuration > 0 ? 1 / effectLocatorDuration : 1;
    if (effectLocator) {
        // A copy, since the curve may be built again while the routine waits between frames.
        const std::vector<Vector3> points = curvePoints;
        for (const Vector3& point : points) {
            // The locator is tested again after every wait, as it may be gone by then.
            while (effectLocator && glm::distance(effectLocator->LocalPosition(), point) > kArrivedDistance) {
                timer += engine::Time::Delta() * rate;
                const float step = effectLocatorSpeed.Evaluate(timer);
                const Vector3 position = effectLocator->LocalPosition();
                const Vector3 toPoint = point - position;
                const float distance = glm::length(toPoint);
                // A step that would pass the point lands on it instead, so the locator never
                // overshoots and turns back.
                effectLocator->SetLocalPosition(distance <= step ? point : position + toPoint / distance * step);
                co_await Wait::NextFrame();
            }
        }
    }
    if (effects) {
        co_await Wait::Seconds(kEffectLingerSeconds);
        effects->StopEffect(kPathEffect);
    }
}

void PathCurve::OnDestroy() {
    // Takes the mesh off only if it is still this curve's own, not one set by others since.
    if (meshFilter && meshFilter->mesh == mesh) {
        meshFilter->mesh.reset();
    }
    mesh.reset();
}

}  // namespace grix
