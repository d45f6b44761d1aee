/*
 * Exercises unit upgrades, idols and crafting by granting what an action needs, performing it
 * through the progression objects and checking the result in the player's data. UpgradeAllUnits
 * works on its own, adding up the costs first and then summoning and upgrading. The idol steps run
 * in the order set by TestCrafting and share one bear and one inventory, so a step can depend on
 * the slot or the idol that an earlier one left behind. Waits and full sync checks stand between
 * groups of them. For the bool passed to Complete, true means failure.
 */
#include <fmt/format.h>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/store/Recipe.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "core/logging/GrixLogger.h"
#include "features/crafting/logic/CraftingProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/integration/FullSyncIntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

constexpr const char* kBear = "unit_bear";
// This idol passes through most of the crafting steps: worn, removed, dismantled, crafted, worn
// again, replaced and finally dismantled. Changing it affects all of them; it needs a recipe and
// has to fit the left slot.
constexpr const char* kLeftIdol = "item_idol_jormungandr_left_common_1";
constexpr const char* kRightIdol = "item_idol_muninn_right_common_1";
/// Fits every unit, so it can replace the left idol on the bear.
constexpr const char* kReplacingIdol = "item_idol_sleipnir_left_legendary_6";

// A unit without an upgrade table counts as having no ranks, which makes the cost loop skip its
// rank costs.
int NumRanks(const UnitTypeConfig& unit) {
    return unit.upgradeTable ? static_cast<int>(unit.upgradeTable->ranks.size()) : 0;
}

int NumSlots(const UnitTypeConfig& unit, int rank) {
    return unit.upgradeTable ? unit.upgradeTable->GetNumSlots(rank) : 0;
}

}  // namespace

void PlatformIntegrationTest::AddItem(std::map<const ItemConfig*, int>& itemsNeeded, const ItemConfig* item,
                                      int amount) {
    // The subscript creates a missing entry with 0, so the first amount needs no special case and
    // later ones add up.
    itemsNeeded[item] += amount;
}

// Works in three passes over the player units: total all costs and grant them at once, summon the
// units not yet owned, then raise rank and both abilities. The grant comes first because summoning
// and upgrading draw on it.
void PlatformIntegrationTest::UpgradeAllUnits(TestCallback callback) {
    // Ordered by the content's unit order, so the grant reads the same in every run.
    std::vector<const ItemConfig*> order;
    std::map<const ItemConfig*, int> itemsNeeded;
    const auto add = [&](const ItemConfig* item, int amount) {
        // Content may lack an item or ask for nothing; such entries are dropped so that the grant
        // holds no empty amounts.
        if (item == nullptr || amount == 0) {
            return;
        }
        // The map is keyed by pointer and would be walked in address order, which can differ
        // between runs. The vector keeps the order in which items were first needed, and this test
        // keeps each item in it once.
        if (!itemsNeeded.contains(item)) {
            order.push_back(item);
        }
        AddItem(itemsNeeded, item, amount);
    };

    const ItemConfig* gold = gameConfig.standardItems.goldItem;
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        if (unit->gem != nullptr && unit->gem->gem) {
            add(unit->gem, unit->gem->gem->numGemsToUnlockUnit);
        }
        // Adds the price of the rank-up and of filling every slot on that rank. With 5 slots, 100
        // gold to rank up, and 20 gold and 3 shards per slot, a rank adds 100 + 5 * 20 = 200 gold
        // and 15 of the unit's gem.
        for (int rank = 0; rank < NumRanks(*unit); ++rank) {
            const UnitCostRewardAtRank costs =
                unit->unitRankCostReward ? unit->unitRankCostReward->GetCostRewardAtRank(rank) : UnitCostRewardAtRank{};
            const int slots = NumSlots(*unit, rank);
            add(gold, costs.rankUpGoldCost);
            add(gold, slots * costs.slotInGoldCost);
            add(unit->gem, slots * costs.slotInShardCost);
        }
        // The upper bound is included: for a maximum level of 3, the costs listed for levels 0, 1,
        // 2 and 3 are summed.
        for (int level = 0; level <= unit->GetMaxAbilityLevel(); ++level) {
            for (const ItemAmountConfig& cost : unit->GetLevelUpCost(level).cost) {
                // Both abilities draw on the unit's one list of level-up costs.
                add(cost.item, 2 * cost.amount);
            }
        }
    }
    std::vector<ItemAmountConfig> amounts;
    for (const ItemConfig* item : order) {
        amounts.emplace_back(item, itemsNeeded[item]);
    }
    userProgression.itemProgression->Cheat_AddItems(amounts, 1);

    UnitProgression& units = *userProgression.unitProgression;
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        // The reset before this summons some units; those need no summoning.
        if (userProgressionData.units.HasCollectedUnit(unit)) {
            continue;
        }
        // A unit that cannot be summoned ends the whole step, since the upgrades below expect
        // every player unit to be owned.
        if (!userProgressionData.units.CanSummonUnit(unit)) {
            GrixLogger::LogError("Can't summon unit: {}", unit->id);
            Complete(callback, true);
            return;
        }
        units.SummonUnit(unit, true, true);
    }

    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        // The first failure stops the step, and the helper that failed has already logged the
        // unit. Attack is levelled before spell, and neither is tried for a unit that missed its
        // top rank.
        if (!UpgradeUnitToMaxRank(unit) || !LevelUpUnitAbilityToMax(unit, UnitAbility::Attack) ||
            !LevelUpUnitAbilityToMax(unit, UnitAbility::Spell)) {
            Complete(callback, true);
            return;
        }
    }
    WaitForEmptyGameEventQueue([callback](const MaybeError&) { Complete(callback, false); });
}

