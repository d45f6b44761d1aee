/*
 * Selects, filters and orders units, above all to suggest line-ups. Line-up building goes element
 * by element: the content's units that may fill the slot are gathered, those that are not owned or
 * are excluded are dropped, and UnitCalculator picks one of the rest by power. GetUnitTypes is a
 * separate route that answers a UnitFilter. Sorting without an encounter reads powers from one
 * cache shared by all callers, which expires through Update or is cleared by
 * InvalidateUnitPowerCache.
 */
#include "progress/units/UnitUtils.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/OrderedMap.h"
#include "base/Rounding.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/lineups/LineupUtil.h"
#include "content/units/UnitFilter.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/engine/IntervalScheduler.h"
#include "core/logging/GrixLogger.h"
#include "core/math/GlobalRandom.h"
#include "engine/scene/Time.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {
namespace {

// Until this much time has been passed to Update, or the cache is cleared by hand, a change in
// rank, idols or gear may not show in a sort made without an encounter.
constexpr float kPowerCacheSeconds = 15;

// The key is the unit's id alone. Gear level, content and player data are not part of it, so after
// a switch of any of these the old powers are still returned until the cache is cleared.
struct PowerCache {
    OrderedMap<std::string, int> powers;
    IntervalScheduler timer{kPowerCacheSeconds};

    PowerCache() {
        // Due only once a whole interval has passed.
        timer.Reset();
    }
};

// Built on first use, so the first interval counts from the first sort or Update, not from program
// start.
PowerCache& Cache() {
    static PowerCache cache;
    return cache;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

template <class T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::ranges::find(values, value) != values.end();
}

// The mask may combine several elements, and one in common is enough. An empty mask matches no
// unit.
bool SharesElement(const UnitTypeConfig& unit, UnitElement mask) {
    return (unit.element & mask) != UnitElement::NONE;
}

// All set criteria must hold, and one that is not set restricts nothing. A list that is set but
// empty is different: an empty onlyUnits rejects every unit, an empty excludeUnits none. Sacrifice
// is tested only when crusade data is given.
bool PassesCriteria(const UnitTypeConfig& unit, const UnitFilter& filter,
                    const CrusadeProgressionData* crusadeProgressionData) {
    if (crusadeProgressionData != nullptr) {
        const bool sacrificed = crusadeProgressionData->IsUnitSacrificed(unit.id);
        if ((filter.mustNotBeSacrificed && sacrificed) || (filter.mustBeSacrificed && !sacrificed)) {
            return false;
        }
    }
    if (filter.excludeUnits && Contains(*filter.excludeUnits, unit.id)) {
        return false;
    }
    if (filter.onlyUnits && !Contains(*filter.onlyUnits, unit.id)) {
        return false;
    }
    if (filter.unitRaces && !Contains(*filter.unitRaces, unit.race)) {
        return false;
    }
    if (filter.unitRoles && !Contains(*filter.unitRoles, unit.role)) {
        return false;
    }
    if (filter.unitRarity && unit.rarity != *filter.unitRarity) {
        return false;
    }
    if (filter.unitRarities && !Contains(*filter.unitRarities, unit.rarity)) {
        return false;
    }
    // The last word goes to andUnits, which narrows only the elements it names; units of other
    // elements pass because of the true.
    return UnitUtils::UnitMeetsElementDependantRestriction(unit, filter.andUnits ? &*filter.andUnits : nullptr, true);
}

int GetPower(const UnitTypeConfig* unit, int equipmentLevel, const Encounter* encounter, const GameConfig& gameConfig,
             const UserProgressionData& userProgressionData) {
    PowerCache& cache = Cache();
    // With an encounter the cache is neither read nor written, so each such call works the power
    // out afresh.
    if (encounter == nullptr) {
        if (const int* cached = cache.powers.Find(unit->id)) {
            return *cached;
        }
    }
    const int power = UnitCalculator::GetUnitPowerWithIdolsEquipmentAndBuffs(unit, equipmentLevel, encounter,
                                                                             gameConfig, userProgressionData);
    // A power for an encounter carries its buffs and would misorder the sorts made without one.
    if (encounter == nullptr) {
        cache.powers[unit->id] = power;
    }
    return power;
}

/// The owned eligible units of an element, without the excluded ones.
std::vector<const UnitTypeConfig*> GetCandidates(const LineupRestriction* lineupRestriction,
                                                 const GameConfig& gameConfig,
                                                 const UserProgressionData& userProgressionData, UnitElement element,
                                                 const std::vector<std::string>* excludedUnitIds) {
    std::vector<const UnitTypeConfig*> units =
        UnitUtils::GetEligibleUnitsOfElement(lineupRestriction, gameConfig, element);
    // No crusade data is passed, so a sacrificed unit stays a candidate unless the caller lists it
    // in excludedUnitIds.
    UnitUtils::FilterUnits(units, false, userProgressionData, nullptr, excludedUnitIds);
    return units;
}

// Goes past the cache, so the figure reflects the current progress and the encounter's buffs.
int PowerWithBuffs(const UnitTypeConfig* unit, const Encounter* encounter, const GameConfig& gameConfig,
                   const UserProgressionData& userProgressionData) {
    return UnitCalculator::GetUnitPowerWithIdolsEquipmentAndBuffs(
        unit, userProgressionData.items.GetTotalHeroGearLevel(true), encounter, gameConfig, userProgressionData);
}

}  // namespace

