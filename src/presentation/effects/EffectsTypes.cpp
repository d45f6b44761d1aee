/*
 * Registers the effect classes with the engine in one call, grouped by kind: components, data
 * assets and state behaviours. A class is registered under the kind it belongs to, and a new
 * effect class needs an entry in the matching list.
 */
#include "presentation/effects/EffectsTypes.h"

#include "core/audio/SoundEvent.h"
#include "engine/scene/ComponentTypes.h"
#include "presentation/effects/EffectHandle.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/effects/GlobalMaterialControl.h"
#include "presentation/effects/KillDuration.h"
#include "presentation/effects/KillWhenNoChildren.h"
#include "presentation/effects/Materials.h"
#include "presentation/effects/ModelToUIImage.h"
#include "presentation/effects/UnitCardBackgroundConfig.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "ui/widgets/UIGradient.h"

namespace grix {

void RegisterEffectsTypes() {
    engine::RegisterComponents<Effects, EffectTriggeredData, EffectsRedirector, EffectHandle, EffectPool,
                               PoolableEffect, KillDuration, KillWhenNoChildren, GlobalMaterialControl, UIGradient,
                               UIGradientEx, RectPositionAsUV1, InheritUIGradientColorsController,
                               InheritUIGradientColors, UIMaterialModifier, ModelToUIImage, Materials,
                               MaterialContainer, UnitCardBackgroundConfig>();
    // These types are registered as data assets, not as components that sit on a node;
    // EffectPackage, for example, is loaded through GrixAssets when weather effects are added.
    engine::RegisterDataAssets<EffectPackage, EffectRepository, SoundEvent, MaterialSettings,
                               GlobalMaterialControllerConfig>();
    engine::RegisterStateBehaviours<EffectBehaviour, MaterialTransitionBehaviour>();
    // The remaining behaviour types have a registration function of their own, called here so that
    // callers need only this one.
    RegisterBehaviourTypes();
}

}  // namespace grix
