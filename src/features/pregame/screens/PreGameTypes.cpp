/*
 * Registers the crest components with the hero stats panels and the content mapping, then two data
 * assets through a separate call. PrePostGameMenuCrest stands in the same list as the crests that
 * look for it on their own node to get their colours.
 */
#include "features/pregame/screens/PreGameTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/pregame/screens/LevelVisualOverrideAsset.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/pregame/screens/PregameDownloadedContents.h"
#include "ui/collection/HeroStatsPanel.h"
#include "ui/collection/PregameHeroContributionStatsPanel.h"

namespace grix {

void RegisterPreGameTypes() {
    engine::RegisterComponents<
        PrePostGameMenuCrest, PrePostGameMenuBountyCrest, PrePostGameMenuPvpCrest, PrePostGameMenuTreasureCavesCrest,
        TreasureHuntCrest, PrePostGameMenuFestivalBossArenaCrest, PregameMenuGuildBossCrest, TrollAvatar, RainbowCrest,
        RainbowCrests, GameModeDLCContentMapping, HeroStatsPanel, PregameHeroContributionStatsPanel>();
    engine::RegisterDataAssets<LevelVisualOverrideAsset, LevelVisualOverrideAssetBosses>();
}

}  // namespace grix
