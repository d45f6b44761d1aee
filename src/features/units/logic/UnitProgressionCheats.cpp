/*
 * Grants and removes units and items and sets ranks, rune slots and ability levels straight in
 * userProgressionData, then reports the change through gameEventService. Item gifts pass through
 * CheatAddItem to the item progression, while summoning and slot filling first settle what is
 * needed and then hand over to SummonUnit and UpgradeUnit. Methods that edit a unit's progress
 * look up its owned entry first and leave out units the player lacks. Where the red dots are
 * refreshed here, that comes after the data has changed. The two queries at the end change nothing
 * and pass the service's answer to a callback.
 */
#include <algorithm>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/common/UnitsDto.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

void UnitProgression::CheatAddItem(const ItemConfig* item, int amount, bool sendGameEvent) {
    userProgression.itemProgression->Cheat_AddItem(item, amount, sendGameEvent);
}

// The caller has already compared stock and price. A shortfall is met with the full price, not the
// difference: with a goldCost of 100 and 90 gold in hand, another 100 is added.
void UnitProgression::Cheat_AddMissingItems(bool hasEnoughShards, const ItemConfig* shard, int numShards,
                                            bool hasEnoughGold, int goldCost) {
    if (!hasEnoughShards) {
        CheatAddItem(shard, numShards, true);
    }
    if (!hasEnoughGold) {
        CheatAddItem(gameConfig.standardItems.goldItem, goldCost, true);
    }
}

void UnitProgression::Cheat_SummonUnit(const UnitTypeConfig* unit, bool save, bool online) {
    // The order of the tests matters, since each pointer and the optional gem data must be known
    // to exist before the next test or the lines below read through them. A unit already collected
    // is left as it is.
    if (unit == nullptr || unit->gem == nullptr || !unit->gem->gem.has_value() ||
        userProgressionData.units.HasCollectedUnit(unit)) {
        return;
    }
    // Only the gap is granted: with 80 gems needed and 30 held, 50 are added. With 80 or more
    // held, the result is zero or negative and nothing is added.
    const int missing = unit->gem->gem->numGemsToUnlockUnit - userProgressionData.items.GetAmountOf(unit->gem);
    if (missing > 0) {
        CheatAddItem(unit->gem, missing, online);
    }
    // Comes after the top-up, so the gem count has been raised to the unlock amount before the
    // summon starts.
    SummonUnit(unit, save, online);
}

// Unlocks each available player unit that has a gem and is not collected yet. The ids are gathered
// during the loop so that one service call covers them all.
void UnitProgression::Cheat_SummonAllUnits() {
    std::vector<std::string> added;
    for (const auto& [id, unit] : gameConfig.units) {
        if (unit->available && unit->gem != nullptr && unit->player &&
            !userProgressionData.units.HasCollectedUnit(unit)) {
            UnlockUnitLocally(unit, false, true);
            added.push_back(unit->id);
        }
    }
    // With nothing newly unlocked there is neither a service call nor an achievement report.
    if (!added.empty()) {
        gameEventService.Cheat_UnlockUnits(added);
        ReportUnitProgressAchievement();
    }
}

// Ownership is not tested here, so for any non-null unit the data is saved, the service told and
// the event raised.
void UnitProgression::Cheat_RemoveUnit(const UnitTypeConfig* unit) {
    if (unit == nullptr) {
        return;
    }
    userProgressionData.units.RemoveUnit(unit);
    userProgressionData.SaveNow();
    gameEventService.Cheat_RemoveUnit(unit->id);
    GlobalEvents::RequestRedDotUpdate();
    GlobalEvents::UnitRemoved();
}

