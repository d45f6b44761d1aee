/*
 * Makes the hero avatar's types known to the engine in one call: scene components go through
 * RegisterComponents and config assets through RegisterDataAssets, so a new type of either kind
 * belongs in the matching list here.
 */
#include "features/hero/screens/avatar/HeroAvatarTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/hero/screens/avatar/HeroAvatarView.h"
#include "features/hero/screens/avatar/HeroGearAssets.h"
#include "features/hero/screens/avatar/HeroGearCustomization.h"
#include "features/hero/screens/avatar/HeroGearManager.h"
#include "features/hero/screens/avatar/HeroGearPart.h"
#include "features/hero/screens/avatar/TextureBaker.h"

namespace grix {

void RegisterHeroAvatarTypes() {
    engine::RegisterComponents<HeroGearManager, HeroGearCustomization, HeroGearPart, RegionSetInfo, DeleteRegionSets,
                               AtlasRenderer, HeroAvatarView>();
    engine::RegisterDataAssets<HeroGearConfig, HeroGearPartsConfig, PartsAtlasConfig, SkinConfig, SkinOverlayConfig,
                               HairConfig>();
}

}  // namespace grix
