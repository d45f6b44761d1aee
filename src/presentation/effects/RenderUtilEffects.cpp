/*
 * Applies one colour to an effect's visible parts and to the settings its later plays use.
 */
#include "presentation/effects/RenderUtilEffects.h"

#include "core/engine/RenderUtil.h"
#include "presentation/effects/Effects.h"

namespace grix::RenderUtil {

void ColorEffect(Node* effect, const Color& color) {
    ColorMaterialChildren(effect, color);
    ColorChildrenParticleEffects(effect, color);
    ColorChildrenTrailRenderer(effect, color);
    ColorSpriteChildren(effect, color);
    ColorEffectPackage(effect, color);
    ColorLineRenderer(effect, color);
}

// Looks at the node itself, not its children, and does nothing for a null node or one without
// Effects. Entries change only where their own flag allows it: `overrideColor` for packages,
// `inheritColor` for components. The earlier colour is overwritten.
void ColorEffectPackage(Node* node, const Color& color) {
    auto* effects = node != nullptr ? node->GetComponent<Effects>() : nullptr;
    if (effects == nullptr) {
        return;
    }
    for (Effects::EffectPackageEntry& entry : effects->effectPackages) {
        if (entry.overrideColor) {
            entry.overrideColorColor = color;
        }
    }
    for (Effect& effect : effects->effects) {
        for (EffectComponent& component : effect.components) {
            if (component.inheritColor) {
                component.color = color;
            }
        }
    }
}

}  // namespace grix::RenderUtil