// Sets the rank of each owned unit in the list, capped at that unit's own maximum, so one call can
// leave units on different ranks.
void UnitProgression::Cheat_SetUnitRank(const std::vector<const UnitTypeConfig*>& units, int rank, bool save) {
    std::vector<std::string> unitIds;
    for (const UnitTypeConfig* unit : units) {
        UnitProgress* owned = userProgressionData.units.GetUnitProgress(unit);
        if (owned == nullptr) {
            continue;
        }
        const int maxRank = unit->GetMaxRank();
        owned->ChangeRank(std::min(rank, maxRank));
        // A rank above the maximum means top rank with full slots. With a maximum of 12, asking
        // for 13 sets rank 12 and then adds every slot index of rank 12; asking for 12 adds none.
        if (rank > maxRank && unit->upgradeTable.has_value()) {
            for (int slot = 0; slot < unit->upgradeTable->GetNumSlots(maxRank); ++slot) {
                owned->filledRuneSlots.push_back(slot);
            }
        }
        unitIds.push_back(unit->id);
    }
    if (save) {
        userProgressionData.SaveNow();
    }
    // Sent whether or not save is set. The list holds only owned units, while the rank is the one
    // asked for, before the cap.
    gameEventService.Cheat_SetUnitsRank(unitIds, rank);
    GlobalEvents::RequestRedDotUpdate();
}

void UnitProgression::Cheat_FillAllSlots(const UnitTypeConfig* unit) {
    const UnitProgress* owned = userProgressionData.units.GetUnitProgress(unit);
    if (owned == nullptr || !unit->upgradeTable.has_value()) {
        return;
    }
    // Counted once before the loop, so the bound stays that of the starting rank even if an
    // upgrade changes owned->rank.
    const int numSlots = unit->upgradeTable->GetNumSlots(owned->rank);
    for (int slot = 0; slot < numSlots; ++slot) {
        UpgradeUnit(unit, slot, true, true);
    }
}

// Empties one filled slot and gives back its shard and gold price. A slot that is not filled
// brings no refund, so calling twice does not pay twice.
void UnitProgression::Cheat_ClearRuneSlotOnUnit(const UnitTypeConfig* unit, int slot) {
    UnitProgress* owned = userProgressionData.units.GetUnitProgress(unit);
    if (owned != nullptr && owned->HasUpgradedSlot(slot)) {
        // Removes by value, not by position: the vector holds slot numbers, and every entry equal
        // to slot goes.
        std::erase(owned->filledRuneSlots, slot);
        gameEventService.Cheat_ClearRuneSlot(unit->id, slot);
        // The price is looked up for the unit's present rank, which clearing a slot leaves
        // unchanged.
        const UnitCostRewardAtRank costReward = userProgressionData.units.GetUnitCostRewardAtRank(unit, owned->rank);
        CheatAddItem(unit->gem, costReward.slotInShardCost, true);
        CheatAddItem(gameConfig.standardItems.goldItem, costReward.slotInGoldCost, true);
        userProgressionData.SaveNow();
    }
    GlobalEvents::RequestRedDotUpdate();
}

void UnitProgression::Cheat_SetAbilityLevel(const std::vector<std::string>& unitIds, std::optional<int> attackLevel,
                                            std::optional<int> spellLevel, bool save) {
    // Either level may be left out, but not both. One negative level rejects the whole call, even
    // if the other is valid.
    if ((!attackLevel && !spellLevel) || (attackLevel && *attackLevel < 0) || (spellLevel && *spellLevel < 0)) {
        return;
    }
    for (const std::string& unitId : unitIds) {
        UnitProgress* owned = userProgressionData.units.GetUnitProgress(unitId);
        if (owned == nullptr || owned->unitConfig == nullptr) {
            continue;
        }
        const UnitTypeConfig& unit = *owned->unitConfig;
        if (attackLevel) {
            // Levels are indexes into the stats table, so the cap is its size less one: with 5
            // entries, a requested 9 becomes 4. The cap is worked out per unit, as tables may
            // differ in length.
            owned->SetAbilityLevel(UnitAbility::Attack,
                                   std::min(*attackLevel, static_cast<int>(unit.attackStatsLevels.size()) - 1));
        }
        if (spellLevel) {
            owned->SetAbilityLevel(UnitAbility::Spell,
                                   std::min(*spellLevel, static_cast<int>(unit.spellStatsLevels.size()) - 1));
        }
    }
    // Gets the arguments as they were passed in, so the levels here are those before the cap.
    gameEventService.Cheat_SetUnitsAbilityLevels(unitIds, attackLevel, spellLevel);
    if (save) {
        userProgressionData.SaveNow();
    }
    GlobalEvents::RequestRedDotUpdate();
}

