// The hero's own properties, which the client keeps as text by name, and the equipment that the hero wears.

#include <optional>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/requests/events/CollectionRequests.h"
#include "messages/responses/StoreResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/hero/HeroProgressionData.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"

namespace grix {
namespace {

// Answers the player's events on free-form hero properties, worn equipment, unlocked colours,
// stored outfits and the appearance pieces of sets. A handler parses the event's JSON text into a
// request, checks it against the content and the hero's belongings, and only then changes
// context.player.hero, so a refusal leaves worn pieces, colours and outfits as they were. Helpers
// that return an optional outcome hand back a refusal, and an empty result lets the caller go on.
// Place, FindWardrobe and CheckWearable are shared by the outfit handlers, while PlayerChanges
// does the counting, paying and giving. AddHeroHandlers ties the event names to the functions.
GameEventOutcome SetHeroProperty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetHeroPropertyRequestDto>(event.eventData.text);
    // All names are checked before the first is stored, so a request with one empty name among
    // good ones changes nothing.
    for (const auto& [name, value] : request.data) {
        if (name.empty()) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, "A hero property needs a name");
        }
    }
    // A name that is already stored gets the new value; names that the request leaves out keep
    // theirs.
    for (const auto& [name, value] : request.data) {
        context.player.hero->clientProperties.insert_or_assign(name, value);
    }
    return GameEventOutcome::Success();
}

GameEventOutcome RemoveHeroProperty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RemoveHeroPropertyRequestDto>(event.eventData.text);
    // The result of erase is not looked at, so the event succeeds whether or not a name was
    // stored.
    for (const std::string& name : request.properties) {
        context.player.hero->clientProperties.erase(name);
    }
    return GameEventOutcome::Success();
}

// The return value is the refusal, not the slot: an empty optional means that the name was parsed
// and slot was written. On a refusal slot keeps what the caller put there, so it must not be used
// then.
std::optional<GameEventOutcome> ParseSlot(const std::string& name, EquipmentSlot& slot) {
    const std::optional<EquipmentSlot> parsed = ParseEnum<EquipmentSlot>(name);
    if (!parsed) {
        return GameEventRefusals::BadRequest(fmt::format("No equipment slot is called {}", name));
    }
    slot = *parsed;
    return std::nullopt;
}

// Gives the place where the worn piece of a slot is kept, creating the equipmentItems holder on
// first use. Two kinds of nothing must be kept apart: a null pointer means that there is no place
// for this slot, an empty optional behind a valid pointer means that nothing is worn there. The
// hero's equipment must be present, as it is dereferenced unchecked.
std::optional<EquippedItemDto>* Place(GameEventContext& context, EquipmentSlot slot) {
    EquipmentDto& equipment = *context.player.hero->equipment;
    if (!equipment.equipmentItems) {
        equipment.equipmentItems.emplace();
    }
    return PlayerChanges::EquipmentPlace(*equipment.equipmentItems, slot);
}

/// As on the client: owned equipment of the slot is worn there.
GameEventOutcome ApplyEquipment(GameEventContext& context, const GameEvent& event) {
    // This handler is registered with the plain Add, so it makes sure of the content itself before
    // context.content is used below.
    if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
        return *refusal;
    }
    const auto request = FromJson<ApplyEquipmentRequestDto>(event.eventData.text);
    // Only a starting value: ParseSlot overwrites it, or the handler returns.
    EquipmentSlot slot = EquipmentSlot::Weapon;
    if (auto refusal = ParseSlot(request.equipmentSlot, slot)) {
        return *refusal;
    }
    const ItemConfig* item = context.content->GetItem(request.itemId, false);
    // The order matters, as each test guards the next: the item must exist, then be equipment, and
    // only then can its slot be compared with the one asked for.
    if (item == nullptr || !item->equipment || item->equipment->slot != slot) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} is no equipment for the {} slot", request.itemId, request.equipmentSlot));
    }
    if (PlayerChanges::Amount(*context.player.hero, item->id) < 1) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", item->id));
    }
    // The request names no colour, so the new entry leaves selectedVariantIndex at its default,
    // and a colour chosen earlier for this slot is not carried over.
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
    // Taking off is lenient where putting on is not: a slot without a place, or one already empty,
    // still counts as success.
    if (std::optional<EquippedItemDto>* place = Place(context, slot)) {
        place->reset();
    }
    return GameEventOutcome::Success();
}

