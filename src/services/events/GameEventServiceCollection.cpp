// The events by which the player's collection changes. The sender has already changed the local record, so most go
// without a callback: a refusal reaches the game as a sync warning, whose answer holds no state, and the game fetches
// the player's record again to undo it.

#include "content/items/ItemType.h"
#include "content/units/UnitEnums.h"
#include "messages/requests/events/CollectionRequests.h"
#include "messages/responses/StoreResponses.h"
#include "services/events/GameEventService.h"

namespace grix {

// The slot travels as the text EnumName gives for it, not as a number, so reordering the IdolSlot
// enumerators leaves this request alone while changing their names can alter it. The explicit
// std::string gives the request its own copy of that text.
void GameEventService::RemoveIdol(const std::string& unitId, IdolSlot slot) {
    SendGameEvent("REMOVE_IDOL", RemoveIdolRequestDto{.unitId = unitId, .slot = std::string(EnumName(slot))}, {},
                  nullptr);
}

// The event and its slot field say "statue" where the other idol requests say "idol" and "slot".
// These are the names the request is sent under, so they can't be brought into line with the
// method name on this side alone.
void GameEventService::SetIdol(const std::string& unitId, IdolSlot slot, const std::string& itemId) {
    SendGameEvent("SET_STATUE",
                  SetIdolRequestDto{.unitId = unitId, .itemId = itemId, .statueSlot = std::string(EnumName(slot))}, {},
                  nullptr);
}

// Names the idol by where it sits: no item id is sent, so unit and slot together must identify it.
// DismantleIdol takes the item id instead and says nothing of a unit.
void GameEventService::DismantleEquippedIdol(const std::string& unitId, IdolSlot slot) {
    SendGameEvent("DISMANTLE_EQUIPPED_IDOL",
                  DismantleEquippedIdolRequestDto{.unitId = unitId, .slot = std::string(EnumName(slot))}, {}, nullptr);
}

void GameEventService::DismantleIdol(const std::string& itemId) {
    SendGameEvent("DISMANTLE_IDOL", DismantleIdolRequestDto{.itemId = itemId}, {}, nullptr);
}

// Start and completion are separate events that carry just the unit id. No time or level goes with
// either, so nothing the game has worked out about the training's progress is sent.
void GameEventService::StartTrainUnit(const std::string& unitId) {
    SendGameEvent("START_TRAIN_UNIT", StartTrainUnitRequestDto{.unitId = unitId}, {}, nullptr);
}

void GameEventService::CompleteTrainUnit(const std::string& unitId) {
    SendGameEvent("COMPLETE_TRAIN_UNIT", CompleteTrainUnitRequestDto{.unitId = unitId}, {}, nullptr);
}

void GameEventService::FillRuneSlot(const std::string& unitId, int runeSlotPosition, const std::string& statName) {
    // Designated initialisers must follow the order in which the struct declares its fields, which
    // is why the position comes before the unit id here, unlike in the method's parameters.
    SendGameEvent("SET_RUNE",
                  SetRuneRequestDto{.runeSlotPosition = runeSlotPosition, .unitId = unitId, .statName = statName}, {},
                  nullptr);
}

// Changes the entry for one element in one lineup, where SetLineup sends a whole list. The lineup
// id goes out in the field called gameMode, while the other two lineup requests have a lineupId
// field.
void GameEventService::UpdateLineup(const std::string& unitElement, const std::string& newUnitId,
                                    const std::string& lineupId) {
    SendGameEvent("UPDATE_LINEUP_2",
                  UpdateLineupRequestDto{.unitElement = unitElement, .unitId = newUnitId, .gameMode = lineupId}, {},
                  nullptr);
}

// The list goes out in one event, in the order given. Nothing is filtered here, so an empty list
// or a repeated entry is sent as it stands.
void GameEventService::SetLineup(const std::vector<std::string>& unitElements, const std::string& lineupId) {
    SendGameEvent("UPDATE_LINEUPS", SetLineupRequestDto{.unitIds = unitElements, .lineupId = lineupId}, {}, nullptr);
}

void GameEventService::UpdateLineupSpells(const std::string& spellSlotType, const std::string& newSpellItemId,
                                          const std::string& lineupId) {
    SendGameEvent("UPDATE_LINEUP_SPELLS",
                  UpdateLineupSpellsRequestDto{
                      .spellSlotType = spellSlotType, .spellItemId = newSpellItemId, .lineupId = lineupId},
                  {}, nullptr);
}

void GameEventService::UnlockUnit(const std::string& unitId, const std::string& itemId) {
    SendGameEvent("UNLOCK_UNIT_SUMMON_STONE", UnlockUnitWithSummonStoneRequestDto{.unitId = unitId, .itemId = itemId},
                  {}, nullptr);
}

// The level is passed on unchanged: a call with 3 sends 3, with no step added here. The caller
// must therefore already hold the number the request expects.
void GameEventService::LevelUpUnitAbility(const std::string& unitId, UnitAbility ability, int abilityLevel) {
    SendGameEvent("LEVEL_UP_UNIT_ABILITY",
                  LevelUpUnitAbilityRequestDto{
                      .unitId = unitId, .ability = std::string(EnumName(ability)), .abilityLevel = abilityLevel},
                  {}, nullptr);
}

void GameEventService::ApplyEquipment(const std::string& equipmentSlot, const std::string& itemId) {
    SendGameEvent("APPLY_EQUIPMENT", ApplyEquipmentRequestDto{.equipmentSlot = equipmentSlot, .itemId = itemId}, {},
                  nullptr);
}

// Sends several slots in one event, where ApplyEquipment sends one. The two maps land in different
// fields: the string values go in equipments and the integer variants in items.
void GameEventService::ApplyEquipments(const std::string& wardrobeSlotId,
                                       const OrderedMap<std::string, std::string>& equipments,
                                       const OrderedMap<std::string, int>& equipmentVariants) {
    SendGameEvent("APPLY_EQUIPMENTS",
                  ApplyEquipmentsRequestDto{
                      .wardrobeSlotId = wardrobeSlotId, .equipments = equipments, .items = equipmentVariants},
                  {}, nullptr);
}

void GameEventService::RemoveEquipment(const std::string& equipmentSlot) {
    SendGameEvent("REMOVE_EQUIPMENT", RemoveEquipmentRequestDto{.equipmentSlot = equipmentSlot}, {}, nullptr);
}

// Here the map named equipments holds integers and goes in the items field, the same field that
// carries the variants in ApplyEquipments. The applyEquipment flag travels in the same request, so
// saving and applying need no second event.
void GameEventService::UpdateWardrobeSlot(const std::string& wardrobeSlotId, const std::string& sourceWardrobeSlotId,
                                          const OrderedMap<std::string, int>& equipments, bool applyEquipment) {
    SendGameEvent("UPDATE_WARDROBE_SLOT",
                  UpdateWardrobeSlotDto{.wardrobeSlotId = wardrobeSlotId,
                                        .sourceWardrobeSlotId = sourceWardrobeSlotId,
                                        .items = equipments,
                                        .applyEquipment = applyEquipment},
                  {}, nullptr);
}

void GameEventService::UnlockEquipmentVariant(const std::string& itemId, int variantIndex) {
    SendGameEvent("UNLOCK_EQUIPMENT_VARIANT", UnlockEquipmentColorDto{.itemId = itemId, .variantIndex = variantIndex},
                  {}, nullptr);
}

// Unlike the calls that pass nullptr, this one hands a typed response back to the caller. The
// template argument has to be spelled out to match the callback's type, and the callback is moved
// on, so it must not be used after the send.
void GameEventService::ClaimEquipmentSetAppearances(const std::string& setId,
                                                    EventCallback<ClaimEquipmentSetAppearancesResponseDto> callback) {
    SendGameEvent<ClaimEquipmentSetAppearancesResponseDto>("CLAIM_EQUIPMENT_SET_APPEARANCES",
                                                           ClaimEquipmentSetAppearancesRequestDto{.set = setId}, {},
                                                           std::move(callback));
}

// The amount is part of a single request: crafting 5 sends one event with amount 5, not five
// events. Zero and negative amounts are not stopped here.
void GameEventService::Craft(const std::string& recipeId, int amount) {
    SendGameEvent("USE_RECIPE", UseRecipeRequestDto{.recipeId = recipeId, .amount = amount}, {}, nullptr);
}

// No level is sent, unlike in LevelUpUnitAbility, so the request says which spell to raise but not
// from or to what level.
void GameEventService::LevelUpHeroSpell(const std::string& spellItemId) {
    SendGameEvent("LEVEL_UP_HERO_SPELL", LevelUpHeroSpellRequestDto{.spellItemId = spellItemId}, {}, nullptr);
}

void GameEventService::CraftHeroSpell(const std::string& spellItemId, int amount) {
    SendGameEvent("CRAFT_HERO_SPELL", CraftHeroSpellRequestDto{.spellItemId = spellItemId, .amount = amount}, {},
                  nullptr);
}

// Has no request body, so the call takes one argument fewer than the others. The game sends no
// list of what it expects to be transmuted.
void GameEventService::TransmuteInventory() {
    SendGameEvent("TRANSMUTE_MAXED_OUT_CREATURES_GEMS", {}, nullptr);
}

// Goes through SendGameEvent2, with a callback that takes the place of the nullptr used above.
// Despite the singular event name, the whole map goes in one request: two properties make one
// event and one callback.
void GameEventService::SetHeroProperties(const OrderedMap<std::string, std::string>& properties,
                                         EmptyEventCallback callback) {
    SendGameEvent2("SET_HERO_PROPERTY", SetHeroPropertyRequestDto{.data = properties}, {}, std::move(callback));
}

// Takes just the property names, since removal needs no values. As with setting, they share one
// event.
void GameEventService::RemoveHeroProperties(const std::vector<std::string>& properties, EmptyEventCallback callback) {
    SendGameEvent2("REMOVE_HERO_PROPERTY", RemoveHeroPropertyRequestDto{.properties = properties}, {},
                   std::move(callback));
}

}  // namespace grix
