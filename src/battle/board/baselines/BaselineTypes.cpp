/*
 * Registers the five baseline definition types as data assets in a single call.
 */
#include "battle/BattleTypes.h"
#include "battle/board/baselines/CrystalCavernsBaseline.h"
#include "battle/board/baselines/DefaultBaseline.h"
#include "battle/board/baselines/KillOnMissBaseline.h"
#include "battle/board/baselines/LinkedToBossBaseline.h"
#include "battle/board/baselines/TreasureHuntBaseline.h"

namespace grix {

void RegisterBaselineTypes() {
    // These are the data types; a live baseline is made from one later, as
    // `CrystalCavernsBaselineDefinition::CreateBaseline` does.
    engine::RegisterDataAssets<CrystalCavernsBaselineDefinition, DefaultBaselineDefinition,
                               KillOnMissBaselineDefinition, LinkedToBossBaselineDefinition,
                               TreasureHuntBaselineDefinition>();
}

}  // namespace grix
