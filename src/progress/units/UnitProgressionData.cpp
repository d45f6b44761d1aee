/*
 * Keeps the player's units by id together with the line-ups, and answers what can be done with
 * them: summoning, filling rune slots, ranking up, levelling abilities, wearing idols and meeting
 * collection requirements. InitModel brings the entries in line with the content before they are
 * used. Queries on a single unit look up its entry and combine it with the content's tables and
 * with the items held in the root progress. Requirement answers are cached, so a change to a unit
 * or its rank has to clear the cache.
 */
#include "progress/units/UnitProgressionData.h"

#include <algorithm>
#include <array>

#include "base/Archive.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/units/GameModeLineups.h"

namespace grix {

namespace {

constexpr int kMinUnitsForThreeLineups = 9;
// A line-up takes one unit of each colour, so three line-ups without a shared unit need three of
// each.
constexpr int kUnitsPerColorForThreeLineups = 3;

/// The colours of a line-up, by their place in it; other elements count nowhere.
int ColorBucket(UnitElement element) {
    // The index found here is also the index into the callers' per-colour counters, which are
    // sized by this same list.
    const auto& colors = LineupRestriction::allLineupElements;
    const auto found = std::ranges::find(colors, element);
    return found != colors.end() ? static_cast<int>(found - colors.begin()) : -1;
}

}  // namespace

void UnitProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, units, lineups);
}

void UnitProgressionData::InitModel() {
    // Answers cached for earlier units or ranks would otherwise outlive them.
    collectionLockCache.clear();
    Migrate();
    SetUnitConfig();
}

void UnitProgressionData::Reset() {
    units.clear();
    lineups.Clear();
    collectionLockCache.clear();
}

// Lifts units that lie below the content's start rank. With a start rank of 3, a unit at rank 1
// goes to 3 and loses its filled rune slots, while one at rank 4 stays untouched. Ids that the
// content does not know are skipped.
void UnitProgressionData::Migrate() {
    for (auto& [unitId, unitProgress] : units) {
        const UnitTypeConfig* unit = Content().GetUnit(unitId, true);
        if (unit != nullptr && unitProgress.rank < unit->startRank) {
            unitProgress.ChangeRank(unit->startRank);
        }
    }
}

// An entry whose id the content lacks is logged and kept in the collection, with its unitConfig
// left as it was. Code that walks the units therefore has to expect a null config.
void UnitProgressionData::SetUnitConfig() {
    for (auto& [key, unitProgress] : units) {
        const UnitTypeConfig* unit = Content().GetUnit(unitProgress.unitId, true);
        if (unit == nullptr) {
            GrixLogger::LogWarning("Couldnt find unitConfig for unitId: {}", unitProgress.unitId);
            continue;
        }
        unitProgress.unitConfig = unit;
    }
}

// Changes

UnitProgress* UnitProgressionData::AddUnit(const UnitTypeConfig* unit, bool isLocal, bool notify) {
    if (unit == nullptr) {
        return nullptr;
    }
    // A unit that is already owned comes back as it is, without events, so a second call neither
    // resets its progress nor announces it again.
    if (UnitProgress* owned = units.Find(unit->id)) {
        return owned;
    }

    // Listeners of this event run before the entry is made, and those of NotifyUnitAdded run once
    // it exists with its id and config filled in. Moving either call would change what they see.
    NotifyPreUnitAdded(unit, isLocal, notify);
    UnitProgress& added = units[unit->id];
    added.unitId = unit->id;
    added.unitConfig = unit;
    // Cleared before the listeners are told, so that one that checks a collection requirement gets
    // an answer that counts the new unit.
    collectionLockCache.clear();
    NotifyUnitAdded(unit, isLocal, notify);
    return &added;
}

void UnitProgressionData::RemoveUnit(const UnitTypeConfig* unit) {
    if (unit == nullptr) {
        return;
    }
    // The line-ups drop the unit too, so that they do not go on naming a unit that has left the
    // collection.
    lineups.RemoveUnit(unit);
    units.erase(unit->id);
    collectionLockCache.clear();
}

void UnitProgressionData::RemoveAllUnits() {
    units.clear();
    collectionLockCache.clear();
}

void UnitProgressionData::NotifyPreUnitAdded(const UnitTypeConfig* unit, bool isLocal, bool notify) const {
    if (notify) {
        onPreUnitAdded(unit, isLocal);
    }
}

void UnitProgressionData::NotifyUnitAdded(const UnitTypeConfig* unit, bool isLocal, bool notify) const {
    if (notify) {
        onUnitAdded(unit, isLocal);
        GlobalEvents::UnitAdded();
    }
}

