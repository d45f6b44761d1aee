/*
 * Answers questions about a creature type's ability levels: their stats, what each step costs,
 * which rank it needs and how far a level can rise before the next elevation. Most answers come
 * from walking the list of steps, where entry i leads from level i to i + 1, so a level doubles as
 * the index of the step that leaves it. Reads outside the lists are clamped or given a blank
 * value. The gold and dust of a step are copies taken by Init, which has to run after the costs
 * are filled in.
 */
#include "content/units/UnitTypeConfig.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/items/ItemConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

bool CheckIsElevation(const UnitTypeConfig& unit, int level) {
    if (!unit.IsElevation(level)) {
        GrixLogger::LogError("Should only use this method for elevation levels");
        return false;
    }
    return true;
}

}  // namespace

void UnitAbilityLevelUpCostAtLevel::Init(const GameConfig& gameConfig, Rarity rarity) {
    gold = GetAmount(gameConfig.standardItems.goldItem);
    dust = GetAmount(gameConfig.standardItems.GetAbilityDust(rarity));
}

int UnitAbilityLevelUpCostAtLevel::GetAmount(const ItemConfig* item) const {
    // Items are compared by pointer, and the first matching entry gives the amount; further
    // entries for the same item are not added up.
    const auto found = std::ranges::find(cost, item, &ItemAmountConfig::item);
    return found == cost.end() ? 0 : found->amount;
}

const UnitAbilityStats* UnitTypeConfig::GetAbilityStats(UnitAbility unitAbility, int level) const {
    return GetAbilityStats(unitAbility == UnitAbility::Attack ? attackStatsLevels : spellStatsLevels, level);
}

const UnitAbilityStats* UnitTypeConfig::GetAbilityStats(const std::vector<UnitAbilityStats>& stats, int level) {
    // Static, because callers receive a pointer to it that must outlive the call.
    static constexpr UnitAbilityStats kZero;
    if (stats.empty()) {
        return nullptr;
    }
    if (level < 0) {
        return &kZero;
    }
    return level < std::ssize(stats) ? &stats[level] : &stats.back();
}

int UnitTypeConfig::GetMaxAbilityLevel() const {
    // Read from the attack levels alone. Levels count from 0, so five entries give 4, and an empty
    // list gives 0 instead of -1.
    return std::max(0, static_cast<int>(attackStatsLevels.size()) - 1);
}

int UnitTypeConfig::GetMaxRank() const {
    return upgradeTable ? upgradeTable->GetMaxRank() : 0;
}

const HeroStatsData* UnitTypeConfig::GetHeroStatIncreasesAtRank(int rank) const {
    return unitHeroStatIncreases == nullptr ? nullptr : unitHeroStatIncreases->GetStatIncreasesAtRank(rank);
}

int UnitTypeConfig::GetMaxAbilityLevelForUnitRank(int rank) const {
    // A player's creature with a single ability level rightly has no steps.
    if (abilityLevelUpCosts.empty() && !(player && GetMaxAbilityLevel() == 0)) {
        GrixLogger::LogError("Missing abilityLevelUpCost for {}", id);
        return 0;
    }
    // The index of the first step whose rank is too high is also the level reached by taking all
    // steps before it. With minimum ranks 0, 0, 2, 4 and rank 2 that is index 3, so level 3. When
    // no step is too high, the end of the list gives the number of steps.
    const auto outOfReach =
        std::ranges::find_if(abilityLevelUpCosts, [rank](const auto& step) { return step.minRank > rank; });
    return static_cast<int>(outOfReach - abilityLevelUpCosts.begin());
}

const UnitAbilityLevelUpCostAtLevel& UnitTypeConfig::GetLevelUpCost(int fromLevel) const {
    static const UnitAbilityLevelUpCostAtLevel kBlank;
    if (abilityLevelUpCosts.empty()) {
        return kBlank;
    }
    return abilityLevelUpCosts[std::clamp(fromLevel, 0, static_cast<int>(abilityLevelUpCosts.size()) - 1)];
}

int UnitTypeConfig::GetRankNeededForLevel(int level) const {
    int rank = 0;
    // The step that leaves the level is included. A step with rank 0 keeps the earlier demand:
    // with minimum ranks 1, 0, 3, level 1 gives 1 and level 2 gives 3.
    for (int step = 0; step <= level && step < std::ssize(abilityLevelUpCosts); ++step) {
        if (abilityLevelUpCosts[step].minRank > 0) {
            rank = abilityLevelUpCosts[step].minRank;
        }
    }
    return rank;
}

bool UnitTypeConfig::UsesItemToLevelUp(std::string_view itemId, int currentLevel, int& minRank, int& costLevel,
                                       bool onlyElevationLevels) const {
    const auto isTheItem = [itemId](const ItemAmountConfig& entry) {
        return entry.item != nullptr && entry.item->id == itemId;
    };
    for (int level = std::max(0, currentLevel); level < std::ssize(abilityLevelUpCosts); ++level) {
        const UnitAbilityLevelUpCostAtLevel& step = abilityLevelUpCosts[level];
        if ((step.elevation || !onlyElevationLevels) && std::ranges::any_of(step.cost, isTheItem)) {
            minRank = step.minRank;
            costLevel = level;
            return true;
        }
    }
    // The outputs are written on failure too, with costLevel being the level passed in, so only
    // the return value tells whether the item was found.
    minRank = 0;
    costLevel = currentLevel;
    return false;
}

bool UnitTypeConfig::IsElevation(int level) const {
    return GetLevelUpCost(level).elevation;
}

int UnitTypeConfig::GetNumElevationsToLevel(int level) const {
    int count = 0;
    // The step at the level itself is not counted, as it has not been taken yet: with elevations
    // at 0 and 3, level 3 gives 1 and level 4 gives 2.
    for (int step = 0; step < level && step < std::ssize(abilityLevelUpCosts); ++step) {
        if (abilityLevelUpCosts[step].elevation) {
            ++count;
        }
    }
    return count;
}

int UnitTypeConfig::GetNumElevations() const {
    return GetNumElevationsToLevel(static_cast<int>(abilityLevelUpCosts.size()));
}

int UnitTypeConfig::GetNextLevelForElevationLevel(int level) const {
    return CheckIsElevation(*this, level) ? level + 1 : 0;
}

int UnitTypeConfig::GetLastLevelUnlockedByElevation(int level) const {
    if (!CheckIsElevation(*this, level)) {
        return 0;
    }
    const int lastStep = static_cast<int>(abilityLevelUpCosts.size()) - 1;
    // IsElevation reads the last step for any level past the end, so such a level can pass the
    // check and has to be brought back into the list.
    int last = std::min(level, lastStep);
    // Stops just before the next elevation: with elevations at 2 and 5, level 2 gives 4.
    while (last < lastStep && !IsElevation(last + 1)) {
        ++last;
    }
    return last;
}

int UnitTypeConfig::GetHighestLevelUnlockedByElevationsAt(int level) const {
    // Unlike the method above, this includes the given level and stops on the elevation: with
    // elevations at 2 and 5, level 3 gives 5, and level 2 gives 2 because its own step is one.
    for (int step = std::max(0, level); step < GetMaxAbilityLevel(); ++step) {
        if (IsElevation(step)) {
            return step;
        }
    }
    return GetMaxAbilityLevel();
}

}  // namespace grix
