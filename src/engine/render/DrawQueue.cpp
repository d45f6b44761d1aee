/*
 * Turns submitted geometry into few draw calls. After Begin, SetOrder fixes the place of later
 * Adds, which either transform and clip triangles on the CPU into shared lists or note a large
 * mesh with its matrix. Execute and ExecuteDepth both lead to Draw, which sorts the items, joins
 * neighbours of equal look, uploads the lists and issues the calls. Materials, overrides, textures
 * and meshes are held by bare pointer, so they must outlive the last execution.
 */
#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/VertexBuffer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/render/meshes/Mesh.h"

namespace grix::engine {
namespace {

/// Up to here, moving the vertices on the CPU costs less than a draw call.
constexpr size_t kMaxBatchedMeshVertices = 300;

// A negative determinant means that an odd number of axes is flipped, which reverses the winding
// of triangles. A scale of (-1, 1, 1) gives -1 and counts; (-1, -1, 1) gives 1 and does not.
bool IsMirrored(const Matrix4& matrix) {
    const float* m = &matrix[0].x;
    return m[0] * (m[5] * m[10] - m[6] * m[9]) + m[1] * (m[6] * m[8] - m[4] * m[10]) +
               m[2] * (m[4] * m[9] - m[5] * m[8]) <
           0;
}

bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

const Material& MaterialOf(const Paint& paint) {
    return paint.material != nullptr ? *paint.material : *Material::Default();
}

}  // namespace

// Overrides with different pointers are compared by content, so two objects with equal values
// still share a draw call. Materials and textures must be the same object.
bool DrawQueue::Look::operator==(const Look& other) const {
    const bool sameOverrides = overrides == other.overrides ||
                               (overrides != nullptr && other.overrides != nullptr && *overrides == *other.overrides);
    return material == other.material && texture == other.texture && sameOverrides;
}

void DrawQueue::Begin(const CameraView& cameraView) {
    view = cameraView;
    usesDepth = false;
    vertices.clear();
    indices.clear();
    matrices.clear();
    items.clear();
    // Comes after the view is set, because the nearness is measured from it.
    SetOrder({});
}

void DrawQueue::SetOrder(const DrawOrder& drawOrder) {
    order = drawOrder;
    // The distance along the view direction, negated below so that an ascending sort puts far
    // before near: 10 and 2 become -10 and -2. A NaN would leave the sort without a consistent
    // order, so it counts as 0.
    const float depth = glm::dot(order.position - view.position, view.rotation * kForward);
    nearness = std::isnan(depth) ? 0 : -depth;
}

void DrawQueue::Add(const Geometry& geometry, const Matrix4& toWorld, const Paint& paint) {
    AddTriangles(geometry.vertices, geometry.indices, geometry.Sections(), toWorld, paint);
}

void DrawQueue::Add(std::span<const Vertex> source, std::span<const std::uint32_t> triangles, const Matrix4& toWorld,
                    const Paint& paint) {
    const Geometry::Section whole;
    AddTriangles(source, triangles, {&whole, 1}, toWorld, paint);
}

void DrawQueue::Add(const Mesh& mesh, int submesh, const Matrix4& toWorld, const Paint& paint) {
    // A clip or a tint has to be worked into the vertices, so such a mesh is copied whatever its
    // size.
    const bool changesVertices = paint.clip || paint.tint != Color::White();
    if (mesh.Vertices().size() <= kMaxBatchedMeshVertices || changesVertices) {
        Add(mesh.Vertices(), mesh.Triangles(submesh), toWorld, paint);
        return;
    }

    // The item's indexCount stays 0, so sorting copies no indices for it. Its vertices stay in
    // local space, hence the stored matrix.
    Item item = MakeItem(paint, nullptr);
    item.mesh = &mesh;
    item.submesh = submesh;
    item.matrixIndex = matrices.size();
    matrices.push_back(toWorld);
    items.push_back(item);
}

void DrawQueue::AddTriangles(std::span<const Vertex> source, std::span<const std::uint32_t> triangles,
                             std::span<const Geometry::Section> sections, const Matrix4& toWorld, const Paint& paint) {
    if (triangles.empty() || paint.tint.a <= 0) {
        return;
    }

    // The vertices go in first because the clip test needs their world extent. If that misses the
    // clip altogether, they are taken off again before any index refers to them.
    const auto firstVertex = static_cast<std::uint32_t>(vertices.size());
    const Rect extent = AppendVertices(source, toWorld, paint);
    const bool needsClipping = paint.clip && !Encloses(*paint.clip, extent);
    if (needsClipping && !paint.clip->Overlaps(extent)) {
        vertices.resize(firstVertex);
        return;
    }

    const bool mirrored = IsMirrored(toWorld);
    for (size_t section = 0; section < sections.size(); ++section) {
        const size_t first = sections[section].firstIndex;
        const size_t end = section + 1 < sections.size() ? sections[section + 1].firstIndex : triangles.size();
        // MakeItem records the current end of the indices as the start of the range, so it has to
        // run before AppendIndices.
        Item item = MakeItem(paint, sections[section].texture.get());
        AppendIndices(triangles.subspan(first, end - first), firstVertex, mirrored);
        if (needsClipping) {
            ClipTriangles(item.firstIndex, *paint.clip);
        }
        item.indexCount = indices.size() - item.firstIndex;

        // Only the newest item can grow, as its indices end just where the new ones begin. A
        // section that clipping emptied adds no item, which keeps that true.
        if (!items.empty() && items.back().mesh == nullptr && items.back().key == item.key &&
            items.back().look == item.look) {
            items.back().indexCount += item.indexCount;
        } else if (item.indexCount > 0) {
            items.push_back(item);
        }
    }
}

Rect DrawQueue::AppendVertices(std::span<const Vertex> source, const Matrix4& toWorld, const Paint& paint) {
    const size_t first = vertices.size();
    vertices.insert(vertices.end(), source.begin(), source.end());
    const std::span<Vertex> added = std::span(vertices).subspan(first);

    // Every vertex of every frame passes here. Plain arithmetic keeps an unoptimised build playable.
    const float* m = &toWorld[0].x;
    // Started inside out, so that the first vertex sets all four sides.
    float left = std::numeric_limits<float>::max();
    float bottom = left;
    float right = -left;
    float top = -left;
    for (Vertex *vertex = added.data(), *end = vertex + added.size(); vertex != end; ++vertex) {
        const Vector3 local = vertex->position;
        const float x = m[0] * local.x + m[4] * local.y + m[8] * local.z + m[12];
        const float y = m[1] * local.x + m[5] * local.y + m[9] * local.z + m[13];
        vertex->position.x = x;
        vertex->position.y = y;
        vertex->position.z = m[2] * local.x + m[6] * local.y + m[10] * local.z + m[14];
        left = x < left ? x : left;
        right = x > right ? x : right;
        bottom = y < bottom ? y : bottom;
        top = y > top ? y : top;
    }

    if (paint.tint != Color::White()) {
        const Color32 tint = Color32::From(paint.tint);
        for (Vertex& vertex : added) {
            vertex.color = vertex.color * tint;
        }
    }
    if (MaterialOf(paint).GetShader()->UsesNormals()) {
        const glm::mat3 normalMatrix = NormalMatrix(toWorld);
        for (Vertex& vertex : added) {
            vertex.normal = normalMatrix * vertex.normal;
        }
    }
    return {left, bottom, right - left, top - bottom};
}

// Leftover indices that make no whole triangle are dropped: 7 become 6. Batches are drawn with an
// identity matrix, which cannot tell that a piece was mirrored, so swapping two corners here
// restores the winding.
void DrawQueue::AppendIndices(std::span<const std::uint32_t> triangles, std::uint32_t firstVertex, bool mirrored) {
    const size_t first = indices.size();
    indices.resize(first + triangles.size() / 3 * 3);
    const std::uint32_t* source = triangles.data();
    for (std::uint32_t *target = indices.data() + first, *end = indices.data() + indices.size(); target != end;
         target += 3, source += 3) {
        target[0] = firstVertex + source[0];
        target[1] = firstVertex + source[mirrored ? 2 : 1];
        target[2] = firstVertex + source[mirrored ? 1 : 2];
    }
}

// Takes back the indices from `firstIndex` on and cuts each triangle by the four edges in turn.
// CutPolygon keeps what lies left of a direction, so the edges run counter-clockwise: bottom,
// right, top, left. What remains gets fresh vertices, and the old ones stay in the list unused.
// One triangle can end with seven corners, hence as five triangles.
void DrawQueue::ClipTriangles(size_t firstIndex, const Rect& clip) {
    unclipped.assign(indices.begin() + static_cast<ptrdiff_t>(firstIndex), indices.end());
    indices.resize(firstIndex);

    for (size_t i = 0; i < unclipped.size(); i += 3) {
        polygon.assign({vertices[unclipped[i]], vertices[unclipped[i + 1]], vertices[unclipped[i + 2]]});
        CutPolygon(polygon, clip.Min(), {1, 0});
        CutPolygon(polygon, clip.Max(), {0, 1});
        CutPolygon(polygon, clip.Max(), {-1, 0});
        CutPolygon(polygon, clip.Min(), {0, -1});
        AppendPolygon(polygon, vertices, indices);
    }
}

DrawQueue::Item DrawQueue::MakeItem(const Paint& paint, const Texture* texture) {
    const Material& material = MaterialOf(paint);
    usesDepth = usesDepth || (paint.material != nullptr && GlState::UsesDepthOrStencil(material));

    // In sequence, all materials get the same queue, so items added under one SetOrder have equal
    // keys and the stable sort leaves them as submitted.
    const int renderQueue = order.inSequence ? RenderQueue::kTransparent : material.GetRenderQueue();
    const bool isTransparent = renderQueue > RenderQueue::kLastOpaque;
    const bool hasOverrides = paint.overrides != nullptr && !paint.overrides->IsEmpty();
    // The depth buffer sorts opaque things, so they stay in the order of submission, which batches better.
    return {.key = {order.sortingLayer, isTransparent, order.sortingOrder, renderQueue, isTransparent ? nearness : 0},
            .look = {&material, hasOverrides ? paint.overrides : nullptr, texture},
            .firstIndex = indices.size()};
}

// Once sorted, neighbours join by look alone, even when their keys differ. Copying the indices in
// drawing order makes each batch one range: if a 6-index item at 0 sorts after a 3-index item at 6
// of the same look, the copy holds 6 to 8, then 0 to 5, as one batch of 9. `indices` itself stays
// as it was, so the queue can be drawn again.
void DrawQueue::SortIntoBatches() {
    std::ranges::stable_sort(items, std::less(), &Item::key);

    batches.clear();
    sortedIndices.clear();
    for (const Item& item : items) {
        if (!batches.empty() && item.mesh == nullptr && batches.back().mesh == nullptr &&
            batches.back().look == item.look) {
            batches.back().indexCount += item.indexCount;
        } else {
            batches.push_back(item);
            batches.back().firstIndex = sortedIndices.size();
        }
        const std::span<const std::uint32_t> own = std::span(indices).subspan(item.firstIndex, item.indexCount);
        sortedIndices.insert(sortedIndices.end(), own.begin(), own.end());
    }
}

int DrawQueue::Execute(const MaterialProperties& frameValues, const Shader* replacement) {
    return Draw(frameValues, replacement, false);
}

int DrawQueue::ExecuteDepth(const MaterialProperties& frameValues, const Shader& depthShader) {
    return Draw(frameValues, &depthShader, true);
}

int DrawQueue::Draw(const MaterialProperties& frameValues, const Shader* replacement, bool depthOnly) {
    static VertexBuffer stream;
    SortIntoBatches();
    stream.Upload(vertices, sortedIndices, VertexBuffer::Usage::Stream);

    int drawCalls = 0;
    for (const Item& batch : batches) {
        const Material& material = *batch.look.material;
        if (depthOnly && !GlState::WritesDepth(material)) {
            continue;
        }
        const Shader& shader = replacement != nullptr ? *replacement : *material.GetShader();
        GlProgram* program = shader.ProgramFor(material);
        if (program == nullptr) {
            continue;
        }

        // The first source that has the property wins: the object's overrides, the material, the
        // defaults of the shader in use, the frame's values, and last the globals.
        const MaterialProperties* sources[] = {batch.look.overrides, &material, &shader.Defaults(), &frameValues,
                                               &ShaderGlobals::Values()};
        const auto find = [&sources](PropertyId id) -> const MaterialProperties::Entry* {
            for (const MaterialProperties* source : sources) {
                if (const MaterialProperties::Entry* entry = source != nullptr ? source->Find(id) : nullptr) {
                    return entry;
                }
            }
            return nullptr;
        };

        // Batched vertices are in world space already, so they get the identity, which is never
        // mirrored. A mesh brings its own matrix, and its winding is left to the GL state.
        const Matrix4 model = batch.mesh != nullptr ? matrices[batch.matrixIndex] : Matrix4(1);
        program->Use(model, view.viewProjection, batch.look.texture, find);
        if (depthOnly) {
            GlState::ApplyForDepth(material, IsMirrored(model));
        } else {
            GlState::Apply(material, usesDepth, IsMirrored(model));
        }
        if (batch.mesh != nullptr) {
            batch.mesh->DrawFromBuffer(batch.submesh);
        } else {
            stream.Draw(batch.firstIndex, batch.indexCount);
        }
        ++drawCalls;
    }
    return drawCalls;
}

}  // namespace grix::engine
