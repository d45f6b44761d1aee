#pragma once

#include <memory>
#include <optional>
#include <string>

#include "messages/client/LevelPlayData.h"

namespace grix {

struct Encounter;
struct GameEndData;
struct LootCalculatorContext;
struct UnitTypeConfig;

/// The end of a battle that was never played: a number of kills of one unit, with the loot that the unit-loot seed
/// of the start gives those kills, as the battle would have rolled it.
struct GeneratedBattleResult {
    /// Kills of `lootUnit` at `unitLevel`; the loot is rolled with the encounter's maximum loot and overrides.
    static GeneratedBattleResult Of(const Encounter& encounter, int unitLootSeed,
                                    const std::optional<LootCalculatorContext>& lootContext,
                                    const UnitTypeConfig* lootUnit, int unitLevel, int kills, bool victory);

    /// A duel decided in one turn without kills, never played: a win with the player's hero standing, to be sent as
    /// the developers' win (a cheat), which a back end that allows cheats counts from its level and win alone; a loss
    /// with the player's hero at 0 that dealt nothing, as a loss's report must hold its damage.
    static GeneratedBattleResult Duel(const Encounter& encounter, bool victory);

    std::shared_ptr<GameEndData> gameEndData;
    /// For the encounter's location.
    LevelPlayData playData;
};

}  // namespace grix
