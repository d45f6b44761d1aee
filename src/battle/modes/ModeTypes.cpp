/*
 * Registers the definition types of the battle modes' rules as data assets in one call.
 */
#include "battle/BattleTypes.h"
#include "battle/modes/BossArenaGameChanger.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "battle/modes/GuildBossGameChanger.h"
#include "battle/modes/GuildChallengeGameChanger.h"
#include "battle/modes/PvpGameChanger.h"
#include "battle/modes/TreasureCavesEventGameChanger.h"
#include "battle/modes/TreasureCavesGameChanger.h"
#include "battle/modes/TreasureHuntGameChanger.h"

namespace grix {

// The registration goes by this type list alone, so another mode's definition needs its own entry
// here and its header among the includes above.
void RegisterModeTypes() {
    engine::RegisterDataAssets<BossArenaGameChangerDefinition, CrusadeGameChangerDefinition,
                               GuildBossGameChangerDefinition, GuildChallengeGameChangerDefinition,
                               PvpGameChangerDefinition, TreasureCavesEventGameChangerDefinition,
                               TreasureCavesGameChangerDefinition, TreasureHuntGameChangerDefinition>();
}

}  // namespace grix
