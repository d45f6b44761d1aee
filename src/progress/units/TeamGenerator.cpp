/*
 * Rates, completes and picks teams. A unit's rarity and rank map to one score and back, which lets
 * a partial line-up be filled with units of its average strength. The other path builds configs
 * from the player's progress, takes the strongest for each element and adds up the team's power. A
 * separate search ranks unit types by the hero stats they add. The picks by power and by stats
 * start from 0 and need a strictly higher value, so units that score 0 are not chosen and the
 * first of equals wins.
 */
#include "progress/units/TeamGenerator.h"

#include "base/Rounding.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"

namespace grix::TeamGenerator {

// The index selects the entry in rarityTeamPowerRanges and also sets the number of rank steps,
// index + 7. Uncommon and Rare share an entry, and a rarity not listed falls to 0, so the order of
// that table and these numbers must change together.
int GetRarityIndex(Rarity rarity) {
    switch (rarity) {
        case Rarity::Uncommon:
        case Rarity::Rare:
            return 1;
        case Rarity::Epic:
            return 2;
        case Rarity::Legendary:
            return 3;
        case Rarity::Mythical:
            return 4;
        default:
            return 0;
    }
}

// Spreads the ranks evenly over the rarity's range. If the range for index 1 ran from 100 to 150,
// rank 3 would give 3 / 8 * 50 + 100 = 118.75, cut to 118.
int GetRarityRankScore(Rarity rarity, int rank) {
    const int index = GetRarityIndex(rarity);
    const RarityTeamPowerRange& range = rarityTeamPowerRanges[static_cast<size_t>(index)];
    const float score =
        static_cast<float>(rank) / static_cast<float>(index + 7) * static_cast<float>(range.end - range.start) +
        static_cast<float>(range.start);
    return TruncateToInt(score);
}

// Inverse of GetRarityRankScore, with the same index + 7 steps. A score of 118 in a range from 100
// to 150 at index 1 gives 18 / 50 * 8 = 2.88, and rounding restores rank 3 where cutting would
// give 2.
void GetRarityRankFromScore(int score, Rarity& rarity, int& rank) {
    for (size_t index = 0; index < rarityTeamPowerRanges.size(); ++index) {
        const RarityTeamPowerRange& range = rarityTeamPowerRanges[index];
        // The end is exclusive, so where one range ends at the start of the next, the shared score
        // belongs to the later one.
        if (range.start <= score && score < range.end) {
            const float fraction =
                std::min(1.0f, static_cast<float>(score - range.start) / static_cast<float>(range.end - range.start));
            rarity = range.rarity;
            // A score at the very start of a range would give rank 0; within a range the lowest
            // rank is 1.
            rank = std::max(1, RoundToInt(fraction * static_cast<float>(index + 7)));
            return;
        }
    }
    // Scores outside all ranges end here, so both outputs are set on every path.
    rarity = Rarity::Common;
    rank = 0;
}

std::vector<UnitConfig> GenerateFullLineupForHeroStatContribution(const std::vector<UnitConfig>& units,
                                                                  const GameConfig& gameConfig) {
    // An empty list must leave here, because the average below divides by its size. A list of full
    // size is returned as it is, without a check that its elements differ.
    if (units.empty() || units.size() == LineupRestriction::allLineupElements.size()) {
        return units;
    }

    int64_t totalScore = 0;
    for (const UnitConfig& unit : units) {
        // A config without a unit type counts as Common and still weighs in the average, though it
        // gets no place in the line-up below.
        totalScore += GetRarityRankScore(unit.unit != nullptr ? unit.unit->rarity : Rarity::Common, unit.rank);
    }
    Rarity rarity = Rarity::Common;
    int rank = 0;
    GetRarityRankFromScore(static_cast<int>(totalScore / static_cast<int64_t>(units.size())), rarity, rank);

    std::vector<UnitConfig> lineup;
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        // The result follows the order of allLineupElements, not that of the input. If two given
        // units share an element, only the first is kept.
        const auto given = std::ranges::find_if(
            units, [&](const UnitConfig& unit) { return unit.unit != nullptr && unit.unit->element == element; });
        if (given != units.end()) {
            lineup.push_back(*given);
            continue;
        }
        for (const UnitTypeConfig* type : gameConfig.playerUnits) {
            if (type->rarity == rarity && type->element == element) {
                if (std::optional<UnitConfig> filler = UnitConfig::CreateFixed(type, rank, 0, 0)) {
                    lineup.push_back(std::move(*filler));
                }
                // Only the first type of the wanted rarity and element is tried. If there is none,
                // or no config can be made from it, the element stays without a unit and the
                // line-up comes out shorter.
                break;
            }
        }
    }
    return lineup;
}

