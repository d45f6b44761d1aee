/*
 * Changes the hero's record and passes accepted changes on. A gear change asks the record first;
 * if it refuses, the method returns false and neither the listeners nor the server hear of it. On
 * success the listeners are told, then GameEventService. The property setters all funnel into
 * SetClientProperties, which writes the record, sends and saves. Update drives the check for
 * expired gear, which reuses the outfit switch. The level cheats work out an experience difference
 * or a level and apply it to the record and the server alike.
 */
#include "features/hero/logic/HeroProgression.h"

#include <algorithm>

#include "content/ClientPropertiesUtils.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentMap.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "services/events/GameEventService.h"

namespace grix {

// Only references are kept, so all three objects must outlive this one.
HeroProgression::HeroProgression(UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                 GameEventService& gameEventService)
    : userProgressionData(userProgressionData), gameConfig(gameConfig), gameEventService(gameEventService) {}

bool HeroProgression::ApplySingleEquipment(const ItemConfig* item) {
    if (!userProgressionData.hero.ApplyEquipment(item)) {
        return false;
    }

    onHeroEquipmentChanged();
    // The item's equipment part is read only after the record has accepted the item.
    gameEventService.ApplyEquipment(std::string(EnumName(item->equipment->slot)), item->id);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

bool HeroProgression::SwitchWardrobeSlot(const std::string& wardrobeSlotId, bool includeAppearances) {
    HeroProgressionData& hero = userProgressionData.hero;
    // A copy, so that clearing the appearances below leaves the saved outfit as it is.
    EquipmentMap map = hero.GetWardrobeSlot(wardrobeSlotId);
    if (!includeAppearances) {
        map.ClearApperances();
    }
    if (!hero.ApplyEquipment(map, "")) {
        return false;
    }
    // Set only after the record took the outfit, so a refused switch leaves the worn slot's id
    // alone.
    hero.currentWardrobeSlotId = wardrobeSlotId;
    // The record was saved with the outfit, before it knew which slot is worn.
    userProgressionData.SaveAfterFrame();

    OrderedMap<std::string, std::string> equipments;
    OrderedMap<std::string, int> equipmentVariants;
    // Two tables go to the server: slot name to item id, and item id to variant index. The variant
    // is thus found through the item, not through the slot.
    for (const auto& [slot, itemId] : map.map) {
        equipments.insert_or_assign(std::string(EnumName(slot)), itemId);
        equipmentVariants.insert_or_assign(itemId, map.GetVariantIndexForSlot(slot));
    }
    // An empty text tells the server to empty the slot.
    for (const EquipmentSlot slot : EquipmentConfig::appearanceSlots) {
        // Only the appearance slots get such an entry. Another slot that the outfit leaves open is
        // not mentioned at all.
        if (!map.HasEquipmentInSlot(slot)) {
            equipments.insert_or_assign(std::string(EnumName(slot)), "");
        }
    }

    onHeroEquipmentChanged();
    gameEventService.ApplyEquipments(wardrobeSlotId, equipments, equipmentVariants);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

bool HeroProgression::UpdateWardrobeSlot(const EquipmentMap& equipmentMap, const std::string& saveToWardrobeSlotId,
                                         const std::string& sourceWardrobeSlotId) {
    HeroProgressionData& hero = userProgressionData.hero;
    // The price is worked out against the source slot, which need not be the slot saved to.
    const CostAmount cost = hero.GetCostToUpdateWardrobeSlot(equipmentMap, sourceWardrobeSlotId);
    // Holding exactly the price is enough: 100 gold covers a cost of 100, 99 does not.
    if (userProgressionData.items.GetAmountOf(gameConfig.standardItems.goldItem) < cost.amount) {
        GrixLogger::LogDebug("Not enough gold to update wardrobe slot.");
        return false;
    }
    // Checked before paying, so that a refused outfit costs nothing.
    if (!hero.CanApplyEquipment(equipmentMap)) {
        return false;
    }

    userProgressionData.items.ConsumeCostAmount(cost);
    if (!hero.ApplyEquipment(equipmentMap, saveToWardrobeSlotId)) {
        return false;
    }

    // Keyed by item id with the variant as value, unlike the table by slot name in
    // SwitchWardrobeSlot; the slots themselves are not sent.
    OrderedMap<std::string, int> equipments;
    for (const auto& [slot, itemId] : equipmentMap.map) {
        equipments.insert_or_assign(itemId, equipmentMap.GetVariantIndexForSlot(slot));
    }

    onHeroEquipmentChanged();
    gameEventService.UpdateWardrobeSlot(saveToWardrobeSlotId, sourceWardrobeSlotId, equipments, true);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

bool HeroProgression::UnequipItem(const ItemConfig* item) {
    if (!userProgressionData.hero.UnequipItem(item)) {
        return false;
    }

    onHeroEquipmentChanged();
    gameEventService.RemoveEquipment(std::string(EnumName(item->equipment->slot)));
    return true;
}

void HeroProgression::EquipmentChanged() {
    onHeroEquipmentChanged();
}

// Turned into text here and passed to a text overload, so that numbers, flags and texts all take
// the same road.
void HeroProgression::SetClientProperty(HeroClientProperties property, std::optional<int> value) {
    SetClientProperty(property, ClientPropertiesUtils::GetValue(value));
}

void HeroProgression::SetClientProperty(HeroClientProperties property, std::optional<bool> value) {
    SetClientProperty(property, ClientPropertiesUtils::GetValue(value));
}

void HeroProgression::SetClientProperty(HeroClientProperties property, const std::string& value) {
    SetClientProperties(ClientPropertiesUtils::GetPropertiesToSet(property, value));
}

// None does not erase the key; that takes RemoveClientProperty.
void HeroProgression::SetClientProperty(HeroClientProperties property, const std::optional<std::string>& value) {
    SetClientProperties(ClientPropertiesUtils::GetPropertiesToSet(property, value.value_or("")));
}

void HeroProgression::SetClientProperty(const std::string& key, const std::string& value) {
    SetClientProperties(ClientPropertiesUtils::GetPropertiesToSet(key, value));
}

// Merges into the record: the given keys are added or overwritten, the others stay. With nothing
// to set there is no server call and no save.
void HeroProgression::SetClientProperties(const OrderedMap<std::string, std::string>& properties) {
    if (properties.empty()) {
        return;
    }

    for (const auto& [key, value] : properties) {
        userProgressionData.hero.clientProperties.insert_or_assign(key, value);
    }
    // The answer changes nothing here: a refusal is mended by the next full state.
    gameEventService.SetHeroProperties(properties, [](const MaybeError&) {});
    userProgressionData.SaveNow();
}

std::string HeroProgression::GetClientPropertyAsString(const std::string& key) const {
    return userProgressionData.hero.clientProperties.GetOr(key);
}

void HeroProgression::RemoveClientProperty(HeroClientProperties property) {
    RemoveClientProperties(ClientPropertiesUtils::GetPropertiesToRemove(property));
}

// The keys go to the server whether or not the record held them.
void HeroProgression::RemoveClientProperties(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        userProgressionData.hero.clientProperties.erase(key);
    }
    gameEventService.RemoveHeroProperties(keys, [](const MaybeError&) {});
    userProgressionData.SaveNow();
}

int HeroProgression::GetPlayerMaxXp(int level) const {
    return gameConfig.playerLevelXpTable->GetXpFromStartToEndOfLevel(level);
}

void HeroProgression::Update() {
    SwitchOutExpiredEquipment();
}

// Called on each Update, so a switch that was refused is tried again the next time while the gear
// is still unavailable.
void HeroProgression::SwitchOutExpiredEquipment() {
    if (!userProgressionData.hero.HasUnavailableEquipmentEquipped()) {
        return;
    }
    // The whole look goes back to the default set, not only the expired piece.
    if (SwitchWardrobeSlot(gameConfig.equipmentConfig->defaultDesignedSetId, true)) {
        // The switch has already raised onHeroEquipmentChanged, so a listener to both events hears
        // of this change twice, with this one second.
        onHeroEquipmentForceChanged();
    }
}

void HeroProgression::Cheat_ChangeExperience(int experienceDelta) {
    userProgressionData.hero.ChangeExperienceLocally(experienceDelta, true);
    gameEventService.Cheat_GainExperience(experienceDelta);
}

void HeroProgression::Cheat_LevelUp(bool almostLevelUp) {
    const HeroProgressionData& hero = userProgressionData.hero;
    // With 500 points in the level and 380 reached, delta is 120; the almost variant takes off 20
    // and grants 100. The test below keeps the reduced delta above 0.
    int delta = GetPlayerMaxXp(hero.level) - hero.xpOnLevel;
    if (almostLevelUp && delta > kAlmostLevelUpXp) {
        delta -= kAlmostLevelUpXp;
    }
    Cheat_ChangeExperience(delta);
}

void HeroProgression::Cheat_LevelUpNextWin() {
    const HeroProgressionData& hero = userProgressionData.hero;
    // With 500 points in the level and 380 reached this gives 119, one short of the level-up. At
    // 499 it is 0 and nothing is granted.
    const int delta = GetPlayerMaxXp(hero.level) - hero.xpOnLevel - kNextWinLevelUpXp;
    // Closer to the level's end than that already: the cheat takes no experience away.
    if (delta > 0) {
        Cheat_ChangeExperience(delta);
    }
}

void HeroProgression::Cheat_LevelDown() {
    // The start of the level below, set on both sides: the back end takes no experience away, so the negative gain
    // that would lead there is refused and the two would differ until the next full state. Below level 1 there is
    // nothing to go down to.
    const int level = userProgressionData.hero.level;
    if (level <= 1) {
        return;
    }
    // From level 5 this leads to level 4 with 0 experience. The setter does not save, so the save
    // follows here.
    Cheat_SetHeroLevel(level - 1);
    userProgressionData.SaveNow();
}

// Writes the level without a range check and restarts its experience at 0, so callers must pass a
// valid level; Cheat_LevelDown stops at 1.
void HeroProgression::Cheat_SetHeroLevel(int heroLevel) {
    userProgressionData.hero.level = heroLevel;
    userProgressionData.hero.xpOnLevel = 0;
    gameEventService.Cheat_SetHeroLevel(heroLevel, 0);
}

}  // namespace grix
