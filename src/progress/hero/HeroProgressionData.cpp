/*
 * Keeps the hero's level, experience, worn gear and wardrobes, and derives stats from them.
 * Experience runs through the level table and the soft cap, and a rise in level also pays out
 * energy and calls OnHeroLevelUp. The ApplyEquipment overloads check ownership before they change
 * the worn gear, and a full outfit can be stored in a wardrobe in the same step. Wardrobe lookups
 * try the player's own slots first and then designed sets. Stats aren't stored here: each request
 * combines the level, gear level, buffs and lineup anew.
 */
#include "progress/hero/HeroProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "content/store/Cost.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/items/ItemProgressionData.h"

namespace grix {

void HeroProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, equipmentMap, wardrobes, currentWardrobeSlotId, level, xpOnLevel, name, numNameChanges, avatar,
                clientProperties);
}

// Leaves no wardrobe at all, not even the default one; SetStartState puts that back.
void HeroProgressionData::Reset() {
    equipmentMap.Clear();
    wardrobes.clear();
    avatar.clear();
    name.clear();
    numNameChanges = 0;
    level = 1;
    xpOnLevel = 0;
    currentWardrobeSlotId = DefaultCustomWardrobeSlotId;
}

void HeroProgressionData::SetStartState() {
    // A default wardrobe that the player already has must survive, so the complete set is filled
    // in only when the slot is missing.
    if (!wardrobes.contains(DefaultCustomWardrobeSlotId)) {
        wardrobes[DefaultCustomWardrobeSlotId] = Content().equipmentConfig->GetDefaultEquipmentCompleteSet();
    }
}

// Experience

void HeroProgressionData::ChangeExperienceLocally(int experienceDelta, bool save, std::optional<DateTime> earnedAt) {
    if (experienceDelta != 0) {
        GrixLogger::LogDebug("Add XP locally: {}", experienceDelta);
    }

    // A soft cap below 1 is no cap at all, as IsMaxLevel reads it.
    const int softCap = Content().heroLevelSoftCap;
    const bool capped = softCap >= 1 && level >= softCap;
    const int oldLevel = level;
    // On the cap only a gain goes round the table, since the table could raise the level. A loss
    // is still worked out by the table and may lower it.
    if (!capped || experienceDelta < 1) {
        const LevelXpTable::LevelAndXp after =
            Content().playerLevelXpTable->GetLevelAndXpAfter(level, xpOnLevel, experienceDelta);
        level = after.level;
        xpOnLevel = after.xp;
    } else {
        // Experience keeps piling up on the capped level.
        xpOnLevel += experienceDelta;
    }

    // Only a rise counts: a loss of levels takes no energy back and doesn't call OnHeroLevelUp.
    if (level > oldLevel) {
        const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
        // The energy is added at earnedAt, held between the countdown's start and now. With a
        // start at 10:00 and now at 10:10, 10:04 stays, 09:55 becomes 10:00 and 10:12 becomes
        // 10:10.
        EnergyProgressionData& energy = Root().energy;
        // A point that regenerated since the server counted the experience would be one the server never gave, once
        // the bonus took the energy above the maximum. Before the countdown's start the record cannot tell the energy.
        const DateTime addedAt =
            earnedAt ? std::min(clientNow, std::max(*earnedAt, energy.energyCountdownTimerStartedAt)) : clientNow;
        // Every level reached pays its own bonus. Going from 3 to 5 adds the bump of level 4 and
        // that of level 5, each plus one, while OnHeroLevelUp is called once, with 5.
        for (int reached = oldLevel + 1; reached <= level; ++reached) {
            energy.AddEnergy(Content().energy->GetBonusEnergyBump(reached) + 1, addedAt);
        }
        OnHeroLevelUp(level);
    }
    // With save false the change stays in memory, and the caller has to see to the saving.
    if (save) {
        Root().SaveNow(true);
    }
}

bool HeroProgressionData::WillLevelUp(int xpAmount) const {
    return Content().playerLevelXpTable->WillChangeLevelAfter(level, xpOnLevel, xpAmount);
}

