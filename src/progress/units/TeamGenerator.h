#pragma once

#include <array>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitConfig.h"

namespace grix {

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

}  // namespace TeamGenerator
}  // namespace grix
