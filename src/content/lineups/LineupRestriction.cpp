/*
 * Turns general line-up filters into plain eligibility lists and answers from those whether a unit
 * may be used. Create first has the filters validated, then builds either one set of lists for the
 * whole line-up or, once any filter names a colour, one set per slot. IsUnitEligible reads the
 * result and calls itself once more for the unit's own slot. Slots are identified throughout by
 * their position in allLineupElements, so slotRestrictions must keep that order and length. Units
 * are compared by address, so the pointers in the lists must refer to the same config objects that
 * callers pass in.
 */
#include "content/lineups/LineupRestriction.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// The message logged in RestrictionValidator::Check spells this number out, so the two must change
// together.
constexpr size_t kMaxUnitFilters = 3;

// The span points into `lineupFilter`, which must outlive it. Missing unit filters give an empty
// span, so callers can loop without a test of their own.
std::span<const UnitFilterConfig> UnitFiltersOf(const LineupFilterConfig& lineupFilter) {
    if (!lineupFilter.unitFilters) {
        return {};
    }
    return lineupFilter.unitFilters->filters;
}

template <typename T>
std::vector<T> GetFirstList(const LineupFiltersConfig& config, std::optional<std::vector<T>> UnitFilterConfig::* list) {
    for (const LineupFilterConfig& lineupFilter : config.lineupFilters) {
        for (const UnitFilterConfig& unitFilter : UnitFiltersOf(lineupFilter)) {
            // Tests only whether the list is present. A present but empty list therefore ends the
            // search too, and its empty result restricts nothing.
            if (unitFilter.*list) {
                return *(unitFilter.*list);
            }
        }
    }
    return {};
}

LineupRestriction CreateEligibilityLists(const LineupFiltersConfig& config) {
    return {
        .eligibleUnitRaces = LineupRestriction::GetUnitClasses(config),
        .eligibleUnitRarities = LineupRestriction::GetUnitRarities(config),
        .eligibleUnitRoles = LineupRestriction::GetUnitRoles(config),
        .eligibleAndUnits = LineupRestriction::GetUnits(config, true, false),
        .eligibleOrUnits = LineupRestriction::GetUnits(config, false, true),
    };
}

/// The last unit filter that names a colour or a unit decides.
UnitElement GetSlotColor(const LineupFilterConfig& lineupFilter) {
    // Stays NONE when no filter names a colour or unit, and since NONE is not a line-up element,
    // such a filter lands in no slot. Within one unit filter colours go before units, and only the
    // first entry counts: red and green together give red.
    UnitElement color = UnitElement::NONE;
    for (const UnitFilterConfig& unitFilter : UnitFiltersOf(lineupFilter)) {
        if (!IsNullOrEmpty(unitFilter.colors)) {
            color = unitFilter.colors->front();
        } else if (!IsNullOrEmpty(unitFilter.units)) {
            color = unitFilter.units->front()->element;
        }
    }
    return color;
}

template <typename T>
bool Allows(const std::vector<T>& eligible, T value) {
    return eligible.empty() || Contains(eligible, value);
}

// With two red units required, either of them passes and every other red unit fails, while a green
// unit passes because no required unit shares its element.
bool PassesAndUnits(const std::vector<const UnitTypeConfig*>& andUnits, const UnitTypeConfig& unit) {
    const auto hasSameElement = [&](const UnitTypeConfig* required) { return required->element == unit.element; };
    return Contains(andUnits, &unit) || std::ranges::none_of(andUnits, hasSameElement);
}

/// Checks one set of line-up filters for the shapes that a LineupRestriction cannot express.
class RestrictionValidator {
public:
    // One instance serves one whole set of filters, because the flags that detect repeats carry
    // over between Check calls. `logHint` is a view, so its text must outlive the validator.
    RestrictionValidator(bool perSlot, std::string_view logHint) : perSlot(perSlot), logHint(logHint) {}

    bool IsValid() const { return valid; }

    void Check(const LineupFilterConfig& lineupFilter) {
        const bool namesUnits = lineupFilter.unitFilters && !lineupFilter.unitFilters->GetUnits().empty();
        // A minimum is accepted where the filter names units or the set is per slot; otherwise the
        // lists apply to every unit and have no place for a count.
        if (lineupFilter.min != 0 && !namesUnits && !perSlot) {
            Fail(fmt::format("LineupRestriction min is {}. Should be 0 (apply to all units): ", lineupFilter.min));
        }
        if (lineupFilter.max != 0) {
            Fail(fmt::format("LineupRestriction max is {}. Should be 0 (apply to all units): ", lineupFilter.max));
        }
        if (UnitFiltersOf(lineupFilter).size() > kMaxUnitFilters && !perSlot) {
            Fail("LineupRestriction doesn't support more than 3 unit filters: ");
        }
        for (const UnitFilterConfig& unitFilter : UnitFiltersOf(lineupFilter)) {
            Check(unitFilter);
        }
    }

private:
    void Check(const UnitFilterConfig& unitFilter) {
        if (unitFilter.minRank != 0 || unitFilter.maxRank != 0) {
            Fail("LineupRestriction can not have minRank or maxRank: ");
        }

        // Counts the kinds of list within one filter, so classes beside rarities make 2 and fail.
        // Per slot, classes and roles are left out, since each slot gets its own lists; rarities
        // may still occur only once in the whole set.
        int numKinds = 0;
        if (unitFilter.classes && !perSlot) {
            UseOnce(classesSet, "LineupRestriction can not have multiple filters with classes: ");
            ++numKinds;
        }
        if (unitFilter.rarities) {
            UseOnce(raritiesSet, "LineupRestriction can not have multiple filters with rarities: ");
            ++numKinds;
        }
        if (unitFilter.roles && !perSlot) {
            UseOnce(rolesSet, "LineupRestriction can not have multiple filters with roles: ");
            ++numKinds;
        }
        if (numKinds > 1) {
            Fail("LineupRestriction can not have filter with multiple types of restrictions: ");
        }
    }

