#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitElement.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct CrusadeProgressionData;
struct Encounter;
struct LineupFiltersConfig;
struct UnitFilter;
struct UnitTypeConfig;

/// Listing, filtering and ordering the player's units, and picking line-ups by power. Powers computed without an
/// encounter are cached for up to 15 seconds of frame time; `Update` clears the cache.
namespace UnitUtils {

/// Throws std::out_of_range for a slot index outside 0 to 3.
UnitElement SlotIndexToUnitElement(int slotIndex);
/// Skips null entries.
std::vector<UnitElement> GetUnitElements(const std::vector<const UnitTypeConfig*>& units);
bool ListContainsUnitsOfElement(const std::vector<const UnitTypeConfig*>* units, UnitElement element);
/// Whether the unit is one of the eligible units of its element; `and_` when the list has none of its element.
bool UnitMeetsElementDependantRestriction(const UnitTypeConfig& unit,
                                          const std::vector<const UnitTypeConfig*>* eligibleUnits, bool and_);

/// The units that the filter admits. The crusade record may be null.
std::vector<const UnitTypeConfig*> GetUnitTypes(const UnitFilter& filter, const GameConfig& gameConfig,
                                                const UserProgressionData& userProgressionData,
                                                const CrusadeProgressionData* crusadeProgressionData);
std::vector<const UnitTypeConfig*> GetUnlockedUnitsForRarities(const std::vector<Rarity>& rarities,
                                                               const GameConfig& gameConfig,
                                                               const UserProgressionData& userProgressionData);
std::vector<const UnitTypeConfig*> GetUnlockedUnitsForRarity(Rarity rarity, const GameConfig& gameConfig,
                                                             const UserProgressionData& userProgressionData);
/// Removes units not owned (unless `allowLocked`), the excluded ones, and those sacrificed in the crusade.
void FilterUnits(std::vector<const UnitTypeConfig*>& units, bool allowLocked,
                 const UserProgressionData& userProgressionData, const CrusadeProgressionData* crusadeProgressionData,
                 const std::vector<std::string>* excludedUnitIds);
/// The available player units of the content, in its order, that may stand in that element's slot.
std::vector<const UnitTypeConfig*> GetEligibleUnitsOfElement(const LineupRestriction* lineupRestriction,
                                                             const GameConfig& gameConfig, UnitElement element);

/// Weakest first, strongest first with `reverse`. Only powers computed without an encounter are cached.
void SortByPower(std::vector<const UnitTypeConfig*>& units, const UserProgressionData& userProgressionData,
                 const GameConfig& gameConfig, const Encounter* encounter, bool reverse);
void SortByColor(std::vector<const UnitTypeConfig*>& units);
void InvalidateUnitPowerCache();
/// Once a frame: clears the power cache every 15 seconds of frame time.
void Update();
void Update(float deltaSeconds);

// Line-ups picked by power: one unit per element in slot order, leaving out an element without an owned eligible unit.

std::vector<const UnitTypeConfig*> GetMostPowerfulLineup(const LineupRestriction* lineupRestriction,
                                                         const GameConfig& gameConfig,
                                                         const UserProgressionData& userProgressionData,
                                                         const Encounter* encounter,
                                                         const std::vector<std::string>* excludedUnitIds);
/// Each unit a little stronger than the opponent's of its element; the strongest unit where the opponent has none.
std::vector<const UnitTypeConfig*> GetSlightlyMorePowerfulLineup(
    const LineupRestriction* lineupRestriction, const GameConfig& gameConfig,
    const UserProgressionData& userProgressionData, const Encounter* encounter,
    const std::vector<std::string>* excludedUnitIds, const std::vector<const UnitTypeConfig*>& opponentLineup);
/// For the elements of the encounter's level, units whose power adds up to about the target.
std::vector<const UnitTypeConfig*> GetTargetPowerLineup(const LineupRestriction* lineupRestriction,
                                                        const GameConfig& gameConfig,
                                                        const UserProgressionData& userProgressionData,
                                                        const Encounter* encounter,
                                                        const std::vector<std::string>* excludedUnitIds,
                                                        float targetPower);
/// Adds the most powerful unit of each element that the line-up lacks, and returns the same line-up.
std::vector<const UnitTypeConfig*>& FillLineupWithMostPowerfulCreatures(
    std::vector<const UnitTypeConfig*>& lineup, const LineupRestriction* lineupRestriction,
    const GameConfig& gameConfig, const UserProgressionData& userProgressionData, const Encounter* encounter,
    const std::vector<std::string>* excludedUnitIds);

/// The margin above an opponent's power that the slightly stronger pick aims for.
int GetPowerMargin(int opponentPower);

}  // namespace UnitUtils

namespace LineupUtil {

/// Whether the player owns an eligible unit for every colour of a line-up.
bool HasEligibleLineup(const LineupRestriction& restriction, const GameConfig& gameConfig,
                       const UserProgressionData& userProgressionData);
bool HasEligibleLineup(const std::optional<LineupFiltersConfig>& lineupFiltersConfig, const GameConfig& gameConfig,
                       const UserProgressionData& userProgressionData, std::string_view logHint);

}  // namespace LineupUtil
}  // namespace grix
