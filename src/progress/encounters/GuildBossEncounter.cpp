/*
 * Gives each new guild boss encounter its own default-made battle configuration.
 */
#include "progress/encounters/GuildBossEncounter.h"

#include "battle/modes/ModeBattleConfigs.h"

namespace grix {

GuildBossEncounter::GuildBossEncounter() : battleConfig(std::make_shared<GuildBossBattleConfig>()) {}

}  // namespace grix
