/*
 * Builds triangle lists and cuts them along lines in x and y. The Add methods append to a Geometry
 * whose sections mark where the texture changes, so SetTexture has to come before the triangles it
 * applies to, and at least one section must exist. CutPolygon trims a convex polygon and
 * AppendPolygon turns the rest back into triangles; the pair serves both Geometry::Cut and the
 * draw queue's clipping.
 */
#include "engine/render/Geometry.h"

#include <algorithm>

#include "engine/render/images/Sprite.h"
#include "engine/render/images/TextureAtlas.h"

namespace grix::engine {

Vertex Vertex::Lerp(const Vertex& from, const Vertex& to, float t) {
    return {LerpUnclamped(from.position, to.position, t),
            Color32::From(LerpUnclamped(from.color.ToColor(), to.color.ToColor(), t)), LerpUnclamped(from.uv, to.uv, t),
            LerpUnclamped(from.uv2, to.uv2, t), LerpUnclamped(from.normal, to.normal, t)};
}

void Geometry::Clear() {
    vertices.clear();
    indices.clear();
    sections.assign(1, Section{});
}

// A section without indices is retextured instead of being followed by another. After 6 indices
// with A, B opens a section at 6, and C set before anything is added replaces B there.
void Geometry::SetTexture(const std::shared_ptr<const Texture>& texture) {
    if (sections.back().firstIndex == indices.size()) {
        sections.back().texture = texture;
    } else if (sections.back().texture != texture) {
        sections.push_back({texture, indices.size()});
    }
}

void Geometry::AddQuad(const Vertex& bottomLeft, const Vertex& topLeft, const Vertex& topRight,
                       const Vertex& bottomRight) {
    const Vertex corners[] = {bottomLeft, topLeft, topRight, bottomRight};
    AppendPolygon(corners, vertices, indices);
}

void Geometry::AddQuad(const Rect& rect, const TextureRegion& region, Color32 color, Vector2 uv2) {
    const Rect& uv = region.uv;
    const auto corner = [&](float right, float top) {
        return Vertex{{rect.x + right * rect.width, rect.y + top * rect.height, 0.0f},
                      color,
                      {uv.x + right * uv.width, uv.y + top * uv.height},
                      uv2};
    };
    SetTexture(region.texture);
    AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

void Geometry::AddRect(const Rect& rect, Color32 color) {
    AddQuad(rect, TextureAtlas::White(), color);
}

void Geometry::AddSliced(const Rect& rect, const Sprite& sprite, Color32 color, float borderScale, bool fillCenter) {
    const Insets border = sprite.Border();
    const TextureRegion& region = sprite.Region();
    if (border == Insets{}) {
        AddQuad(rect, region, color);
        return;
    }
    if (rect.IsEmpty()) {
        return;
    }

    // One scale serves both directions, so the corners keep their shape. Borders of 20 in a width
    // of 10 bring a scale of 1 down to 0.5; the sides then meet and the middle column has no
    // width.
    float scale = borderScale;
    if (border.Horizontal() * scale > rect.width) {
        scale = rect.width / border.Horizontal();
    }
    if (border.Vertical() * scale > rect.height) {
        scale = rect.height / border.Vertical();
    }

    const Vector2 low(border.left, border.bottom);
    const Vector2 high(border.right, border.top);
    const Vector2 uvPerPixel = region.uv.Size() / sprite.Size();
    const Vector2 stops[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
    // The borders are not scaled here: a shrunken one still shows all of its pixels.
    const Vector2 uvStops[] = {region.uv.Min(), region.uv.Min() + low * uvPerPixel, region.uv.Max() - high * uvPerPixel,
                               region.uv.Max()};

    SetTexture(region.texture);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (std::uint32_t row = 0; row < 4; ++row) {
        for (std::uint32_t column = 0; column < 4; ++column) {
            vertices.push_back({{stops[column].x, stops[row].y, 0.0f}, color, {uvStops[column].x, uvStops[row].y}});
            // Each vertex past the first row and column closes the cell below and to the left of
            // it. With `first` at 0, row 2 and column 2 give vertex 10 and the corners 5, 9, 10
            // and 6, which is the centre.
            if (row > 0 && column > 0 && (fillCenter || row != 2 || column != 2)) {
                const std::uint32_t topRight = first + row * 4 + column;
                const std::uint32_t bottomLeft = topRight - 5;
                indices.insert(indices.end(),
                               {bottomLeft, topRight - 1, topRight, bottomLeft, topRight, bottomLeft + 1});
            }
        }
    }
}

// Keeps what lies left of `direction`: for (0, 1), all x up to point.x. Triangles no longer share
// vertices afterwards, since each is appended with its own.
void Geometry::Cut(Vector2 point, Vector2 direction) {
    Geometry kept;
    std::vector<Vertex> polygon;
    for (size_t section = 0; section < sections.size(); ++section) {
        kept.SetTexture(sections[section].texture);
        const size_t end = section + 1 < sections.size() ? sections[section + 1].firstIndex : indices.size();
        for (size_t i = sections[section].firstIndex; i + 3 <= end; i += 3) {
            polygon = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
            CutPolygon(polygon, point, direction);
            AppendPolygon(polygon, kept.vertices, kept.indices);
        }
    }
    *this = std::move(kept);
}

Bounds BoundsOf(std::span<const Vertex> vertices) {
    // Starting from the first vertex keeps the origin out of the bounds, unless there are no
    // vertices at all.
    Vector3 min = vertices.empty() ? Vector3() : vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromMinMax(min, max);
}

glm::mat3 NormalMatrix(const Matrix4& model) {
    // The cofactors, which unlike the inverse exist even when an axis is scaled to nothing.
    const glm::mat3 axes(model);
    const glm::mat3 cofactors(glm::cross(axes[1], axes[2]), glm::cross(axes[2], axes[0]), glm::cross(axes[0], axes[1]));
    // The dot product is the determinant. When it is negative, the cofactors point the opposite
    // way from the inverse transpose, so they are turned round. Lengths are not kept: a scale of
    // (2, 1, 1) yields (1, 2, 2).
    return glm::dot(axes[0], cofactors[0]) < 0 ? -cofactors : cofactors;
}

void CutPolygon(std::vector<Vertex>& polygon, Vector2 point, Vector2 direction) {
    // Positive left of the line and 0 on it. The length of `direction` scales it, but cancels out
    // in the ratios below.
    const auto side = [&](const Vertex& vertex) {
        return direction.x * (vertex.position.y - point.y) - direction.y * (vertex.position.x - point.x);
    };
    if (std::ranges::all_of(polygon, [&](const Vertex& vertex) { return side(vertex) >= 0; })) {
        return;
    }

    std::vector<Vertex> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        const float fromSide = side(from);
        const float toSide = side(to);
        if (fromSide >= 0) {
            kept.push_back(from);
        }
        // Always from the kept end, so that two triangles cut their shared edge at exactly the same point.
        if (fromSide > 0 && toSide < 0) {
            // Sides of 3 and -1 put the cut at 3 / 4 of the way. A corner right on the line is
            // kept as it is and adds no cut.
            kept.push_back(Vertex::Lerp(from, to, fromSide / (fromSide - toSide)));
        } else if (fromSide < 0 && toSide > 0) {
            kept.push_back(Vertex::Lerp(to, from, toSide / (toSide - fromSide)));
        }
    }
    polygon = std::move(kept);
}

// Makes a fan around the first corner, so the polygon must be convex: five corners added from
// vertex 10 give 10 11 12, 10 12 13 and 10 13 14. Fewer than three, as a cut may leave, add
// nothing. `polygon` must not be a view of `vertices`, which may move as it grows.
void AppendPolygon(std::span<const Vertex> polygon, std::vector<Vertex>& vertices,
                   std::vector<std::uint32_t>& indices) {
    if (polygon.size() < 3) {
        return;
    }

    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (std::uint32_t corner = 2; corner < polygon.size(); ++corner) {
        indices.insert(indices.end(), {first, first + corner - 1, first + corner});
    }
}

}  // namespace grix::engine
