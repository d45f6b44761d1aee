#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "content/lineups/LineupFiltersConfig.h"

namespace grix {

/// Line-up filters in the form that quickly answers whether a unit may stand in a slot. It has either the five
/// eligibility lists or one restriction per slot; an empty list restricts nothing. Held by value.
///
///     const LineupRestriction onlyRare{.eligibleUnitRarities = {Rarity::Rare}};
struct LineupRestriction {
    /// The element of each line-up slot, in slot order.
    static constexpr std::array allLineupElements = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                                     UnitElement::PURPLE};

    /// The rarities that a line-up unit can have, rising.
    static constexpr std::array unitRarities = {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary,
                                                Rarity::Mythical};

    std::vector<UnitRace> eligibleUnitRaces;
    std::vector<Rarity> eligibleUnitRarities;
    std::vector<UnitRole> eligibleUnitRoles;

    /// Required units: each one shuts out the unlisted units of its element.
    std::vector<const UnitTypeConfig*> eligibleAndUnits;

    /// Eligible whatever the other lists say.
    std::vector<const UnitTypeConfig*> eligibleOrUnits;

    std::vector<LineupRestriction> slotRestrictions;

    /// Filters that this form cannot express are logged with `logHint` and give a restriction with nothing in it.
    static LineupRestriction Create(const std::optional<LineupFiltersConfig>& lineupFiltersConfig,
                                    std::string_view logHint);

    /// Logs every fault, not just the first.
    static bool ValidateLineupRestriction(const std::optional<LineupFiltersConfig>& lineupFiltersConfig,
                                          std::string_view logHint);

    /// Filters that name a colour apply slot by slot.
    static bool IsPerSlotRestriction(const std::optional<LineupFiltersConfig>& lineupFiltersConfig);
    static std::vector<LineupRestriction> GetSlotRestrictions(const LineupFiltersConfig& lineupFiltersConfig);

    // The list of the first unit filter that has one.
    static std::vector<UnitRace> GetUnitClasses(const LineupFiltersConfig& lineupFiltersConfig);
    static std::vector<Rarity> GetUnitRarities(const LineupFiltersConfig& lineupFiltersConfig);
    static std::vector<UnitRole> GetUnitRoles(const LineupFiltersConfig& lineupFiltersConfig);

    /// `and_` asks for units that a filter names alone, `or_` for those it names beside other criteria.
    static std::vector<const UnitTypeConfig*> GetUnits(const LineupFiltersConfig& lineupFiltersConfig, bool and_,
                                                       bool or_);

    /// The union of the slots' lists, to show all icons at once. One that is not per slot comes back as it is.
    static LineupRestriction Flatten(const LineupRestriction& lineupRestriction);

    bool HasRestrictions() const;

    /// Whether a line-up is remembered apart for this restriction. Rarities and slots do not count.
    bool HasRestrictionsForSaving() const;
};

namespace LineupRestrictionExtension {

/// A negative `slotIndex` asks about the unit's own slot. Without a restriction every unit is eligible.
bool IsUnitEligible(const LineupRestriction* lineupRestriction, const UnitTypeConfig& unitTypeConfig,
                    int slotIndex = -1);
bool IsUnitEligible(const LineupRestriction& lineupRestriction, const UnitTypeConfig& unitTypeConfig,
                    int slotIndex = -1);

/// Whether a required unit is owned for every element that has required units.
bool MeetsUnitRequirements(const LineupRestriction& lineupRestriction,
                           const std::function<bool(const UnitTypeConfig&)>& hasCollectedUnit);

}  // namespace LineupRestrictionExtension

namespace UnitUtils {

/// Throws std::out_of_range for an element that has no line-up slot.
int UnitElementToSlotIndex(UnitElement element);

}  // namespace UnitUtils

}  // namespace grix
