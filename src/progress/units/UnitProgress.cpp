/*
 * Reads and writes one unit of the collection, changes its rank, rune slots, idols and ability
 * levels, and matches units against the content's line-up filters. The matching functions hold no
 * rules of their own: they turn progress entries into plain ranks and hand units and ranks to the
 * filter. Units and entries come as two lists, where the entry at an index belongs to the unit at
 * the same index.
 */
#include "progress/units/UnitProgress.h"

#include "base/Archive.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

using UnitProgressExtensions::GetRankSafe;
using UnitProgressExtensions::GetRanksSafe;

void UnitProgress::Describe(Archive& archive) {
    archive.FieldAlways("unitId", unitId);
    GRIX_FIELDS(archive, rank);
    archive.FieldAlways("filledRuneSlots", filledRuneSlots);

    // In the file an empty idol slot is null.
    auto statues = Map(idols, [](const std::string& id) { return id.empty() ? std::nullopt : std::optional(id); });
    // The converted list goes back into idols only on reading, and only when the call returns
    // true. A stored null followed by "a" becomes an empty string and "a", so the second idol
    // keeps its index.
    if (archive.FieldAlways("statues", statues) && archive.IsReading()) {
        idols = Map(statues, [](const std::optional<std::string>& id) { return id.value_or(""); });
    }

    GRIX_FIELDS(archive, attackLevel, spellLevel);
}

// The new rank is not compared with the old one, so even a call with the present rank empties the
// slots.
void UnitProgress::ChangeRank(int newRank) {
    rank = newRank;
    filledRuneSlots.clear();
}

bool UnitProgress::HasUpgradedSlot(int slot) const {
    return Contains(filledRuneSlots, slot);
}

std::string UnitProgress::GetIdol(IdolSlot slot) const {
    return Get(idols, static_cast<int>(slot));
}

void UnitProgress::SetIdol(IdolSlot slot, std::string itemId) {
    Require(slot == IdolSlot::Left || slot == IdolSlot::Right, "a unit has two idol slots");
    const auto index = static_cast<size_t>(slot);
    // Grows the list just far enough for the slot and does not shrink it. Setting index 1 on an
    // empty list leaves index 0 as an empty string, which counts as an empty slot.
    idols.resize(std::max(idols.size(), index + 1));
    idols[index] = std::move(itemId);
}

void UnitProgress::RemoveIdol(IdolSlot slot) {
    if (const auto index = static_cast<size_t>(slot); index < idols.size()) {
        // The text is cleared and the entry stays, because erasing it would move a later idol to
        // another slot's index. A slot beyond the end of the list is empty already.
        idols[index].clear();
    }
}

int UnitProgress::GetAbilityLevel(UnitAbility ability) const {
    // Attack has a level of its own and any other ability shares spellLevel. SetAbilityLevel makes
    // the same split, and the two must agree.
    return ability == UnitAbility::Attack ? attackLevel : spellLevel;
}

void UnitProgress::SetAbilityLevel(UnitAbility ability, int level) {
    if (level < 0) {
        GrixLogger::LogError("Trying to set ability level < 0");
    }
    (ability == UnitAbility::Attack ? attackLevel : spellLevel) = level;
}

void UnitProgress::LevelUpAbility(UnitAbility ability) {
    SetAbilityLevel(ability, GetAbilityLevel(ability) + 1);
}

int UnitProgressExtensions::GetRankSafe(const UnitProgress* unitProgress) {
    // The -1 keeps a unit that is not owned apart from one that is owned at rank 0.
    return unitProgress != nullptr ? unitProgress->rank : -1;
}

std::vector<int> UnitProgressExtensions::GetRanksSafe(const std::vector<const UnitProgress*>& unitProgresses) {
    // Null entries become -1 and are not skipped, so each rank stays at the index of its unit.
    return Map(unitProgresses, GetRankSafe);
}

bool LineupFilterConfigExtension::MatchesAllFilters(const LineupFilterConfig& filter, const UnitTypeConfig* unit,
                                                    const UnitProgress* unitProgress) {
    return filter.MatchesAllFilters(unit, GetRankSafe(unitProgress));
}

int LineupFilterConfigExtension::GetNumMatches(const LineupFilterConfig& filter,
                                               const std::vector<const UnitTypeConfig*>& units,
                                               const std::vector<const UnitProgress*>& unitProgresses) {
    return filter.GetNumMatches(units, GetRanksSafe(unitProgresses));
}

bool LineupFilterConfigExtension::Match(const LineupFilterConfig& filter,
                                        const std::vector<const UnitTypeConfig*>& units,
                                        const std::vector<const UnitProgress*>& unitProgresses) {
    return filter.Match(units, GetRanksSafe(unitProgresses));
}

bool LineupFiltersConfigExtension::MatchesAllFilters(const LineupFiltersConfig& filters, const UnitTypeConfig* unit,
                                                     const UnitProgress* unitProgress) {
    return filters.MatchesAllFilters(unit, GetRankSafe(unitProgress));
}

bool LineupFiltersConfigExtension::MatchesFilter(const LineupFiltersConfig& filters,
                                                 const std::vector<const UnitTypeConfig*>& units,
                                                 const std::vector<const UnitProgress*>& unitProgresses) {
    return filters.MatchesFilter(units, GetRanksSafe(unitProgresses));
}

int LineupFiltersConfigExtension::GetNumMatchingFilters(const LineupFiltersConfig& filters,
                                                        const std::vector<const UnitTypeConfig*>& units,
                                                        const std::vector<const UnitProgress*>& unitProgresses) {
    return filters.GetNumMatchingFilters(units, GetRanksSafe(unitProgresses));
}

// The result keeps the order of units. A unit whose entry is null is still tested, with rank -1.
std::vector<const UnitTypeConfig*> LineupFiltersConfigExtension::GetAllUnitsMatchingAllFilters(
    const LineupFiltersConfig& filters, const std::vector<const UnitTypeConfig*>& units,
    const std::vector<const UnitProgress*>& unitProgresses) {
    std::vector<const UnitTypeConfig*> matching;
    for (int index = 0; index < std::ssize(units); ++index) {
        if (MatchesAllFilters(filters, units[index], Get(unitProgresses, index))) {
            matching.push_back(units[index]);
        }
    }
    return matching;
}

}  // namespace grix
