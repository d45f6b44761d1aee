#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitStats.h"

namespace grix {

struct UnitFilterConfig;
struct UnitModifierConfig;
struct UnitTypeConfig;

/// The units that a modifier is for. A unit must match every part that is set.
struct UnitStatModifierTargets {
    std::vector<Rarity> rarities;
    std::optional<UnitRace> unitRace;
    std::optional<UnitRole> unitRole;
    std::vector<const UnitTypeConfig*> units;
};

/// A stat boost that an encounter gives to some units, in the simple form that the screens before a battle can show.
struct UnitStatModifier : UnitStatModifierTargets {
    std::optional<UnitStats> additiveStats;
    std::optional<UnitStats> absoluteStats;
};

/// Turns the content's unit modifiers into that form, and refuses, with an error, those that do not fit it.
namespace UnitStatModifierFactory {

/// One bad modifier voids the whole set.
std::optional<std::vector<UnitStatModifier>> GetUnitStatModifiers(const std::vector<UnitModifierConfig>& unitModifiers);
std::optional<UnitStatModifier> GetUnitStatModifier(const UnitModifierConfig& unitModifier);
/// Each filter must narrow the units by exactly one kind, and no two by the same.
std::optional<UnitStatModifierTargets> GetRaceAndRaritiesAndUnits(const std::vector<UnitFilterConfig>& filters);
/// False for a filter that offers alternatives of different kinds.
bool ValidateFilterOr(const UnitFilterConfig& filter);

}  // namespace UnitStatModifierFactory

/// The lines of a list of stat changes. `stat` is the label with its colon; a change of 0 gives no line.
namespace StatsUtil {

std::string AddStat(std::string_view stat, int value);
std::string AddStat(std::string_view stat, std::string_view text);
std::string AddStatPercent(std::string_view stat, float value);

}  // namespace StatsUtil
}  // namespace grix
