/*
 * Passes the template fields of both components to the archive, each class naming its own list; a
 * new template field has to be added to its class's list to be passed along too.
 */
#include "presentation/battle/baseline/GuildBossBaselineViewDefinition.h"

#include "base/Archive.h"
#include "engine/render/components/MeshRenderer.h"
#include "presentation/effects/Effects.h"

namespace grix {

void GuildBossBaselineViewDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, topLeft, topRight, botLeft, botRight, topCenter, baselineRoot, redCrystalBlueprint,
                greenCrystalBlueprint, blueCrystalBlueprint, purpleCrystalBlueprint, yellowCrystalBlueprint);
}

void GuildBossBaselineCrystalViewDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effects, meshFilter, progressMeshes);
}

}  // namespace grix
