/*
 * Draws, at each vertex of the node's shown mesh, the viewing direction mirrored at the vertex
 * normal. Every late frame it finds the mesh and the camera anew and stops when either is missing.
 * All vectors are brought into world space before they are combined.
 */
#include "presentation/effects/behaviours/animation/ShowRays.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/DebugLines.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace grix {
namespace {

/// The camera that the rays are seen through: the main one, or else the first that draws.
const engine::Camera* Viewer() {
    if (const engine::Camera* main = engine::Camera::Main()) {
        return main;
    }
    const std::vector<engine::Camera*> cameras = engine::Camera::All();
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace

void ShowRays::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gizmosSize);
}

void ShowRays::OnLateFrame() {
    if (!engine::DebugLines::IsEnabled()) {
        return;
    }
    auto* holder = GetComponent<engine::MeshRenderer>();
    const engine::Mesh* mesh = holder != nullptr ? holder->ShownMesh() : nullptr;
    if (mesh == nullptr) {
        // The flag is set as it is read, so a missing mesh is reported once per component and not
        // on every frame.
        if (!std::exchange(warned, true)) {
            GrixLogger::LogWarning("No mesh filter found!!");
        }
        return;
    }
    const engine::Camera* viewer = Viewer();
    if (viewer == nullptr) {
        return;
    }

    const engine::Matrix4& toWorld = GetNode().LocalToWorld();
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // scale of (2, 1, 1) halves a normal's x instead of doubling it.
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    const Vector3 eye = viewer->GetNode().Position();
    for (const engine::Vertex& vertex : mesh->Vertices()) {
        const Vector3 position = Vector3(toWorld * Vector4(vertex.position, 1));
        // An orthographic camera looks the same way everywhere; otherwise the direction runs from
        // the eye to the vertex.
        const Vector3 view = viewer->orthographic ? viewer->GetNode().Forward() : position - eye;
        const Vector3 normal = normalToWorld * vertex.normal;
        // A zero vector has no direction and cannot be normalised, as with a vertex exactly at the
        // eye.
        if (glm::length(view) == 0 || glm::length(normal) == 0) {
            continue;
        }
        const Vector3 ray = glm::reflect(glm::normalize(view), glm::normalize(normal));
        // The ray has unit length, so gizmosSize is the drawn length; its components double as the
        // colour, and (0, 1, 0) comes out green.
        engine::DebugLines::DrawRay(position, ray * gizmosSize, Color(ray.x, ray.y, ray.z, 1));
    }
}

}  // namespace grix