bool HeroProgressionData::IsMaxLevel() const {
    const int softCap = Content().heroLevelSoftCap;
    return softCap >= 1 && level >= softCap;
}

// Gear

const ItemConfig* HeroProgressionData::GetEquipmentForSlot(EquipmentSlot slot) const {
    return equipmentMap.GetEquipmentInSlot(slot, Content());
}

// Looks at slot and level only; whether the player owns the item is checked by ApplyEquipment. The
// minimum level is read only after the slot test has passed.
bool HeroProgressionData::CanEquip(const ItemConfig* item, EquipmentSlot slot) const {
    return item != nullptr && item->IsEquipmentForSlot(slot) && level >= item->equipment->minHeroLevel;
}

// A null item or one without equipment data is simply not worn. UnequipItem relies on this before
// it reads the item's slot.
bool HeroProgressionData::IsWorn(const ItemConfig* item) const {
    return item != nullptr && item->equipment && equipmentMap.GetEquipmentInSlot(item->equipment->slot) == item->id;
}

bool HeroProgressionData::CanUnequip(const ItemConfig* item) const {
    return item != nullptr && item->itemType == ItemType::Equipment && IsWorn(item);
}

// Puts on a single piece and leaves the other slots and the stored wardrobes as they are.
bool HeroProgressionData::ApplyEquipment(const ItemConfig* item) {
    if (item == nullptr || !item->equipment || Root().items.GetAmountOf(item) < 1) {
        return false;
    }
    equipmentMap.SetEquipment(*item);
    Root().SaveAfterFrame();
    return true;
}

bool HeroProgressionData::ValidateOutfitItem(const std::string& itemId) const {
    const ItemConfig* item = Content().GetItem(itemId, false);
    if (item == nullptr || !item->equipment) {
        GrixLogger::LogError("Trying to equip invalid item {}.", itemId);
        return false;
    }
    if (Root().items.GetAmountOf(item) < 1) {
        GrixLogger::LogError("Trying to equip item {} but player doesn't own the item.", itemId);
        return false;
    }
    return true;
}

bool HeroProgressionData::CanApplyEquipment(const EquipmentMap& outfit) const {
    // Stops at the first item that fails, so only that one is logged. An empty outfit passes, and
    // applying it takes off everything worn.
    return std::ranges::all_of(outfit.map, [this](const auto& entry) { return ValidateOutfitItem(entry.second); });
}

bool HeroProgressionData::ApplyEquipment(EquipmentMap outfit, std::string_view wardrobeId) {
    // All or nothing: the whole outfit is checked before the first change, so one bad item leaves
    // worn gear and wardrobes untouched.
    if (!CanApplyEquipment(outfit)) {
        return false;
    }

    // This copy has to come before the move below, which leaves outfit without dependable
    // contents.
    equipmentMap = outfit;
    // Without an id the outfit is worn but not stored; with the id of an existing wardrobe it
    // replaces that one.
    if (!wardrobeId.empty()) {
        wardrobes.insert_or_assign(wardrobeId, std::move(outfit));
    }
    Root().SaveNow(true);
    return true;
}

bool HeroProgressionData::UnequipItem(const ItemConfig* item) {
    if (!IsWorn(item)) {
        return false;
    }
    equipmentMap.ClearSlot(item->equipment->slot);
    Root().SaveNow(true);
    return true;
}

void HeroProgressionData::SetEquipment(const OrderedMap<EquipmentSlot, std::string>& newEquipment, bool save) {
    // Merges into the worn gear: slots that newEquipment doesn't name keep their items. Ownership
    // isn't checked here, so the ids must be right already.
    for (const auto& [slot, itemId] : newEquipment) {
        equipmentMap.SetEquipmentInSlot(slot, itemId);
    }
    if (save) {
        Root().SaveNow(true);
    }
}

