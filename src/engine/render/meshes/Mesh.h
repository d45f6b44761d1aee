#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Shapes.h"
#include "engine/render/Geometry.h"
#include "engine/render/SharedAsset.h"

namespace grix::engine {

class VertexBuffer;

/// The bones that move one vertex, as indices into the bone list of the renderer.
struct BoneWeight {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

/// Vertices and one or more lists of triangles (submeshes), each drawn with a material of its own. Shared by the
/// renderers that show it. A template names "builtin:quad", "plane", "cube", "sphere" or "cylinder", or a glTF file.
class Mesh : public Asset, public Shareable {
public:
    explicit Mesh(std::string name = {});
    Mesh(const Mesh& other);
    ~Mesh() override;

    void Clear();

    std::span<const Vertex> Vertices() const { return vertices; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }

    /// Both drop the triangles when the number of vertices shrinks.
    void SetVertices(std::vector<Vertex> newVertices);
    void SetPositions(std::span<const Vector3> positions);

    /// One value for each vertex; any other count throws.
    void SetColors(std::span<const Color> colors);
    void SetUvs(std::span<const Vector2> uvs);
    void SetUv2s(std::span<const Vector2> uvs);
    void SetNormals(std::span<const Vector3> normals);
    void RecalculateNormals();

    int SubmeshCount() const { return static_cast<int>(submeshes.size()); }
    std::span<const std::uint32_t> Triangles(int submesh = 0) const { return submeshes.at(submesh); }
    /// Three indices for each triangle, clockwise seen from the front. Throws when one names no vertex.
    void SetTriangles(std::vector<std::uint32_t> triangles, int submesh = 0);

    Bounds GetBounds() const;
    /// Grows with every change of the vertices or triangles, so that whoever derives something from them can tell
    /// when to do it again.
    std::uint64_t Version() const { return version; }

    /// For a skinned mesh, one for each vertex.
    std::vector<BoneWeight> boneWeights;
    /// For each bone, from the mesh's space to the bone's at rest.
    std::vector<Matrix4> bindPoses;

    /// For DrawQueue; needs the GL context.
    void DrawFromBuffer(int submesh) const;

private:
    template <class Value>
    void SetChannel(Value Vertex::* channel, std::span<const Value> values);
    void MarkChanged();

    std::vector<Vertex> vertices;
    std::vector<std::vector<std::uint32_t>> submeshes;

    mutable std::optional<Bounds> bounds;
    mutable std::unique_ptr<VertexBuffer> buffer;
    mutable bool bufferIsStale = true;
    std::uint64_t version = 0;
};

}  // namespace grix::engine
