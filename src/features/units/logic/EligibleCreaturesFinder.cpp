/*
 * Answers which creatures an item can be used on. One entry point picks the search by item type: a
 * creature stone gives its single unlocked unit, an idol or a mold's idol gives owned units sorted
 * by power and then grouped by fit, and a level-up component gives owned units with an ability
 * that still consumes it. The component search first gathers one record per unit with its power,
 * sorts the records, and then turns them into the unit list and two parallel flag lists. Missing
 * items or item data lead to an empty list.
 */
#include "features/units/logic/EligibleCreaturesFinder.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitFilter.h"
#include "content/units/UnitTypeConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"

namespace grix {
namespace {

using EligibleCreaturesFinder::AbilityRank;
using EligibleCreaturesFinder::RuneSortInfo;

// Points into `info`, so the result lives no longer than that record. Attack is looked at first;
// null means that neither ability uses the component.
const AbilityRank* SetAbility(const RuneSortInfo& info) {
    return info.abilityLevelAttack ? &*info.abilityLevelAttack
                                   : (info.abilityLevelSpell ? &*info.abilityLevelSpell : nullptr);
}

std::optional<AbilityRank> FindUse(const UnitTypeConfig& unit, const UnitProgress& owned, UnitAbility ability,
                                   const std::string& itemId) {
    // The current level goes in as the start of the search, and the call fills in the rank and
    // level of the level-up that uses the item. When nothing uses it, the half-filled record is
    // dropped for none.
    AbilityRank rank{.currentLevel = owned.GetAbilityLevel(ability)};
    if (!unit.UsesItemToLevelUp(itemId, rank.currentLevel, rank.costMinRank, rank.costLevel, true)) {
        return std::nullopt;
    }
    return rank;
}

}  // namespace

// With a needed rank of 4, a unit of rank 3 fails and one of rank 4 or 5 passes. A record without
// a unit or an ability fails too.
bool EligibleCreaturesFinder::RuneSortInfo::HasValidRank() const {
    const AbilityRank* ability = SetAbility(*this);
    return ability != nullptr && unit != nullptr && unit->rank >= ability->costMinRank;
}

// Equality means that the very next level-up takes the component. A unit at level 3 whose first
// use is at level 5 stays in the list, but gets false here until it reaches level 5.
bool EligibleCreaturesFinder::RuneSortInfo::HasValidLevel() const {
    const AbilityRank* ability = SetAbility(*this);
    return ability != nullptr && ability->currentLevel == ability->costLevel;
}

// Judges by type alone, so true can still go with an empty list, for instance when no owned unit
// fits. The cases must match those of the switch in `GetEligibleCreaturesForItem`.
bool EligibleCreaturesFinder::IsItemWithEligibleCreatures(const ItemConfig* item) {
    if (item == nullptr) {
        return false;
    }
    switch (item->itemType) {
        case ItemType::CreatureStone:
        case ItemType::Idol:
        case ItemType::IdolMold:
        case ItemType::AbilityLevelUpComponent:
        case ItemType::AbilityLevelUpComponentRunin:
            return true;
        default:
            return false;
    }
}

std::vector<const UnitTypeConfig*> EligibleCreaturesFinder::GetEligibleCreaturesForItem(
    const ItemConfig* item, const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
    std::optional<std::vector<bool>>& validRanks, std::optional<std::vector<bool>>& validLevels) {
    validRanks.reset();
    validLevels.reset();
    if (item == nullptr) {
        return {};
    }
    switch (item->itemType) {
        case ItemType::CreatureStone:
            return GetEligibleCreaturesForSunGem(item);
        case ItemType::Idol:
            return GetEligibleCreaturesForIdol(item, userProgressionData, gameConfig);
        case ItemType::IdolMold:
            // A mold without mold data passes null on, which the idol search answers with an empty
            // list.
            return GetEligibleCreaturesForIdol(item->mold ? item->mold->idol : nullptr, userProgressionData,
                                               gameConfig);
        case ItemType::AbilityLevelUpComponent:
        case ItemType::AbilityLevelUpComponentRunin:
            return GetEligibleCreaturesForRune(item, userProgressionData, gameConfig, validRanks, validLevels);
        default:
            return {};
    }
}

std::vector<const UnitTypeConfig*> EligibleCreaturesFinder::GetEligibleCreaturesForSunGem(
    const ItemConfig* creatureStone) {
    if (creatureStone == nullptr || !creatureStone->gem || creatureStone->gem->unlocks == nullptr) {
        return {};
    }
    return {creatureStone->gem->unlocks};
}

std::vector<const UnitTypeConfig*> EligibleCreaturesFinder::GetEligibleCreaturesForIdol(
    const ItemConfig* idol, const UserProgressionData& userProgressionData, const GameConfig& gameConfig) {
    if (idol == nullptr || !idol->idol) {
        return {};
    }
    const IdolSlot slot = idol->idol->slot;
    std::vector<const UnitTypeConfig*> units =
        UnitUtils::GetUnitTypes(UnitFilter::CreateIdolFilter(idol), gameConfig, userProgressionData, nullptr);
    const UnitProgressionData& collection = userProgressionData.units;
    // Drops units that aren't owned and those already wearing this same idol in its slot. The
    // grouping below reads the progress without a null check and relies on this step.
    std::erase_if(units, [&](const UnitTypeConfig* unit) {
        const UnitProgress* owned = collection.GetUnitProgress(unit);
        return owned == nullptr || owned->GetIdol(slot) == idol->id;
    });
    UnitUtils::SortByPower(units, userProgressionData, gameConfig, nullptr, true);

    // Rank outweighs a free slot: a unit whose rank allows the idol but whose slot is taken gets
    // 1, and so comes before one with a free slot but too low a rank, which gets 2.
    const auto group = [&](const UnitTypeConfig* unit) {
        const UnitProgress* owned = collection.GetUnitProgress(unit);
        const bool rankAllows = UnitProgressionData::IsCreatureRankEligibleForIdol(idol, owned->rank);
        const bool slotFree = owned->GetIdol(slot).empty();
        if (rankAllows) {
            return slotFree ? 0 : 1;
        }
        return slotFree ? 2 : 3;
    };
    // Has to be stable and has to follow the power sort, since that is what keeps the units of one
    // group in order of power.
    std::ranges::stable_sort(units, {}, group);
    return units;
}

std::vector<const UnitTypeConfig*> EligibleCreaturesFinder::GetEligibleCreaturesForRune(
    const ItemConfig* component, const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
    std::optional<std::vector<bool>>& validRanks, std::optional<std::vector<bool>>& validLevels) {
    validRanks.reset();
    validLevels.reset();
    if (component == nullptr) {
        return {};
    }
    std::vector<std::pair<int, RuneSortInfo>> infos;
    const int gearLevel = userProgressionData.items.GetTotalHeroGearLevel(false);
    for (const auto& [unitId, owned] : userProgressionData.units.units) {
        const UnitTypeConfig* unit = owned.unitConfig;
        if (unit == nullptr) {
            continue;
        }
        RuneSortInfo info{.unit = &owned};
        info.abilityLevelAttack = FindUse(*unit, owned, UnitAbility::Attack, component->id);
        // Spell is tried only when attack has no use for the component, which keeps at most one of
        // the two abilities set. A unit that needs it for both is thus judged by its attack.
        if (!info.abilityLevelAttack) {
            info.abilityLevelSpell = FindUse(*unit, owned, UnitAbility::Spell, component->id);
        }
        if (!info.abilityLevelAttack && !info.abilityLevelSpell) {
            continue;
        }
        const int power =
            UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(unit, gearLevel, gameConfig, userProgressionData);
        infos.emplace_back(power, info);
    }
    if (infos.empty()) {
        return {};
    }
    // Compares the power alone, as the records have no order of their own. Units of equal power
    // keep the order in which the collection gave them.
    std::ranges::stable_sort(infos, std::ranges::greater{}, &std::pair<int, RuneSortInfo>::first);
    std::vector<const UnitTypeConfig*> units;
    // Created only once there is a unit to return, so an empty result leaves both flag lists as
    // none rather than as empty lists.
    validRanks.emplace();
    validLevels.emplace();
    // One pass fills all three lists, so the flags at an index belong to the unit at that index.
    // Sorting or filtering the units afterwards would break that match.
    for (const auto& [power, info] : infos) {
        units.push_back(info.unit->unitConfig);
        validRanks->push_back(info.HasValidRank());
        validLevels->push_back(info.HasValidLevel());
    }
    return units;
}

}  // namespace grix