void UnitProgressionData::TriggerUnitChanged(const UnitTypeConfig* unit) {
    // Cached requirement answers depend on ranks. Code that changes a rank directly on an entry
    // has to come through here, or the old answers stay in use.
    collectionLockCache.clear();
    onUnitChanged(unit);
}

// Leaves the cache alone, since requirements are matched on units and ranks and not on ability
// levels.
void UnitProgressionData::TriggerUnitAbilityUpgraded(const UnitTypeConfig* unit, UnitAbility unitAbility,
                                                     int newAbilityLevel) const {
    onUnitAbilityUpgraded(unit, unitAbility, newAbilityLevel);
}

// Lookups

UnitProgress* UnitProgressionData::GetUnitProgress(const UnitTypeConfig* unit) {
    return unit != nullptr ? units.Find(unit->id) : nullptr;
}

const UnitProgress* UnitProgressionData::GetUnitProgress(const UnitTypeConfig* unit) const {
    return unit != nullptr ? units.Find(unit->id) : nullptr;
}

// Gives one entry for each unit in the same order, with null for a unit that is not owned. The
// filter functions rely on this to pair the two lists by index.
std::vector<const UnitProgress*> UnitProgressionData::GetUnitProgress(
    const std::vector<const UnitTypeConfig*>& unitTypes) const {
    std::vector<const UnitProgress*> entries;
    entries.reserve(unitTypes.size());
    for (const UnitTypeConfig* unit : unitTypes) {
        entries.push_back(GetUnitProgress(unit));
    }
    return entries;
}

bool UnitProgressionData::HasRankedUpUnit(const UnitTypeConfig* unit) const {
    const UnitProgress* owned = GetUnitProgress(unit);
    // GetUnitProgress returns null for a null unit, so unit is set wherever owned is.
    return owned != nullptr && owned->rank > unit->startRank;
}

// A unit without an entry counts at its start rank: with a start rank of 2 it gives 2, where
// GetRankSafe gives -1. Without a unit as well, the result is 0.
int UnitProgressionData::GetUnitRank(const UnitTypeConfig* unit, const UnitProgress* unitProgress) {
    if (unitProgress != nullptr) {
        return unitProgress->rank;
    }
    return unit != nullptr ? unit->startRank : 0;
}

int UnitProgressionData::GetAbilityLevel(const UnitTypeConfig* unit, UnitAbility ability) const {
    const UnitProgress* owned = GetUnitProgress(unit);
    return owned != nullptr ? owned->GetAbilityLevel(ability) : 0;
}

// Ranks, rune slots and shards

const UnitRankCostReward* UnitProgressionData::GetRankCostRewardTable(const UnitTypeConfig* unit) const {
    // A live event's table replaces the content's table as a whole, so shard costs, gold costs and
    // experience rewards all come from the same source.
    if (const UnitRankCostReward* replaced = Root().liveEvents.GetUnitRankCostReward(unit)) {
        return replaced;
    }
    return unit != nullptr ? unit->unitRankCostReward : nullptr;
}

// The getters below each read one field of this result. Without a table they read a default-made
// entry, so they need no null check of their own.
UnitCostRewardAtRank UnitProgressionData::GetUnitCostRewardAtRank(const UnitTypeConfig* unit, int rank) const {
    const UnitRankCostReward* table = GetRankCostRewardTable(unit);
    return table != nullptr ? table->GetCostRewardAtRank(rank) : UnitCostRewardAtRank();
}

int UnitProgressionData::GetShardsNeededAtRank(const UnitTypeConfig* unit, int rank) const {
    return GetUnitCostRewardAtRank(unit, rank).slotInShardCost;
}

int UnitProgressionData::GetSlotInGoldCostAtRank(const UnitTypeConfig* unit, int rank) const {
    return GetUnitCostRewardAtRank(unit, rank).slotInGoldCost;
}

int UnitProgressionData::GetRankUpGoldCostAtRank(const UnitTypeConfig* unit, int rank) const {
    return GetUnitCostRewardAtRank(unit, rank).rankUpGoldCost;
}

int UnitProgressionData::GetSlotInXpRewardAtRank(const UnitTypeConfig* unit, int rank) const {
    return GetUnitCostRewardAtRank(unit, rank).slotInXpReward;
}

int UnitProgressionData::GetRankUpXpRewardAtRank(const UnitTypeConfig* unit, int rank) const {
    return GetUnitCostRewardAtRank(unit, rank).rankUpXpReward;
}