UnitElement UnitUtils::SlotIndexToUnitElement(int slotIndex) {
    // Checked before the cast below, which would turn a negative index into a huge one.
    if (slotIndex < 0 || slotIndex >= std::ssize(LineupRestriction::allLineupElements)) {
        throw std::out_of_range(fmt::format("slot index {} has no line-up element", slotIndex));
    }
    return LineupRestriction::allLineupElements[static_cast<size_t>(slotIndex)];
}

// Null units are skipped and duplicates kept, so the result can be shorter than the input and its
// indexes need not match.
std::vector<UnitElement> UnitUtils::GetUnitElements(const std::vector<const UnitTypeConfig*>& units) {
    std::vector<UnitElement> elements;
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr) {
            elements.push_back(unit->element);
        }
    }
    return elements;
}

// Compares the whole element value, unlike SharesElement, so a partial overlap does not count. A
// null list contains nothing.
bool UnitUtils::ListContainsUnitsOfElement(const std::vector<const UnitTypeConfig*>* units, UnitElement element) {
    return units != nullptr && std::ranges::any_of(*units, [element](const UnitTypeConfig* unit) {
               return unit != nullptr && unit->element == element;
           });
}

// The list binds only the elements that occur in it. If it holds a single red unit, every other
// red unit fails, while a blue one gets the value of and_. Units are compared by address, so both
// sides must point to the same config objects.
bool UnitUtils::UnitMeetsElementDependantRestriction(const UnitTypeConfig& unit,
                                                     const std::vector<const UnitTypeConfig*>* eligibleUnits,
                                                     bool and_) {
    if (ListContainsUnitsOfElement(eligibleUnits, unit.element)) {
        return std::ranges::find(*eligibleUnits, &unit) != eligibleUnits->end();
    }
    return and_;
}

std::vector<const UnitTypeConfig*> UnitUtils::GetUnitTypes(const UnitFilter& filter, const GameConfig& gameConfig,
                                                           const UserProgressionData& userProgressionData,
                                                           const CrusadeProgressionData* crusadeProgressionData) {
    std::vector<const UnitTypeConfig*> candidates;
    // Locked units come from the content and must be available. Owned units are taken as they are,
    // without a look at their available flag.
    if (filter.showLockedCreatures) {
        for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
            if (unit != nullptr && unit->available) {
                candidates.push_back(unit);
            }
        }
    } else {
        for (const auto& [unitId, unitProgress] : userProgressionData.units.units) {
            // An owned id that the content does not know is expected to come back as null; the
            // loop below logs and skips it.
            candidates.push_back(gameConfig.GetUnit(unitId, false));
        }
    }

    std::vector<const UnitTypeConfig*> passing;
    for (const UnitTypeConfig* unit : candidates) {
        if (unit == nullptr) {
            GrixLogger::LogError("Missing UnitType");
            continue;
        }
        if (!SharesElement(*unit, filter.element)) {
            continue;
        }
        // orUnits lets a unit in although it fails the criteria, the sacrifice test included. It
        // cannot override the element mask above. Without a list for the unit's element the false
        // leaves the decision to the criteria.
        if (PassesCriteria(*unit, filter, crusadeProgressionData) ||
            UnitMeetsElementDependantRestriction(*unit, filter.orUnits ? &*filter.orUnits : nullptr, false)) {
            passing.push_back(unit);
        }
    }

    // Must come before the random cut: with mostPowerful 10 and maxRandomSelection 3, the result
    // is three random units out of the ten strongest. The list stays sorted from strongest to
    // weakest.
    if (filter.mostPowerful > 0) {
        SortByPower(passing, userProgressionData, gameConfig, nullptr, true);
        if (std::ssize(passing) > filter.mostPowerful) {
            passing.resize(static_cast<size_t>(filter.mostPowerful));
        }
    }
    if (filter.maxRandomSelection > 0) {
        // Drops random units until the rest fit, which keeps the survivors in their order. The
        // upper bound given to Next is the size, so it has to be exclusive for the index to stay
        // inside the list.
        while (std::ssize(passing) > filter.maxRandomSelection) {
            const int index = GlobalRandom::Next(0, static_cast<int>(passing.size()));
            passing.erase(passing.begin() + index);
        }
    }
    return passing;
}

