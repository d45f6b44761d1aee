/*
 * Holds vertices and triangle lists on the CPU and derives bounds, normals and a GPU buffer from
 * them. The setters end in MarkChanged, which discards the bounds, marks the buffer stale and
 * raises the version; bounds and buffer are then rebuilt only when next asked for. Vertices have
 * to be set before the triangles that name them.
 */
#include "engine/render/meshes/Mesh.h"

#include <algorithm>

#include "base/Require.h"
#include "engine/render/gl/VertexBuffer.h"

namespace grix::engine {

Mesh::Mesh(std::string name) {
    SetName(std::move(name));
}

// Bounds, buffer and version are not copied: the copy starts with its own and uploads at its first
// draw.
Mesh::Mesh(const Mesh& other)
    : Asset(),
      Shareable(),
      boneWeights(other.boneWeights),
      bindPoses(other.bindPoses),
      vertices(other.vertices),
      submeshes(other.submeshes) {
    SetName(other.Name());
}

Mesh::~Mesh() = default;

void Mesh::Clear() {
    vertices.clear();
    submeshes.clear();
    boneWeights.clear();
    bindPoses.clear();
    MarkChanged();
}

void Mesh::SetVertices(std::vector<Vertex> newVertices) {
    // A shorter list could leave indices past its end; a longer one keeps every index valid.
    if (newVertices.size() < vertices.size()) {
        submeshes.clear();
    }
    vertices = std::move(newVertices);
    MarkChanged();
}

void Mesh::SetPositions(std::span<const Vector3> positions) {
    if (positions.size() < vertices.size()) {
        submeshes.clear();
    }
    vertices.resize(positions.size());
    SetChannel(&Vertex::position, positions);
}

template <class Value>
void Mesh::SetChannel(Value Vertex::* channel, std::span<const Value> values) {
    // Checked before the first write, so a wrong count leaves the vertices as they were.
    Require(values.size() == vertices.size(), "a mesh needs one value for each vertex");
    for (size_t i = 0; i < values.size(); ++i) {
        vertices[i].*channel = values[i];
    }
    MarkChanged();
}

void Mesh::SetColors(std::span<const Color> colors) {
    std::vector<Color32> bytes(colors.size());
    std::ranges::transform(colors, bytes.begin(), Color32::From);
    SetChannel<Color32>(&Vertex::color, bytes);
}

void Mesh::SetUvs(std::span<const Vector2> uvs) {
    SetChannel(&Vertex::uv, uvs);
}

void Mesh::SetUv2s(std::span<const Vector2> uvs) {
    SetChannel(&Vertex::uv2, uvs);
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    SetChannel(&Vertex::normal, normals);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices.size());
    for (const std::vector<std::uint32_t>& triangles : submeshes) {
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3& first = vertices[triangles[i]].position;
            // The length of the cross product is twice the triangle's area, so large triangles
            // pull a shared normal more than small ones.
            const Vector3 weighted =
                glm::cross(vertices[triangles[i + 1]].position - first, vertices[triangles[i + 2]].position - first);
            for (size_t corner = i; corner < i + 3; ++corner) {
                normals[triangles[corner]] += weighted;
            }
        }
    }
    for (Vector3& normal : normals) {
        // The sum is zero for a vertex without triangles or with opposing ones, and normalising it
        // would divide by zero.
        normal = normal == Vector3() ? kUp : glm::normalize(normal);
    }
    SetNormals(normals);
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int submesh) {
    Require(submesh >= 0 && triangles.size() % 3 == 0, "a triangle has three indices");
    // The maximum of an empty list is undefined, hence the test for empty first.
    Require(triangles.empty() || std::ranges::max(triangles) < vertices.size(), "a triangle names a missing vertex");
    // Never shrinks the list; setting submesh 2 of a mesh that has one leaves submesh 1 empty.
    submeshes.resize(std::max(SubmeshCount(), submesh + 1));
    submeshes[submesh] = std::move(triangles);
    MarkChanged();
}

Bounds Mesh::GetBounds() const {
    if (!bounds) {
        bounds = BoundsOf(vertices);
    }
    return *bounds;
}

void Mesh::MarkChanged() {
    bounds.reset();
    bufferIsStale = true;
    ++version;
}

void Mesh::DrawFromBuffer(int submesh) const {
    if (buffer == nullptr) {
        buffer = std::make_unique<VertexBuffer>();
    }
    if (bufferIsStale) {
        // All submeshes share one index buffer, laid end to end in order.
        std::vector<std::uint32_t> all;
        for (const std::vector<std::uint32_t>& triangles : submeshes) {
            all.insert(all.end(), triangles.begin(), triangles.end());
        }
        buffer->Upload(vertices, all, VertexBuffer::Usage::Static);
        bufferIsStale = false;
    }

    // With submeshes of 6, 3 and 12 indices, submesh 2 starts at 6 + 3 = 9.
    size_t firstIndex = 0;
    for (int earlier = 0; earlier < submesh; ++earlier) {
        firstIndex += Triangles(earlier).size();
    }
    buffer->Draw(firstIndex, Triangles(submesh).size());
}

}  // namespace grix::engine
