#pragma once

#include <vector>

#include "content/items/ItemType.h"
#include "content/units/UnitEnums.h"
#include "content/units/UnitInfo.h"

namespace grix {

struct LineupFilterConfig;
struct LineupFiltersConfig;
struct UnitTypeConfig;

/// One creature of the player's collection.
struct UnitProgress : UnitInfo {
    /// Null while no content has known the id.
    const UnitTypeConfig* unitConfig = nullptr;

    void Describe(Archive& archive);

    void RankUp() { ChangeRank(rank + 1); }
    /// Empties the rune slots, which belong to one rank.
    void ChangeRank(int newRank);
    bool HasUpgradedSlot(int slot) const;
    bool IsAnyGemSlotFilled() const { return !filledRuneSlots.empty(); }

    /// Empty for an empty slot.
    std::string GetIdol(IdolSlot slot) const;
    void SetIdol(IdolSlot slot, std::string itemId);
    void RemoveIdol(IdolSlot slot);

    int GetAbilityLevel(UnitAbility ability) const;
    void SetAbilityLevel(UnitAbility ability, int level);
    void LevelUpAbility(UnitAbility ability);
};

namespace UnitProgressExtensions {

/// -1 for a unit that the player lacks.
int GetRankSafe(const UnitProgress* unitProgress);
std::vector<int> GetRanksSafe(const std::vector<const UnitProgress*>& unitProgresses);

}  // namespace UnitProgressExtensions

// The content's filters, matched against units with their progress. The two lists run in parallel.

namespace LineupFilterConfigExtension {

bool MatchesAllFilters(const LineupFilterConfig& filter, const UnitTypeConfig* unit, const UnitProgress* unitProgress);
int GetNumMatches(const LineupFilterConfig& filter, const std::vector<const UnitTypeConfig*>& units,
                  const std::vector<const UnitProgress*>& unitProgresses);
bool Match(const LineupFilterConfig& filter, const std::vector<const UnitTypeConfig*>& units,
           const std::vector<const UnitProgress*>& unitProgresses);

}  // namespace LineupFilterConfigExtension

namespace LineupFiltersConfigExtension {

bool MatchesAllFilters(const LineupFiltersConfig& filters, const UnitTypeConfig* unit,
                       const UnitProgress* unitProgress);
bool MatchesFilter(const LineupFiltersConfig& filters, const std::vector<const UnitTypeConfig*>& units,
                   const std::vector<const UnitProgress*>& unitProgresses);
int GetNumMatchingFilters(const LineupFiltersConfig& filters, const std::vector<const UnitTypeConfig*>& units,
                          const std::vector<const UnitProgress*>& unitProgresses);
std::vector<const UnitTypeConfig*> GetAllUnitsMatchingAllFilters(
    const LineupFiltersConfig& filters, const std::vector<const UnitTypeConfig*>& units,
    const std::vector<const UnitProgress*>& unitProgresses);

}  // namespace LineupFiltersConfigExtension
}  // namespace grix