// Ranks up whenever that is possible and otherwise fills the next slot. With three empty slots,
// passes one to three fill slots 0, 1 and 2; once the unit can then rank up, the next pass does so
// and starts again at slot 0. A pass either advances the slot, which NumSlots bounds, or gains a
// rank, or leaves the loop.
bool PlatformIntegrationTest::UpgradeUnitToMaxRank(const UnitTypeConfig* unit) {
    UnitProgression& units = *userProgression.unitProgression;
    UnitProgressionData& owned = userProgressionData.units;
    int slot = 0;
    while (true) {
        if (owned.CanRankUpUnit(unit)) {
            // A refused rank-up would be offered again and again.
            if (!units.RankUp(unit)) {
                break;
            }
            // The new rank has slots of its own, so counting starts over; keeping the old index
            // would skip them.
            slot = 0;
        } else if (slot < NumSlots(*unit, owned.GetUnitRank(unit)) && owned.CanUpgradeUnit(unit)) {
            // A slot that is filled already is left alone; the next one is tried.
            units.UpgradeUnit(unit, slot, false, false);
            ++slot;
        } else {
            break;
        }
    }

    // The loop ends in the same way at the top rank, on a refusal or when nothing more can be
    // filled, so the rank reached is what decides. Filled slots are logged but do not count
    // towards the result.
    const int rank = owned.GetUnitRank(unit);
    const UnitProgress* progress = owned.GetUnitProgress(unit);
    GrixLogger::LogDebug("Upgraded {} to rank {}:{}", unit->id, rank, progress ? progress->filledRuneSlots.size() : 0);
    if (rank != unit->GetMaxRank()) {
        GrixLogger::LogError("{} is on rank {} expected {}", unit->id, rank, unit->GetMaxRank());
        return false;
    }
    return true;
}

bool PlatformIntegrationTest::LevelUpUnitAbilityToMax(const UnitTypeConfig* unit, UnitAbility ability) {
    // The check and the call can disagree. Leaving on a refusal prevents an endless loop, and the
    // level comparison below then reports the ability as unfinished.
    while (userProgressionData.units.CanLevelUpAbility(unit, ability, false)) {
        if (!userProgression.unitProgression->LevelUpAbility(unit, ability)) {
            break;
        }
    }
    const int level = userProgressionData.units.GetAbilityLevel(unit, ability);
    GrixLogger::LogDebug("Upgraded {} ability {} to level {}", unit->id, EnumName(ability), level);
    if (level == unit->GetMaxAbilityLevel()) {
        return true;
    }
    GrixLogger::LogError("{} ability {} is not on level {}", unit->id, EnumName(ability), unit->GetMaxAbilityLevel());
    return false;
}

