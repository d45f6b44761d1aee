#pragma once

#include <optional>
#include <vector>

#include "progress/units/UnitProgress.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct ItemConfig;
struct UnitTypeConfig;

/// Which creatures can use an item: the one a creature stone summons, those an idol (or a mold's idol) fits, and the
/// owned ones whose ability level-ups need a level-up component.
namespace EligibleCreaturesFinder {

/// Where an ability meets a level-up component.
struct AbilityRank {
    int currentLevel = 0;
    /// The unit rank that the using level needs.
    int costMinRank = 0;
    /// The first level, from the current one upward, whose level-up uses the item.
    int costLevel = 0;
};

/// One owned unit and the ability that uses the component; only one of the two is set.
struct RuneSortInfo {
    const UnitProgress* unit = nullptr;
    std::optional<AbilityRank> abilityLevelAttack;
    std::optional<AbilityRank> abilityLevelSpell;

    bool HasValidRank() const;
    bool HasValidLevel() const;
};

bool IsItemWithEligibleCreatures(const ItemConfig* item);
/// The two flag lists are filled only for level-up components, one flag per unit returned, and are none otherwise.
std::vector<const UnitTypeConfig*> GetEligibleCreaturesForItem(const ItemConfig* item,
                                                               const UserProgressionData& userProgressionData,
                                                               const GameConfig& gameConfig,
                                                               std::optional<std::vector<bool>>& validRanks,
                                                               std::optional<std::vector<bool>>& validLevels);
std::vector<const UnitTypeConfig*> GetEligibleCreaturesForSunGem(const ItemConfig* creatureStone);
/// Owned units only: first those whose rank allows the idol and whose slot is free, then the rest of those whose rank
/// allows it, then those whose slot is free, then the others; strongest first within each group.
std::vector<const UnitTypeConfig*> GetEligibleCreaturesForIdol(const ItemConfig* idol,
                                                               const UserProgressionData& userProgressionData,
                                                               const GameConfig& gameConfig);
/// Strongest first.
std::vector<const UnitTypeConfig*> GetEligibleCreaturesForRune(const ItemConfig* component,
                                                               const UserProgressionData& userProgressionData,
                                                               const GameConfig& gameConfig,
                                                               std::optional<std::vector<bool>>& validRanks,
                                                               std::optional<std::vector<bool>>& validLevels);

}  // namespace EligibleCreaturesFinder
}  // namespace grix