// Compares how many slots are filled, not which ones. With 6 slots at the rank, 5 filled give
// false and 6 give true. A unit without an upgrade table has no slots to fill and so counts as
// full.
bool UnitProgressionData::AllRuneSlotsFilled(const UnitTypeConfig* unit, const UnitProgress* unitProgress) {
    if (unit == nullptr || unitProgress == nullptr) {
        return false;
    }
    const int slotsAtRank = unit->upgradeTable ? unit->upgradeTable->GetNumSlots(unitProgress->rank) : 0;
    return std::ssize(unitProgress->filledRuneSlots) >= slotsAtRank;
}

// Ranks count from 0, so a table with 10 ranks ends at rank 9. The entry must exist; callers check
// for it first.
bool UnitProgressionData::IsOnMaxRank(const UnitTypeConfig* unit, const UnitProgress* unitProgress) {
    const UnitProgress& owned = Required(unitProgress, "the unit is owned");
    const int numRanks = unit != nullptr && unit->upgradeTable ? std::ssize(unit->upgradeTable->ranks) : 0;
    return numRanks == owned.rank + 1;
}

bool UnitProgressionData::CanRankUpUnit(const UnitTypeConfig* unit) const {
    const UnitProgress* owned = GetUnitProgress(unit);
    // The order matters: AllRuneSlotsFilled is false for a missing entry, which keeps IsOnMaxRank
    // from being called without one.
    return AllRuneSlotsFilled(unit, owned) && !IsOnMaxRank(unit, owned);
}

bool UnitProgressionData::IsCreatureMaxedOut(const UnitTypeConfig* unit) const {
    const UnitProgress* owned = GetUnitProgress(unit);
    // The null check has to come first, because IsOnMaxRank requires an entry.
    return owned != nullptr && IsOnMaxRank(unit, owned) && AllRuneSlotsFilled(unit, owned);
}

// Finds the lowest free slot: with 0, 1 and 3 filled out of 4, the result is 2. It is -1 when all
// slots are filled or there are none.
int UnitProgressionData::GetFreeUpgradeSlot(const std::vector<int>& filledRuneSlots, int numRuneSlots) {
    for (int slot = 0; slot < numRuneSlots; ++slot) {
        if (std::ranges::find(filledRuneSlots, slot) == filledRuneSlots.end()) {
            return slot;
        }
    }
    return -1;
}

int UnitProgressionData::GetShardsNeededForUpgrade(const UnitTypeConfig* unit, const ItemConfig* gem) const {
    return GetShardsNeededForUpgrade(unit, GetUnitProgress(unit), gem);
}

int UnitProgressionData::GetShardsNeededForUpgrade(const UnitTypeConfig* unit, const UnitProgress* unitProgress,
                                                   const ItemConfig* gem) const {
    // For a unit that is not owned, the next use of shards is to unlock it, so the price comes
    // from the gem. This is the only path that reads gem.
    if (unitProgress == nullptr) {
        return gem != nullptr && gem->gem ? gem->gem->numGemsToUnlockUnit : 0;
    }
    // After a full rank, the next slot to fill is the first of the next rank.
    const int rank = AllRuneSlotsFilled(unit, unitProgress) ? unitProgress->rank + 1 : unitProgress->rank;
    // A unit at rank 2 with a slot still free pays the price of rank 2; with all slots filled it
    // is asked for the price of rank 3.
    return GetShardsNeededAtRank(unit, rank);
}

bool UnitProgressionData::CanUpgradeUnit(const UnitTypeConfig* unit) const {
    const UnitProgress* owned = GetUnitProgress(unit);
    if (owned == nullptr) {
        return false;
    }
    // The unit is owned at this point, so the gem argument is not read and can be null.
    const int needed = GetShardsNeededForUpgrade(unit, owned, nullptr);
    // A price of 0 means that there is nothing to upgrade, not that the upgrade is free.
    return needed > 0 && GetAmountHeld(unit->gem) >= needed;
}

// Adds up the shards for every slot still empty from the present rank to the last, at prices that
// a live event may have replaced. With 3 ranks of 6 slots, a unit at rank 1 with 2 slots filled
// and prices of 10 and 20 for ranks 1 and 2 needs 4 * 10 + 6 * 20 = 160.
bool UnitProgressionData::HasEnoughGemsToMaxOut(const UnitTypeConfig* unit) const {
    const UnitProgress* owned = GetUnitProgress(unit);
    if (GetRankCostRewardTable(unit) == nullptr || owned == nullptr) {
        return false;
    }

    int needed = 0;
    const int numRanks = unit->upgradeTable ? std::ssize(unit->upgradeTable->ranks) : 0;
    for (int rank = owned->rank; rank < numRanks; ++rank) {
        int slotsToFill = unit->upgradeTable->GetNumSlots(rank);
        if (rank == owned->rank) {
            // Only the present rank can have filled slots, since a change of rank empties them.
            slotsToFill -= std::ssize(owned->filledRuneSlots);
        }
        needed += slotsToFill * GetShardsNeededAtRank(unit, rank);
    }
    return GetAmountHeld(unit->gem) >= needed;
}

