#pragma once

#include <memory>
#include <string>

#include "content/BotType.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct BattleConfig;
struct Encounter;
struct GameEndConditions;
struct HeroStats;
struct StartEncounterContext;
struct Universe;

/// Turns a started encounter into the configuration that its battle starts from. It changes nothing but the new
/// configuration, which shares the encounter's spells and mode configurations.
namespace BattleConfigHelper {

std::shared_ptr<BattleConfig> CreateBattleConfig(const Encounter& encounter, const Universe& universe,
                                                 std::shared_ptr<StartEncounterContext> startEncounterContext,
                                                 const UserProgressionData& userProgressionData,
                                                 const GameConfig& gameConfig);
/// The mode and its configurations, and a guild challenge's fortification grids.
void AddGameModeThings(BattleConfig& battleConfig, const Encounter& encounter);
/// The hero's health, and in a crusade what is left of it from the crusade's battles before.
int GetPlayerStartHp(const BattleConfig& battleConfig, const Encounter& encounter,
                     const UserProgressionData& userProgressionData);
int GetEnemyStartHp(const BattleConfig& battleConfig, const Encounter& encounter);
/// The villain's or the opponent's; without an opponent, the player's own.
HeroStats GetEnemyHeroStats(const Encounter& encounter, const HeroStats& playerHeroStats);
GameEndConditions GetGameEndConditions(const Encounter& encounter);
/// Medium for a value that names no bot type.
std::string GetAiConfigId(BotType botType);

/// The encounter that a recorded battle stands for, from its configuration alone: at its location, or at the
/// developers' location of its level when the content has no such location. A treasure hunt or cave battle gets its
/// mode's part too, since its end is reckoned by the mode.
std::shared_ptr<Encounter> CreateReplayEncounter(const BattleConfig& battleConfig, const GameConfig& gameConfig,
                                                 const Universe& universe);

}  // namespace BattleConfigHelper
}  // namespace grix