bool HeroProgressionData::HasUnavailableEquipmentEquipped() const {
    const DateTime now = TimeManager::ServerTimeUtc();
    const EquipmentConfig& equipmentConfig = *Content().equipmentConfig;
    for (const auto& [slot, itemId] : equipmentMap.map) {
        const ItemConfig* item = Content().GetItem(itemId, false);
        if (item == nullptr || !item->equipment || item->equipment->IsAvailable(now)) {
            continue;
        }
        const std::string defaultItemId = equipmentConfig.GetDefaultItemIdForEquipmentSlot(slot);
        // An unavailable item is reported only if its slot has a default item that exists, so true
        // means that at least one such item has a replacement.
        if (Content().GetItem(defaultItemId, false) != nullptr) {
            return true;
        }
    }
    return false;
}

// Wardrobes

std::string HeroProgressionData::AddNewWardrobeSlot() {
    // The id is the number of wardrobes before the insert: with three, the new one is "3". That
    // stays unique only while no single slot is removed and no other id takes the number, since an
    // existing slot would be overwritten.
    std::string id = std::to_string(wardrobes.size());
    wardrobes.insert_or_assign(id, EquipmentMap());
    return id;
}

EquipmentMap HeroProgressionData::GetDefaultWardrobeCopy() const {
    if (const EquipmentMap* wardrobe = wardrobes.Find(DefaultCustomWardrobeSlotId)) {
        return *wardrobe;
    }
    return Content().equipmentConfig->GetDefaultEquipmentCompleteSet();
}

// Returns a copy, so changing the result doesn't change the stored wardrobe. A slot of the
// player's own hides a designed set with the same id.
std::optional<EquipmentMap> HeroProgressionData::GetWardrobeSlotConst(const std::string& wardrobeSlotId) const {
    if (const EquipmentMap* wardrobe = wardrobes.Find(wardrobeSlotId)) {
        return *wardrobe;
    }
    OrderedMap<std::string, EquipmentMap> ownedSets = Root().items.GetOwnedAvailableDesignedEquipmentSets();
    if (EquipmentMap* set = ownedSets.Find(wardrobeSlotId)) {
        // The map of owned sets is local to this call, so its entry can be moved out; the wardrobe
        // above belongs to the player and has to be copied.
        return std::move(*set);
    }
    return std::nullopt;
}

// Always gives an outfit: an id that is unknown, or a designed set that isn't among the owned and
// available ones, falls back to the default designed set.
EquipmentMap HeroProgressionData::GetWardrobeSlot(const std::string& wardrobeSlotId) const {
    if (std::optional<EquipmentMap> wardrobe = GetWardrobeSlotConst(wardrobeSlotId)) {
        return std::move(*wardrobe);
    }
    const EquipmentConfig& equipmentConfig = *Content().equipmentConfig;
    return equipmentConfig.GetDesignedSet(equipmentConfig.defaultDesignedSetId);
}

bool HeroProgressionData::IsValidWardrobeSlotId(const std::string& slotId) const {
    // Designed sets count whether or not the player owns them, so a valid id can still find
    // nothing in GetWardrobeSlotConst.
    return Content().equipmentConfig->IsDesignedSet(slotId) || wardrobes.contains(slotId);
}

CostAmount HeroProgressionData::GetCostToUpdateWardrobeSlot(const EquipmentMap& outfit,
                                                            const std::string& sourceToWardrobeId) const {
    const std::optional<EquipmentMap> target = GetWardrobeSlotConst(sourceToWardrobeId);
    if (!target || target->IsEmpty()) {
        // Filling an empty wardrobe is free.
        return {};
    }

    const EquipmentConfig& equipmentConfig = *Content().equipmentConfig;
    int amount = 0;
    // Item and variant are charged separately. If a new item costs 100 and a variation 20, a slot
    // where both differ adds 120. Slots that only the target fills aren't visited, so leaving a
    // piece out costs nothing.
    for (const auto& [slot, itemId] : outfit.map) {
        const ItemConfig* newItem = Content().GetItem(itemId, false);
        if (newItem != nullptr && target->GetEquipmentInSlot(slot, Content()) != newItem) {
            amount += equipmentConfig.GetChangeEquipmentSlotGoldCost(*newItem);
        }
        if (outfit.GetVariantIndexForSlot(slot) != target->GetVariantIndexForSlot(slot)) {
            amount += equipmentConfig.updateVariationGoldCost;
        }
    }
    // An outfit equal to the target gives the gold item with amount 0, not the default cost
    // returned for an empty target.
    return {Content().standardItems.goldItem, amount};
}

