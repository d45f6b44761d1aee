#include "features/pregame/screens/PreGameTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/pregame/screens/LevelVisualOverrideAsset.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/pregame/screens/PregameDownloadedContents.h"

namespace grix {

void RegisterPreGameTypes() {
    engine::RegisterComponents<PrePostGameMenuCrest, PrePostGameMenuBountyCrest, PrePostGameMenuPvpCrest,
                               PrePostGameMenuTreasureCavesCrest, TreasureHuntCrest,
                               PrePostGameMenuFestivalBossArenaCrest, PregameMenuGuildBossCrest, TrollAvatar,
                               RainbowCrest, RainbowCrests, GameModeDLCContentMapping>();
    engine::RegisterDataAssets<LevelVisualOverrideAsset, LevelVisualOverrideAssetBosses>();
}

}  // namespace grix
