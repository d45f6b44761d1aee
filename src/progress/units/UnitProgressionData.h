#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "progress/ProgressRecord.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgress.h"

namespace grix {

struct LineupRestriction;
struct UnitType;

/// The player's collection of creatures and the saved line-ups. Nothing here saves.
///
/// Any unit may be null, and is then one that the player does not own.
struct UnitProgressionData : ProgressRecord {
    using UnitMap = OrderedMap<std::string, UnitProgress>;

    /// In place of a rank: whatever rank an idol asks for.
    static constexpr int kAnyRank = -1;

    UnitMap units;
    LineupsProgressionData lineups;

    // With whether the unit was added on this device only.
    Event<const UnitTypeConfig*, bool> onPreUnitAdded;
    Event<const UnitTypeConfig*, bool> onUnitAdded;
    // Its rank, rune slots or idols.
    Event<const UnitTypeConfig*> onPreUnitChanged;
    Event<const UnitTypeConfig*> onUnitChanged;
    /// With the new level.
    Event<const UnitTypeConfig*, UnitAbility, int> onUnitAbilityUpgraded;

    void Describe(Archive& archive);
    void InitModel();
    void Reset();

    // Changes

    /// The new entry is at rank 0. For a unit that is owned already nothing happens.
    UnitProgress* AddUnit(const UnitTypeConfig* unit, bool isLocal, bool notify);
    void RemoveUnit(const UnitTypeConfig* unit);
    /// Forgets every owned unit and what was worked out from them, keeping the line-ups: a full state then adds the
    /// player's own.
    void RemoveAllUnits();
    void NotifyPreUnitAdded(const UnitTypeConfig* unit, bool isLocal, bool notify) const;
    void NotifyUnitAdded(const UnitTypeConfig* unit, bool isLocal, bool notify) const;
    void TriggerPreUnitChanged(const UnitTypeConfig* unit) const { onPreUnitChanged(unit); }
    void TriggerUnitChanged(const UnitTypeConfig* unit);
    void TriggerUnitAbilityUpgraded(const UnitTypeConfig* unit, UnitAbility unitAbility, int newAbilityLevel) const;

    // Lookups

    UnitProgress* GetUnitProgress(std::string_view unitId) { return units.Find(unitId); }
    const UnitProgress* GetUnitProgress(std::string_view unitId) const { return units.Find(unitId); }
    UnitProgress* GetUnitProgress(const UnitTypeConfig* unit);
    const UnitProgress* GetUnitProgress(const UnitTypeConfig* unit) const;
    std::vector<const UnitProgress*> GetUnitProgress(const std::vector<const UnitTypeConfig*>& unitTypes) const;
    const UnitMap& GetAllUnlockedUnits() const { return units; }
    bool HasCollectedUnit(std::string_view unitId) const { return units.contains(unitId); }
    bool HasCollectedUnit(const UnitTypeConfig* unit) const { return GetUnitProgress(unit) != nullptr; }
    bool HasUnlockedUnit(const UnitTypeConfig* unit) const { return HasCollectedUnit(unit); }
    bool SummonedFirstUnit() const { return !units.empty(); }
    bool SummonedSecondUnit() const { return units.size() >= 2; }
    bool HasRankedUpUnit(const UnitTypeConfig* unit) const;
    /// The start rank for a unit that is not owned.
    int GetUnitRank(const UnitTypeConfig* unit) const { return GetUnitRank(unit, GetUnitProgress(unit)); }
    static int GetUnitRank(const UnitTypeConfig* unit, const UnitProgress* unitProgress);
    int GetAbilityLevel(const UnitTypeConfig* unit, UnitAbility ability) const;

    // Ranks, rune slots and shards

    /// A running live event may replace the unit's own table.
    UnitCostRewardAtRank GetUnitCostRewardAtRank(const UnitTypeConfig* unit, int rank) const;
    int GetShardsNeededAtRank(const UnitTypeConfig* unit, int rank) const;
    int GetSlotInGoldCostAtRank(const UnitTypeConfig* unit, int rank) const;
    int GetRankUpGoldCostAtRank(const UnitTypeConfig* unit, int rank) const;
    int GetSlotInXpRewardAtRank(const UnitTypeConfig* unit, int rank) const;
    int GetRankUpXpRewardAtRank(const UnitTypeConfig* unit, int rank) const;
    static bool AllRuneSlotsFilled(const UnitTypeConfig* unit, const UnitProgress* unitProgress);
    static bool IsOnMaxRank(const UnitTypeConfig* unit, const UnitProgress* unitProgress);
    bool CanRankUpUnit(const UnitTypeConfig* unit) const;
    bool IsCreatureMaxedOut(const UnitTypeConfig* unit) const;
    /// -1 when all are filled.
    static int GetFreeUpgradeSlot(const std::vector<int>& filledRuneSlots, int numRuneSlots);
    /// For the next rune slot or, when the unit is not owned, to summon it with `gem`.
    int GetShardsNeededForUpgrade(const UnitTypeConfig* unit, const ItemConfig* gem) const;
    int GetShardsNeededForUpgrade(const UnitTypeConfig* unit, const UnitProgress* unitProgress,
                                  const ItemConfig* gem) const;
    bool CanUpgradeUnit(const UnitTypeConfig* unit) const;
    bool HasEnoughGemsToMaxOut(const UnitTypeConfig* unit) const;
    /// The shards that have gone into the unit, at the content's own prices.
    int GetGemsUsed(const UnitTypeConfig* unit) const;
    static int GetGemsUsed(const UnitTypeConfig* unit, int rank, int numSlotsAtRank);
    bool CanSummonUnit(const UnitTypeConfig* unit) const;
    bool CanLevelUpAbility(const UnitTypeConfig* unit, UnitAbility ability, bool purchaseGoldForDiamonds) const;