// The result points into the vector passed in, so that vector must outlive it and stay unchanged.
// Null if the element has no unit with power above 0.
const UnitConfig* GetStrongestUnit(const std::vector<UnitConfig>& unitConfigs, UnitElement element,
                                   const GameConfig& gameConfig) {
    const UnitConfig* strongest = nullptr;
    int bestPower = 0;
    for (const UnitConfig& unitConfig : unitConfigs) {
        if (unitConfig.unit == nullptr || unitConfig.unit->element != element) {
            continue;
        }
        const int power = UnitCalculator::GetUnitPower(unitConfig, gameConfig, true, true, true);
        if (power > bestPower) {
            bestPower = power;
            strongest = &unitConfig;
        }
    }
    return strongest;
}

std::vector<std::optional<UnitConfig>> GetStrongestLineupWithRestrictions(
    const UserProgressionData& userProgressionData, const LineupFiltersConfig* restrictions,
    const GameConfig& gameConfig) {
    const std::vector<const UnitTypeConfig*> units =
        userProgressionData.units.GetAllUnitsMatchingAllFilters(restrictions);
    // This overload applies buffs but no live events, and the null location makes them the
    // campaign's.
    const std::vector<UnitConfig> unitConfigs =
        UnitConfigFactory::CreateFromProgression(units, userProgressionData, gameConfig, nullptr);
    std::vector<std::optional<UnitConfig>> lineup;
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        const UnitConfig* strongest = GetStrongestUnit(unitConfigs, element, gameConfig);
        // Copied, because the pointer refers to the local list that ends with this function. An
        // element without a unit keeps an empty place, so positions match allLineupElements.
        lineup.push_back(strongest != nullptr ? std::optional<UnitConfig>(*strongest) : std::nullopt);
    }
    return lineup;
}

int GetStrongestTeamPowerWithRestrictions(const UserProgressionData& userProgressionData,
                                          const LineupFiltersConfig* restrictions, const GameConfig& gameConfig,
                                          GameMode /*gameMode*/) {
    std::vector<UnitConfig> lineup;
    for (std::optional<UnitConfig>& unit :
         GetStrongestLineupWithRestrictions(userProgressionData, restrictions, gameConfig)) {
        // Empty places are dropped here, as the power calculation takes plain configs.
        if (unit) {
            lineup.push_back(std::move(*unit));
        }
    }
    return UnitCalculator::GetTeamPowerWithEquipmentAndGlobalBuffs(
        lineup, userProgressionData.hero.level, userProgressionData.items.GetTotalHeroGearLevel(true), gameConfig,
        userProgressionData, TimeManager::ServerTimeUtc());
}

const UnitTypeConfig* GetBestUnitForStatContribution(const GameConfig& gameConfig,
                                                     const UserProgressionData& userProgression,
                                                     UnitElement unitElement,
                                                     const LineupRestriction* lineupRestriction) {
    std::vector<const UnitTypeConfig*> candidates =
        UnitUtils::GetEligibleUnitsOfElement(lineupRestriction, gameConfig, unitElement);
    UnitUtils::FilterUnits(candidates, false, userProgression, nullptr, nullptr);
    const UnitTypeConfig* best = nullptr;
    int bestSum = 0;
    for (const UnitTypeConfig* unit : candidates) {
        const UnitProgress* progress = userProgression.units.GetUnitProgress(unit);
        // A unit without progress is judged at the rank it starts with, so it can be compared with
        // those that have some.
        const int rank = progress != nullptr ? progress->rank : unit->startRank;
        const HeroStatsData* increases = unit->GetHeroStatIncreasesAtRank(rank);
        // A unit with no stat entry for its rank sums to 0 and so cannot become the best; if this
        // holds for all candidates, the result is null.
        const int sum = increases != nullptr ? increases->GetSum() : 0;
        if (sum > bestSum) {
            bestSum = sum;
            best = unit;
        }
    }
    return best;
}

}  // namespace grix::TeamGenerator
