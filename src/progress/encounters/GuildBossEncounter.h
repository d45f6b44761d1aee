#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progress/guildboss/GuildBossCrystalState.h"

namespace grix {

struct GuildBossBattleConfig;
struct Reward;

/// The guild boss's part of an Encounter: how much of the boss is left, its set and tier, and the guild's buffs.
struct GuildBossEncounter {
    /// With a battle configuration of its own.
    GuildBossEncounter();

    /// The boss side's at the start of the battle.
    int currentHp = 0;
    std::string setId;
    int currentTier = 0;
    int spawnPointBuffStrength = 0;
    int weakSpotBuffStrength = 0;
    GuildBossEncounterType encounterType = GuildBossEncounterType::Boss;
    /// Those of a coloured encounter.
    int crystalBuffStrength = 0;
    int maxCrystalBuffStrength = 0;
    /// That of a boss encounter's set.
    std::shared_ptr<const Reward> guildBossSetReward;
    std::vector<GuildBossCrystalState> crystalStates;
    std::shared_ptr<GuildBossBattleConfig> battleConfig;
};

}  // namespace grix
