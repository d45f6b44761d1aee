#pragma once

#include <array>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "battle/definitions/skills/SpellConfig.h"
#include "content/units/UnitConfig.h"
#include "progress/hero/HeroStats.h"
#include "progress/units/TeamGenerator.h"
#include "tools/headless/GameTesterTeamConfig.h"

namespace grix {

/// The teams that the balancing tools play with: line-ups, hero stats and hero spells at a target power, made from a
/// team configuration. Every choice draws from the process-wide random source, never from a battle's.
namespace TeamGenerator {

/// Which rarity a team power draws, and where it blends into the next.
inline constexpr std::array<RarityTeamPowerRange, 5> rarityTeamPowersForBlending = {{
    {Rarity::Common, 0, 4400},
    {Rarity::Rare, 2600, 7000},
    {Rarity::Epic, 4600, 12000},
    {Rarity::Legendary, 7500, 20000},
    {Rarity::Mythical, 13000, 200000},
}};

/// Pairs of a team power and the hero level at it.
inline constexpr std::array<int, 8> powerToHeroLevelMapping = {1200, 1, 3000, 10, 8000, 20, 32000, 50};

/// The two standard hero spells.
inline constexpr std::string_view kSunSpellItemId = "item_spell_sunspear";
inline constexpr std::string_view kMoonSpellItemId = "item_spell_moonshield";

/// The power of the line-up with the hero, as one of four.
int GetTeamPower(const std::vector<UnitConfig>& units, const HeroStats& heroStats, const GameConfig& gameConfig);

/// One unit per colour, in order. Returns the team's power. An element for which no unit can be drawn throws
/// std::out_of_range, and no team is made.
int GenerateTeam(const GameConfig& gameConfig, const std::vector<UnitElement>& lineupColors,
                 GameTesterTeamConfig& teamConfig, std::vector<UnitConfig>& units, std::vector<SpellConfig>& spells,
                 HeroStats& heroStats, const std::vector<UnitConfig>* mimicLineup, bool forceMax, bool forceMin,
                 bool bountyVillain, bool pickFromBestEligibleRarity, std::span<const int> spellLevelThresholds);
/// Four units at their maximum rank with abilities off, but for the tested one when `enableAbility` is set. Returns
/// the team's power without ability power.
int GenerateTeamFromAbilityTest(const GameConfig& gameConfig, const AbilityTest& abilityTest,
                                std::vector<UnitConfig>& units, HeroStats& heroStats, bool enableAbility);

HeroStats GetHeroMatchingLineup(const std::vector<UnitConfig>& lineup, const GameConfig& gameConfig);
int GetHeroLevelAtTeamPower(int teamPower);
/// `Poor` stands for no forced rarity.
std::vector<Rarity> GetUnitRarities(const std::vector<UnitElement>& lineupColors, int teamPower,
                                    const std::vector<Rarity>* allowedRarities);

void AddPredefined(std::vector<UnitAndRank*>& candidates, UnitElement color, GameTesterTeamConfig& teamConfig,
                   const GameConfig& gameConfig);
void AddMimic(std::vector<UnitAndRank*>& candidates, std::deque<UnitAndRank>& made, UnitElement color,
              const std::vector<UnitConfig>* mimicLineup, const GameTesterTeamConfig& teamConfig);
void AddRandom(std::vector<UnitAndRank*>& candidates, std::deque<UnitAndRank>& made, UnitElement color,
               Rarity forcedRarity, const GameTesterTeamConfig& teamConfig, const GameConfig& gameConfig,
               bool pickFromBestEligibleRarity);
/// Null when the content lacks the unit.
std::optional<UnitConfig> CreateUnitConfig(const UnitAndRank& unitAndRank, const GameConfig& gameConfig);

/// `Poor` for no rarities.
Rarity GetRandomRarity(const std::vector<Rarity>* rarities);
/// Weakens the units until the team is no stronger than the configuration's power, in at most 30 steps.
void DebuffUnits(const GameTesterTeamConfig& teamConfig, std::vector<UnitConfig>& units, int& currentPower);

}  // namespace TeamGenerator
}  // namespace grix
