/*
 * Replaces the player's local units, items, hero equipment and spells with what the server state
 * holds. Units and items can first be compared with the local copy; a difference raises a sync
 * warning but does not stop the replacement, so the server's data wins either way. Local data is
 * cleared before it is refilled, which is why a comparison has to run before the clearing. Ids are
 * looked up in the game config on the way in, and units or spells that it does not know or marks
 * unavailable are left out.
 */
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "messages/common/EquipmentDto.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "services/sync/UnitStateValidator.h"

namespace grix {

namespace {

constexpr std::string_view dummyUnitId = "unit_dummy";
constexpr std::string_view dummyItemId = "item_dummy";

}  // namespace

void GameStateSynchronizer::ApplyUnitsFromServer(const std::vector<UnitPlayerStateDto>* units,
                                                 UnitProgressionData& local, const GameConfig& gameConfig, bool check) {
    if (check && !UnitStateValidator::CheckForUnitDiscrepancy(units, local.units)) {
        OnGetSyncWarning(unitDiscrepancyWarning);
    }
    // What the collection was worked out to reach goes with the units, also where the state brings none back.
    local.RemoveAllUnits();
    // A null list leaves the player with no units, just as an empty one does.
    if (units == nullptr) {
        return;
    }
    for (const UnitPlayerStateDto& unit : *units) {
        ApplyUnitDataFromServer(unit, gameConfig, local);
    }
}

void GameStateSynchronizer::ApplyUnitDataFromServer(const UnitPlayerStateDto& unit, const GameConfig& gameConfig,
                                                    UnitProgressionData& local) {
    const UnitTypeConfig* config = gameConfig.GetUnit(unit.unitId, false);
    if (config == nullptr) {
        if (unit.unitId != dummyUnitId) {
            GrixLogger::LogDebug("Unknown unit: {}", unit.unitId);
        }
        return;
    }
    if (!config->available) {
        GrixLogger::LogDebug("Unavailable unit: {}", unit.unitId);
        return;
    }
    UnitProgress* progress = local.AddUnit(config, false, false);
    if (progress == nullptr) {
        return;
    }
    progress->rank = unit.rank;
    progress->attackLevel = unit.attackLevel;
    progress->spellLevel = unit.spellLevel;
    // idols gets two entries in either case: Left at index 0 and Right at index 1, or two empty
    // strings when the unit has no statues. Both indexes can therefore be read without a size
    // check.
    progress->idols =
        unit.statues ? std::vector<std::string>{unit.statues->Left, unit.statues->Right} : std::vector<std::string>(2);
    progress->filledRuneSlots = unit.filledRuneSlots;
}

void GameStateSynchronizer::ApplyItems(const std::vector<ItemAmountDto>* items, bool check,
                                       const EquipmentDto* equipment) {
    ItemProgressionData& local = userProgressionData.items;
    InboxProgressionData& inbox = userProgressionData.inbox;
    // Has to run before the comparison and before ClearItems, because the check reads the local
    // inventory with these rewards applied. The server's list has the delayed rewards taken out
    // again below before it is stored.
    inbox.ApplyDelayedRewardsToInventory();
    if (check &&
        CheckForItemDiscrepancy(items != nullptr ? *items : std::vector<ItemAmountDto>{}, local.items, equipment)) {
        OnGetSyncWarning(itemDiscrepancyWarning);
    }
    local.ClearItems();
    if (items != nullptr) {
        ApplyItemDataFromServer(inbox.RemoveDelayedRewards(*items));
    }
}

// Walks the server's list and strikes matched ids from a copy of the local items, so what is left
// in the copy exists on the client alone. With server a:5, b:2 and local a:5, c:1, a is struck
// off, b is reported as missing on the client and c as missing from the server. It does not stop
// at the first difference, so the log names the later ones too.
bool GameStateSynchronizer::CheckForItemDiscrepancy(const std::vector<ItemAmountDto>& serverItems,
                                                    const OrderedMap<std::string, int>& localItems,
                                                    const EquipmentDto* equipment) const {
    // An empty local inventory counts as nothing to compare, even when the server lists items.
    if (localItems.empty()) {
        return false;
    }
    const ItemProgressionData& local = userProgressionData.items;
    // Ids that the config does not know count as available, so their amounts are still compared;
    // only items that are known and switched off are passed over.
    const auto isAvailable = [&](const std::string& itemId) {
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        return item == nullptr || item->available;
    };
    OrderedMap<std::string, int> copy = localItems;
    bool differs = false;
    for (const ItemAmountDto& serverItem : serverItems) {
        // An entry of zero or less is treated as not owned. A positive local amount for that id
        // stays in the copy and is left for the last loop to report.
        if (serverItem.amount <= 0 || (IsRunningInEditor() && serverItem.itemId == dummyItemId)) {
            continue;
        }
        if (isAvailable(serverItem.itemId)) {
            if (const int* localAmount = copy.Find(serverItem.itemId)) {
                if (*localAmount != serverItem.amount) {
                    GrixLogger::LogWarning(
                        "Server and client has different amounts of item with id: {} srv: {} cln: {}",
                        serverItem.itemId, serverItem.amount, *localAmount);
                    differs = true;
                }
                // localAmount points into copy, so the erase comes after its last use. An id that
                // the server lists twice is found the first time only, and its second entry is
                // logged as missing on the client.
                copy.erase(serverItem.itemId);
            } else {
                GrixLogger::LogWarning("Server had item which is missing on client: {} {}", serverItem.itemId,
                                       serverItem.amount);
                differs = true;
            }
        }
        if (equipment == nullptr) {
            continue;
        }
        for (const EquipmentItemDto& entry : equipment->equipmentInventory) {
            if (entry.itemId != serverItem.itemId) {
                continue;
            }
            const uint64_t localVariants = local.unlockedItemVisualVariants.GetOr(entry.itemId);
            if (localVariants != static_cast<uint64_t>(entry.unlockedVariants)) {
                GrixLogger::LogError(
                    "Client and server had different variations unlocked for item {}: Client = {}, "
                    "Server = {}",
                    entry.itemId, localVariants, entry.unlockedVariants);
                differs = true;
            }
        }
    }
    for (const auto& [itemId, amount] : copy) {
        if (amount > 0 && isAvailable(itemId) && !(IsRunningInEditor() && itemId == dummyItemId)) {
            GrixLogger::LogWarning("Client had item which is missing from server: {} amount: {}", itemId, amount);
            differs = true;
        }
    }
    return differs;
}

void GameStateSynchronizer::ApplyItemDataFromServer(const OrderedMap<std::string, int>& items) {
    for (const auto& [itemId, serverAmount] : items) {
        int amount = serverAmount;
        CapMaxOwnedItemAmount(itemId, amount);
        userProgressionData.items.AddItem(itemId, amount, true);
    }
}

void GameStateSynchronizer::CapMaxOwnedItemAmount(const std::string& itemId, int& amount) const {
    const ItemConfig* item = gameConfig.GetItem(itemId, false);
    // A maxOwned of zero or less means no limit, and unknown items are not capped either. With
    // maxOwned 5, an amount of 8 becomes 5, while 5 stays as it is.
    if (item != nullptr && item->maxOwned > 0 && amount > item->maxOwned) {
        GrixLogger::LogError("Owning {} of {} max allowed {}", amount, itemId, item->maxOwned);
        amount = item->maxOwned;
    }
}

void GameStateSynchronizer::ApplyHeroEquipment(const EquipmentDto& equipment, const GameConfig& content) {
    HeroProgressionData& hero = userProgressionData.hero;
    hero.equipmentMap.Clear();
    hero.wardrobes.clear();
    GameEventServiceDebugLog::LogGameEvent("RESPONSE", equipment);
    ApplyEquipmentDataFromServer(equipment, content);
}

void GameStateSynchronizer::ApplyEquipmentDataFromServer(const EquipmentDto& equipment, const GameConfig& content) {
    HeroProgressionData& hero = userProgressionData.hero;
    ResponseDtoTranslator::ApplyEquipment(equipment, hero.equipmentMap, userProgressionData.items, content);
    ResponseDtoTranslator::ApplyWardrobes(equipment, hero.wardrobes, content);
    // The slot is accepted if it is a designed set or one of the hero's wardrobes, so
    // ApplyWardrobes has to fill hero.wardrobes first. Any other slot falls back to the default
    // designed set; without an equipment config the previous slot id stays.
    const bool valid =
        (content.equipmentConfig && content.equipmentConfig->IsDesignedSet(equipment.currentWardrobeSlotId)) ||
        hero.wardrobes.contains(equipment.currentWardrobeSlotId);
    if (valid) {
        hero.currentWardrobeSlotId = equipment.currentWardrobeSlotId;
    } else if (content.equipmentConfig) {
        hero.currentWardrobeSlotId = content.equipmentConfig->defaultDesignedSetId;
    }
}

void GameStateSynchronizer::ApplySpells(const HeroSpellsStateDto& spells, HeroSpellsProgressionData& local) {
    local.Reset(false);
    // The attunement level is kept at 1 or more, so a server value of 0 is stored as 1.
    local.attunementLevel = std::max(1, spells.attunementLevel);
    local.attunementXp = spells.attunementXp;
    for (const auto& [spellId, spell] : spells.spells) {
        ApplySpellDataFromServer(spellId, &spell);
    }
    local.TryUnlockNewSpells();
}

void GameStateSynchronizer::ApplySpellDataFromServer(const std::string& spellId, const HeroSpellStateDto* spell) {
    if (spellId.empty() || spell == nullptr) {
        return;
    }
    const ItemConfig* item = gameConfig.GetItem(spellId, false);
    if (item == nullptr) {
        return;
    }
    if (!item->available) {
        GrixLogger::LogDebug("Unavailable spell item: {}", spellId);
        return;
    }
    userProgressionData.heroSpells.spells.insert_or_assign(spellId, SpellProgressionData{.level = spell->level});
}

}  // namespace grix
