#include "battle/BattleTypes.h"
#include "battle/modes/BossArenaGameChanger.h"
#include "battle/modes/GuildBossGameChanger.h"
#include "battle/modes/GuildChallengeGameChanger.h"
#include "battle/modes/PvpGameChanger.h"

namespace grix {

void RegisterModeTypes() {
    engine::RegisterDataAssets<BossArenaGameChangerDefinition, GuildBossGameChangerDefinition,
                               GuildChallengeGameChangerDefinition, PvpGameChangerDefinition>();
}

}  // namespace grix