// Unlike the overload for several units, this one refuses a level outside the table instead of
// capping it: with 5 entries, 0 to 4 are accepted and 5 changes nothing.
void UnitProgression::Cheat_SetAbilityLevel(const std::string& unitId, UnitAbility ability, int level, bool save) {
    UnitProgress* owned = userProgressionData.units.GetUnitProgress(unitId);
    if (owned == nullptr || owned->unitConfig == nullptr) {
        return;
    }
    const UnitTypeConfig& unit = *owned->unitConfig;
    const int levels =
        static_cast<int>((ability == UnitAbility::Attack ? unit.attackStatsLevels : unit.spellStatsLevels).size());
    if (level < 0 || level > levels - 1) {
        return;
    }
    owned->SetAbilityLevel(ability, level);
    // The call takes both levels, so both are read back after the change; the ability that was not
    // touched is sent with its current level.
    gameEventService.Cheat_SetUnitAbilityLevels(unitId, owned->GetAbilityLevel(UnitAbility::Attack),
                                                owned->GetAbilityLevel(UnitAbility::Spell));
    if (save) {
        userProgressionData.SaveNow();
    }
    GlobalEvents::RequestRedDotUpdate();
}

// Describes each unit as the player has it and asks the service for its power. Null entries are
// skipped, so the states can be fewer than the units passed in.
void UnitProgression::Cheat_GetUnitPower(const std::vector<const UnitTypeConfig*>& units,
                                         std::function<void(std::optional<std::vector<UnitPowerDto>>)> callback) {
    std::vector<UnitPlayerStateDto> states;
    for (const UnitTypeConfig* unit : units) {
        if (unit == nullptr) {
            continue;
        }
        UnitPlayerStateDto& state = states.emplace_back();
        state.unitId = unit->id;
        // The optional must hold a value before Left and Right are assigned through it. Units not
        // owned send it with its default content.
        state.statues.emplace();
        if (const UnitProgress* owned = userProgressionData.units.GetUnitProgress(unit)) {
            state.rank = owned->rank;
            state.filledRuneSlots = owned->filledRuneSlots;
            state.statues->Left = owned->GetIdol(IdolSlot::Left);
            state.statues->Right = owned->GetIdol(IdolSlot::Right);
            state.attackLevel = owned->GetAbilityLevel(UnitAbility::Attack);
            state.spellLevel = owned->GetAbilityLevel(UnitAbility::Spell);
        } else {
            // A unit the player lacks is described at its starting rank, with the other fields
            // left at their defaults.
            state.rank = unit->startRank;
        }
    }
    gameEventService.Cheat_GetUnitPower(
        states, [callback = std::move(callback)](std::optional<UnitPowerResponseDto> answer, MaybeError) {
            if (callback) {
                // No answer reaches the callback as nullopt, which differs from an answer with an
                // empty list. The error itself is not passed on.
                callback(answer ? std::optional(std::move(answer->units)) : std::nullopt);
            }
        });
}

void UnitProgression::Cheat_DebugUnitLootWeights(std::function<void(std::optional<UnitWeightsResponseDto>)> callback) {
    gameEventService.Cheat_DebugUnitWeights(
        [callback = std::move(callback)](std::optional<UnitWeightsResponseDto> answer, MaybeError) {
            if (callback) {
                callback(std::move(answer));
            }
        });
}

}  // namespace grix