/// A colour variant of an owned piece of equipment, for its price.
GameEventOutcome UnlockEquipmentVariant(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UnlockEquipmentColorDto>(event.eventData.text);
    const ItemConfig* item = context.content->GetItem(request.itemId, false);
    // The index becomes a bit position in a 64-bit mask below, so it must lie in 0 to 63; the
    // range is tested before GetVariant is asked for that variant.
    if (item == nullptr || !item->equipment || request.variantIndex < 0 || request.variantIndex >= 64 ||
        item->equipment->GetVariant(request.variantIndex) == nullptr) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} has no colour variant {}", request.itemId, request.variantIndex));
    }
    if (PlayerChanges::Amount(*context.player.hero, item->id) < 1) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player does not own {}", item->id));
    }
    // A variant with a cost of its own can be sold without equipmentConfig; one without a cost
    // needs it, and the request is refused here before the price is asked for.
    if (!item->equipment->GetVariant(request.variantIndex)->cost && !context.content->equipmentConfig) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        fmt::format("The content prices no colour variant of {}", item->id));
    }
    // One bit stands for one colour: index 3 gives 1 << 3 = 8. The 1 must be 64 bits wide, since
    // shifting a plain int by 32 or more is undefined.
    const uint64_t variant = uint64_t{1} << request.variantIndex;
    if ((PlayerChanges::UnlockedVariants(context, item->id) & variant) != 0) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The variant {} of {} is unlocked already", request.variantIndex, item->id));
    }
    std::vector<ItemAmountConfig> costs;
    for (const CostAmount& part : item->GetVariantUnlockCost(*context.content, request.variantIndex).GetCostAsList()) {
        // Free parts are left out of the bill, so a variant whose parts are all free goes to Take
        // with an empty list.
        if (!part.IsFree()) {
            costs.emplace_back(part.item, part.amount);
        }
    }
    // Payment comes before the unlock, so a player who cannot pay gets the refusal and no colour.
    if (auto refusal = PlayerChanges::Take(*context.player.hero, costs, "the colour variant")) {
        return *refusal;
    }
    // The call takes the mask, not the index: 8 for the variant with index 3.
    PlayerChanges::UnlockVariants(context, item->id, variant);
    return GameEventOutcome::Success();
}

/// Whether the player may wear the item in that colour: it is owned, and the colour came with it or was unlocked.
std::optional<GameEventOutcome> CheckWearable(GameEventContext& context, const ItemConfig& item, int variantIndex) {
    if (PlayerChanges::Amount(*context.player.hero, item.id) < 1) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", item.id));
    }
    // Index 0 passes before the variant lookup, so an owned piece needs neither a variant entry
    // nor an unlocked bit to be worn with it. Callers must have checked that item.equipment is
    // set, because the lines below dereference it.
    if (variantIndex == 0) {
        return std::nullopt;
    }
    if (variantIndex < 0 || variantIndex >= 64 || item.equipment->GetVariant(variantIndex) == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("{} has no colour variant {}", item.id, variantIndex));
    }
    // Colours count as open from either source. With an unlocked mask of 4 and a default mask of 2
    // the union is 6: index 2 tests bit 4 and passes, index 3 tests bit 8 and is refused.
    const uint64_t unlocked = PlayerChanges::UnlockedVariants(context, item.id) |
                              static_cast<uint64_t>(item.equipment->defaultUnlockedVariants);
    if ((unlocked & (uint64_t{1} << variantIndex)) == 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The variant {} of {} is not unlocked", variantIndex, item.id));
    }
    return std::nullopt;
}

std::vector<std::optional<WardrobeSlotDto>>& Wardrobes(GameEventContext& context) {
    return context.player.hero->equipment->wardrobeSlots;
}

// Entries of the list may be empty and are skipped. The pointer leads into the vector itself, so
// it can be written through, but adding a slot may move the elements and leave it dangling; look
// the slot up again after any growth.
WardrobeSlotDto* FindWardrobe(GameEventContext& context, std::string_view id) {
    for (std::optional<WardrobeSlotDto>& slot : Wardrobes(context)) {
        if (slot && slot->wardrobeSlotId == id) {
            return &*slot;
        }
    }
    return nullptr;
}

