/*
 * Colours UI graphics by changing their vertices as the mesh is built, or by setting a material
 * property. UIGradient multiplies a four-corner blend into the existing vertices, UIGradientEx
 * rebuilds the quad as a nine-point grid, and RectPositionAsUV1 writes coordinates and leaves the
 * colours alone. InheritUIGradientColors works a level higher: each frame it computes corner
 * colours from a larger gradient and stores them in the UIGradient beside it. New corner colours
 * reach the screen through a rebuild, so whoever changes them has to call SetDirty.
 */
#include "ui/widgets/UIGradient.h"

#include "engine/render/Geometry.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {
namespace {

const char* const kCenterProperty = "_Center";

Color Lerp(const Color& from, const Color& to, float t) {
    return from + (to - from) * t;
}

/// Without clamping `t`.
Color Bilerp(const Color& a1, const Color& a2, const Color& b1, const Color& b2, const Vector2& t) {
    // Blends along x on both edges first and then between the edges along y, so the `a` pair
    // belongs to y = 0 and the `b` pair to y = 1.
    return Lerp(Lerp(a1, a2, t.x), Lerp(b1, b2, t.x), t.y);
}

Vector4 ToVector(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

engine::Vertex WithColor(engine::Vertex vertex, const Color& color) {
    vertex.color = engine::Color32::From(color);
    vertex.uv2 = {};
    return vertex;
}

// Averages position and uv; the remaining attributes are copied from `a`, and callers replace the
// colour through WithColor.
engine::Vertex Mix(const engine::Vertex& a, const engine::Vertex& b) {
    engine::Vertex mixed = a;
    mixed.position = (a.position + b.position) * 0.5f;
    mixed.uv = (a.uv + b.uv) * 0.5f;
    mixed.uv2 = {};
    return mixed;
}

void MarkGraphicDirty(const Component& component) {
    if (auto* graphic = component.GetComponent<engine::Graphic>()) {
        graphic->SetGeometryDirty();
    }
}

}  // namespace

void UIGradient::Describe(Archive& archive) {
    GRIX_FIELDS(archive, m_topLeftColor, m_topRightColor, m_bottomRightColor, m_bottomLeftColor);
}

Matrix2x3 UIGradient::LocalPositionMatrix(const Rect& rect, const Vector2& direction) {
    const float dx = direction.x;
    const float dy = direction.y;
    const float w = rect.width;
    const float h = rect.height;
    // These are the rectangle's centre divided by its size, and the third column uses them to move
    // the centre to 0.5. For x −50 and width 100, xShare is 0; with direction (1, 0) the x offset
    // is then 0.5, so −50 maps to −0.5 + 0.5 = 0 and 50 maps to 1.
    const float xShare = rect.x / w + 0.5f;
    const float yShare = rect.y / h + 0.5f;
    return {
        dx / w, dy / h, -(dx * xShare - dy * yShare - 0.5f), dy / w, dx / h, -(dy * xShare + dx * yShare - 0.5f),
    };
}

void UIGradient::ModifyGeometry(engine::Geometry& geometry, const Rect& rect) {
    // Direction (1, 0) leaves the axes unturned, so x follows the width and y the height; the
    // bottom colours therefore come first in the Bilerp call.
    const Matrix2x3 toUnit = LocalPositionMatrix(rect, {1, 0});
    for (engine::Vertex& vertex : geometry.vertices) {
        const Vector2 uv = toUnit * Vector2(vertex.position);
        const Color gradient = Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor, uv);
        // Multiplying keeps the graphic's own tint and alpha: a white gradient changes nothing,
        // and a clear one hides the graphic.
        vertex.color = engine::Color32::From(gradient * vertex.color.ToColor());
    }
}

void UIGradient::SetColors(const Color& topLeft, const Color& topRight, const Color& bottomLeft,
                           const Color& bottomRight) {
    m_topLeftColor = topLeft;
    m_topRightColor = topRight;
    m_bottomLeftColor = bottomLeft;
    m_bottomRightColor = bottomRight;
    SetDirty();
}

void UIGradient::SetDirty() {
    MarkGraphicDirty(*this);
}

void RectPositionAsUV1::ModifyGeometry(engine::Geometry& geometry, const Rect& rect) {
    // An empty rectangle would mean dividing by zero, so the vertices keep the coordinates they
    // had.
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    for (engine::Vertex& vertex : geometry.vertices) {
        vertex.uv2 = {(vertex.position.x - rect.x) / rect.width, (vertex.position.y - rect.y) / rect.height};
    }
}

void RectPositionAsUV1::MarkDirty() const {
    MarkGraphicDirty(*this);
}

void UIGradientEx::Describe(Archive& archive) {
    GRIX_FIELDS(archive, m_topLeftColor, m_topCenterColor, m_topRightColor, m_midLeftColor, m_midCenterColor,
                m_midRightColor, m_bottomRightColor, m_bottomCenterColor, m_bottomLeftColor);
}

