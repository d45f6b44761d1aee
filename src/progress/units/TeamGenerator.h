#pragma once

#include <array>
#include <optional>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitConfig.h"

namespace grix {

class UserProgressionData;
enum class GameMode;
struct LineupFiltersConfig;
struct LineupRestriction;

/// Builds line-ups for battles that no player set up, and maps a unit's rarity and rank to a power score and back.
namespace TeamGenerator {

struct RarityTeamPowerRange {
    Rarity rarity = Rarity::Common;
    int start = 0;
    int end = 0;
};

/// The team powers that each rarity spans. The rows overlap.
inline constexpr std::array<RarityTeamPowerRange, 5> rarityTeamPowerRanges = {{
    {Rarity::Common, 800, 3500},
    {Rarity::Rare, 2000, 5800},
    {Rarity::Epic, 3400, 10800},
    {Rarity::Legendary, 5500, 19500},
    {Rarity::Mythical, 9300, 36000},
}};

/// The row of the rarity: Uncommon counts as Rare, Poor as Common.
int GetRarityIndex(Rarity rarity);
/// A rarity of index i spans i + 7 ranks, from its row's start to its end.
int GetRarityRankScore(Rarity rarity, int rank);
/// The lowest row that holds the score; Common and rank 0 for a score that no row holds.
void GetRarityRankFromScore(int score, Rarity& rarity, int& rank);

/// One unit per line-up element: those given, and for each missing element the first of the content's player units
/// of the line-up's average rarity and rank. A list of four, or an empty one, comes back as it is.
std::vector<UnitConfig> GenerateFullLineupForHeroStatContribution(const std::vector<UnitConfig>& units,
                                                                  const GameConfig& gameConfig);

// The player's strongest units.

/// The unit of that element with the highest power, with hero-stat contribution, ability power and buffs; the earlier
/// of equals. None when no unit of the element has a power above 0.
const UnitConfig* GetStrongestUnit(const std::vector<UnitConfig>& unitConfigs, UnitElement element,
                                   const GameConfig& gameConfig);
/// One entry per line-up element (red, yellow, green, purple), empty where the player has no unit that fits.
std::vector<std::optional<UnitConfig>> GetStrongestLineupWithRestrictions(
    const UserProgressionData& userProgressionData, const LineupFiltersConfig* restrictions,
    const GameConfig& gameConfig);
/// The team power of that line-up with the hero's level, gear and the global buffs of now. The mode is not used.
int GetStrongestTeamPowerWithRestrictions(const UserProgressionData& userProgressionData,
                                          const LineupFiltersConfig* restrictions, const GameConfig& gameConfig,
                                          GameMode gameMode);
/// The collected unit eligible for the element's slot whose hero stat increases at the player's rank sum highest;
/// null when none sums above 0.
const UnitTypeConfig* GetBestUnitForStatContribution(const GameConfig& gameConfig,
                                                     const UserProgressionData& userProgression,
                                                     UnitElement unitElement,
                                                     const LineupRestriction* lineupRestriction);

}  // namespace TeamGenerator
}  // namespace grix