/// Wears every item of an outfit of item → colour, in the slot of each; the slots that it leaves out stay as they are.
GameEventOutcome WearOutfit(GameEventContext& context, const OrderedMap<std::string, int>& items) {
    // The outfit is gathered first and worn in a second pass, so one bad or locked piece refuses
    // the whole outfit instead of leaving it half worn.
    std::vector<std::pair<const ItemConfig*, int>> outfit;
    for (const auto& [itemId, variantIndex] : items) {
        const ItemConfig* item = context.content->GetItem(itemId, false);
        if (item == nullptr || !item->equipment) {
            return GameEventRefusals::BadRequest(fmt::format("{} is no equipment", itemId));
        }
        if (auto refusal = CheckWearable(context, *item, variantIndex)) {
            return *refusal;
        }
        outfit.emplace_back(item, variantIndex);
    }
    for (const auto& [item, variantIndex] : outfit) {
        // A piece whose slot has no place is passed over without a refusal. If two pieces share a
        // slot, the later one in the order of items stays.
        if (std::optional<EquippedItemDto>* place = Place(context, item->equipment->slot)) {
            *place = EquippedItemDto{.itemId = item->id, .selectedVariantIndex = variantIndex};
        }
    }
    return GameEventOutcome::Success();
}

/// Wears one of the player's outfits or a designed set: each slot named gets its item, or is emptied by an empty
/// text, which only the appearance slots may be.
GameEventOutcome ApplyEquipments(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ApplyEquipmentsRequestDto>(event.eventData.text);
    const bool designedSet = context.content->equipmentConfig->IsDesignedSet(request.wardrobeSlotId);
    // Three kinds of id are accepted: a designed set, a stored outfit, and the default custom
    // slot, which is allowed even while no entry for it is stored.
    if (!designedSet && FindWardrobe(context, request.wardrobeSlotId) == nullptr &&
        request.wardrobeSlotId != HeroProgressionData::DefaultCustomWardrobeSlotId) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player has no outfit {}", request.wardrobeSlotId));
    }
    // Changes wait here until every slot has been checked. A null item marks a slot to be emptied.
    std::vector<std::pair<EquipmentSlot, const ItemConfig*>> changes;
    for (const auto& [slotName, itemId] : request.equipments) {
        EquipmentSlot slot = EquipmentSlot::Weapon;
        if (auto refusal = ParseSlot(slotName, slot)) {
            return *refusal;
        }
        if (itemId.empty()) {
            if (std::ranges::find(EquipmentConfig::appearanceSlots, slot) == EquipmentConfig::appearanceSlots.end()) {
                return GameEventRefusals::BadRequest(fmt::format("The {} slot cannot be emptied", slotName));
            }
            changes.emplace_back(slot, nullptr);
            continue;
        }
        const ItemConfig* item = context.content->GetItem(itemId, false);
        if (item == nullptr || !item->equipment || item->equipment->slot != slot) {
            return GameEventRefusals::BadRequest(fmt::format("{} is no equipment for the {} slot", itemId, slotName));
        }
        // The colours come in a separate map by item id; a piece that is missing from it is
        // checked, and later worn, with index 0.
        const auto variant = request.items.find(itemId);
        if (auto refusal = CheckWearable(context, *item, variant != request.items.end() ? variant->second : 0)) {
            return *refusal;
        }
        changes.emplace_back(slot, item);
    }
    for (const auto& [slot, item] : changes) {
        std::optional<EquippedItemDto>* place = Place(context, slot);
        // Slots without a place are skipped, so the rest of the outfit is still put on.
        if (place == nullptr) {
            continue;
        }
        if (item == nullptr) {
            place->reset();
        } else {
            const auto variant = request.items.find(item->id);
            *place = EquippedItemDto{.itemId = item->id,
                                     .selectedVariantIndex = variant != request.items.end() ? variant->second : 0};
        }
    }
    // Recorded last, so a refused request leaves the earlier outfit as the current one.
    context.player.hero->equipment->currentWardrobeSlotId = request.wardrobeSlotId;
    return GameEventOutcome::Success();
}