std::vector<const UnitTypeConfig*> UnitUtils::GetUnlockedUnitsForRarities(
    const std::vector<Rarity>& rarities, const GameConfig& gameConfig, const UserProgressionData& userProgressionData) {
    UnitFilter filter;
    // An empty list still counts as a set criterion, one that no unit's rarity meets.
    filter.unitRarities = rarities;
    return GetUnitTypes(filter, gameConfig, userProgressionData, nullptr);
}

std::vector<const UnitTypeConfig*> UnitUtils::GetUnlockedUnitsForRarity(
    Rarity rarity, const GameConfig& gameConfig, const UserProgressionData& userProgressionData) {
    return GetUnlockedUnitsForRarities({rarity}, gameConfig, userProgressionData);
}

// Erases in place and keeps the order of the rest. Null units always go. A null crusade or
// exclusion argument switches off its own test only.
void UnitUtils::FilterUnits(std::vector<const UnitTypeConfig*>& units, bool allowLocked,
                            const UserProgressionData& userProgressionData,
                            const CrusadeProgressionData* crusadeProgressionData,
                            const std::vector<std::string>* excludedUnitIds) {
    std::erase_if(units, [&](const UnitTypeConfig* unit) {
        if (unit == nullptr) {
            return true;
        }
        if (!allowLocked && !userProgressionData.units.HasCollectedUnit(unit)) {
            return true;
        }
        if (excludedUnitIds != nullptr && Contains(*excludedUnitIds, unit->id)) {
            return true;
        }
        return crusadeProgressionData != nullptr && crusadeProgressionData->IsUnitSacrificed(unit->id);
    });
}

// Looks only at the content, so the result includes units that the player does not own;
// FilterUnits removes those afterwards. The order is that of the content.
std::vector<const UnitTypeConfig*> UnitUtils::GetEligibleUnitsOfElement(const LineupRestriction* lineupRestriction,
                                                                        const GameConfig& gameConfig,
                                                                        UnitElement element) {
    // A restriction is judged per slot, so the element is translated to its slot once, before the
    // loop.
    const int slotIndex = UnitElementToSlotIndex(element);
    std::vector<const UnitTypeConfig*> units;
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        if (unit == nullptr) {
            GrixLogger::LogError("Missing UnitType");
            continue;
        }
        if (!unit->available) {
            continue;
        }
        // Without a restriction the slot still takes only its own element.
        if (lineupRestriction == nullptr
                ? unit->element == element
                : LineupRestrictionExtension::IsUnitEligible(*lineupRestriction, *unit, slotIndex)) {
            units.push_back(unit);
        }
    }
    return units;
}

// Weakest first unless reversed. Each power is fetched once before the sort, which keeps the
// comparisons consistent and avoids repeating a costly calculation. Null units count as 0 and stay
// in the list.
void UnitUtils::SortByPower(std::vector<const UnitTypeConfig*>& units, const UserProgressionData& userProgressionData,
                            const GameConfig& gameConfig, const Encounter* encounter, bool reverse) {
    const int equipmentLevel = userProgressionData.items.GetTotalHeroGearLevel(false);
    std::vector<std::pair<int, const UnitTypeConfig*>> powered;
    powered.reserve(units.size());
    for (const UnitTypeConfig* unit : units) {
        powered.emplace_back(
            unit == nullptr ? 0 : GetPower(unit, equipmentLevel, encounter, gameConfig, userProgressionData), unit);
    }
    std::ranges::stable_sort(powered, {}, &std::pair<int, const UnitTypeConfig*>::first);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = powered[i].second;
    }
    // Reversing also flips ties: units A and B of equal power, given in that order, come out as B,
    // A.
    if (reverse) {
        std::ranges::reverse(units);
    }
}

