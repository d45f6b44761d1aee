#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/materials/MaterialProperties.h"
#include "engine/scene/Layers.h"

namespace grix::engine {

class Camera;
class Material;
class Mesh;
class Shader;

/// Where something comes in a camera's picture. Sorting layers are drawn one after the other. Within a layer, opaque
/// materials go first; then the sorting order decides, then the render queue, then far before near, and last the
/// order of submission.
struct DrawOrder {
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 position;
    /// Treats every material as transparent and of one queue, so that all is drawn as submitted. A canvas sets it.
    bool inSequence = false;
};

/// How a piece of geometry is drawn. What it points to must last until the camera has drawn.
struct Paint {
    /// Null for Material::Default, which draws sprites and text.
    const Material* material = nullptr;
    const MaterialProperties* overrides = nullptr;
    /// Multiplies the vertex colours.
    Color tint = Color::White();
    /// Only what lies inside this rectangle of the world's x and y is drawn. Clipping does not break a batch.
    std::optional<Rect> clip;
};

/// What one camera sees, for the drawing of one picture.
struct CameraView {
    Matrix4 viewProjection;
    Vector3 position;
    Quaternion rotation;
    LayerMask layers = LayerMask::All();
    /// The camera that draws the picture; null for a picture of no camera's.
    const Camera* camera = nullptr;
};

/// Collects what a camera draws, sorts it, and draws neighbours that share a material and a texture in one call.
///
///     void Badge::Draw(DrawQueue& queue) {
///         queue.SetOrder({sortingLayer, sortingOrder, GetNode().Position()});
///         queue.Add(geometry, GetNode().LocalToWorld(), {.tint = color});
///     }
class DrawQueue {
public:
    /// Empties the queue.
    void Begin(const CameraView& cameraView);
    const CameraView& View() const { return view; }

    /// The place of everything added from now on.
    void SetOrder(const DrawOrder& drawOrder);

    /// The geometry is copied.
    void Add(const Geometry& geometry, const Matrix4& toWorld, const Paint& paint = {});
    /// Triangles that take their texture from the material.
    void Add(std::span<const Vertex> source, std::span<const std::uint32_t> triangles, const Matrix4& toWorld,
             const Paint& paint);
    /// A small mesh is batched; a large one is drawn from its own buffer.
    void Add(const Mesh& mesh, int submesh, const Matrix4& toWorld, const Paint& paint);

    /// Tests depth even when nothing in the queue writes it: an earlier camera may have.
    void RequireDepth() { usesDepth = true; }
    size_t VertexCount() const { return vertices.size(); }

    /// Draws into the current target and returns the number of draw calls. `frameValues` holds the camera's own
    /// uniforms; `replacement` draws in place of every material's shader.
    int Execute(const MaterialProperties& frameValues, const Shader* replacement = nullptr);
    /// Draws only what writes depth, through `depthShader`, unblended and depth-tested, as for a depth texture. The
    /// queue can be executed again afterwards.
    int ExecuteDepth(const MaterialProperties& frameValues, const Shader& depthShader);

private:
    struct SortKey {
        int sortingLayer = 0;
        bool isTransparent = true;
        int sortingOrder = 0;
        int renderQueue = 0;
        float nearness = 0;

        auto operator<=>(const SortKey&) const = default;
    };

    /// All that must be equal within a draw call.
    struct Look {
        const Material* material = nullptr;
        const MaterialProperties* overrides = nullptr;
        const Texture* texture = nullptr;

        bool operator==(const Look& other) const;
    };

    struct Item {
        SortKey key;
        Look look;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        /// When set, the item is a submesh of it instead of a range of the queue's indices.
        const Mesh* mesh = nullptr;
        int submesh = 0;
        size_t matrixIndex = 0;
    };

    void AddTriangles(std::span<const Vertex> source, std::span<const std::uint32_t> triangles,
                      std::span<const Geometry::Section> sections, const Matrix4& toWorld, const Paint& paint);
    Rect AppendVertices(std::span<const Vertex> source, const Matrix4& toWorld, const Paint& paint);
    void AppendIndices(std::span<const std::uint32_t> triangles, std::uint32_t firstVertex, bool mirrored);
    void ClipTriangles(size_t firstIndex, const Rect& clip);
    Item MakeItem(const Paint& paint, const Texture* texture);
    /// Fills `batches`.
    void SortIntoBatches();
    int Draw(const MaterialProperties& frameValues, const Shader* replacement, bool depthOnly);

    CameraView view;
    DrawOrder order;
    float nearness = 0;
    bool usesDepth = false;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> sortedIndices;
    std::vector<Matrix4> matrices;
    std::vector<Item> items;
    std::vector<Item> batches;
    // Kept from frame to frame, so that clipping allocates nothing once they have grown.
    std::vector<std::uint32_t> unclipped;
    std::vector<Vertex> polygon;
};

}  // namespace grix::engine