int UnitProgressionData::GetGemsUsed(const UnitTypeConfig* unit) const {
    const UnitProgress* owned = GetUnitProgress(unit);
    return owned != nullptr ? GetGemsUsed(unit, owned->rank, std::ssize(owned->filledRuneSlots)) : 0;
}

// Adds the unlock price, the full slots of each rank passed and the filled slots of the present
// one. With an unlock price of 30, start rank 1, 6 slots per rank and prices of 10, 20 and 30 for
// ranks 1 to 3, a unit at rank 3 with 2 slots filled has used 30 + 60 + 120 + 60 = 270.
int UnitProgressionData::GetGemsUsed(const UnitTypeConfig* unit, int rank, int numSlotsAtRank) {
    if (unit == nullptr) {
        return 0;
    }

    // The content's own prices: a live event's discount does not change what has gone in.
    const auto shardCostAt = [unit](int atRank) {
        return unit->unitRankCostReward != nullptr
                   ? unit->unitRankCostReward->GetCostRewardAtRank(atRank).slotInShardCost
                   : 0;
    };
    const auto slotsAt = [unit](int atRank) {
        return unit->upgradeTable ? unit->upgradeTable->GetNumSlots(atRank) : 0;
    };

    int used = unit->gem != nullptr && unit->gem->gem ? unit->gem->gem->numGemsToUnlockUnit : 0;
    // Counting begins at the start rank, because the unit did not have to pay its way through the
    // ranks below it.
    for (int passed = unit->startRank; passed < rank; ++passed) {
        used += shardCostAt(passed) * slotsAt(passed);
    }
    return used + numSlotsAtRank * shardCostAt(rank);
}

bool UnitProgressionData::CanSummonUnit(const UnitTypeConfig* unit) const {
    // An owned unit cannot be summoned again; its shards go into rune slots instead.
    if (unit == nullptr || unit->gem == nullptr || HasCollectedUnit(unit)) {
        return false;
    }
    const int price = unit->gem->gem ? unit->gem->gem->numGemsToUnlockUnit : 0;
    return GetAmountHeld(unit->gem) >= price;
}

// The unit must be owned, the ability unlocked at its rank and the level below the cap for that
// rank. Only then are the next step's own minimum rank and its cost looked at.
bool UnitProgressionData::CanLevelUpAbility(const UnitTypeConfig* unit, UnitAbility ability,
                                            bool purchaseGoldForDiamonds) const {
    const UnitProgress* owned = GetUnitProgress(unit);
    if (owned == nullptr || !UnitCalculator::IsAbilityUnlockedAtRank(owned->rank, ability)) {
        return false;
    }

    const int level = owned->GetAbilityLevel(ability);
    if (level >= unit->GetMaxAbilityLevelForUnitRank(owned->rank)) {
        return false;
    }
    // The step is looked up by the level the ability has now, not the one it would reach. The cap
    // check above has already turned away levels with no further step at this rank.
    const UnitAbilityLevelUpCostAtLevel& step = unit->GetLevelUpCost(level);
    if (owned->rank < step.minRank) {
        return false;
    }
    const ItemProgressionData& items = Root().items;
    return purchaseGoldForDiamonds ? items.HasItemAmountsWithDiamondTradeIn(step.cost)
                                   : items.HasItemAmounts(step.cost);
}

int UnitProgressionData::GetAmountHeld(const ItemConfig* item) const {
    return Root().items.GetAmountOf(item);
}

// Line-ups

bool UnitProgressionData::ValidateFullCampaignLineupSet() const {
    const std::string lineupId = GameModeLineups::GetDefaultLineupId();
    for (const UnitElement color : {UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE, UnitElement::YELLOW}) {
        const std::string unitId = lineups.GetUnitInLineup(color, lineupId);
        // A line-up stores only ids, so a filled place does not prove that the unit is still in
        // the collection.
        if (unitId.empty() || !HasCollectedUnit(unitId)) {
            return false;
        }
    }
    return true;
}

