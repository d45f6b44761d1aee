// The unit calculator's searches: the strongest units of a collection, and the line-ups that they would make.

#include <algorithm>
#include <array>

#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"

namespace grix::UnitCalculator {

namespace {

// Sets both the number of buckets when dealing and the size at which GetPotentialBoutPower takes a
// line-up as full.
constexpr size_t kNumColors = LineupRestriction::allLineupElements.size();
constexpr int kMaxTreasureCaveLineups = 3;

/// The place of the element in a line-up, or -1 for one that never enters it.
int ColorBucket(UnitElement element) {
    // The index follows the order of allLineupElements, so walking the buckets from first to last
    // yields units in line-up order.
    const auto& colors = LineupRestriction::allLineupElements;
    const auto found = std::ranges::find(colors, element);
    return found != colors.end() ? static_cast<int>(found - colors.begin()) : -1;
}

int GetGearLevel(const UserProgressionData& userProgressionData) {
    return userProgressionData.items.GetTotalHeroGearLevel(false);
}

void SortStrongestFirst(std::vector<UnitPower>& powers) {
    // Stable, so units of equal power keep the order in which they were collected; the result
    // therefore depends on that order, unlike with the sort by id below.
    std::ranges::stable_sort(powers,
                             [](const UnitPower& left, const UnitPower& right) { return left.power > right.power; });
}

/// Strongest first, and equals by their unit's id: the device and the back end list a player's units in orders of
/// their own (a change made on the device comes in its own order until the next full state), and both must deal the
/// same line-ups from them.
void SortStrongestFirstAndEqualsById(std::vector<UnitPower>& powers) {
    std::ranges::stable_sort(powers, [](const UnitPower& left, const UnitPower& right) {
        if (left.power != right.power) {
            return left.power > right.power;
        }
        // Reached only for equal power. Two units of 700 with ids "a" and "b" come out as "a", "b"
        // whichever was listed first.
        return left.unitConfig.Type().id < right.unitConfig.Type().id;
    });
}

}  // namespace

const UnitTypeConfig* GetMostPowerfulUnit(const std::vector<const UnitTypeConfig*>& unitTypes,
                                          const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
                                          const Encounter* encounter) {
    const int equipmentLevel = GetGearLevel(userProgressionData);
    const UnitTypeConfig* best = nullptr;
    int bestPower = 0;
    for (const UnitTypeConfig* unitType : unitTypes) {
        const int power = GetUnitPowerWithIdolsEquipmentAndBuffs(unitType, equipmentLevel, encounter, gameConfig,
                                                                 userProgressionData);
        // Strictly greater, starting from 0: of 300, 450 and 450 the second unit wins, and a unit
        // worth 0 is never picked.
        if (power > bestPower) {
            best = unitType;
            bestPower = power;
        }
    }
    return best;
}

// With powers 900, 700 and 500, an aim of 600 picks the 700, an aim of 700 picks the 900 because
// equal is not enough, and an aim of 950 falls back to the 900. The caller's own list is reordered
// on the way.
const UnitTypeConfig* GetMorePowerfulUnit(std::vector<const UnitTypeConfig*>& unitTypes, const GameConfig& gameConfig,
                                          const UserProgressionData& userProgressionData, const Encounter* encounter,
                                          float powerAimedFor) {
    if (unitTypes.empty()) {
        return nullptr;
    }

    const int equipmentLevel = GetGearLevel(userProgressionData);
    // Works out the whole unit anew on every call, twice per comparison in the sort. The player's
    // progress must stay unchanged meanwhile, or the comparisons would contradict each other.
    const auto powerOf = [&](const UnitTypeConfig* unitType) {
        return GetUnitPowerWithIdolsEquipmentAndBuffs(unitType, equipmentLevel, encounter, gameConfig,
                                                      userProgressionData);
    };
    std::ranges::stable_sort(unitTypes, [&](const UnitTypeConfig* left, const UnitTypeConfig* right) {
        return powerOf(left) > powerOf(right);
    });

    // From the weakest up, the first one that is strong enough.
    for (auto unitType = unitTypes.rbegin(); unitType != unitTypes.rend(); ++unitType) {
        if (static_cast<float>(powerOf(*unitType)) > powerAimedFor) {
            return *unitType;
        }
    }
    // Nobody exceeds the aim, so the strongest is returned. The early return for an empty list
    // guarantees that there is a first element.
    return unitTypes.front();
}

std::vector<UnitPower> GetTreasureCaveUnitPowers(const std::vector<const UnitTypeConfig*>& availableUnitsForProgress,
                                                 const GameConfig& gameConfig, const UnitProgressionData& units) {
    std::vector<UnitPower> powers;
    for (const UnitTypeConfig* unitType : availableUnitsForProgress) {
        // Null entries are skipped, so the result can be shorter than the list and its indexes
        // need not match.
        if (unitType == nullptr) {
            continue;
        }
        UnitConfig unitConfig = UnitConfigFactory::CreateFromProgression(*unitType, units.GetUnitProgress(unitType),
                                                                         gameConfig, {}, {}, {}, false);
        // Must be worked out before the config is moved into the result on the next line.
        const int power = GetTotalUnitPowerWithIdols(unitConfig, gameConfig);
        powers.push_back({.unitConfig = std::move(unitConfig), .power = power});
    }
    return powers;
}

std::vector<std::vector<UnitPower>> GetTreasureCavesSimulateLineupsForUnits(
    const std::vector<const UnitTypeConfig*>& availableUnitsForProgress, const GameConfig& gameConfig,
    const UserProgressionData& userProgressionData) {
    return DealTreasureCavesSimulateLineups(
        GetTreasureCaveUnitPowers(availableUnitsForProgress, gameConfig, userProgressionData.units));
}

// Takes the list by value so that the units can be moved into the buckets without touching the
// caller's list.
std::vector<std::vector<UnitPower>> DealTreasureCavesSimulateLineups(std::vector<UnitPower> unitPowers) {
    std::array<std::vector<UnitPower>, kNumColors> buckets;
    for (UnitPower& unitPower : unitPowers) {
        // Units whose element has no place in a line-up are dropped here and appear in no result.
        if (const int bucket = ColorBucket(unitPower.unitConfig.Type().element); bucket >= 0) {
            buckets[bucket].push_back(std::move(unitPower));
        }
    }

    size_t largest = 0;
    for (std::vector<UnitPower>& bucket : buckets) {
        SortStrongestFirstAndEqualsById(bucket);
        largest = std::max(largest, bucket.size());
    }

    // The colour with the most units decides the number, up to the limit, so no line-up is ever
    // empty. With 5, 2, 1 and 0 units per colour, three line-ups come out, holding 3, 2 and 1
    // units. No usable units give no line-ups.
    const size_t numLineups = std::min(static_cast<size_t>(kMaxTreasureCaveLineups), largest);
    std::vector<std::vector<UnitPower>> lineups(numLineups);
    for (size_t lineup = 0; lineup < numLineups; ++lineup) {
        for (const std::vector<UnitPower>& bucket : buckets) {
            // Each bucket gives its n-th strongest unit to the n-th line-up. A colour that has run
            // out is left out without a gap, so a unit's position does not tell its colour.
            if (lineup < bucket.size()) {
                lineups[lineup].push_back(bucket[lineup]);
            }
        }
    }
    return lineups;
}

int GetPotentialBoutPower(const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
                          const LocationConfig* location, GameMode gameMode, int numUnitsNeededPerColor) {
    // A negative count is treated as 0 and gives a power of 0.
    std::vector<std::vector<UnitConfig>> lineups(std::max(numUnitsNeededPerColor, 0));
    const std::vector<std::shared_ptr<LiveEventProgressionData>> activeLiveEvents =
        userProgressionData.liveEvents.GetActiveLiveEvents();
    // Each call appends at most one unit of its colour to a line-up, so a line-up that reaches the
    // full size holds exactly one of each.
    for (const UnitElement color : LineupRestriction::allLineupElements) {
        GetMostPowerfulUnitsForColor(lineups, color, numUnitsNeededPerColor, gameConfig, userProgressionData, location,
                                     gameMode, activeLiveEvents, true);
    }

    // Read once, so that all line-ups are judged with the global buffs of the same moment.
    const DateTime serverTime = TimeManager::ServerTimeUtc();
    const int heroLevel = userProgressionData.hero.level;
    const int equipmentLevel = GetGearLevel(userProgressionData);
    int power = 0;
    for (const std::vector<UnitConfig>& lineup : lineups) {
        // Short line-ups must be left out here, because the team power below normalises and would
        // score three units as four. With two units needed per colour and only one purple owned,
        // the first line-up counts and the second adds nothing. The hero's level and gear count
        // anew in each full line-up.
        if (lineup.size() == kNumColors) {
            power += GetTeamPowerWithEquipmentAndGlobalBuffs(lineup, heroLevel, equipmentLevel, gameConfig,
                                                             userProgressionData, serverTime);
        }
    }
    return power;
}

void GetMostPowerfulUnitsForColor(std::vector<std::vector<UnitConfig>>& resultingLineups, UnitElement color,
                                  int numUnitsPerColor, const GameConfig& gameConfig,
                                  const UserProgressionData& userProgressionData, const LocationConfig* location,
                                  GameMode gameMode,
                                  const std::vector<std::shared_ptr<LiveEventProgressionData>>& activeLiveEvents,
                                  bool populateBuffs) {
    const int equipmentLevel = GetGearLevel(userProgressionData);
    std::vector<UnitPower> powers;
    for (const auto& [unitId, unitProgress] : userProgressionData.units.units) {
        const UnitTypeConfig* unitType = unitProgress.unitConfig;
        // Only units in the player's progress are looked at; entries without a unit type are
        // passed over.
        if (unitType == nullptr || unitType->element != color) {
            continue;
        }
        std::optional<UnitConfig> unitConfig = UnitConfigFactory::CreateFromProgression(
            unitType, userProgressionData, gameConfig, location, gameMode, {}, activeLiveEvents, populateBuffs);
        // Reads the config, so it has to come before the move on the next line.
        const int power = GetTotalUnitPowerWithIdolsAndEquipment(*unitConfig, equipmentLevel, gameConfig);
        powers.push_back({.unitConfig = std::move(*unitConfig), .power = power});
    }
    SortStrongestFirst(powers);

    // Three limits apply: the units found, the number asked for, and the line-ups the caller has
    // prepared, since none are created here. Five units found, three asked for and two line-ups
    // give two units.
    const size_t numTaken =
        std::min({powers.size(), static_cast<size_t>(std::max(numUnitsPerColor, 0)), resultingLineups.size()});
    for (size_t taken = 0; taken < numTaken; ++taken) {
        // Appends at the end, so the order of the caller's calls sets the order of colours within
        // a line-up.
        resultingLineups[taken].push_back(std::move(powers[taken].unitConfig));
    }
}

}  // namespace grix::UnitCalculator
