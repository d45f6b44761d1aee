// The hero's own properties, which the client keeps as text by name, and the equipment that the hero wears.

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "messages/requests/events/CollectionRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"

namespace grix {
namespace {

GameEventOutcome SetHeroProperty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetHeroPropertyRequestDto>(event.eventData.text);
    for (const auto& [name, value] : request.data) {
        if (name.empty()) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, "A hero property needs a name");
        }
    }
    for (const auto& [name, value] : request.data) {
        context.player.hero->clientProperties.insert_or_assign(name, value);
    }
    return GameEventOutcome::Success();
}

GameEventOutcome RemoveHeroProperty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RemoveHeroPropertyRequestDto>(event.eventData.text);
    for (const std::string& name : request.properties) {
        context.player.hero->clientProperties.erase(name);
    }
    return GameEventOutcome::Success();
}

std::optional<GameEventOutcome> ParseSlot(const std::string& name, EquipmentSlot& slot) {
    const std::optional<EquipmentSlot> parsed = ParseEnum<EquipmentSlot>(name);
    if (!parsed) {
        return GameEventRefusals::BadRequest(fmt::format("No equipment slot is called {}", name));
    }
    slot = *parsed;
    return std::nullopt;
}

std::optional<EquippedItemDto>* Place(GameEventContext& context, EquipmentSlot slot) {
    EquipmentDto& equipment = *context.player.hero->equipment;
    if (!equipment.equipmentItems) {
        equipment.equipmentItems.emplace();
    }
    return PlayerChanges::EquipmentPlace(*equipment.equipmentItems, slot);
}

/// As on the client: owned equipment of the slot is worn there.
GameEventOutcome ApplyEquipment(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
        return *refusal;
    }
    const auto request = FromJson<ApplyEquipmentRequestDto>(event.eventData.text);
    EquipmentSlot slot = EquipmentSlot::Weapon;
    if (auto refusal = ParseSlot(request.equipmentSlot, slot)) {
        return *refusal;
    }
    const ItemConfig* item = context.content->GetItem(request.itemId, false);
    if (item == nullptr || !item->equipment || item->equipment->slot != slot) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} is no equipment for the {} slot", request.itemId, request.equipmentSlot));
    }
    if (PlayerChanges::Amount(*context.player.hero, item->id) < 1) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", item->id));
    }
    std::optional<EquippedItemDto>* place = Place(context, slot);
    if (place == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        fmt::format("The {} slot is not kept", request.equipmentSlot));
    }
    *place = EquippedItemDto{.itemId = item->id};
    return GameEventOutcome::Success();
}

GameEventOutcome RemoveEquipment(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RemoveEquipmentRequestDto>(event.eventData.text);
    EquipmentSlot slot = EquipmentSlot::Weapon;
    if (auto refusal = ParseSlot(request.equipmentSlot, slot)) {
        return *refusal;
    }
    if (std::optional<EquippedItemDto>* place = Place(context, slot)) {
        place->reset();
    }
    return GameEventOutcome::Success();
}

/// A colour variant of an owned piece of equipment, for its price.
GameEventOutcome UnlockEquipmentVariant(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UnlockEquipmentColorDto>(event.eventData.text);
    const ItemConfig* item = context.content->GetItem(request.itemId, false);
    if (item == nullptr || !item->equipment || request.variantIndex < 0 || request.variantIndex >= 64 ||
        item->equipment->GetVariant(request.variantIndex) == nullptr) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} has no colour variant {}", request.itemId, request.variantIndex));
    }
    if (PlayerChanges::Amount(*context.player.hero, item->id) < 1) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player does not own {}", item->id));
    }
    if (!item->equipment->GetVariant(request.variantIndex)->cost && !context.content->equipmentConfig) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        fmt::format("The content prices no colour variant of {}", item->id));
    }
    const uint64_t variant = uint64_t{1} << request.variantIndex;
    if ((PlayerChanges::UnlockedVariants(context, item->id) & variant) != 0) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The variant {} of {} is unlocked already", request.variantIndex, item->id));
    }
    std::vector<ItemAmountConfig> costs;
    for (const CostAmount& part : item->GetVariantUnlockCost(*context.content, request.variantIndex).GetCostAsList()) {
        if (!part.IsFree()) {
            costs.emplace_back(part.item, part.amount);
        }
    }
    if (auto refusal = PlayerChanges::Take(*context.player.hero, costs, "the colour variant")) {
        return *refusal;
    }
    PlayerChanges::UnlockVariants(context, item->id, variant);
    return GameEventOutcome::Success();
}

}  // namespace

void AddHeroHandlers(GameEventHandlers& handlers) {
    handlers.Add("APPLY_EQUIPMENT", ApplyEquipment);
    handlers.Add("REMOVE_EQUIPMENT", RemoveEquipment);
    handlers.Add("SET_HERO_PROPERTY", SetHeroProperty);
    handlers.Add("REMOVE_HERO_PROPERTY", RemoveHeroProperty);
    handlers.AddNeedingConfig({{"UNLOCK_EQUIPMENT_VARIANT", UnlockEquipmentVariant}});
}

}  // namespace grix
