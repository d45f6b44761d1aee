/*
 * Lists the gem's parts, art and setup method for the archive and does nothing else with them.
 */
#include "presentation/effects/behaviours/animation/BaseplateGems.h"

#include "base/Archive.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"

namespace grix {

void BaseplateGems::Describe(Archive& archive) {
    // Meshes and materials are shared pointers and stay alive with this component; sprites and
    // clips are raw pointers, so something else has to keep them loaded.
    GRIX_FIELDS(archive, gemRendrer, gemMeshFilter, gemAnimation, gemSymbol, commonMesh, rareMesh, epicMesh,
                legendaryMesh, mythicalMesh, greenMaterial, purpleMaterial, redMaterial, yellowMaterial, bigPowerSymbol,
                blockSymbol, critSymbol, fuseSymbol, growthSymbol, linkSymbol, spellSymbol, shapeBonusSymbol,
                strengthSymbol, defaultSlotClip, legendarySlotClip, mythicalSlotClip);
    GRIX_METHODS(archive, BaseplateGemSetup);
}

}  // namespace grix
