#include "core/engine/CoreTypes.h"

#include "core/assets/SubObjectReference.h"
#include "core/engine/BlueprintInstancePool.h"
#include "core/engine/CanvasExtension.h"
#include "core/engine/SceneLoader.h"
#include "core/engine/TextMeshShadow.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/scene/ComponentTypes.h"

namespace grix {

void RegisterCoreTypes() {
    engine::RegisterComponents<SubObjectReferenceRoot, BlueprintInstancePoolContainer, TextMeshShadow,
                               TextMeshShadowOutline, LoadAllScenes, CanvasExtension>();
    engine::RegisterDataAssets<engine::SpriteAtlas, SceneList>();
}

}  // namespace grix
