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
class MenuSetupBase;
struct ReplayData;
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

/// The encounter that a recorded battle stands for: at its location, or at the developers' location of its level
/// when the content has no such location, with its game mode's part rebuilt from the recording (a bounty and a
/// crusade at their modes' standard locations). A treasure hunt or cave battle gets its mode's part too, since its
/// end is reckoned by the mode.
std::shared_ptr<Encounter> CreateReplayEncounter(const ReplayData& replay,
                                                 const UserProgressionData& userProgressionData,
                                                 const GameConfig& gameConfig, const Universe& universe,
                                                 const MenuSetupBase* menuSetup);

}  // namespace BattleConfigHelper
}  // namespace grix
