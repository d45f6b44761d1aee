/*
 * Converts cooldowns, line-up spells, hero gear, products and some small records from server
 * messages into progression data. Some functions return a fresh value; others write into a target
 * the caller owns, where entries the message does not mention stay unless a reset is asked for.
 * Worn gear runs from ApplyEquipment through ParseEquipmentItemsDto to
 * ValidateAndSetEquipmentItemId, which consults the GameConfig, while each wardrobe slot gets an
 * EquipmentMap of its own. Cooldowns have a standalone form and one that goes through the player's
 * cooldown pools. Doubtful content is mostly logged, replaced or skipped, but a repeated key
 * throws in the refresh costs and the wardrobes.
 */
#include "services/sync/ResponseDtoTranslator.h"

#include <stdexcept>

#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentMap.h"
#include "content/items/ItemConfig.h"
#include "content/loot/ClaimableReward.h"
#include "content/parser/ScheduleReaders.h"
#include "content/units/UnitInfo.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/EquipmentDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "messages/state/ReferralStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "progress/quests/OtherPlayerQuestProgress.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"

namespace grix::ResponseDtoTranslator {

namespace {

// The text holds Unix milliseconds, so "1500" is 1.5 seconds after the epoch. The result is UTC by
// the server's clock; ToCooldownState shifts it to client time, while the product and raid records
// keep it as read.
std::optional<DateTime> ReadServerTime(std::string_view text) {
    return StringExtension::ToDateTimeUtcFromUnixMs(text);
}

}  // namespace

void ApplyUnitLineupSpells(const OrderedMap<std::string, std::string>& source,
                           OrderedMap<SpellSlotType, std::string>& target) {
    // The target is not cleared first: a slot that the source leaves out, or sends with an empty
    // spell, keeps the spell it had.
    for (const auto& [slotName, spellId] : source) {
        if (spellId.empty()) {
            continue;
        }
        // A key that names no slot is dropped without a log line. As letter case is ignored, two
        // keys may name the same slot, and then the one that comes later in the source wins.
        if (const std::optional<SpellSlotType> slot = ParseEnum<SpellSlotType>(slotName, LetterCase::Ignore)) {
            target[*slot] = spellId;
        }
    }
}

std::optional<CooldownState> ToCooldownState(Maybe<const CooldownStateDto> state) {
    // All three fields must be blank for the state to count as unused. With no time and no
    // activations but numRestarts 1, a state is still returned, so the restart count is not lost.
    if (state == nullptr || (state->lastActivatedOn.empty() && state->numActivations == 0 && state->numRestarts == 0)) {
        return std::nullopt;
    }
    CooldownState result;
    result.numActivations = state->numActivations;
    result.numRestarts = state->numRestarts;
    result.lastActivatedOn = TimeManager::ConvertToClientTime(ReadServerTime(state->lastActivatedOn));
    return result;
}

std::optional<GeneralCooldownData> GetGeneralCooldown(Maybe<const GeneralCooldownDto> cooldown,
                                                      std::string_view logHint) {
    // This form reads only the message, so two cooldowns with the same configuration each get a
    // state of their own. Use the overload with the player's data when the state has to be shared
    // through a pool.
    if (cooldown == nullptr) {
        return std::nullopt;
    }
    GeneralCooldownData data;
    data.state = ToCooldownState(cooldown->cooldown);
    data.config = GameConfigParser::GetCooldown(cooldown->cooldownConfig);
    data.resetScheduler = GameConfigParser::GetScheduler(cooldown->resetCooldownScheduler);
    // Runs after state, config and scheduler are all set, since it judges the assembled record. A
    // failure costs the caller the whole cooldown, state included.
    if (!data.Validate()) {
        GrixLogger::LogError("Failed to validate cooldown for {}", logHint);
        return std::nullopt;
    }
    return data;
}

std::optional<GeneralCooldownData> GetGeneralCooldown(Maybe<const GeneralCooldownDto> cooldown,
                                                      UserProgressionData& userProgressionData,
                                                      std::string_view logHint) {
    if (cooldown == nullptr) {
        return std::nullopt;
    }
    CooldownPoolsProgressionData& pools = userProgressionData.cooldownPools;
    // The configuration is read before anything else because all three pool lookups below are
    // keyed by it.
    const CooldownConfig config = GameConfigParser::GetCooldown(cooldown->cooldownConfig);
    std::optional<CooldownState> translated = ToCooldownState(cooldown->cooldown);

    GeneralCooldownData data;
    // The pool is handed the state just sent and answers with the one that applies, which is
    // copied into the result. The returned data is therefore a snapshot: changing its state does
    // not write back to the pool.
    if (const CooldownState* state = pools.GetCooldownState("general", config, translated)) {
        data.state = *state;
    }
    // When the pool has no answer the config stays as default-constructed, and Validate below
    // decides whether the record can still be used.
    if (const CooldownConfig* pooled = pools.GetCooldownConfig(config)) {
        data.config = *pooled;
    }
    data.resetScheduler =
        pools.GetResetScheduler(config, GameConfigParser::GetScheduler(cooldown->resetCooldownScheduler));
    if (!data.Validate()) {
        GrixLogger::LogError("Failed to validate cooldown for {}", logHint);
        return std::nullopt;
    }
    return data;
}

std::optional<UnitExhaustionConfig> GetExhaustedUnitsConfig(Maybe<const UnitExhaustedConfigDto> config) {
    if (config == nullptr) {
        return std::nullopt;
    }
    UnitExhaustionConfig result;
    result.numUnitsExhaustedOnWin = config->numUnitsExhaustedOnWin;
    result.numUnitsExhaustedOnLoss = config->numUnitsExhaustedOnLoss;
    result.refreshAllUnitsAfterBout = config->refreshAllUnitsAfterBout;
    result.unitCooldownPoolId = config->unitCooldownPoolId;
    result.unitCooldownPoolConfigId = config->unitCooldownPoolConfigId;
    result.unitPurchasePoolId = config->unitPurchasePoolId;
    // The message gives the duration as a plain number of milliseconds, so 60000 becomes one
    // minute.
    result.unitExhaustedCooldown = TimeSpan::FromMilliseconds(config->unitExhaustedCooldown);
    result.unitRefreshStaggeringCosts = GetUnitRefreshStaggeringCosts(config->unitRefreshStaggeringCosts);
    return result;
}

OrderedMap<Rarity, std::vector<int>> GetUnitRefreshStaggeringCosts(
    const OrderedMap<std::string, std::vector<int>>& costs) {
    OrderedMap<Rarity, std::vector<int>> result;
    for (const auto& [rarityName, costList] : costs) {
        // A rarity name that is not recognised counts as Common instead of being dropped.
        const Rarity rarity = ParseEnum<Rarity>(rarityName, LetterCase::Ignore).value_or(Rarity::Common);
        // Different keys can end in the same rarity: "Common" and "common" do, and so do "Common"
        // and an unrecognised name. The second emplace then reports false and the call throws, so
        // one cost list never silently hides another.
        if (!result.emplace(rarity, costList).second) {
            throw std::invalid_argument("Two unit refresh costs for the rarity " + EnumName(rarity));
        }
    }
    return result;
}

void ParseEquipmentItemsDto(Maybe<const EquipmentItemsDto> items, EquipmentMap& map, const GameConfig& gameConfig) {
    if (items == nullptr) {
        return;
    }
    // Pairs each slot with a pointer to its field in the message, so that one loop serves them
    // all. The pointers reach into items and are used only within this call. A new kind of slot
    // needs a row here, or its field is ignored.
    const std::pair<EquipmentSlot, const std::optional<EquippedItemDto>*> slots[] = {
        {EquipmentSlot::Weapon, &items->weapon},     {EquipmentSlot::Head, &items->head},
        {EquipmentSlot::Body, &items->body},         {EquipmentSlot::Hands, &items->hands},
        {EquipmentSlot::Waist, &items->waist},       {EquipmentSlot::Feet, &items->feet},
        {EquipmentSlot::Shoulder, &items->shoulder}, {EquipmentSlot::BodyLower, &items->bodyLower},
        {EquipmentSlot::Skin, &items->skin},         {EquipmentSlot::SkinOverlay, &items->skinOverlay},
        {EquipmentSlot::Hair, &items->hair},         {EquipmentSlot::FaceOverlay, &items->faceOverlay},
    };
    for (const auto& [slot, item] : slots) {
        // An absent field leaves that slot of the map untouched; it does not empty it.
        if (item->has_value()) {
            ValidateAndSetEquipmentItemId(slot, **item, map, gameConfig);
        }
    }
}

void ValidateAndSetEquipmentItemId(EquipmentSlot expectedSlot, const EquippedItemDto& item, EquipmentMap& map,
                                   const GameConfig& gameConfig) {
    // The lookup can come back null for an item the configuration does not know, so the pointer is
    // tested before the slot question.
    const ItemConfig* config = gameConfig.GetItem(item.itemId, false);
    if (config != nullptr && config->IsEquipmentForSlot(expectedSlot)) {
        map.SetEquipmentInSlot(expectedSlot, item.itemId);
    } else {
        // An unknown item, or one that belongs to another slot, is replaced by the slot's default.
        // Without an equipment configuration there is no default to ask for, and the slot gets an
        // empty id.
        map.SetEquipmentInSlot(expectedSlot,
                               gameConfig.equipmentConfig
                                   ? gameConfig.equipmentConfig->GetDefaultItemIdForEquipmentSlot(expectedSlot)
                                   : std::string());
    }
    map.SetVariantInSlot(expectedSlot, item.selectedVariantIndex);
}

void ApplyEquipment(Maybe<const EquipmentDto> equipment, EquipmentMap& map, ItemProgressionData& items,
                    const GameConfig& gameConfig) {
    if (equipment == nullptr) {
        return;
    }
    // Worn items go into the map and owned items into the item progression. The two steps share no
    // data, so an item can be worn without being listed in the inventory.
    ParseEquipmentItemsDto(equipment->equipmentItems, map, gameConfig);
    ParseEquipmentInventory(equipment->equipmentInventory, items);
}

void ParseEquipmentInventory(const std::vector<EquipmentItemDto>& inventory, ItemProgressionData& items) {
    for (const EquipmentItemDto& entry : inventory) {
        // Zero means that no time was sent. With lastUsedOn 0 and receivedOn 500 the stamp is 500;
        // with lastUsedOn 900 it is 900, whatever receivedOn says.
        const int64_t timestamp = entry.lastUsedOn != 0 ? entry.lastUsedOn : entry.receivedOn;
        // When both times are zero, a stamp stored earlier is kept, while the unlocked variants
        // below are overwritten regardless.
        if (timestamp != 0) {
            items.itemTimeStamps.insert_or_assign(entry.itemId, timestamp);
        }
        items.unlockedItemVisualVariants.insert_or_assign(entry.itemId, static_cast<uint64_t>(entry.unlockedVariants));
    }
}

void ApplyWardrobes(Maybe<const EquipmentDto> equipment, OrderedMap<std::string, EquipmentMap>& wardrobes,
                    const GameConfig& gameConfig) {
    if (equipment == nullptr) {
        return;
    }
    for (const std::optional<WardrobeSlotDto>& slot : equipment->wardrobeSlots) {
        std::optional<std::pair<std::string, EquipmentMap>> parsed = ParseWardrobeSlotDto(slot, gameConfig);
        if (!parsed) {
            continue;
        }
        // emplace refuses a key that is already there, including one that was in wardrobes before
        // the call. The caller has to pass a map without the sent slots, or applying the same
        // message twice throws. Only the second half of the pair is moved from, so its id is still
        // readable for the message.
        if (!wardrobes.emplace(parsed->first, std::move(parsed->second)).second) {
            throw std::invalid_argument("The wardrobe slot " + parsed->first + " is sent twice");
        }
    }
}

std::optional<std::pair<std::string, EquipmentMap>> ParseWardrobeSlotDto(Maybe<const WardrobeSlotDto> slot,
                                                                         const GameConfig& gameConfig) {
    if (slot == nullptr) {
        GrixLogger::LogError("Got NULL WardrobeSlotDto.");
        return std::nullopt;
    }
    EquipmentMap map;
    // A bad item costs only itself: it is logged and skipped, and the rest of the outfit is kept.
    // A slot whose items are all rejected still yields an entry with an empty map.
    for (const auto& [itemId, variantIndex] : slot->items) {
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        if (item == nullptr) {
            GrixLogger::LogError("Got NULL item in WardrobeSlotDto {}. Possibly caused by a GameConfig downgrade.",
                                 slot->wardrobeSlotId);
            continue;
        }
        if (!item->IsEquipment()) {
            GrixLogger::LogError("Got non-equipment item {} in WardrobeSlotDto {}.", itemId, slot->wardrobeSlotId);
            continue;
        }
        // The slot comes from the item's own configuration, as the message lists only item ids
        // with variants. The IsEquipment test above has to come before this access.
        const EquipmentSlot itemSlot = item->equipment->slot;
        // Only logged: the assignment below still runs, so of two items for one slot the later one
        // in the message stays.
        if (map.HasEquipmentInSlot(itemSlot)) {
            GrixLogger::LogError("Multiple items in the same slot ({}) in WardrobeSlotDto {}.", EnumName(itemSlot),
                                 slot->wardrobeSlotId);
        }
        map.SetEquipmentInSlot(itemSlot, itemId, variantIndex);
    }
    return std::pair{slot->wardrobeSlotId, std::move(map)};
}

void ApplyProductProgressDataFromServer(const std::vector<ProductPlayerStateDto>& products,
                                        const std::vector<DynamicProductDto>& dynamicProducts,
                                        StoreProgressionData& store, bool reset) {
    // This only reports. A list with duplicates is still passed on unchanged to the store below.
    ValidateNoDuplicateProducts(dynamicProducts);
    // The reset must come before both additions, or it would wipe what this message brings.
    // Without it the message is merged into the store's present content.
    if (reset) {
        store.Reset(false);
    }
    store.AddOrUpdateDynamicProducts(dynamicProducts);
    AddOrUpdateProducts(products, store.products);
}

void ValidateNoDuplicateProducts(const std::vector<DynamicProductDto>& dynamicProducts) {
    std::vector<std::string_view> seen;
    for (const DynamicProductDto& product : dynamicProducts) {
        // Each repeat is logged, so an id sent three times gives two errors. The views in seen
        // point into dynamicProducts, which outlives them.
        if (std::ranges::find(seen, product.productId) != seen.end()) {
            GrixLogger::LogError("Duplicate dynamic product: {}", product.productId);
        } else {
            seen.push_back(product.productId);
        }
    }
}

void AddOrUpdateProducts(const std::vector<ProductPlayerStateDto>& products,
                         OrderedMap<std::string, ProductProgressionData>& target) {
    for (const ProductPlayerStateDto& product : products) {
        // Erasing first makes this a full replacement, because emplace would leave an existing
        // entry alone. Nothing of the old progress is merged in, and for an id sent twice the
        // later record stays.
        target.erase(product.productId);
        target.emplace(product.productId, GetProductState(product));
    }
}

ProductProgressionData GetProductState(const ProductPlayerStateDto& product) {
    ProductProgressionData state;
    state.purchasedOnce = product.purchasedOnce;
    // Stays empty for a product whose purchase cooldown was never used, which ToCooldownState
    // reports as nothing.
    state.purchaseCooldown = ToCooldownState(product.purchaseCooldown);
    state.unlockedOn = ReadServerTime(product.unlockedOn);
    state.triggerPointId = product.triggerPointId;
    return state;
}

std::optional<RaidState> GetRaidState(Maybe<const RaidStateDto> raid) {
    if (raid == nullptr) {
        return std::nullopt;
    }
    RaidState state;
    state.numRaids = raid->numRaids;
    state.numRestarts = raid->numRestarts;
    state.raidedOnce = raid->raidedOnce;
    state.firstRaidedOn = ReadServerTime(raid->firstRaidedOn);
    return state;
}

std::optional<ClaimableReward> GetClaimableReward(Maybe<const ClaimableRewardDto> reward) {
    if (reward == nullptr) {
        return std::nullopt;
    }
    ClaimableReward result;
    result.rewardId = reward->rewardId;
    result.claimed = reward->claimed;
    result.reward = reward->reward;
    return result;
}

std::optional<ReferralPlayerInfo> GetReferralPlayerInfo(Maybe<const ReferralPlayerInfoDto> player) {
    if (player == nullptr) {
        return std::nullopt;
    }
    // referredOn is a number here, not a text as in the other records. A value of 0 therefore
    // gives the epoch itself and not a missing date.
    return ReferralPlayerInfo{.userId = player->userId,
                              .referredOn = DateTime::UnixEpoch() + TimeSpan::FromMilliseconds(player->referredOn)};
}

OtherPlayerQuestProgress GetOtherPlayerQuestProgress(const OtherPlayersQuestStateDto& quest) {
    OtherPlayerQuestProgress progress;
    progress.playersCompleted = quest.playersCompleted;
    progress.playersIgnored = quest.playersIgnored;
    return progress;
}

}  // namespace grix::ResponseDtoTranslator
