/*
 * Pairs edits of the player's item record with events to the server, and keeps no state beyond its
 * references. Unlocking a variant and claiming appearances check their input first and leave both
 * sides untouched when a check fails. The developer operations funnel down: single adds end in one
 * Cheat_AddItem overload, lists and recipes in one Cheat_AddItems overload, and discards in
 * Cheat_TryDiscardItem. IsCheatItem selects the content that the bulk add and the bulk clear work
 * on. Saving differs by path, so a new caller has to look at whether the method it uses saves.
 */
#include "features/items/logic/ItemProgression.h"

#include <string_view>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/store/Cost.h"
#include "content/store/Recipe.h"
#include "core/logging/GrixLogger.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/responses/StoreResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "services/events/GameEventService.h"

namespace grix {

ItemProgression::ItemProgression(UserProgressionData& userProgressionData, GameEventService& gameEventService,
                                 const GameConfig& gameConfig)
    : userProgressionData(userProgressionData), gameEventService(gameEventService), gameConfig(gameConfig) {}

// The index wraps at 32, so 1 and 33 share a bit. Index 5 gives 0x20, 33 gives 0x2, and 31 gives
// 0xFFFFFFFF80000000.
uint64_t ItemProgression::VariantBit(int variantIndex) {
    const auto bit = static_cast<int32_t>(1U << (static_cast<unsigned>(variantIndex) % 32U));
    return static_cast<uint64_t>(static_cast<int64_t>(bit));
}

std::optional<OrderedMap<std::string, ItemProgression::ConvertResult>> ItemProgression::TransmuteInventory() {
    OrderedMap<std::string, ConvertResult> results = userProgressionData.items.TransmuteInventory();
    // The record has already done the conversion at this point; an empty result means there is
    // nothing to report. The event carries no amounts.
    if (results.empty()) {
        return std::nullopt;
    }
    gameEventService.TransmuteInventory();
    return results;
}

void ItemProgression::UnlockEquipmentVariant(const ItemConfig* item, int variantIndex) {
    if (item == nullptr) {
        return;
    }
    ItemProgressionData& items = userProgressionData.items;
    const uint64_t bit = VariantBit(variantIndex);
    const uint64_t mask = items.unlockedItemVisualVariants.GetOr(item->id);
    // Compares with the whole pattern, not with zero, because the value for index 31 covers 33
    // bits and a partial overlap must not count as unlocked. Returning here also keeps the player
    // from paying twice for one variant.
    if ((mask & bit) == bit) {
        GrixLogger::LogError("ItemVisualVariant: {} for item: {} is already unlocked.", variantIndex, item->id);
        return;
    }
    items.ConsumeCost(item->GetVariantUnlockCost(gameConfig, variantIndex));
    // The OR keeps the variants unlocked earlier: mask 0b101 with index 1 becomes 0b111.
    items.unlockedItemVisualVariants[item->id] = mask | bit;
    userProgressionData.SaveSoon();
    gameEventService.UnlockEquipmentVariant(item->id, variantIndex);
}

void ItemProgression::ClaimEquipmentSetAppearances(const std::vector<const ItemConfig*>& claimableAppearances,
                                                   const EquipmentSetConfig& equipmentSet) {
    if (claimableAppearances.empty()) {
        GrixLogger::LogError("Claimable appearances can't be null or empty in ClaimEquipmentSetAppearances.");
        return;
    }
    // The whole list is checked before anything is sent or added, so a single owned appearance
    // stops the claim with no partial grant.
    for (const ItemConfig* appearance : claimableAppearances) {
        if (appearance != nullptr && userProgressionData.items.HasItem(appearance)) {
            GrixLogger::LogError("Can't claim already owned Appearance: {}", appearance->id);
            return;
        }
    }
    std::vector<std::string> claimedIds;
    for (const ItemConfig* appearance : claimableAppearances) {
        // A null entry keeps its place as an empty id: it counts towards the size that the answer
        // is compared with, but is passed over when the items are added.
        claimedIds.push_back(appearance != nullptr ? appearance->id : std::string());
    }
    // The callback holds its own copy of the ids because it may run after this method has
    // returned. It only compares and logs; the items are added below without waiting for it.
    gameEventService.ClaimEquipmentSetAppearances(
        equipmentSet.id, [claimedIds](std::optional<ClaimEquipmentSetAppearancesResponseDto> answer, MaybeError error) {
            if (!answer || error || !answer->rewardResult) {
                return;
            }
            const std::vector<ItemAmountDto>& received = answer->rewardResult->otherItems;
            // For claimed ids a and b, an answer with one of each matches, while a alone fails on
            // size and two of a fails on amount.
            bool mismatch = received.size() != claimedIds.size();
            for (const ItemAmountDto& item : received) {
                mismatch =
                    mismatch || item.amount != 1 || std::ranges::find(claimedIds, item.itemId) == claimedIds.end();
            }
            if (mismatch) {
                GrixLogger::LogError("Missmatch in response from ClaimEquipmentSetAppearances.");
            }
        });
    for (const std::string& id : claimedIds) {
        if (!id.empty()) {
            userProgressionData.items.AddItem(id, 1, false);
        }
    }
}

// Developer operations

void ItemProgression::Cheat_AddItem(const ItemConfig* item, int amount, bool sendGameEvent) {
    if (item == nullptr || amount <= 0) {
        return;
    }
    userProgressionData.items.AddItem(item, amount, true);
    // Without the event the change stays on the device.
    if (sendGameEvent) {
        gameEventService.Cheat_AddItem(item->id, amount);
    }
    userProgressionData.SaveNow();
}

void ItemProgression::Cheat_AddItem(const ItemAmountConfig& itemAmount) {
    Cheat_AddItem(itemAmount.item, itemAmount.amount, true);
}

void ItemProgression::Cheat_AddItems(const std::vector<ItemAmountConfig>& itemAmounts, int multiplier) {
    if (itemAmounts.empty()) {
        return;
    }
    std::vector<ItemAmountDto> sent;
    for (const ItemAmountConfig& itemAmount : itemAmounts) {
        // Skipped entries are left out of both the record and the event, so the two agree. With
        // multiplier 2, the entries 3 of A and 0 of B add 6 of A and send that one entry.
        if (itemAmount.item == nullptr || itemAmount.amount <= 0) {
            continue;
        }
        const int amount = itemAmount.amount * multiplier;
        userProgressionData.items.AddItem(itemAmount.item, amount, true);
        sent.push_back({.itemId = itemAmount.item->id, .amount = amount});
    }
    gameEventService.Cheat_AddItems(sent);
}

void ItemProgression::Cheat_AddItems(const Recipe* recipe, int multiplier) {
    if (recipe != nullptr) {
        Cheat_AddItems(recipe->components, multiplier);
    }
}

void ItemProgression::Cheat_AddMissingItems(const std::vector<CostAmount>& costItems) {
    for (const CostAmount& cost : costItems) {
        // The held amount is read again for each entry: holding 30 of a needed 50 adds 20. When an
        // item is listed twice, the second entry sees the first top-up, so the item ends at the
        // larger amount and not at the sum.
        const int owned = userProgressionData.items.GetAmountOf(cost.item);
        if (owned < cost.amount) {
            Cheat_AddItem(cost.item, cost.amount - owned, true);
        }
    }
}

bool ItemProgression::Cheat_TryDiscardItem(const ItemConfig* item, int amount) {
    // The item is consumed inside this condition, so that test must come last, after the null and
    // amount checks. The event goes out only when the record gave the items up. Saving is left to
    // the caller.
    if (item == nullptr || amount < 1 || !userProgressionData.items.TryConsumeItem(item, amount)) {
        return false;
    }
    gameEventService.Cheat_DiscardItem(item->id, amount);
    return true;
}

bool ItemProgression::Cheat_DiscardAll(const ItemConfig* item) {
    if (item == nullptr) {
        return false;
    }
    // With none held the amount is 0, which the callee turns down, so no event is sent.
    return Cheat_TryDiscardItem(item, userProgressionData.items.GetAmountOf(item));
}

bool ItemProgression::IsCheatItem(const ItemConfig* item, bool add) const {
    if (item == nullptr || !item->available || std::string_view(item->id).starts_with("currency_buff_")) {
        return false;
    }
    const auto& standardItems = gameConfig.standardItems;
    // Left out of adding only, since Cheat_AddConversionCurrency handles these two; clearing may
    // still reach them.
    if (add && (item == standardItems.conversionCurrency || item == standardItems.conversionIdolCurrency)) {
        return false;
    }
    // The raid ticket is let through even if it is listed among the play passes, and then depends
    // on its type like other items.
    if (item != standardItems.raidTicketItem &&
        std::ranges::find(standardItems.playPasses, item) != standardItems.playPasses.end()) {
        return false;
    }
    if (item == standardItems.attunementXp) {
        return false;
    }
    for (const auto& [id, crusade] : gameConfig.crusades->crusades) {
        if (crusade != nullptr && (item == crusade->spinItem || item == crusade->creatureBoxItem)) {
            return false;
        }
    }
    // This is a list of admitted types: a new item type stays out of the bulk operations until it
    // is added here.
    switch (item->itemType) {
        case ItemType::Currency:
        case ItemType::Materials:
        case ItemType::AbilityDust:
        case ItemType::IdolCoreMaterial:
        case ItemType::IdolMineralMaterial:
        case ItemType::IdolRoleMaterial:
        case ItemType::IdolSlotMaterial:
        case ItemType::AbilityLevelUpComponent:
        case ItemType::AbilityLevelUpComponentRunin:
        case ItemType::PlayPass:
        case ItemType::SpellDust:
        case ItemType::SpellMastery:
        case ItemType::SpellReagent:
            return true;
        default:
            return false;
    }
}

void ItemProgression::Cheat_AddCurrencies() {
    std::vector<ItemAmountConfig> amounts;
    for (const auto& [id, item] : gameConfig.items) {
        // The check also rejects null, so the list holds real items only.
        if (IsCheatItem(item, true)) {
            amounts.emplace_back(item, id == "currency_event_festival_01" ? 2000 : 100000);
        }
    }
    // One event carries the whole list, and the save must follow because Cheat_AddItems does not
    // save.
    Cheat_AddItems(amounts, 1);
    userProgressionData.SaveNow();
}

void ItemProgression::Cheat_AddConversionCurrency() {
    Cheat_AddItems({ItemAmountConfig(gameConfig.standardItems.conversionCurrency, 100000),
                    ItemAmountConfig(gameConfig.standardItems.conversionIdolCurrency, 100000)},
                   1);
    userProgressionData.SaveNow();
}

void ItemProgression::Cheat_ClearCurrencies() {
    for (const auto& [id, item] : gameConfig.items) {
        if (IsCheatItem(item, false)) {
            // The result is ignored because items that are not held are expected here. Each
            // discarded item sends its own event, but the record is saved once, after the loop.
            Cheat_DiscardAll(item);
        }
    }
    userProgressionData.SaveNow();
}

}  // namespace grix
