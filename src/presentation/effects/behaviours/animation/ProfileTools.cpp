/*
 * Offers two memory actions to the archive's method list.
 */
#include "presentation/effects/behaviours/animation/ProfileTools.h"

#include "base/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/device/Memory.h"
#include "engine/render/images/RenderTexture.h"

namespace grix {

void ProfileTools::Describe(Archive& archive) {
    GRIX_METHODS(archive, GarbageCollectNow, UnloadUnsusedAssets);
}

void ProfileTools::GarbageCollectNow() {
    // The pool is emptied first, so that memory it frees can be part of what the heap gives back.
    engine::RenderTexture::EmptyPool();
    engine::Memory::ReleaseUnused();
}

void ProfileTools::UnloadUnsusedAssets() {
    engine::Assets::UnloadUnused();
}

}  // namespace grix