    void UseOnce(bool& isSet, std::string_view fault) {
        if (isSet) {
            Fail(fault);
        }
        isSet = true;
    }

    void Fail(std::string_view fault) {
        ZTLogger::LogError("{}{}", fault, logHint);
        // Only records the failure, so that checking goes on and later faults are logged as well.
        valid = false;
    }

    bool perSlot;
    std::string_view logHint;
    bool valid = true;
    bool classesSet = false;
    bool raritiesSet = false;
    bool rolesSet = false;
};

}  // namespace

LineupRestriction LineupRestriction::Create(const std::optional<LineupFiltersConfig>& lineupFiltersConfig,
                                            std::string_view logHint) {
    if (!lineupFiltersConfig || !ValidateLineupRestriction(lineupFiltersConfig, logHint)) {
        return {};
    }
    // Only one of the two forms is filled: the per-slot result leaves the five outer lists empty,
    // and the other leaves slotRestrictions empty.
    if (IsPerSlotRestriction(lineupFiltersConfig)) {
        return {.slotRestrictions = GetSlotRestrictions(*lineupFiltersConfig)};
    }
    return CreateEligibilityLists(*lineupFiltersConfig);
}

bool LineupRestriction::ValidateLineupRestriction(const std::optional<LineupFiltersConfig>& lineupFiltersConfig,
                                                  std::string_view logHint) {
    if (!lineupFiltersConfig) {
        return true;
    }

    RestrictionValidator validator(IsPerSlotRestriction(lineupFiltersConfig), logHint);
    for (const LineupFilterConfig& lineupFilter : lineupFiltersConfig->lineupFilters) {
        validator.Check(lineupFilter);
    }
    return validator.IsValid();
}

// A single filter with a colour switches the whole set to per-slot form. Naming a unit does not,
// even though GetSlotColor can derive a slot from it.
bool LineupRestriction::IsPerSlotRestriction(const std::optional<LineupFiltersConfig>& lineupFiltersConfig) {
    const auto namesColor = [](const LineupFilterConfig& filter) {
        return filter.unitFilters && !filter.unitFilters->GetColors().empty();
    };
    return lineupFiltersConfig && std::ranges::any_of(lineupFiltersConfig->lineupFilters, namesColor);
}

std::vector<LineupRestriction> LineupRestriction::GetSlotRestrictions(const LineupFiltersConfig& lineupFiltersConfig) {
    const std::vector<LineupFilterConfig>& filters = lineupFiltersConfig.lineupFilters;
    return Map(allLineupElements, [&](UnitElement element) {
        // Takes the first filter for each element. With filters for green and red, the result is
        // red's lists, an empty restriction, green's lists and another empty one; the empty
        // entries keep the index equal to the slot and allow any unit there.
        const auto filter = std::ranges::find(filters, element, GetSlotColor);
        return filter != filters.end() ? CreateEligibilityLists({.lineupFilters = {*filter}}) : LineupRestriction();
    });
}

std::vector<UnitRace> LineupRestriction::GetUnitClasses(const LineupFiltersConfig& lineupFiltersConfig) {
    return GetFirstList(lineupFiltersConfig, &UnitFilterConfig::classes);
}

std::vector<Rarity> LineupRestriction::GetUnitRarities(const LineupFiltersConfig& lineupFiltersConfig) {
    return GetFirstList(lineupFiltersConfig, &UnitFilterConfig::rarities);
}

std::vector<UnitRole> LineupRestriction::GetUnitRoles(const LineupFiltersConfig& lineupFiltersConfig) {
    return GetFirstList(lineupFiltersConfig, &UnitFilterConfig::roles);
}

