#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Shapes.h"
#include "engine/render/images/Color32.h"

namespace grix::engine {

class Sprite;
class Texture;

/// The one vertex format. Front faces wind clockwise.
struct Vertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
    /// On a glyph, x is the distance value of its edge and y the softness; sprites leave it zero.
    Vector2 uv2;
    Vector3 normal{0, 0, -1};

    static Vertex Lerp(const Vertex& from, const Vertex& to, float t);
};

/// A rectangle of a texture, in texture coordinates.
struct TextureRegion {
    std::shared_ptr<const Texture> texture;
    Rect uv{0, 0, 1, 1};
};

/// Textured triangles in a node's local space, ready for DrawQueue::Add. Whoever draws builds one when its look
/// changes and submits it every frame. Building needs no GL context.
class Geometry {
public:
    /// The triangles from `firstIndex` up to the next section use this texture; with none, the material's.
    struct Section {
        std::shared_ptr<const Texture> texture;
        size_t firstIndex = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear();
    bool IsEmpty() const { return indices.empty(); }

    /// The texture of the triangles added from now on.
    void SetTexture(const std::shared_ptr<const Texture>& texture);
    std::span<const Section> Sections() const { return sections; }

    /// Corners run bottom-left, top-left, top-right, bottom-right, here and in every quad made below.
    void AddQuad(const Vertex& bottomLeft, const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight);
    void AddQuad(const Rect& rect, const TextureRegion& region, Color32 color = {}, Vector2 uv2 = {});

    /// A plain rectangle that batches with sprites and text.
    void AddRect(const Rect& rect, Color32 color);

    /// Stretches the middle of the sprite and keeps its border, `borderScale` units wide for each of its pixels. The
    /// border shrinks evenly when the rectangle is too small for it, so round corners stay round.
    void AddSliced(const Rect& rect, const Sprite& sprite, Color32 color = {}, float borderScale = 1,
                   bool fillCenter = true);

    /// Cuts away what lies to the right of the line that runs through `point` along `direction`.
    void Cut(Vector2 point, Vector2 direction);

private:
    std::vector<Section> sections{Section{}};
};

/// A point at the origin when there are no vertices.
Bounds BoundsOf(std::span<const Vertex> vertices);

/// Turns normals as `model` turns surfaces. It does not keep their length.
glm::mat3 NormalMatrix(const Matrix4& model);

/// Keeps the part of a convex polygon on the left of the line through `point` along `direction`; z is ignored.
void CutPolygon(std::vector<Vertex>& polygon, Vector2 point, Vector2 direction);

/// Appends a convex polygon as a fan of triangles.
void AppendPolygon(std::span<const Vertex> polygon, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace grix::engine
