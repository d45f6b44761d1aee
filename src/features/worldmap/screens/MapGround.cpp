/*
 * Draws a flat, rectangular ground as one grid mesh with three parts, split by distance from the
 * middle line. The first Submit calls Build, which lays out the grid lines, sorts the columns into
 * parts and makes the land and sky materials; later submits reuse them. HalfLines and Mirrored put
 * a grid line on the boundaries inside the ground, so a column belongs wholly to one part.
 */
#include "features/worldmap/screens/MapGround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/Archive.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/MeshBuilder.h"

namespace grix {

namespace {

// The values are the mesh's part numbers and also index the paints in Submit, so both have to keep
// this order.
enum Part { kShore, kLand, kSky };

/// The lines of the grid across one half, from the middle out to `half`: every `step` from the middle up to the last of
/// the boundaries, each boundary itself, and beyond it as few as keep them at most `coarse` apart.
std::vector<float> HalfLines(float half, std::initializer_list<float> boundaries, float step, float coarse) {
    // A step of 0 would keep the loop below from ever reaching `fineEnd`.
    step = std::max(step, 0.01f);
    coarse = std::max(coarse, step);
    float fineEnd = 0;
    std::vector<float> lines;
    for (const float boundary : boundaries) {
        if (boundary > 0 && boundary < half) {
            lines.push_back(boundary);
            fineEnd = std::max(fineEnd, boundary);
        }
    }
    for (int each = 0; static_cast<float>(each) * step < fineEnd; ++each) {
        lines.push_back(static_cast<float>(each) * step);
    }
    lines.push_back(fineEnd);
    // Rounded up so that no gap exceeds `coarse`. With half 50, boundaries 10 and 20, step 4 and
    // coarse 12, the remaining 30 take 3 steps, and the lines are 0, 4, 8, 10, 12, 16, 20, 30, 40,
    // 50.
    const int coarseSteps = static_cast<int>(std::ceil((half - fineEnd) / coarse));
    for (int each = 1; each <= coarseSteps; ++each) {
        lines.push_back(fineEnd + (half - fineEnd) * static_cast<float>(each) / static_cast<float>(coarseSteps));
    }
    std::ranges::sort(lines);
    // The last boundary is pushed twice, and a step may land exactly on a boundary; a doubled line
    // would give a column of no width.
    const auto [first, last] = std::ranges::unique(lines);
    lines.erase(first, last);
    return lines;
}

/// Both halves, from `-half` to `half`.
std::vector<float> Mirrored(const std::vector<float>& halfLines) {
    std::vector<float> lines;
    for (auto line = halfLines.rbegin(); line != halfLines.rend(); ++line) {
        lines.push_back(-*line);
    }
    // Skips the first line, the middle at 0, which the loop above has already added: 0, 4, 10
    // becomes -10, -4, 0, 4, 10.
    lines.insert(lines.end(), halfLines.begin() + 1, halfLines.end());
    return lines;
}

std::shared_ptr<engine::Material> WithKeyword(const engine::Material& material, std::string_view keyword) {
    std::shared_ptr<engine::Material> copy = material.Clone();
    copy->SetKeyword(keyword, true);
    return copy;
}

}  // namespace

void MapGround::Describe(Archive& archive) {
    Renderer::Describe(archive);
    GRIX_FIELDS(archive, size, cell, landHalfWidth, skyHalfWidth, coarseCell);
}

engine::Bounds MapGround::WorldBounds() {
    return engine::Bounds({}, Vector3(size, 0)).Transformed(GetNode().LocalToWorld());
}

void MapGround::Submit(engine::DrawQueue& queue) {
    if (grid == nullptr) {
        Build();
    }
    const engine::Paint shore = PaintFor();
    // Land and sky differ from the shore in material but share its overrides.
    const std::array<engine::Paint, 3> paints{shore,
                                              engine::Paint{.material = land.get(), .overrides = shore.overrides},
                                              engine::Paint{.material = sky.get(), .overrides = shore.overrides}};
    for (int part = 0; part < std::ssize(paints); ++part) {
        if (!grid->Triangles(part).empty()) {
            queue.Add(*grid, part, GetNode().LocalToWorld(), paints[part]);
        }
    }
}

void MapGround::Build() {
    const std::vector<float> across = Mirrored(HalfLines(size.x / 2, {landHalfWidth, skyHalfWidth}, cell, coarseCell));
    // The boundary equals the half and is therefore left out, so the rows are spaced evenly at
    // most `cell` apart: a half of 10 with cell 4 gives 3 steps of about 3.33.
    const std::vector<float> along = Mirrored(HalfLines(size.y / 2, {size.y / 2}, cell, cell));
    MeshBuilder builder;
    for (const float y : along) {
        for (const float x : across) {
            builder.Vertices().emplace_back(x, y, 0);
            builder.Normals().emplace_back(0, 0, -1);
        }
    }
    const auto columns = static_cast<std::uint32_t>(across.size());
    std::array<std::vector<std::uint32_t>, 3> parts;
    for (std::uint32_t column = 0; column + 1 < columns; ++column) {
        // The absolute value treats both sides alike. With half widths of 10 and 20, a column from
        // 8 to 10 has its middle at 9 and is land, 10 to 12 is shore, and 20 to 30 is sky.
        const float middle = std::abs(across[column] + across[column + 1]) / 2;
        std::vector<std::uint32_t>& part =
            parts[middle < landHalfWidth ? kLand : (middle > skyHalfWidth ? kSky : kShore)];
        for (std::uint32_t row = 0; row + 1 < along.size(); ++row) {
            // Vertices were added row by row, so one row up is `columns` further. With 5 columns,
            // row 1 and column 2 give 7 and 12, and the triangles 7, 12, 13 and 7, 13, 8.
            const std::uint32_t bottomLeft = row * columns + column;
            const std::uint32_t topLeft = bottomLeft + columns;
            // Clockwise, as the front of a sprite faces the camera.
            part.insert(part.end(), {bottomLeft, topLeft, topLeft + 1, bottomLeft, topLeft + 1, bottomLeft + 1});
        }
    }
    grid = builder.CreateMesh(Name());
    for (int part = 0; part < std::ssize(parts); ++part) {
        grid->SetTriangles(std::move(parts[part]), part);
    }
    land = WithKeyword(*SharedMaterial(), "GROUND_LAND");
    sky = WithKeyword(*SharedMaterial(), "GROUND_SKY");
}

}  // namespace grix