bool UnitProgressionData::HasEnoughUnitsForThreeLineups() const {
    if (std::ssize(units) < kMinUnitsForThreeLineups) {
        return false;
    }

    std::array<int, LineupRestriction::allLineupElements.size()> perColor{};
    for (const auto& [unitId, unitProgress] : units) {
        const UnitTypeConfig* unit = Content().GetUnit(unitId, true);
        // Units that the content does not know, or whose element is not a line-up colour, count
        // towards no colour.
        if (const int bucket = unit != nullptr ? ColorBucket(unit->element) : -1; bucket >= 0) {
            ++perColor[bucket];
        }
    }
    // The total is not enough: a collection of 20 units with only two of one colour still fails.
    return std::ranges::all_of(perColor, [](int count) { return count >= kUnitsPerColorForThreeLineups; });
}

// Counts how many line-ups can be filled without using a unit twice, leaving out the exhausted
// ones.
int UnitProgressionData::GetNumAvailableLineups(const GameConfig& gameConfig, const UnitMap& allUnlockedUnits,
                                                const std::vector<std::string>& exhaustedUnits) {
    std::array<int, LineupRestriction::allLineupElements.size()> perColor{};
    for (const auto& [unitId, unitProgress] : allUnlockedUnits) {
        if (std::ranges::find(exhaustedUnits, unitId) != exhaustedUnits.end()) {
            continue;
        }
        const UnitTypeConfig* unit = gameConfig.GetUnit(unitId, true);
        if (const int bucket = unit != nullptr ? ColorBucket(unit->element) : -1; bucket >= 0) {
            ++perColor[bucket];
        }
    }
    // Each line-up uses up one unit of each colour, so the scarcest colour sets the limit: counts
    // of 4, 3, 5 and 2 allow 2 line-ups.
    return std::ranges::min(perColor);
}

// Each override takes the place of the first unit with its element, so the line-up keeps its
// length and order. A red A and green B, merged with a green C and purple D, become A and C; D
// finds no place and is dropped. Of two overrides with the same element, the later one wins.
void UnitProgressionData::MergeLineups(std::vector<const UnitTypeConfig*>& lineup,
                                       const std::vector<const UnitType*>& unitOverrides,
                                       const GameConfig& gameConfig) {
    for (const UnitType* unitOverride : unitOverrides) {
        const UnitTypeConfig* replacement =
            unitOverride != nullptr ? gameConfig.GetUnit(unitOverride->data.id) : nullptr;
        if (replacement == nullptr) {
            continue;
        }
        const auto sameColor = std::ranges::find_if(lineup, [replacement](const UnitTypeConfig* unit) {
            return unit != nullptr && unit->element == replacement->element;
        });
        if (sameColor != lineup.end()) {
            *sameColor = replacement;
        }
    }
}

// Idols and molds

bool UnitProgressionData::IsCreatureRankEligibleForIdol(const ItemConfig* idol, int creatureRank) {
    if (idol == nullptr || !idol->idol) {
        return false;
    }
    const int minRank = idol->idol->GetMinRank();
    // A negative minimum rank makes the idol unfit for every rank, instead of letting all ranks
    // pass.
    return minRank >= 0 && creatureRank >= minRank;
}

bool UnitProgressionData::IsCreatureSupportedByRestrictions(const ItemConfig* idol, const UnitTypeConfig* unit) const {
    if (idol == nullptr || !idol->idol || unit == nullptr) {
        return false;
    }
    const UnitProgress* owned = GetUnitProgress(unit);
    // An owned unit is judged at its present rank, so the answer can change when it ranks up. One
    // that is not owned has no rank to judge and passes kAnyRank.
    return idol->idol->CanBeUsedByUnit(*unit, owned != nullptr ? owned->rank : kAnyRank);
}

bool UnitProgressionData::IsCreatureSupportedByRestrictionsIgnoreRank(const ItemConfig* idol,
                                                                      const UnitTypeConfig* unit) {
    // A fixed rank is passed in place of the unit's own, so the answer is the same whatever rank
    // the unit has and whether or not it is owned.
    constexpr int kEveryRank = 999;
    return idol != nullptr && idol->idol && unit != nullptr && idol->idol->CanBeUsedByUnit(*unit, kEveryRank);
}

