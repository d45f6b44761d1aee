/*
 * Lists the settings for the archive and does nothing else; no frame or start method acts on them.
 */
#include "presentation/effects/behaviours/particles/ParticleTextureSheet.h"

#include "base/Archive.h"
#include "engine/render/effects/ParticleSystem.h"

namespace grix {

void ParticleTextureSheet::Describe(Archive& archive) {
    GRIX_FIELDS(archive, frameProperty, ps, tileX, tileY, materialPath);
}

}  // namespace grix