void UnitUtils::SortByColor(std::vector<const UnitTypeConfig*>& units) {
    // Stable, so units of the same colour keep their order; a sort by power made beforehand
    // survives within each colour.
    std::ranges::stable_sort(units, {}, [](const UnitTypeConfig* unit) {
        return unit == nullptr ? 0 : UnitElementExtensions::GetSortValue(unit->element);
    });
}

// Leaves the timer alone, so the next timed clearing may follow shortly after this one.
void UnitUtils::InvalidateUnitPowerCache() {
    Cache().powers.clear();
}

void UnitUtils::Update() {
    Update(engine::Time::Delta());
}

// Has to be called regularly with the time passed since the last call; otherwise cached powers
// last until someone clears them.
void UnitUtils::Update(float deltaSeconds) {
    if (Cache().timer.IsScheduled(deltaSeconds)) {
        InvalidateUnitPowerCache();
    }
}

// Picks for each element on its own, in the order of allLineupElements. An element without a
// candidate leaves no gap, so the line-up may be shorter and a position in it need not equal the
// slot index.
std::vector<const UnitTypeConfig*> UnitUtils::GetMostPowerfulLineup(const LineupRestriction* lineupRestriction,
                                                                    const GameConfig& gameConfig,
                                                                    const UserProgressionData& userProgressionData,
                                                                    const Encounter* encounter,
                                                                    const std::vector<std::string>* excludedUnitIds) {
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        const std::vector<const UnitTypeConfig*> units =
            GetCandidates(lineupRestriction, gameConfig, userProgressionData, element, excludedUnitIds);
        if (const UnitTypeConfig* unit =
                UnitCalculator::GetMostPowerfulUnit(units, gameConfig, userProgressionData, encounter)) {
            lineup.push_back(unit);
        }
    }
    return lineup;
}

int UnitUtils::GetPowerMargin(int opponentPower) {
    const float hundreds = static_cast<float>(opponentPower) / 30.0f / 100.0f;
    return FloorToInt(RoundHalfEven(hundreds) * 100.0f);
}

// Answers the opponent's line-up element by element, aiming a little above the unit of the same
// element. Against a power of 10000 the aim is 10300. Elements without a candidate are left out.
std::vector<const UnitTypeConfig*> UnitUtils::GetSlightlyMorePowerfulLineup(
    const LineupRestriction* lineupRestriction, const GameConfig& gameConfig,
    const UserProgressionData& userProgressionData, const Encounter* encounter,
    const std::vector<std::string>* excludedUnitIds, const std::vector<const UnitTypeConfig*>& opponentLineup) {
    const int equipmentLevel = userProgressionData.items.GetTotalHeroGearLevel(true);
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        std::vector<const UnitTypeConfig*> units =
            GetCandidates(lineupRestriction, gameConfig, userProgressionData, element, excludedUnitIds);
        // The first opposing unit of the element is the one that counts; null entries are passed
        // over.
        const auto opponent = std::ranges::find_if(opponentLineup, [element](const UnitTypeConfig* unit) {
            return unit != nullptr && unit->element == element;
        });
        const UnitTypeConfig* picked = nullptr;
        if (opponent == opponentLineup.end()) {
            // Nothing to measure against: the strongest of the element.
            picked = UnitCalculator::GetMostPowerfulUnit(units, gameConfig, userProgressionData, encounter);
        } else {
            // The opponent is known only by its type, so its power comes from the player's own
            // progress and gear, and without the encounter.
            const int power = UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(*opponent, equipmentLevel,
                                                                                     gameConfig, userProgressionData);
            const float aim = static_cast<float>(power + GetPowerMargin(power));
            picked = UnitCalculator::GetMorePowerfulUnit(units, gameConfig, userProgressionData, encounter, aim);
        }
        if (picked != nullptr) {
            lineup.push_back(picked);
        }
    }
    return lineup;
}