    // Line-ups

    bool ValidateFullCampaignLineupSet() const;
    bool HasEnoughUnitsForThreeLineups() const;
    /// How many full line-ups can be formed without using a unit twice.
    static int GetNumAvailableLineups(const GameConfig& gameConfig, const UnitMap& allUnlockedUnits,
                                      const std::vector<std::string>& exhaustedUnits = {});
    /// Each override takes the place of the first unit of its colour.
    static void MergeLineups(std::vector<const UnitTypeConfig*>& lineup,
                             const std::vector<const UnitType*>& unitOverrides, const GameConfig& gameConfig);

    // Idols and molds

    static bool IsCreatureRankEligibleForIdol(const ItemConfig* idol, int creatureRank);
    static int GetCreatureRankRequiredForIdolRarity(Rarity) { return 0; }
    bool IsCreatureSupportedByRestrictions(const ItemConfig* idol, const UnitTypeConfig* unit) const;
    static bool IsCreatureSupportedByRestrictionsIgnoreRank(const ItemConfig* idol, const UnitTypeConfig* unit);
    /// Appends the held idols that fit, and the one that is in the slot now.
    void GetAllEquipableIdolsForCreature(std::vector<const ItemConfig*>& output, const UnitTypeConfig* unit,
                                         IdolSlot slot, int unitRank) const;
    std::vector<ItemAmountConfig> GetAllOwnedSupportedIdolsForCreature(const UnitTypeConfig* unit, IdolSlot slot,
                                                                       int unitRank) const;
    void AddIdolIfSupportedByUnit(IdolSlot slot, int unitRank, const ItemConfig* item,
                                  std::vector<ItemAmountConfig>& idols, int amount) const;
    std::vector<ItemAmountConfig> GetAllSupportedIdolsForCreature(const UnitTypeConfig* unit, IdolSlot slot) const;
    std::vector<ItemAmountConfig> GetAllSupportedMoldsForCreature(const UnitTypeConfig* unit, IdolSlot slot) const;
    std::vector<ItemAmountConfig> GetAllOwnedSupportedMoldsForCreature(const UnitTypeConfig* unit, IdolSlot slot) const;
    std::vector<const ItemConfig*> GetAllIdolsForCreatureInSlot(const UnitTypeConfig* unit, IdolSlot slot) const;
    /// Appends the idols that fit and are not held.
    void GetAllCraftableIdolsForCreatureInSlot(std::vector<const ItemConfig*>& output, const UnitTypeConfig* unit,
                                               IdolSlot slot, bool onlyOwnedMolds) const;

    // The collection

    /// Whether its shards can drop.
    bool IsUnitAvailable(const UnitTypeConfig* unit, DateTime time) const;
    std::vector<std::string> GetDroppableUnits(DateTime dropTime) const;
    static std::string GetDroppableUnitsString(const std::vector<std::string>& droppableUnits);
    bool HasUnlockedUnitOfRarity(Rarity rarity) const;
    bool HasUnlockedUnitOfColorAndRarity(UnitElement unitElement, Rarity rarity) const;
    const UnitTypeConfig* GetFirstUnlockedUnitOfColor(UnitElement color) const;
    /// True without a requirement. The answer is kept until a unit is added, removed or reported as changed.
    bool HasReachedCollectionRequirement(const LineupFiltersConfig* collectionRequirements) const;
    /// How many of the requirement's filters are met.
    int GetCollectionRequirementCreatureProgress(const LineupFiltersConfig* collectionRequirements) const;
    /// The same, but the unit's rank when the requirement is about a single unit.
    int GetCollectionRequirementProgress(const LineupFiltersConfig* collectionRequirements) const;
    /// All owned units without filters.
    std::vector<const UnitTypeConfig*> GetAllUnitsMatchingAllFilters(const LineupFiltersConfig* lineupFilters) const;

private:
    void Migrate();
    void SetUnitConfig();
    const UnitRankCostReward* GetRankCostRewardTable(const UnitTypeConfig* unit) const;
    int GetAmountHeld(const ItemConfig* item) const;
    /// In the order in which they were added.
    std::vector<const UnitTypeConfig*> GetOwnedUnitTypes() const;
    /// In the content's order.
    std::vector<const UnitTypeConfig*> GetOwnedPlayerUnits() const;

    /// Keyed by what a requirement asks for. Requirements are held by value, so an address would not identify one.
    mutable OrderedMap<std::string, bool> collectionLockCache;
};

namespace UnitInfoUtil {

/// Nothing for a unit that is not owned.
std::optional<UnitInfo> CreateFromProgress(const UnitTypeConfig* unitTypeConfig,
                                           const UnitProgressionData& unitProgressionData);

}  // namespace UnitInfoUtil

namespace LineupRestrictionExtension {

bool MeetsUnitRequirements(const LineupRestriction& lineupRestriction, const UnitProgressionData& units);

}  // namespace LineupRestrictionExtension
}  // namespace grix
