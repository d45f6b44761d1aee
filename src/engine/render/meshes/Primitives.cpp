/*
 * Builds the built-in shapes from curved or flat grids and keeps one shared mesh of each.
 * AddSurface turns a function from uv to a point into vertices and triangles; the shapes differ in
 * that function and in how many surfaces they append to the same Geometry. PrimitiveMesh builds a
 * shape at its first request.
 */
#include "engine/render/meshes/Primitives.h"

#include <functional>
#include <map>
#include <numbers>

#include "engine/render/meshes/Mesh.h"

namespace grix::engine {
namespace {

constexpr int kSegments = 20;
constexpr int kRings = 12;
constexpr float kPlaneSide = 10;

struct SurfacePoint {
    Vector3 position;
    Vector3 normal;
};

/// Seen from the front, u runs to the right and v upwards.
void AddSurface(Geometry& geometry, int columns, int rows, const std::function<SurfacePoint(Vector2)>& pointAt) {
    // Indices are offset by the vertices already there, so that surfaces can be appended one after
    // another.
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vector2 uv = Vector2(column, row) / Vector2(columns, rows);
            const SurfacePoint point = pointAt(uv);
            geometry.vertices.push_back({.position = point.position, .uv = uv, .normal = point.normal});
            // Each vertex past the first row and column closes the cell to its lower left. In a 1
            // by 1 grid from 0, the last vertex is 3 and the one below it 3 - 2 = 1, giving
            // triangles 0 2 3 and 0 3 1.
            if (row > 0 && column > 0) {
                const std::uint32_t topRight = first + row * (columns + 1) + column;
                const std::uint32_t bottomRight = topRight - (columns + 1);
                geometry.indices.insert(geometry.indices.end(), {bottomRight - 1, topRight - 1, topRight,
                                                                 bottomRight - 1, topRight, bottomRight});
            }
        }
    }
}

void AddFace(Geometry& geometry, const Vector3& normal, float side, float distance) {
    // Up must not be parallel to the normal, or the cross product would vanish; faces that point
    // up or down therefore use the forward axis.
    const Vector3 up = normal.y == 0 ? kUp : kForward * normal.y;
    const Vector3 right = glm::cross(normal, up);
    AddSurface(geometry, 1, 1, [&](Vector2 uv) {
        return SurfacePoint{normal * distance + (right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * side, normal};
    });
}

// 0 turns point along x and 0.25 along z; 1 turn closes the circle at x again.
Vector3 AroundY(float turns) {
    const float angle = turns * 2 * std::numbers::pi_v<float>;
    return {std::cos(angle), 0, std::sin(angle)};
}

void AddSphere(Geometry& geometry) {
    // The first and last columns coincide in space but differ in u, so the texture does not run
    // backwards across the seam. The radius is 0.5.
    AddSurface(geometry, kSegments, kRings, [](Vector2 uv) {
        const float latitude = (uv.y - 0.5f) * std::numbers::pi_v<float>;
        const Vector3 normal = AroundY(uv.x) * std::cos(latitude) + kUp * std::sin(latitude);
        return SurfacePoint{normal / 2.0f, normal};
    });
}

void AddCylinder(Geometry& geometry) {
    // The side has radius 0.5 and runs from y = -1 to 1. The lids have vertices of their own,
    // which keeps the rim sharp.
    AddSurface(geometry, kSegments, 1,
               [](Vector2 uv) { return SurfacePoint{AroundY(uv.x) / 2.0f + kUp * (2 * uv.y - 1), AroundY(uv.x)}; });
    // A lid is a grid with one edge shrunk to the centre. The top runs from rim to centre and the
    // bottom from centre to rim, and this reversal makes them face opposite ways.
    AddSurface(geometry, kSegments, 1,
               [](Vector2 uv) { return SurfacePoint{AroundY(uv.x) * (1 - uv.y) / 2.0f + kUp, kUp}; });
    AddSurface(geometry, kSegments, 1,
               [](Vector2 uv) { return SurfacePoint{AroundY(uv.x) * uv.y / 2.0f - kUp, -kUp}; });
}

Geometry Build(Primitive primitive) {
    Geometry geometry;
    switch (primitive) {
        case Primitive::Quad:
            AddFace(geometry, -kForward, 1, 0);
            break;
        case Primitive::Plane:
            AddFace(geometry, kUp, kPlaneSide, 0);
            break;
        case Primitive::Cube:
            // Faces share no vertices, as each corner needs three normals: 6 * 4 = 24 vertices.
            for (const Vector3& normal : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
                AddFace(geometry, normal, 1, 0.5f);
            }
            break;
        case Primitive::Sphere:
            AddSphere(geometry);
            break;
        case Primitive::Cylinder:
            AddCylinder(geometry);
            break;
    }
    return geometry;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh(Primitive primitive) {
    // The map keeps each mesh alive until the program ends, and all callers get the same one, so a
    // change to it shows wherever it is used.
    static std::map<Primitive, std::shared_ptr<Mesh>> meshes;
    std::shared_ptr<Mesh>& mesh = meshes[primitive];
    if (mesh == nullptr) {
        Geometry geometry = Build(primitive);
        mesh = std::make_shared<Mesh>(EnumName(primitive));
        mesh->SetVertices(std::move(geometry.vertices));
        mesh->SetTriangles(std::move(geometry.indices));
    }
    return mesh;
}

}  // namespace grix::engine
