/*
 * Adds speed times unscaled step length to a stored offset on each fixed step and writes the
 * result to the material. `OnStart` chooses the material and sets `hasProperty`; until that is
 * set, the steps do nothing.
 */
#include "presentation/effects/behaviours/looks/ScrollTexture.h"

#include "base/Archive.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {
namespace {

/// Only past 1 is the offset wrapped; a falling one keeps falling.
float Advance(float offset, float step) {
    // 0.9 plus 0.2 gives 1.1, which wraps to 0.1. A call takes off 1 at most, so an offset far
    // above 1 needs several steps to come back.
    offset += step;
    return offset > 1 ? offset - 1 : offset;
}

}  // namespace

void ScrollTexture::Describe(Archive& archive) {
    GRIX_FIELDS(archive, property, scrollSpeedX, scrollSpeedY, startOffsetX, startOffsetY, uiImage);
}

void ScrollTexture::OnStart() {
    if (uiImage) {
        if (auto* image = GetComponent<engine::UiImage>()) {
            rendMaterial = image->GetMaterial();
        }
    } else if (auto* renderer = GetComponent<engine::Renderer>()) {
        rendMaterial = renderer->OwnMaterial();
    }
    if (rendMaterial == nullptr || !rendMaterial->HasProperty(property)) {
        return;
    }
    hasProperty = true;
    const Vector2 offset = rendMaterial->GetTextureOffset(property);
    offsetX = offset.x + startOffsetX;
    offsetY = offset.y + startOffsetY;
}

void ScrollTexture::OnFixedStep() {
    // Guards the pointer too, since the flag is set only once the material is known to exist.
    if (!hasProperty) {
        return;
    }
    const float stepLength = engine::Time::UnscaledDelta();
    offsetX = Advance(offsetX, scrollSpeedX * stepLength);
    offsetY = Advance(offsetY, scrollSpeedY * stepLength);
    rendMaterial->SetTextureOffset(property, {offsetX, offsetY});
}

}  // namespace grix