void UnitProgressionData::GetAllEquipableIdolsForCreature(std::vector<const ItemConfig*>& output,
                                                          const UnitTypeConfig* unit, IdolSlot slot,
                                                          int unitRank) const {
    // The unit must be owned, since the slot's present idol is read from its entry. Results are
    // appended, and output is not cleared first.
    const UnitProgress& owned = Required(GetUnitProgress(unit), "the unit is owned");
    const std::string equipped = owned.GetIdol(slot);
    for (const ItemConfig* idol : unit->equippableIdols) {
        if (idol == nullptr || !idol->idol) {
            continue;
        }
        if (GetAmountHeld(idol) < 1) {
            // The one that the slot holds now is listed, so that it can be taken off.
            if (idol->id == equipped) {
                // Matched by id alone. The slot and rank checks below apply only to idols that the
                // player holds.
                output.push_back(idol);
            }
        } else if (idol->idol->slot == slot &&
                   (unitRank == kAnyRank || IsCreatureRankEligibleForIdol(idol, unitRank))) {
            output.push_back(idol);
        }
    }
}

// Each result carries the amount held, unlike GetAllSupportedIdolsForCreature, which puts 1 for
// each idol.
std::vector<ItemAmountConfig> UnitProgressionData::GetAllOwnedSupportedIdolsForCreature(const UnitTypeConfig* unit,
                                                                                        IdolSlot slot,
                                                                                        int unitRank) const {
    std::vector<ItemAmountConfig> idols;
    if (unit == nullptr) {
        return idols;
    }
    for (const ItemConfig* idol : unit->equippableIdols) {
        if (const int held = GetAmountHeld(idol); held > 0) {
            AddIdolIfSupportedByUnit(slot, unitRank, idol, idols, held);
        }
    }
    return idols;
}

void UnitProgressionData::AddIdolIfSupportedByUnit(IdolSlot slot, int unitRank, const ItemConfig* item,
                                                   std::vector<ItemAmountConfig>& idols, int amount) const {
    if (item == nullptr || !item->idol || item->idol->slot != slot) {
        return;
    }
    // kAnyRank turns the rank check off; with any other value the idol's minimum rank must be met.
    if (unitRank != kAnyRank && !IsCreatureRankEligibleForIdol(item, unitRank)) {
        return;
    }
    // The amount parameter is only copied into the result. Whether the player holds the item is
    // looked up here.
    if (GetAmountHeld(item) <= 0) {
        return;
    }
    idols.emplace_back(item, amount);
}

std::vector<ItemAmountConfig> UnitProgressionData::GetAllSupportedIdolsForCreature(const UnitTypeConfig* unit,
                                                                                   IdolSlot slot) const {
    std::vector<ItemAmountConfig> idols;
    for (const auto& [itemId, item] : Content().items) {
        if (item->itemType == ItemType::Idol && item->idol && item->idol->slot == slot &&
            IsCreatureSupportedByRestrictions(item, unit)) {
            // The 1 is a fixed amount and says nothing about how many the player holds.
            idols.emplace_back(item, 1);
        }
    }
    return idols;
}

std::vector<ItemAmountConfig> UnitProgressionData::GetAllSupportedMoldsForCreature(const UnitTypeConfig* unit,
                                                                                   IdolSlot slot) const {
    std::vector<ItemAmountConfig> molds;
    for (const auto& [itemId, item] : Content().items) {
        if (item->itemType != ItemType::IdolMold || !item->mold || item->mold->idol == nullptr) {
            continue;
        }
        // The slot and the restrictions are read from the idol that the mold points to, so a mold
        // without one cannot be judged and is skipped above.
        const ItemConfig* idol = item->mold->idol;
        if (idol->idol && idol->idol->slot == slot && IsCreatureSupportedByRestrictions(idol, unit)) {
            molds.emplace_back(item, 1);
        }
    }
    return molds;
}

std::vector<ItemAmountConfig> UnitProgressionData::GetAllOwnedSupportedMoldsForCreature(const UnitTypeConfig* unit,
                                                                                        IdolSlot slot) const {
    std::vector<ItemAmountConfig> molds;
    for (const auto& [itemId, held] : Root().items.GetAllItems()) {
        if (held <= 0) {
            continue;
        }
        // A held id may have no item in the content, so null is expected here and skipped.
        const ItemConfig* item = Content().GetItem(itemId, false);
        if (item == nullptr || item->itemType != ItemType::IdolMold || !item->mold || item->mold->idol == nullptr) {
            continue;
        }
        const ItemConfig* idol = item->mold->idol;
        // Rank is left out, so this list can hold molds for idols that the unit may not wear yet.
        // GetAllSupportedMoldsForCreature does judge an owned unit by its rank.
        if (idol->idol && idol->idol->slot == slot && IsCreatureSupportedByRestrictionsIgnoreRank(idol, unit)) {
            molds.emplace_back(item, held);
        }
    }
    return molds;
}