/// The gold that changing the source outfit into this one costs, as the client reckons it: nothing for an empty or
/// missing source, else the price of each piece changed by its rarity and of each colour changed.
/// The look that an outfit is saved from, as the client prices it: a stored slot of the player's, or the pieces that
/// the player owns of a designed set over the default outfit. Nothing for an empty or unknown source.
std::optional<EquipmentMap> WardrobeSource(GameEventContext& context, const std::string& sourceId) {
    // A stored outfit is looked for first, so its id wins over a designed set of the same id.
    if (const WardrobeSlotDto* source = FindWardrobe(context, sourceId)) {
        if (source->items.empty()) {
            return std::nullopt;
        }
        EquipmentMap look;
        for (const auto& [itemId, variantIndex] : source->items) {
            const ItemConfig* item = context.content->GetItem(itemId, false);
            // Stored ids that the content does not know, or that are no equipment, are left out of
            // the look, which can therefore come back empty; WardrobeChangeCost tests for that as
            // well.
            if (item != nullptr && item->equipment) {
                look.SetEquipmentInSlot(item->equipment->slot, itemId, variantIndex);
            }
        }
        return look;
    }
    const EquipmentConfig& equipmentConfig = *context.content->equipmentConfig;
    const EquipmentSetConfig* set = equipmentConfig.GetDesignedEquipmentSetConfig(sourceId);
    if (set == nullptr) {
        return std::nullopt;
    }
    // Starting from the default outfit fills the slots for which the player owns no piece of the
    // set, so those are compared with the default pieces.
    EquipmentMap look = equipmentConfig.GetDefaultEquipmentSetCopy();
    bool ownsAPiece = false;
    for (const auto& [itemId, item] : context.content->items) {
        // Every piece of the set counts, its appearance pieces too, as the client reckons the set it shows.
        if (item->equipment && item->equipment->set == set && PlayerChanges::Amount(*context.player.hero, itemId) > 0) {
            look.SetEquipmentInSlot(item->equipment->slot, itemId, 0);
            ownsAPiece = true;
        }
    }
    // Without a single owned piece there is no source at all, which makes the change free rather
    // than priced against the bare default outfit.
    return ownsAPiece ? std::optional(look) : std::nullopt;
}

// Adds up two independent charges per piece of the new outfit: one when the item in its slot
// differs from the source, one when the colour index of that slot differs. With a piece price of
// 100 and a colour price of 20, a new piece with another index costs 120, a new piece with the
// same index 100, and the old piece recoloured 20. Slots that only the source fills add nothing.
int WardrobeChangeCost(GameEventContext& context, const OrderedMap<std::string, int>& items,
                       const std::string& sourceId) {
    const std::optional<EquipmentMap> source = WardrobeSource(context, sourceId);
    if (!source || source->IsEmpty()) {
        return 0;
    }
    const EquipmentConfig& equipmentConfig = *context.content->equipmentConfig;
    int amount = 0;
    for (const auto& [itemId, variantIndex] : items) {
        const ItemConfig* item = context.content->GetItem(itemId, false);
        if (item == nullptr || !item->equipment) {
            continue;
        }
        const EquipmentSlot slot = item->equipment->slot;
        if (source->GetEquipmentInSlot(slot) != itemId) {
            amount += equipmentConfig.GetChangeEquipmentSlotGoldCost(*item);
        }
        if (source->GetVariantIndexForSlot(slot) != variantIndex) {
            amount += equipmentConfig.updateVariationGoldCost;
        }
    }
    return amount;
}

/// Stores an outfit in one of the player's own wardrobe slots, paid in gold for what changed from its source, and
/// wears it when asked.
GameEventOutcome UpdateWardrobeSlot(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UpdateWardrobeSlotDto>(event.eventData.text);
    const std::string defaultSlot = HeroProgressionData::DefaultCustomWardrobeSlotId;
    if (request.wardrobeSlotId != defaultSlot && FindWardrobe(context, request.wardrobeSlotId) == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player has no outfit {}", request.wardrobeSlotId));
    }
    // Every piece is checked before gold is taken, so a refused outfit costs nothing.
    for (const auto& [itemId, variantIndex] : request.items) {
        const ItemConfig* item = context.content->GetItem(itemId, false);
        if (item == nullptr || !item->equipment) {
            return GameEventRefusals::BadRequest(fmt::format("{} is no equipment", itemId));
        }
        if (auto refusal = CheckWearable(context, *item, variantIndex)) {
            return *refusal;
        }
    }
    // The price must be reckoned before the slot is overwritten below: the source may be the very
    // slot being saved, and afterwards it would match the new outfit and cost nothing.
    const int gold = WardrobeChangeCost(context, request.items, request.sourceWardrobeSlotId);
    if (gold > 0) {
        const std::vector<ItemAmountConfig> costs = {ItemAmountConfig(context.content->standardItems.goldItem, gold)};
        if (auto refusal = PlayerChanges::Take(*context.player.hero, costs, "the outfit")) {
            return *refusal;
        }
    }
    WardrobeSlotDto* slot = FindWardrobe(context, request.wardrobeSlotId);
    // Only the default slot can be missing here, since other ids were refused above; it is created
    // on its first save.
    if (slot == nullptr) {
        slot = &Wardrobes(context).emplace_back(WardrobeSlotDto{.wardrobeSlotId = request.wardrobeSlotId}).value();
    }
    // The whole outfit is replaced, so pieces stored earlier and not named in the request are gone
    // from it.
    slot->items = request.items;
    if (request.applyEquipment) {
        // The outcome is not looked at because the loop above has already put the same pieces
        // through the same checks.
        WearOutfit(context, request.items);
        context.player.hero->equipment->currentWardrobeSlotId = request.wardrobeSlotId;
    }
    return GameEventOutcome::Success();
}