void UIGradientEx::ModifyGeometry(engine::Geometry& geometry, const Rect& /*rect*/) {
    // The old quad is moved out before the clearing because its corners seed the new grid.
    const std::vector<engine::Vertex> copied = std::move(geometry.vertices);
    geometry.vertices.clear();
    geometry.indices.clear();

    // Row by row from the top-left; the graphic's quad runs bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vertex, 9> grid{};
    if (copied.size() >= 4) {
        grid[0] = WithColor(copied[1], m_topLeftColor);
        grid[2] = WithColor(copied[2], m_topRightColor);
        grid[6] = WithColor(copied[0], m_bottomLeftColor);
        grid[8] = WithColor(copied[3], m_bottomRightColor);
    }
    // The edge midpoints come before the centre, because grid[4] is mixed from grid[3] and
    // grid[5]. Each mix supplies the position and uv, and WithColor then sets the point's own
    // colour.
    grid[1] = WithColor(Mix(grid[0], grid[2]), m_topCenterColor);
    grid[3] = WithColor(Mix(grid[0], grid[6]), m_midLeftColor);
    grid[5] = WithColor(Mix(grid[2], grid[8]), m_midRightColor);
    grid[7] = WithColor(Mix(grid[6], grid[8]), m_bottomCenterColor);
    grid[4] = WithColor(Mix(grid[3], grid[5]), m_midCenterColor);

    geometry.vertices.assign(grid.begin(), grid.end());
    // Two triangles for each of the four cells, cut from the cell's top-right to its bottom-left:
    // the first cell has corners 0, 1, 3 and 4 and is split along 1–3.
    geometry.indices = {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4, 3, 4, 6, 4, 7, 6, 4, 5, 7, 5, 8, 7};
}

void UIGradientEx::SetDirty() {
    MarkGraphicDirty(*this);
}

void InheritUIGradientColorsController::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mainUiGradient);
}

void InheritUIGradientColors::OnStart() {
    targetUiGradient = GetComponent<UIGradient>();
    targetRect = GetNode().FindRect();
    // With no controller above, or one that names no gradient, the source stays null and
    // UpdateColors returns without touching the target.
    if (auto* controller = GetComponentInParent<InheritUIGradientColorsController>(true)) {
        if (controller->mainUiGradient != nullptr) {
            sourceUiGradient = controller->mainUiGradient;
            sourceRect = sourceUiGradient->GetNode().FindRect();
        }
    }
    // The counter is set after this first update, so the next two updates from OnFrame write clear
    // colours and the third returns to the inherited ones.
    UpdateColors();
    transparentForFrames = 2;
}

void InheritUIGradientColors::OnFrame() {
    UpdateColors();
}

void InheritUIGradientColors::UpdateColors() {
    if (targetUiGradient == nullptr || sourceUiGradient == nullptr || targetRect == nullptr || sourceRect == nullptr) {
        return;
    }
    if (transparentForFrames >= 1) {
        --transparentForFrames;
        targetUiGradient->m_topLeftColor = Color::Clear();
        targetUiGradient->m_topRightColor = Color::Clear();
        targetUiGradient->m_bottomLeftColor = Color::Clear();
        targetUiGradient->m_bottomRightColor = Color::Clear();
        targetUiGradient->SetDirty();
        return;
    }

    tl = ToVector(sourceUiGradient->m_topLeftColor);
    tr = ToVector(sourceUiGradient->m_topRightColor);
    bl = ToVector(sourceUiGradient->m_bottomLeftColor);
    br = ToVector(sourceUiGradient->m_bottomRightColor);
    // The source is treated as a flat colour slope: `dx` is the change along its bottom edge and
    // `dy` the change up its left edge. A share of (1, 1) therefore gives br + tl − bl.
    dx = br - bl;
    dy = tl - bl;
    source = sourceRect->WorldCorners();
    target = targetRect->WorldCorners();

    // World corners put both rectangles in one space, where the child's corners can be expressed
    // as shares of the source. If the source spans x 100 to 300, a child corner at 150 has share
    // 0.25; with red 0 at bottom-left and 1 at bottom-right, dx adds 0.25 red there.
    const Vector3& origin = source[BL];
    const float width = source[BR].x - origin.x;
    const float height = source[TL].y - origin.y;
    const auto normalised = [&](const Vector3& corner) {
        return Vector2((corner.x - origin.x) / width, (corner.y - origin.y) / height);
    };
    bl2 = normalised(target[BL]);
    tl2 = normalised(target[TL]);
    tr2 = normalised(target[TR]);
    br2 = normalised(target[BR]);
    const auto colorAt = [&](const Vector2& share) {
        const Vector4 value = bl + dx * share.x + dy * share.y;
        return Color(value.x, value.y, value.z, value.w);
    };
    targetUiGradient->m_bottomLeftColor = colorAt(bl2);
    targetUiGradient->m_topLeftColor = colorAt(tl2);
    targetUiGradient->m_topRightColor = colorAt(tr2);
    targetUiGradient->m_bottomRightColor = colorAt(br2);
    targetUiGradient->SetDirty();
}

void UIMaterialModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, split);
}

void UIMaterialModifier::OnStart() {
    // The id has to be set before TakeMaterial, which dereferences the optional.
    materialSetFloatID = engine::PropertyId(kCenterProperty);
    TakeMaterial();
}

void UIMaterialModifier::TakeMaterial() {
    auto* image = GetComponent<engine::UiImage>();
    if (image == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Material>& current = image->GetMaterial();
    // Cloning keeps writes of `split` away from other users of the same material. One without the
    // property is never written to, so it can stay shared.
    if (current != nullptr && current->HasProperty(*materialSetFloatID)) {
        image->SetMaterial(current->Clone());
    }
    // Remembers what the image holds after any cloning, so that OnFrame can tell when another
    // material has been put on it.
    imageMaterial = image->GetMaterial();
}

void UIMaterialModifier::OnFrame() {
    auto* image = GetComponent<engine::UiImage>();
    if (image == nullptr) {
        return;
    }
    // A material assigned since the last look needs a private copy of its own before `split` is
    // written to it.
    if (image->GetMaterial() != imageMaterial) {
        TakeMaterial();
    }
    if (imageMaterial != nullptr && imageMaterial->HasProperty(*materialSetFloatID) &&
        imageMaterial->GetFloat(*materialSetFloatID) != split) {
        imageMaterial->SetFloat(*materialSetFloatID, split);
    }
}

}  // namespace grix
