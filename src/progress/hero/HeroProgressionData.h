#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "content/GameMode.h"
#include "content/heroes/EquipmentMap.h"
#include "progress/ProgressRecord.h"
#include "progress/hero/HeroStats.h"

namespace grix {

struct CostAmount;
struct LocationConfig;
struct UnitConfig;
struct UnitModifierConfig;

/// The player's one hero: level, name, gear and saved outfits.
struct HeroProgressionData : ProgressRecord {
    static constexpr const char* DefaultCustomWardrobeSlotId = "0";

    /// What is worn now.
    EquipmentMap equipmentMap;
    OrderedMap<std::string, EquipmentMap> wardrobes;
    /// A wardrobe's id, or that of a designed set.
    std::string currentWardrobeSlotId;
    int level = 0;
    int xpOnLevel = 0;
    std::string name;
    int numNameChanges = 0;
    std::string avatar;
    /// Free values that the client sets and mirrors to the server.
    OrderedMap<std::string, std::string> clientProperties;

    /// Once for each gain of experience, with the level that it ended on.
    Event<int> OnHeroLevelUp;

    void Describe(Archive& archive);
    /// Keeps the client properties.
    void Reset();
    void SetStartState();

    // Experience

    /// Grants energy for each level gained. At the soft cap, gains pile up on that level. `earnedAt` is when the server
    /// counted experience that is shown only now: a level's energy is added to the energy as it stood then, as the
    /// server did, since energy above the maximum no longer regenerates.
    void ChangeExperienceLocally(int experienceDelta, bool save, std::optional<DateTime> earnedAt = std::nullopt);
    bool WillLevelUp(int xpAmount) const;
    bool IsMaxLevel() const;

    // Gear

    bool HasEquippedItem() const { return !equipmentMap.IsEmpty(); }
    const ItemConfig* GetEquipmentForSlot(EquipmentSlot slot) const;
    OrderedMap<EquipmentSlot, std::string> GetEquipment() const { return equipmentMap.map; }
    EquipmentMap GetEquipmentMapCopy() const { return equipmentMap; }
    bool CanEquip(const ItemConfig* item, EquipmentSlot slot) const;
    bool CanUnequip(const ItemConfig* item) const;
    /// Refuses what the player does not own.
    bool ApplyEquipment(const ItemConfig* item);
    /// Whether every piece of the outfit is gear that the player owns; the first that is not is logged.
    bool CanApplyEquipment(const EquipmentMap& outfit) const;
    /// All or nothing. With a wardrobe id the outfit is also stored there.
    bool ApplyEquipment(EquipmentMap outfit, std::string_view wardrobeId);
    bool UnequipItem(const ItemConfig* item);
    void SetEquipment(const OrderedMap<EquipmentSlot, std::string>& newEquipment, bool save);
    /// Whether a worn piece is out of its season, and has a default to be replaced with.
    bool HasUnavailableEquipmentEquipped() const;

    // Wardrobes

    /// Returns the new, empty wardrobe's id.
    std::string AddNewWardrobeSlot();
    /// The content's default outfit while the player has no such wardrobe.
    EquipmentMap GetDefaultWardrobeCopy() const;
    /// A wardrobe, or a designed set that the player owns; else the content's default set.
    EquipmentMap GetWardrobeSlot(const std::string& wardrobeSlotId) const;
    /// The same without the fallback.
    std::optional<EquipmentMap> GetWardrobeSlotConst(const std::string& wardrobeSlotId) const;
    bool IsValidWardrobeSlotId(const std::string& slotId) const;
    /// The gold that it costs to change a wardrobe to this outfit. Filling an empty one is free.
    CostAmount GetCostToUpdateWardrobeSlot(const EquipmentMap& outfit, const std::string& sourceToWardrobeId) const;

    // Stats

    HeroStats GetHeroStatsWithoutEquipment() const;
    HeroStatsChange GetEquipmentStats() const;
    HeroStats GetHeroStatsIncludingEquipment() const { return GetHeroStatsIncludingEquipment(level); }
    HeroStats GetHeroStatsIncludingEquipment(int playerLevel) const;
    HeroStats GetHeroStatsIncludingEquipmentUnits(const std::vector<UnitConfig>& lineup) const;
    HeroStats GetHeroStatsIncludingBuffsEquipmentUnits(const std::vector<const BuffConfig*>& buffs,
                                                       const std::vector<UnitConfig>& playerUnits) const;
    HeroStats GetHeroStatsIncludingBuffsEquipmentUnits(GameMode gameMode,
                                                       const std::vector<UnitConfig>& playerUnits) const;
    HeroStats GetHeroStatsIncludingBuffsEquipmentUnits(const LocationConfig* location,
                                                       const std::vector<UnitConfig>& playerUnits,
                                                       const std::vector<UnitModifierConfig>& unitModifiers) const;
    /// These flat amounts come after every percentage.
    static void AddUnitModifiersFromLineupToHeroStats(HeroStats& heroStats, const std::vector<UnitConfig>& playerUnits,
                                                      const std::vector<UnitModifierConfig>& unitModifiers);

private:
    int GetGearLevel() const;
    bool IsWorn(const ItemConfig* item) const;
    bool ValidateOutfitItem(const std::string& itemId) const;
};

}  // namespace grix