/// The appearance pieces of a designed set, given once the player owns every other piece of it.
GameEventOutcome ClaimEquipmentSetAppearances(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimEquipmentSetAppearancesRequestDto>(event.eventData.text);
    const EquipmentSetConfig* set = context.content->equipmentConfig->GetDesignedEquipmentSetConfig(request.set);
    if (set == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No equipment set is called {}", request.set));
    }
    std::vector<const ItemConfig*> appearances;
    for (const auto& [itemId, item] : context.content->items) {
        // One missing ordinary piece refuses the claim at once. Nothing has been given by then, as
        // the appearances are only collected during this pass.
        if (item->IsEquipmentForSet(set) && PlayerChanges::Amount(*context.player.hero, itemId) < 1) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                            fmt::format("{} of the set {} is not owned", itemId, request.set));
        }
        // Appearances that the player already owns are left out, so a repeated claim finds an
        // empty list and is refused below, and a partly owned set yields only the rest.
        if (item->IsAppearanceForSet(set) && PlayerChanges::Amount(*context.player.hero, itemId) < 1) {
            appearances.push_back(item);
        }
    }
    if (appearances.empty()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The set {} has no appearance left to claim", request.set));
    }
    ClaimEquipmentSetAppearancesResponseDto answer;
    answer.rewardResult.emplace();
    for (const ItemConfig* appearance : appearances) {
        // The gift and its line in the answer are made together, so the client is told of exactly
        // the pieces that were put.
        PlayerChanges::Put(context, appearance->id, 1);
        answer.rewardResult->otherItems.push_back(ItemAmountDto{.itemId = appearance->id, .amount = 1});
    }
    return GameEventOutcome::Success(ToJson(answer));
}

}  // namespace

// Appends one more empty outfit, named by its position in the list. The default slot is made sure
// of first, so it takes up a position before numbering: on an empty list the default is added, the
// size is then 1 and the new slot is called 1; the next call adds 2. Growing the list may
// invalidate pointers obtained from FindWardrobe.
void PlayerChanges::AddWardrobeSlot(GameEventContext& context) {
    std::vector<std::optional<WardrobeSlotDto>>& slots = Wardrobes(context);
    const std::string defaultSlot = HeroProgressionData::DefaultCustomWardrobeSlotId;
    if (FindWardrobe(context, defaultSlot) == nullptr) {
        slots.emplace_back(WardrobeSlotDto{.wardrobeSlotId = defaultSlot});
    }
    slots.emplace_back(WardrobeSlotDto{.wardrobeSlotId = std::to_string(slots.size())});
}

void AddHeroHandlers(GameEventHandlers& handlers) {
    handlers.Add("APPLY_EQUIPMENT", ApplyEquipment);
    handlers.Add("REMOVE_EQUIPMENT", RemoveEquipment);
    handlers.Add("SET_HERO_PROPERTY", SetHeroProperty);
    handlers.Add("REMOVE_HERO_PROPERTY", RemoveHeroProperty);
    // These four use context.content without a check of their own, so they must stay registered as
    // needing the configuration; a new handler that reads the content belongs here too, or has to
    // check for itself as ApplyEquipment does.
    handlers.AddNeedingConfig({{"UNLOCK_EQUIPMENT_VARIANT", UnlockEquipmentVariant},
                               {"APPLY_EQUIPMENTS", ApplyEquipments},
                               {"UPDATE_WARDROBE_SLOT", UpdateWardrobeSlot},
                               {"CLAIM_EQUIPMENT_SET_APPEARANCES", ClaimEquipmentSetAppearances}});
}

}  // namespace grix
