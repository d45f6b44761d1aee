/*
 * Applies the tint in one of two ways, depending on whether editor mode is on. Outside it,
 * `OnCreate` applies the colour once, to the vertex colours or the property block. In editor mode
 * `OnCreate` leaves the node alone, and `OnEnable` and `OnFrame` set the property block instead,
 * so the mesh isn't baked and a changed colour shows on the next frame. `mesh` is set only by
 * baking, and tells `OnDisable` what to release.
 */
#include "presentation/effects/behaviours/looks/SetColor.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/EditorMode.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/meshes/Mesh.h"

namespace grix {
namespace {

/// Closer than this to white, summed over the squared channel differences, a colour changes nothing.
constexpr float kWhiteTolerance = 1e-10f;

// Alpha counts as well: white at half alpha differs by 0.25 and is still applied.
bool IsWhite(const Color& color) {
    const Color difference = color - Color::White();
    return difference.r * difference.r + difference.g * difference.g + difference.b * difference.b +
               difference.a * difference.a <
           kWhiteTolerance;
}

}  // namespace

void SetColor::Describe(Archive& archive) {
    GRIX_FIELDS(archive, color, vertexColorMesh, colorProperty);
}

void SetColor::OnCreate() {
    applicationIsPlaying = !engine::EditorMode::IsEnabled();
    if (disableInEditor || !applicationIsPlaying) {
        return;
    }
    Apply();
}

void SetColor::OnEnable() {
    if (!disableInEditor && engine::EditorMode::IsEnabled()) {
        SetMaterialColor();
        VerifyMesh();
    }
}

void SetColor::OnFrame() {
    if (!disableInEditor && engine::EditorMode::IsEnabled()) {
        SetMaterialColor();
    }
}

void SetColor::OnDisable() {
    if (disableInEditor || mesh == nullptr) {
        return;
    }
    // The comparison spares a mesh that was put on the renderer after the baking.
    if (auto* holder = GetComponent<engine::MeshRenderer>(); holder != nullptr && holder->mesh == mesh) {
        holder->mesh = nullptr;
    }
    mesh = nullptr;
}

void SetColor::Apply() {
    if (vertexColorMesh) {
        SetVertexColors();
    } else {
        SetMaterialColor();
    }
}

void SetColor::SetMaterialColor() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (IsWhite(color) || renderer == nullptr) {
        return;
    }
    // Reached only in editor mode, since `Apply` sends this case to `SetVertexColors`. It
    // overwrites the `colorProperty` field itself.
    if (vertexColorMesh) {
        colorProperty = Property::Color;
    }
    renderer->propertyBlock.Clear();
    renderer->propertyBlock.SetColor("_" + EnumName(colorProperty), color);
}

void SetColor::SetVertexColors() {
    auto* holder = GetComponent<engine::MeshRenderer>();
    if (holder == nullptr || holder->mesh == nullptr) {
        return;
    }
    engine::Mesh& own = holder->OwnMesh();
    // Read after `OwnMesh`, so that it matches what the renderer holds from then on and
    // `OnDisable` can recognise it.
    mesh = holder->mesh;
    std::vector<Color> colors;
    colors.reserve(own.VertexCount());
    for (const engine::Vertex& vertex : own.Vertices()) {
        // The tint multiplies, so a second run would tint twice: 0.5 over a vertex at 1 gives
        // about 0.5, then about 0.25. `Color32` holds the product to 8-bit steps.
        colors.push_back(engine::Color32::From(vertex.color.ToColor() * color).ToColor());
    }
    own.SetColors(colors);
}

void SetColor::VerifyMesh() {
    if (verifiedMesh) {
        return;
    }
    // Set before the check, so the warning comes at most once.
    verifiedMesh = true;
    const auto* holder = GetComponent<engine::MeshRenderer>();
    if (holder == nullptr || holder->mesh == nullptr) {
        GrixLogger::LogWarning("Shared mesh is null: " + Name());
    }
}

}  // namespace grix
