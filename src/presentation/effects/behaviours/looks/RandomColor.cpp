/*
 * Draws once at start, and leaves the material alone when there is no renderer or no colour to
 * pick.
 */
#include "presentation/effects/behaviours/looks/RandomColor.h"

#include "base/Archive.h"
#include "engine/math/Random.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"

namespace grix {

void RandomColor::Describe(Archive& archive) {
    GRIX_FIELDS(archive, colors);
}

void RandomColor::OnStart() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr || colors.empty()) {
        return;
    }
    // The upper bound has to be exclusive: with three colours the valid picks are 0, 1 and 2.
    const int pick = engine::Random::Range(0, static_cast<int>(colors.size()));
    renderer->OwnMaterial()->SetColor("_TintColor", colors[pick]);
}

}  // namespace grix