std::vector<const ItemConfig*> UnitProgressionData::GetAllIdolsForCreatureInSlot(const UnitTypeConfig* unit,
                                                                                 IdolSlot slot) const {
    std::vector<const ItemConfig*> idols;
    for (const auto& [itemId, item] : Content().items) {
        // The unit's rank plays no part here, unlike in GetAllSupportedIdolsForCreature, so
        // ranking up does not change the list.
        if (item->itemType == ItemType::Idol && item->idol && item->idol->slot == slot &&
            IsCreatureSupportedByRestrictionsIgnoreRank(item, unit)) {
            idols.push_back(item);
        }
    }
    return idols;
}

// Lists idols that the unit could wear at some rank and of which the player holds none. Results
// are appended to output, in the order of the content's list.
void UnitProgressionData::GetAllCraftableIdolsForCreatureInSlot(std::vector<const ItemConfig*>& output,
                                                                const UnitTypeConfig* unit, IdolSlot slot,
                                                                bool onlyOwnedMolds) const {
    for (const ItemConfig* idol : Content().allIdols) {
        if (idol == nullptr || !idol->idol || idol->idol->slot != slot ||
            !IsCreatureSupportedByRestrictionsIgnoreRank(idol, unit) || GetAmountHeld(idol) > 0) {
            continue;
        }
        if (onlyOwnedMolds && GetAmountHeld(idol->idol->mold) <= 0) {
            continue;
        }
        output.push_back(idol);
    }
}

// The collection

bool UnitProgressionData::IsUnitAvailable(const UnitTypeConfig* unit, DateTime time) const {
    // The content's flag alone is not enough: the unit's gem must also be discovered and unlocked
    // at the given time, so the answer can differ from one time to another.
    return unit != nullptr && unit->available && Root().loot.IsItemDiscoveredAndUnlocked(unit->gem, time);
}

std::vector<std::string> UnitProgressionData::GetDroppableUnits(DateTime dropTime) const {
    std::vector<std::string> droppable;
    for (const UnitTypeConfig* unit : Content().playerUnits) {
        if (IsUnitAvailable(unit, dropTime)) {
            droppable.push_back(unit->id);
        }
    }
    return droppable;
}

std::string UnitProgressionData::GetDroppableUnitsString(const std::vector<std::string>& droppableUnits) {
    constexpr std::string_view kUnitPrefix = "unit_";
    std::string text;
    for (const std::string& unitId : droppableUnits) {
        std::string shortId = unitId;
        // The search goes on from the place of the last removal, since the rest of the text has
        // moved up to it. This way "unit_unit_x" becomes "x", and "unit_a" with "unit_b" gives "a,
        // b".
        for (size_t at = shortId.find(kUnitPrefix); at != std::string::npos; at = shortId.find(kUnitPrefix, at)) {
            shortId.erase(at, kUnitPrefix.size());
        }
        // Compares addresses and not texts, so an id equal to the first one still gets its comma.
        if (&unitId != &droppableUnits.front()) {
            text += ", ";
        }
        text += shortId;
    }
    return text;
}

bool UnitProgressionData::HasUnlockedUnitOfRarity(Rarity rarity) const {
    return std::ranges::any_of(GetOwnedUnitTypes(),
                               [rarity](const UnitTypeConfig* unit) { return unit->rarity == rarity; });
}

bool UnitProgressionData::HasUnlockedUnitOfColorAndRarity(UnitElement unitElement, Rarity rarity) const {
    return std::ranges::any_of(GetOwnedUnitTypes(), [unitElement, rarity](const UnitTypeConfig* unit) {
        return unit->element == unitElement && unit->rarity == rarity;
    });
}

const UnitTypeConfig* UnitProgressionData::GetFirstUnlockedUnitOfColor(UnitElement color) const {
    // The content's order decides which unit counts as first, not the order in which the player
    // got them.
    for (const UnitTypeConfig* unit : Content().playerUnits) {
        if (unit != nullptr && unit->element == color && HasCollectedUnit(unit)) {
            return unit;
        }
    }
    return nullptr;
}

