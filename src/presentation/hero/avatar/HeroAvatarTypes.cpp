/*
 * Registers the component and data asset types of the hero's avatar with the engine in a single
 * call.
 */
#include "presentation/hero/avatar/HeroAvatarTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/hero/avatar/HeroGearPart.h"
#include "presentation/hero/avatar/TextureBaker.h"

namespace grix {

void RegisterHeroAvatarTypes() {
    // Components and data assets go through separate registrations, so a new avatar type belongs
    // in the list of its own kind, and its header among the includes above.
    engine::RegisterComponents<HeroGearManager, HeroGearCustomization, HeroGearPart, RegionSetInfo, DeleteRegionSets,
                               AtlasRenderer, HeroAvatarView>();
    engine::RegisterDataAssets<HeroGearConfig, HeroGearPartsConfig, PartsAtlasConfig, SkinConfig, SkinOverlayConfig,
                               HairConfig>();
}

}  // namespace grix