std::vector<const UnitTypeConfig*> LineupRestriction::GetUnits(const LineupFiltersConfig& lineupFiltersConfig,
                                                               bool and_, bool or_) {
    const auto fits = [&](const UnitFilterConfig& filter) {
        // Presence alone counts as another criterion, even if that list is empty. A filter with
        // only units A answers to `and_`; one with roles and units B answers to `or_`.
        const bool hasOtherCriteria = filter.roles || filter.colors || filter.classes || filter.rarities;
        return filter.units && (hasOtherCriteria ? or_ : and_);
    };

    std::vector<const UnitTypeConfig*> units;
    for (const LineupFilterConfig& lineupFilter : lineupFiltersConfig.lineupFilters) {
        const std::span<const UnitFilterConfig> unitFilters = UnitFiltersOf(lineupFilter);
        // Takes at most one fitting unit filter from each line-up filter, but joins the finds of
        // all line-up filters.
        const auto found = std::ranges::find_if(unitFilters, fits);
        if (found != unitFilters.end()) {
            AddRange(units, *found->units);
        }
    }
    return units;
}

LineupRestriction LineupRestriction::Flatten(const LineupRestriction& lineupRestriction) {
    if (lineupRestriction.slotRestrictions.empty()) {
        return lineupRestriction;
    }

    LineupRestriction flat;
    // A slot without restrictions adds nothing to the union. If only the red slot asks for Rare,
    // the flat form asks it of all colours, so it must not replace the original in eligibility
    // checks.
    for (const LineupRestriction& slot : lineupRestriction.slotRestrictions) {
        AddRangeUnique(flat.eligibleUnitRaces, slot.eligibleUnitRaces);
        AddRangeUnique(flat.eligibleUnitRarities, slot.eligibleUnitRarities);
        AddRangeUnique(flat.eligibleUnitRoles, slot.eligibleUnitRoles);
        AddRangeUnique(flat.eligibleAndUnits, slot.eligibleAndUnits);
        AddRangeUnique(flat.eligibleOrUnits, slot.eligibleOrUnits);
    }
    return flat;
}

bool LineupRestriction::HasRestrictions() const {
    return HasRestrictionsForSaving() || !eligibleUnitRarities.empty() || !slotRestrictions.empty();
}

bool LineupRestriction::HasRestrictionsForSaving() const {
    return !eligibleUnitRaces.empty() || !eligibleUnitRoles.empty() || !eligibleAndUnits.empty() ||
           !eligibleOrUnits.empty();
}

bool LineupRestrictionExtension::IsUnitEligible(const LineupRestriction* lineupRestriction,
                                                const UnitTypeConfig& unitTypeConfig, int slotIndex) {
    return lineupRestriction == nullptr || IsUnitEligible(*lineupRestriction, unitTypeConfig, slotIndex);
}

bool LineupRestrictionExtension::IsUnitEligible(const LineupRestriction& lineupRestriction,
                                                const UnitTypeConfig& unitTypeConfig, int slotIndex) {
    const int ownSlot = IndexOf(LineupRestriction::allLineupElements, unitTypeConfig.element);
    // Comes before the test of eligibleOrUnits, so even those units are held to their own slot. A
    // green unit has slot 2: asking about slot 0 fails, and -1 skips the test.
    if (slotIndex >= 0 && slotIndex != ownSlot) {
        return false;
    }
    if (Contains(lineupRestriction.eligibleOrUnits, &unitTypeConfig)) {
        return true;
    }

    const std::vector<LineupRestriction>& slots = lineupRestriction.slotRestrictions;
    // ContainsIndex must come first, as ownSlot is negative for an element without a slot; such a
    // unit fails whenever there are slot restrictions. The inner call needs no slotIndex because
    // the position has been checked above.
    const bool fitsSlot =
        slots.empty() || (ContainsIndex(slots, ownSlot) && IsUnitEligible(slots[ownSlot], unitTypeConfig));
    return fitsSlot && Allows(lineupRestriction.eligibleUnitRaces, unitTypeConfig.race) &&
           Allows(lineupRestriction.eligibleUnitRarities, unitTypeConfig.rarity) &&
           Allows(lineupRestriction.eligibleUnitRoles, unitTypeConfig.role) &&
           PassesAndUnits(lineupRestriction.eligibleAndUnits, unitTypeConfig);
}

bool LineupRestrictionExtension::MeetsUnitRequirements(
    const LineupRestriction& lineupRestriction, const std::function<bool(const UnitTypeConfig&)>& hasCollectedUnit) {
    UnitElement required = UnitElement::NONE;
    UnitElement collected = UnitElement::NONE;
    for (const UnitTypeConfig* unit : lineupRestriction.eligibleAndUnits) {
        // Elements are combined as bit flags, so owning one of two required red units covers red.
        // If red and green are required and only red is owned, the masks differ and the result is
        // false. With no required units both stay NONE and the result is true.
        required |= unit->element;
        if (hasCollectedUnit(*unit)) {
            collected |= unit->element;
        }
    }
    return collected == required;
}

int UnitUtils::UnitElementToSlotIndex(UnitElement element) {
    const int slotIndex = IndexOf(LineupRestriction::allLineupElements, element);
    // Unlike LineupUtil::GetLineupIndex, which falls back to the last slot, this refuses an
    // element without a slot.
    if (slotIndex < 0) {
        throw std::out_of_range(fmt::format("element {} has no line-up slot", element));
    }
    return slotIndex;
}

}  // namespace grix