// The order of the list matters. The crafted idol needs the left slot that the first equip step
// emptied, the replacement needs the crafted idol to be worn, and the refused equip needs the
// replacement in place. The queue is drained before each full sync check, so that pending events
// are not mistaken for a difference. The first such check covers the three steps before it
// together.
void PlatformIntegrationTest::TestCrafting(TestCallback callback) {
    IntegrationTestRunner::RunTests(
        {Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
         Step("EquipRemoveDismantleEquippedIdol", &PlatformIntegrationTest::EquipRemoveDismantleEquippedIdol),
         Step("DismantleIdol", &PlatformIntegrationTest::DismantleIdol),
         Step("CraftIdolFromItsMold", &PlatformIntegrationTest::CraftIdolFromItsMold),
         {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
         Step("FullSyncChangesNothing", &PlatformIntegrationTest::FullSyncChangesNothing),
         Step("EquipCraftedIdol", &PlatformIntegrationTest::EquipCraftedIdol),
         {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
         Step("FullSyncChangesNothing", &PlatformIntegrationTest::FullSyncChangesNothing),
         Step("ReplaceEquippedIdol", &PlatformIntegrationTest::ReplaceEquippedIdol),
         {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
         Step("FullSyncChangesNothing", &PlatformIntegrationTest::FullSyncChangesNothing),
         Step("RefusedEquipChangesNothing", &PlatformIntegrationTest::RefusedEquipChangesNothing),
         {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
         Step("FullSyncChangesNothing", &PlatformIntegrationTest::FullSyncChangesNothing),
         Step("DismantleReplacedIdol", &PlatformIntegrationTest::DismantleReplacedIdol),
         {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
         Step("FullSyncChangesNothing", &PlatformIntegrationTest::FullSyncChangesNothing),
         Step("CraftAllRecipes", &PlatformIntegrationTest::CraftAllRecipes)},
        std::move(callback));
}

// Grants one copy of the idol, gives the unit the rank that the idol's filter asks for and puts it
// into the idol's own slot. Null arguments and items that are not idols are refused before
// anything is granted.
bool PlatformIntegrationTest::EquipIdol(const UnitTypeConfig* unit, const ItemConfig* idol) {
    if (unit == nullptr || idol == nullptr || !idol->idol) {
        GrixLogger::LogError("Failed to apply idol");
        return false;
    }
    userProgression.itemProgression->Cheat_AddItem(idol, 1, true);
    const std::optional<UnitModifierConfig>& modifier = idol->idol->unitModifier;
    // Only the first filter is consulted for the rank. An idol without a modifier or filters
    // leaves the unit's rank as it is.
    if (modifier && modifier->unitFilters && !modifier->unitFilters->filters.empty()) {
        userProgression.unitProgression->Cheat_SetUnitRank({unit}, modifier->unitFilters->filters[0].minRank, true);
    }
    const bool applied = userProgression.unitProgression->ApplyIdol(unit, idol->idol->slot, idol);
    if (!applied) {
        GrixLogger::LogError("Failed to apply idol");
    }
    return applied;
}

// Covers the two ways an idol leaves a unit: the left one is removed with a ticket, the right one
// is dismantled while worn. EquipCraftedIdol later requires the left slot to be empty, so the
// removal here matters beyond this step.
void PlatformIntegrationTest::EquipRemoveDismantleEquippedIdol(TestCallback callback) {
    UnitProgression& units = *userProgression.unitProgression;
    ItemProgression& items = *userProgression.itemProgression;
    units.SummonAllAvailableUnits();

    const UnitTypeConfig* bear = gameConfig.GetUnit(kBear);
    const ItemConfig* leftIdol = gameConfig.GetItem(kLeftIdol);
    const ItemConfig* rightIdol = gameConfig.GetItem(kRightIdol);
    // EquipIdol returns false for a null unit or idol, so all three pointers can be dereferenced
    // after this check.
    if (!EquipIdol(bear, leftIdol) || !EquipIdol(bear, rightIdol)) {
        Complete(callback, true);
        return;
    }

    items.Cheat_AddItem(gameConfig.standardItems.removeIdolTicketItem, 1, true);
    if (!units.RemoveIdol(bear->id, IdolSlot::Left, leftIdol, false)) {
        GrixLogger::LogError("Failed to remove idol");
        Complete(callback, true);
        return;
    }

    // The full gold cost is added on top of what the player holds, so the dismantling does not
    // depend on earlier balances.
    items.Cheat_AddItem(gameConfig.standardItems.goldItem, rightIdol->idol->dismantleGoldCost, true);
    if (!units.DismantleEquippedIdol(bear->id, IdolSlot::Right, rightIdol)) {
        GrixLogger::LogError("Failed to dismantle equipped idol");
        Complete(callback, true);
        return;
    }
    Complete(callback, false);
}

// Dismantles an idol from the inventory, in contrast to the worn one in the step before. It grants
// its own copy and the gold, so it does not rely on that step's leftovers.
void PlatformIntegrationTest::DismantleIdol(TestCallback callback) {
    const ItemConfig* idol = gameConfig.GetItem(kLeftIdol);
    if (idol == nullptr || !idol->idol) {
        GrixLogger::LogError("Failed to dismantle idol");
        Complete(callback, true);
        return;
    }
    ItemProgression& items = *userProgression.itemProgression;
    items.Cheat_AddItem(idol, 1, true);
    items.Cheat_AddItem(gameConfig.standardItems.goldItem, idol->idol->dismantleGoldCost, true);
    if (!userProgression.unitProgression->DismantleIdol(idol)) {
        GrixLogger::LogError("Failed to dismantle idol");
        Complete(callback, true);
        return;
    }
    Complete(callback, false);
}

void PlatformIntegrationTest::CraftIdolFromItsMold(TestCallback callback) {
    const ItemConfig* idol = gameConfig.GetItem(kLeftIdol);
    if (idol == nullptr || idol->craftRecipe == nullptr) {
        GrixLogger::LogError("{} has no recipe to craft it", kLeftIdol);
        Complete(callback, true);
        return;
    }
    ItemProgressionData& owned = userProgressionData.items;
    for (const ItemAmountConfig& component : idol->craftRecipe->components) {
        // Only the shortfall is granted. A recipe that needs 5 with 2 owned gives 3; with 7 owned
        // the result is -2 and nothing is added.
        const int missing = component.amount - owned.GetAmountOf(component.item);
        if (component.item != nullptr && missing > 0) {
            userProgression.itemProgression->Cheat_AddItem(component.item, missing, true);
        }
    }
    // Copies of the idol may be left from earlier steps, so the check compares with the count
    // before crafting instead of expecting exactly one.
    const int before = owned.GetAmountOf(idol);
    if (!userProgression.craftingProgression->Craft(idol->craftRecipe, 1, false) ||
        owned.GetAmountOf(idol) != before + 1) {
        GrixLogger::LogError("Failed to craft {}", idol->id);
        Complete(callback, true);
        return;
    }
    Complete(callback, false);
}

// Grants nothing on purpose of the check: the idol worn here has to come from the inventory. A
// left slot that is still occupied fails the step before any equip is attempted.
void PlatformIntegrationTest::EquipCraftedIdol(TestCallback callback) {
    const UnitTypeConfig* bear = gameConfig.GetUnit(kBear);
    const ItemConfig* idol = gameConfig.GetItem(kLeftIdol);
    const UnitProgress* unit = userProgressionData.units.GetUnitProgress(bear);
    if (unit == nullptr || !unit->GetIdol(IdolSlot::Left).empty() ||
        !userProgression.unitProgression->ApplyIdol(bear, IdolSlot::Left, idol)) {
        GrixLogger::LogError("Failed to equip the crafted idol");
        Complete(callback, true);
        return;
    }
    Complete(callback, false);
}

void PlatformIntegrationTest::ReplaceEquippedIdol(TestCallback callback) {
    const UnitTypeConfig* bear = gameConfig.GetUnit(kBear);
    const ItemConfig* worn = gameConfig.GetItem(kLeftIdol);
    const ItemConfig* replacing = gameConfig.GetItem(kReplacingIdol);
    ItemProgression& items = *userProgression.itemProgression;
    items.Cheat_AddItem(replacing, 1, true);
    items.Cheat_AddItem(gameConfig.standardItems.removeIdolTicketItem, 1, true);
    UnitProgression& units = *userProgression.unitProgression;
    // The replacing idol asks for a higher rank than the worn one.
    if (replacing != nullptr && replacing->idol &&
        userProgressionData.units.GetUnitRank(bear) < replacing->idol->GetMinRank()) {
        // Reached only when the bear's rank is too low: with a required rank of 4, a bear on rank
        // 2 is set to 4, while one on rank 5 keeps its rank.
        units.Cheat_SetUnitRank({bear}, replacing->idol->GetMinRank(), true);
    }
    // Removal has to come first, because an equip into a taken slot is refused. If the removal
    // fails, the equip is not attempted and the old idol is not replaced.
    if (!units.RemoveIdol(bear->id, IdolSlot::Left, worn, false) || !units.ApplyIdol(bear, IdolSlot::Left, replacing)) {
        GrixLogger::LogError("Failed to replace {} by {}", kLeftIdol, kReplacingIdol);
        Complete(callback, true);
        return;
    }
    Complete(callback, false);
}

// Passes when the equip is refused and the number of idols held stays the same. This says
// something about taken slots only while the left slot is occupied, which ReplaceEquippedIdol sees
// to.
void PlatformIntegrationTest::RefusedEquipChangesNothing(TestCallback callback) {
    const UnitTypeConfig* bear = gameConfig.GetUnit(kBear);
    const ItemConfig* idol = gameConfig.GetItem(kLeftIdol);
    const int held = userProgressionData.items.GetAmountOf(idol);
    // The slot is taken: the unit service refuses, and neither the record nor the server hears of it.
    if (userProgression.unitProgression->ApplyIdol(bear, IdolSlot::Left, idol) ||
        userProgressionData.items.GetAmountOf(idol) != held) {
        GrixLogger::LogError("An equip into a taken slot went through");
        Complete(callback, true);
        return;
    }
    Complete(callback, false);
}

void PlatformIntegrationTest::DismantleReplacedIdol(TestCallback callback) {
    const ItemConfig* idol = gameConfig.GetItem(kLeftIdol);
    // Only the gold is granted. The idol to dismantle has to be in the inventory already, taken
    // off the bear by ReplaceEquippedIdol.
    userProgression.itemProgression->Cheat_AddItem(gameConfig.standardItems.goldItem, idol->idol->dismantleGoldCost,
                                                   true);
    if (!userProgression.unitProgression->DismantleIdol(idol)) {
        GrixLogger::LogError("Failed to dismantle the replaced idol");
        Complete(callback, true);
        return;
    }
    Complete(callback, false);
}

void PlatformIntegrationTest::FullSyncChangesNothing(TestCallback callback) {
    fullSyncIntegrationTest->FullSyncChangesNothing(std::move(callback));
}

void PlatformIntegrationTest::CraftAllRecipes(TestCallback callback) {
    ItemProgression& items = *userProgression.itemProgression;
    // Components for all recipes are granted before the first craft. If two recipes need 3 and 2
    // of the same item, 5 are added, so neither uses up the other's share.
    for (const auto& [id, recipe] : gameConfig.recipes) {
        for (const ItemAmountConfig& component : recipe->components) {
            items.Cheat_AddItem(component);
        }
    }
    bool failed = false;
    for (const auto& [id, recipe] : gameConfig.recipes) {
        if (!userProgression.craftingProgression->Craft(recipe, 1, false)) {
            GrixLogger::LogError("Failed to craft {}", id);
            // The loop goes on after a failure, so one run logs every recipe that cannot be
            // crafted.
            failed = true;
        }
    }
    Complete(callback, failed);
}

}  // namespace grix
