#include "tools/qa/devscenes/DevSceneTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "presentation/effects/EffectsTypes.h"
#include "tools/qa/devscenes/EffectShowcase.h"
#include "ui/UiTypes.h"

namespace grix {

void RegisterDevSceneTypes() {
    RegisterEffectsTypes();
    RegisterUiTypes();
    engine::RegisterComponents<EffectShowcase>();
}

}  // namespace grix