bool UnitProgressionData::HasReachedCollectionRequirement(const LineupFiltersConfig* collectionRequirements) const {
    constexpr size_t kCacheWarningSize = 200;
    if (collectionRequirements == nullptr) {
        // No requirement counts as met, while the progress getter below gives 0 for the same null.
        return true;
    }

    // The text is the whole cache key, so requirements with the same text share one answer.
    // Anything that changes the outcome of a filter has to show in its text.
    const std::string key = collectionRequirements->GetDebugText();
    if (const bool* cached = collectionLockCache.Find(key)) {
        return *cached;
    }

    const std::vector<const UnitTypeConfig*> owned = GetOwnedPlayerUnits();
    const bool reached =
        LineupFiltersConfigExtension::MatchesFilter(*collectionRequirements, owned, GetUnitProgress(owned));
    collectionLockCache[key] = reached;
    // This only warns. Nothing is dropped here, and entries stay until a change to the units
    // clears the cache.
    if (collectionLockCache.size() > kCacheWarningSize) {
        GrixLogger::LogWarning("DANGER! collectionLockCache seems to be growing a lot!");
    }
    return reached;
}

int UnitProgressionData::GetCollectionRequirementCreatureProgress(
    const LineupFiltersConfig* collectionRequirements) const {
    if (collectionRequirements == nullptr) {
        return 0;
    }
    const std::vector<const UnitTypeConfig*> owned = GetOwnedPlayerUnits();
    return LineupFiltersConfigExtension::GetNumMatchingFilters(*collectionRequirements, owned, GetUnitProgress(owned));
}

// The result has two scales. A requirement for a single unit gives that unit's rank, and any other
// gives the number of filters matched, so a caller must compare it with a target of the same kind.
int UnitProgressionData::GetCollectionRequirementProgress(const LineupFiltersConfig* collectionRequirements) const {
    if (collectionRequirements != nullptr && collectionRequirements->IsSingleUnitFilter()) {
        const UnitTypeConfig* unit = collectionRequirements->GetSingleUnitFilterUnit();
        return unit != nullptr ? GetUnitRank(unit) : 0;
    }
    return GetCollectionRequirementCreatureProgress(collectionRequirements);
}

std::vector<const UnitTypeConfig*> UnitProgressionData::GetAllUnitsMatchingAllFilters(
    const LineupFiltersConfig* lineupFilters) const {
    std::vector<const UnitTypeConfig*> owned;
    std::vector<const UnitProgress*> entries;
    for (const auto& [unitId, unitProgress] : units) {
        // A null for an id that the content lacks is pushed as well, because skipping it here
        // alone would pair the later units with the wrong entries.
        owned.push_back(Content().GetUnit(unitProgress.unitId, true));
        entries.push_back(&unitProgress);
    }
    if (lineupFilters == nullptr) {
        return owned;
    }
    return LineupFiltersConfigExtension::GetAllUnitsMatchingAllFilters(*lineupFilters, owned, entries);
}

// Follows the collection, so it can include units that are not among the content's player units.
// Ids without content are left out, and callers can read each result without a null check.
std::vector<const UnitTypeConfig*> UnitProgressionData::GetOwnedUnitTypes() const {
    std::vector<const UnitTypeConfig*> owned;
    for (const auto& [unitId, unitProgress] : units) {
        if (const UnitTypeConfig* unit = Content().GetUnit(unitProgress.unitId, true)) {
            owned.push_back(unit);
        }
    }
    return owned;
}

// Follows the content's list of player units, in its order, and keeps those that are owned.
// Requirements are matched against this list and not against the whole collection.
std::vector<const UnitTypeConfig*> UnitProgressionData::GetOwnedPlayerUnits() const {
    std::vector<const UnitTypeConfig*> owned;
    for (const UnitTypeConfig* unit : Content().playerUnits) {
        if (unit != nullptr && HasCollectedUnit(unit)) {
            owned.push_back(unit);
        }
    }
    return owned;
}

std::optional<UnitInfo> UnitInfoUtil::CreateFromProgress(const UnitTypeConfig* unitTypeConfig,
                                                         const UnitProgressionData& unitProgressionData) {
    const UnitProgress* owned = unitProgressionData.GetUnitProgress(unitTypeConfig);
    if (owned == nullptr) {
        return std::nullopt;
    }
    // Copies only the UnitInfo part, without unitConfig. Later changes to the entry do not reach
    // the copy.
    return static_cast<const UnitInfo&>(*owned);
}

bool LineupRestrictionExtension::MeetsUnitRequirements(const LineupRestriction& lineupRestriction,
                                                       const UnitProgressionData& units) {
    // The other overload does the matching and takes the test for a unit as a function; here that
    // test is whether the unit is in the collection, at any rank.
    return MeetsUnitRequirements(lineupRestriction,
                                 [&units](const UnitTypeConfig& unit) { return units.HasCollectedUnit(&unit); });
}

}  // namespace grix
