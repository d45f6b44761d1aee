#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/heroes/EquipmentSlot.h"
#include "server/BattleGate.h"

namespace grix {

struct BuffConfig;
class GameConfig;
struct GameEventContext;
struct GameEventOutcome;
struct GameRoundRecord;
struct GeneralCooldownDto;
struct ItemAmountDto;
struct LootDataDto;
struct SpellInGameEvent;
struct HeroPlayerStateDto;
struct EquippedItemDto;
struct EquipmentItemsDto;
struct ItemAmountConfig;
struct LevelPlayDataDto;
struct LineupFiltersConfig;
struct LocationConfig;
struct LockConfig;
struct LootResult;
struct MaxLootConfigDto;
struct PlayerStateDto;
struct Reward;
struct RewardResultDto;
struct UnitLootNodeOverrides;
struct UnitTypeConfig;

/// The changes to a player state that several features make, each following the client's own record: the inventory,
/// energy, experience and rewards.
namespace PlayerChanges {

int Amount(const HeroPlayerStateDto& hero, std::string_view itemId);
bool Has(const HeroPlayerStateDto& hero, const std::vector<ItemAmountConfig>& costs);
/// Takes every cost, or nothing and returns the refusal when one is short.
std::optional<GameEventOutcome> Take(HeroPlayerStateDto& hero, const std::vector<ItemAmountConfig>& costs,
                                     std::string_view what);
/// Why the player has not met the lock: its hero levels, its locations won, its collection of units and its products
/// bought, each the one it names or any that its filters match; nothing when it is met.
std::optional<std::string> UnmetLock(const GameEventContext& context, const std::optional<LockConfig>& lock);
/// Why the player's units do not meet a lock's collection requirements; nothing when they do or it has none.
std::optional<std::string> UnmetCollection(const GameEventContext& context,
                                           const std::optional<LineupFiltersConfig>& requirements);
std::optional<std::string> UnmetCollection(const PlayerStateDto& player, const GameConfig& content,
                                           const std::optional<LineupFiltersConfig>& requirements);
/// The content's player units that the player owns, in the content's order, and the rank of each, which is what the
/// client's unit record matches a collection's filters against.
struct OwnedUnits {
    std::vector<const UnitTypeConfig*> units;
    std::vector<int> ranks;
};
OwnedUnits Owned(const GameEventContext& context);
OwnedUnits Owned(const PlayerStateDto& player, const GameConfig& content);
bool CompletedOnce(const GameEventContext& context, std::string_view locationId, int encounterIndex);

/// Stores what the player obtained: energy items in the energy record, attunement in the spells, and any other item
/// in the inventory, its stack held within the item's maximum. Counts it for nothing; false when it reached no stack.
bool Put(GameEventContext& context, std::string_view itemId, int amount);
/// Puts the items, counts them for the quests and turns surplus stones into the transmutation item.
void Add(GameEventContext& context, std::string_view itemId, int amount);
void Add(GameEventContext& context, const LootResult& loot);
/// As on the client: the stones of a unit at its top rank with every rune slot filled turn, in whole batches, into
/// the transmutation item.
void Transmute(GameEventContext& context, std::string_view stoneItemId);

/// The energy now: what was stored, plus one for each delay since, up to the hero level's maximum.
int CurrentEnergy(const GameEventContext& context);
/// Stores the amount as of now, keeping the part of the countdown already run.
void SetEnergy(GameEventContext& context, int amount);
/// Refuses, changing nothing, when the player has less.
std::optional<GameEventOutcome> SpendEnergy(GameEventContext& context, int amount);

/// Unlocks colour variants of a piece of equipment, kept in the hero's record of the equipment owned; nothing for an
/// item that is no equipment.
void UnlockVariants(GameEventContext& context, std::string_view itemId, uint64_t variants);
/// The variants of a piece of equipment that the player has unlocked: those it came with and those unlocked since.
uint64_t UnlockedVariants(const GameEventContext& context, std::string_view itemId);

/// One more own wardrobe slot, empty, keyed by the number of slots before it; the first slot "0" is made first.
void AddWardrobeSlot(GameEventContext& context);

/// Where the hero wears the equipment of a slot; null for a slot that the player state does not keep.
std::optional<EquippedItemDto>* EquipmentPlace(EquipmentItemsDto& equipped, EquipmentSlot slot);

/// Levels the hero up through the content's table; each new level brings its energy bump.
void AddExperience(GameEventContext& context, int experience);
/// Raises the attunement of the hero's spells up to what the hero level allows, and unlocks the spells it opens.
void AddAttunementXp(GameEventContext& context, int experience);
/// The hero spells cast in a battle, as the battle gate takes them from its report (`BattleGate::CastsOf`: each a
/// held spell with a charge for it), each taking its activations and, when the spell is unlocked, giving its
/// attunement, as the client's spell record does. The battle road calls it at every mode's end, won or lost. A cast
/// that the gate would not pass is a programming error and throws.
void ConsumeSpells(GameEventContext& context, const std::vector<SpellInGameEvent>& casts);
/// The hero spells cast in a battle as its report's in-game events tell them, in their order; an entry that does not
/// read as a cast is left out.
std::vector<SpellInGameEvent> SpellsCast(const std::optional<LevelPlayDataDto>& report);

/// Keeps the player's own buffs of a purchase, as the device adds them: a counted buff gains its uses, a timed one runs
/// for its duration from now, or on from the end of a slot that still runs.
void AddBoughtBuffs(GameEventContext& context, const std::vector<const BuffConfig*>& bought);
/// Spends one use of each counted buff with the start trigger among those that a battle's start (or unplayed win)
/// applied, from every owner that holds it (the player, its running live events, its guild), as the device does; an
/// entry with no use left goes.
void UseBuffsAtStart(GameEventContext& context, const std::vector<std::string>& appliedBuffIds);

/// The buffs that the player holds now for a battle at the location, as the device counts them: its own timed buffs,
/// those of its running live events and of its guild, each where its config uses it, and the buff of its guild's
/// donations, which holds in every mode.
std::vector<const BuffConfig*> HeldBuffs(const GameEventContext& context, const LocationConfig& location);
/// Those of the buffs that a device names that the player holds now for a battle at the location, in the device's
/// order: a buff named and not held is dropped.
std::vector<std::string> ConfirmedBuffIds(const GameEventContext& context, const LocationConfig& location,
                                          const std::vector<std::string>& named);

/// The loyalty points that a player on the tier (0 the first) gathers to reach the next one, by this back end's own
/// table: the content leaves loyalty to the back end.
int LoyaltyPointsToNextTier(int tier);
/// The player's loyalty with the points added, tier after tier as they fill, and the points to the next tier told.
void AddLoyaltyPoints(GameEventContext& context, int points);

/// Rolls the reward from the seed, grants it with its experience and its loyalty points, and returns what it gave.
RewardResultDto Grant(GameEventContext& context, const Reward& reward, int seed);
/// Rolls the reward from the seed as `Grant` does, for an inbox entry that the player claims later: nothing is
/// granted, and the loot of a draft chest is offered as one draft, of which the claim takes the pick.
RewardResultDto RollForInbox(GameEventContext& context, const Reward& reward, int seed);
/// The reward taken `count` times, at the least that it gives: what the client counts on for a repeated claim.
RewardResultDto GrantCertain(GameEventContext& context, const Reward& reward, int count);
/// A seed for the rolls of one event, the same each time the event is applied.
int SeedOf(std::string_view eventId, std::string_view salt = {});

/// What a battle's kills drop, rolled as the client rolled it: from the round's seed, kill by kill in the order
/// reported, each item held within what the player may still own of it and within the encounter's `maxLoot`, when it
/// has one, as the battle holds it, and from the loot nodes that the encounter gives some units in place of their own;
/// refuses a report that cannot be believed. A mode's loot unit (`IsLootUnit`), which its battles alone drop, counts
/// only among the battle's own `lootUnits`; and no kill counts beyond what the battle could have of it, in the turns
/// that the end's `report` may have had (`BattleGate::Overkilled`).
std::optional<GameEventOutcome> RollKillLoot(GameEventContext& context, const GameRoundRecord& round,
                                             const LootDataDto& lootData, LootResult& loot,
                                             const MaxLootConfigDto* maxLoot = nullptr,
                                             std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverrides = {},
                                             const std::vector<BattleGate::LootUnitDrops>& lootUnits = {},
                                             const LevelPlayDataDto* report = nullptr);
/// Whether the unit is a mode's loot unit: no creature of either side but what a mode's battle drops its loot as (a
/// treasure hunt's gold, a cave's urns, a crusade's coins, the caves event's firestones).
bool IsLootUnit(const UnitTypeConfig& unit);
/// The items of the loot that it gives any of, as an answer lists them.
std::vector<ItemAmountDto> Amounts(const LootResult& loot);

/// Whether the cooldown lets one more activation through now; a cooldown without a configuration always does.
bool CanActivate(const GameEventContext& context, const GeneralCooldownDto& cooldown, std::string_view what);
/// The activations that the cooldown holds back at the moment (of its most, which start it: the attempts in use until
/// they come back); 0 for a cooldown without a configuration.
int ActivationsInUse(int64_t nowMs, const GeneralCooldownDto& cooldown, std::string_view what);
/// Takes one activation of the cooldown now, as the device does, or refuses, changing nothing, when none is left.
std::optional<GameEventOutcome> Activate(const GameEventContext& context, GeneralCooldownDto& cooldown,
                                         std::string_view what);

}  // namespace PlayerChanges

}  // namespace grix