// Spreads a total power over the colours of the encounter's level. With a target of 3000 and three
// colours the first aim is 1000; if the pick has 1200, the 1800 left give the second an aim of
// 900.
std::vector<const UnitTypeConfig*> UnitUtils::GetTargetPowerLineup(const LineupRestriction* lineupRestriction,
                                                                   const GameConfig& gameConfig,
                                                                   const UserProgressionData& userProgressionData,
                                                                   const Encounter* encounter,
                                                                   const std::vector<std::string>* excludedUnitIds,
                                                                   float targetPower) {
    std::vector<UnitElement> elements;
    // Without an encounter or a level there are no colours, and the line-up is empty.
    if (encounter != nullptr && encounter->level != nullptr) {
        elements = encounter->level->playerUnitColors;
        // Optional colours go last, so the required ones are served first from the target.
        elements.insert(elements.end(), encounter->level->optionalPlayerUnitColors.begin(),
                        encounter->level->optionalPlayerUnitColors.end());
    }
    std::vector<const UnitTypeConfig*> lineup;
    float remaining = targetPower;
    const int count = static_cast<int>(elements.size());
    for (int i = 0; i < count; ++i) {
        const UnitElement element = elements[static_cast<size_t>(i)];
        // A colour that has no line-up slot is skipped, yet still moves i on. If it is the first
        // of three with a target of 3000, the next aim is 3000 / 2 = 1500.
        if (IndexOf(LineupRestriction::allLineupElements, element) < 0) {
            continue;
        }
        std::vector<const UnitTypeConfig*> units =
            GetCandidates(lineupRestriction, gameConfig, userProgressionData, element, excludedUnitIds);
        // Inside the loop count - i is at least 1, so this never divides by zero. After strong
        // picks the remainder, and with it the aim, can fall below zero.
        const float aim = remaining / static_cast<float>(count - i);
        if (const UnitTypeConfig* unit =
                UnitCalculator::GetMorePowerfulUnit(units, gameConfig, userProgressionData, encounter, aim)) {
            lineup.push_back(unit);
            // Takes off the power of the unit actually picked, not the aim, so a pick above or
            // below it is made up for by the later ones. A colour without a pick takes off
            // nothing.
            remaining -= static_cast<float>(PowerWithBuffs(unit, encounter, gameConfig, userProgressionData));
        }
    }
    return lineup;
}

// Extends the caller's list in place and returns the same reference. Units already in it are kept
// as they are, without a check against the restriction or the exclusions, and new ones go to the
// end.
std::vector<const UnitTypeConfig*>& UnitUtils::FillLineupWithMostPowerfulCreatures(
    std::vector<const UnitTypeConfig*>& lineup, const LineupRestriction* lineupRestriction,
    const GameConfig& gameConfig, const UserProgressionData& userProgressionData, const Encounter* encounter,
    const std::vector<std::string>* excludedUnitIds) {
    // Null entries yield no element, so their colours count as missing and are filled by an added
    // unit; the null itself stays in the list.
    const std::vector<UnitElement> present = GetUnitElements(lineup);
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        if (Contains(present, element)) {
            continue;
        }
        const std::vector<const UnitTypeConfig*> units =
            GetCandidates(lineupRestriction, gameConfig, userProgressionData, element, excludedUnitIds);
        if (const UnitTypeConfig* unit =
                UnitCalculator::GetMostPowerfulUnit(units, gameConfig, userProgressionData, encounter)) {
            lineup.push_back(unit);
        }
    }
    return lineup;
}

// True only when every line-up element has at least one owned unit that may fill its slot.
// Exclusions and crusade sacrifices are not considered, so a line-up built with exclusions can
// still come out short.
bool LineupUtil::HasEligibleLineup(const LineupRestriction& restriction, const GameConfig& gameConfig,
                                   const UserProgressionData& userProgressionData) {
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        std::vector<const UnitTypeConfig*> units =
            UnitUtils::GetEligibleUnitsOfElement(&restriction, gameConfig, element);
        UnitUtils::FilterUnits(units, false, userProgressionData, nullptr, nullptr);
        if (units.empty()) {
            return false;
        }
    }
    return true;
}

bool LineupUtil::HasEligibleLineup(const std::optional<LineupFiltersConfig>& lineupFiltersConfig,
                                   const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
                                   std::string_view logHint) {
    // The restriction is built anew for each call and lives only until the answer is returned, so
    // callers that ask often pay for it each time.
    return HasEligibleLineup(LineupRestriction::Create(lineupFiltersConfig, logHint), gameConfig, userProgressionData);
}

}  // namespace grix
