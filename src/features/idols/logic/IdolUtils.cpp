/*
 * Works out which idols the owned molds lead to and whether an idol is worth equipping, keeping no
 * state of its own. The three owned-mold lists share one walk over the inventory and differ only
 * in the test made before an idol is appended. The fit test hands the idol's own rule an inflated
 * rank, while the comparison checks the unit's real rank and then weighs mold ranks. The question
 * about any unit first narrows the roster through the eligible-creatures finder, then runs the
 * comparison until one candidate passes.
 */
#include "features/idols/logic/IdolUtils.h"

#include <algorithm>
#include <string>

#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "features/units/logic/EligibleCreaturesFinder.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"

namespace grix::IdolUtils {
namespace {

/// High enough to meet every rank condition.
constexpr int kAnyRank = 999;

/// Calls `add` with the idol of each owned mold, in the inventory's order.
template <class Add>
void ForEachIdolOfOwnedMold(const ItemProgressionData& items, const GameConfig& gameConfig, Add add) {
    for (const auto& [itemId, amount] : items.GetAllItems()) {
        // An entry with amount 0 or less counts as not owned.
        if (amount <= 0) {
            continue;
        }
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        if (item != nullptr && item->mold && item->mold->idol != nullptr) {
            // Two owned molds that lead to the same idol add it twice; nothing here removes
            // duplicates.
            add(item->mold->idol);
        }
    }
}

}  // namespace

bool IsCreatureSupportedByRestrictionsIgnoreRank(const ItemConfig* idol, const UnitTypeConfig& unit) {
    return idol != nullptr && idol->idol && idol->idol->CanBeUsedByUnit(unit, kAnyRank);
}

void GetIdolsForCreatureInSlot(Items& output, const Items& idolsToFilter, const UnitTypeConfig& unit, IdolSlot slot) {
    for (const ItemConfig* idol : idolsToFilter) {
        // The slot is compared before the unit's restrictions, and null entries or items without
        // idol data are passed over.
        if (idol != nullptr && idol->idol && idol->idol->slot == slot &&
            IsCreatureSupportedByRestrictionsIgnoreRank(idol, unit)) {
            output.push_back(idol);
        }
    }
}

void GetIdolsForOwnedMolds(Items& output, const ItemProgressionData& itemProgressionData,
                           const GameConfig& gameConfig) {
    ForEachIdolOfOwnedMold(itemProgressionData, gameConfig, [&](const ItemConfig* idol) { output.push_back(idol); });
}

void GetIdolsNotOwnedWithOwnedMold(Items& output, const ItemProgressionData& itemProgressionData,
                                   const GameConfig& gameConfig) {
    ForEachIdolOfOwnedMold(itemProgressionData, gameConfig, [&](const ItemConfig* idol) {
        if (!itemProgressionData.HasItem(idol)) {
            output.push_back(idol);
        }
    });
}

void GetCraftableIdolsNotOwned(Items& output, const ItemProgressionData& itemProgressionData,
                               const GameConfig& gameConfig) {
    ForEachIdolOfOwnedMold(itemProgressionData, gameConfig, [&](const ItemConfig* idol) {
        // An owned idol is dropped before its recipe is looked at.
        if (!itemProgressionData.HasItem(idol) && itemProgressionData.CanCraft(idol->craftRecipe, 1, true)) {
            output.push_back(idol);
        }
    });
}

bool IsBetterIdolThanEquippedIdol(const ItemConfig* item, const UnitTypeConfig& unitTypeConfig,
                                  const UserProgressionData& userProgressionData, const GameConfig& gameConfig) {
    if (item == nullptr || !item->idol) {
        return false;
    }
    const UnitProgress* unit = userProgressionData.units.GetUnitProgress(&unitTypeConfig);
    // A unit without progress has no rank or worn idols to compare, so nothing counts as better
    // for it.
    if (unit == nullptr || !UnitProgressionData::IsCreatureRankEligibleForIdol(item, unit->rank)) {
        return false;
    }
    const std::string equippedId = unit->GetIdol(item->idol->slot);
    if (equippedId.empty()) {
        return true;
    }
    const ItemConfig* equipped = gameConfig.GetItem(equippedId, false);
    // A worn id that the content does not know gives no rank to compare, so the answer is no,
    // unlike the empty slot above.
    if (equipped == nullptr) {
        return false;
    }
    // Strictly lower: a worn idol of rank 3 yields to one of rank 4, but a worn rank 4 stays.
    return equipped->GetMoldRank() < item->GetMoldRank();
}

bool IsBetterIdolForAnyUnit(const ItemConfig* item, const UserProgressionData& userProgressionData,
                            const GameConfig& gameConfig) {
    if (item == nullptr || !item->idol) {
        return false;
    }
    const std::vector<const UnitTypeConfig*> units =
        EligibleCreaturesFinder::GetEligibleCreaturesForIdol(item, userProgressionData, gameConfig);
    return std::ranges::any_of(units, [&](const UnitTypeConfig* unit) {
        return unit != nullptr && IsBetterIdolThanEquippedIdol(item, *unit, userProgressionData, gameConfig);
    });
}

}  // namespace grix::IdolUtils