// Stats

int HeroProgressionData::GetGearLevel() const {
    return Root().items.GetTotalHeroGearLevel(false);
}

HeroStats HeroProgressionData::GetHeroStatsWithoutEquipment() const {
    return HeroStatCalculator::GetHeroStatsWithoutEquipment(Content(), level);
}

HeroStatsChange HeroProgressionData::GetEquipmentStats() const {
    // Gear counts through its level as a whole, not through the pieces worn.
    return Content().equipmentStatsTable->GetTotalHeroStatsChangeAtLevel(GetGearLevel());
}

// Only the hero level can be chosen freely; the gear level is the present one, which suits a
// preview of another level.
HeroStats HeroProgressionData::GetHeroStatsIncludingEquipment(int playerLevel) const {
    return HeroStatCalculator::GetHeroStatsWithEquipment(Content(), playerLevel, GetGearLevel());
}

HeroStats HeroProgressionData::GetHeroStatsIncludingEquipmentUnits(const std::vector<UnitConfig>& lineup) const {
    // The type is spelled out to pick the overload that takes a list of buffs; bare braces could
    // also stand for a GameMode.
    return GetHeroStatsIncludingBuffsEquipmentUnits(std::vector<const BuffConfig*>(), lineup);
}

HeroStats HeroProgressionData::GetHeroStatsIncludingBuffsEquipmentUnits(
    const std::vector<const BuffConfig*>& buffs, const std::vector<UnitConfig>& playerUnits) const {
    return HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(playerUnits, level, GetGearLevel(), buffs,
                                                                     Content());
}

HeroStats HeroProgressionData::GetHeroStatsIncludingBuffsEquipmentUnits(
    GameMode gameMode, const std::vector<UnitConfig>& playerUnits) const {
    const std::vector<const BuffConfig*> buffs =
        Root().buffs.GetAvailableBuffs(nullptr, gameMode, TimeManager::ServerTimeUtc());
    return GetHeroStatsIncludingBuffsEquipmentUnits(buffs, playerUnits);
}

HeroStats HeroProgressionData::GetHeroStatsIncludingBuffsEquipmentUnits(
    const LocationConfig* location, const std::vector<UnitConfig>& playerUnits,
    const std::vector<UnitModifierConfig>& unitModifiers) const {
    // Without a location there is no game mode either, and the buff lookup gets neither.
    const std::optional<GameMode> gameMode =
        location != nullptr ? std::optional(location->GetGameMode()) : std::nullopt;
    const std::vector<const BuffConfig*> buffs =
        Root().buffs.GetAvailableBuffs(location, gameMode, TimeManager::ServerTimeUtc());
    HeroStats heroStats = GetHeroStatsIncludingBuffsEquipmentUnits(buffs, playerUnits);
    // The modifiers come last, on top of stats that already include gear and buffs, so the buff
    // calculation doesn't see them.
    AddUnitModifiersFromLineupToHeroStats(heroStats, playerUnits, unitModifiers);
    return heroStats;
}

void HeroProgressionData::AddUnitModifiersFromLineupToHeroStats(HeroStats& heroStats,
                                                                const std::vector<UnitConfig>& playerUnits,
                                                                const std::vector<UnitModifierConfig>& unitModifiers) {
    // Adds to the stats passed in, so a second call for the same lineup would count the modifiers
    // twice.
    heroStats.Add(HeroStatCalculator::GetTeamHeroStatsWithUnitModifiersForLineup(unitModifiers, playerUnits).stats);
}

}  // namespace grix
