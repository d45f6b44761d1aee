// The collection's units: summoning with their stones, filling rune slots, ranking up, levelling abilities and their
// idols, each paid for as the client's unit rules price it.

#include <algorithm>

#include <fmt/format.h>

#include "base/Json.h"
#include "battle/definitions/UnitRules.h"
#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "messages/requests/events/CollectionRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerQuests.h"

namespace grix {
namespace {

// Looks the unit up by id in the player's own list and returns null when it isn't there. The
// pointer leads into the units vector, so it holds only until that vector grows, as it does when
// Summon pushes a new unit; fetch it afresh after such a change.
UnitPlayerStateDto* Owned(GameEventContext& context, const std::string& unitId) {
    auto& units = context.player.hero->units->units;
    const auto found = std::ranges::find(units, unitId, &UnitPlayerStateDto::unitId);
    return found != units.end() ? &*found : nullptr;
}

/// A player unit of the content, or the refusal.
std::optional<GameEventOutcome> FindUnit(const GameEventContext& context, const std::string& unitId,
                                         const UnitTypeConfig*& unit) {
    // The out parameter is written even when the lookup fails, so callers may read it only after a
    // nullopt. A unit that exists in the content but isn't a player unit gets the same refusal as
    // an unknown id.
    unit = context.content->GetUnit(unitId, false);
    if (unit == nullptr || !unit->player) {
        return GameEventRefusals::BadRequest(fmt::format("No player unit is called {}", unitId));
    }
    return std::nullopt;
}

/// An owned player unit, or the refusal.
std::optional<GameEventOutcome> FindOwned(GameEventContext& context, const std::string& unitId,
                                          const UnitTypeConfig*& unit, UnitPlayerStateDto*& owned) {
    // The content is checked before the collection: an unknown id is a bad request, while a real
    // unit the player lacks is merely not allowed.
    if (auto refusal = FindUnit(context, unitId, unit)) {
        return refusal;
    }
    owned = Owned(context, unitId);
    if (owned == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", unitId));
    }
    return std::nullopt;
}

// Price and experience for work done at the given rank, shared by FillRuneSlot and RankUp. A unit
// without a cost table gets a default-constructed record instead of a null dereference.
UnitCostRewardAtRank CostRewardAt(const UnitTypeConfig& unit, int rank) {
    return unit.unitRankCostReward != nullptr ? unit.unitRankCostReward->GetCostRewardAtRank(rank)
                                              : UnitCostRewardAtRank();
}

// A unit without an upgrade table counts as having no slots. That alone doesn't let it rank up,
// since RankUp also finds no ranks in the missing table and refuses.
int SlotsAt(const UnitTypeConfig& unit, int rank) {
    return unit.upgradeTable ? unit.upgradeTable->GetNumSlots(rank) : 0;
}

/// What follows each upgrade of a unit, a filled rune slot or a rank: its experience, the quests that count upgrades,
/// and the unit's stones that may now turn into the transmutation item.
GameEventOutcome Upgraded(GameEventContext& context, const UnitTypeConfig& unit, int xpReward) {
    // Callers change the slots or the rank before coming here, so the quests and the transmutation
    // see the unit as it stands after the upgrade.
    PlayerChanges::AddExperience(context, xpReward);
    ServerQuests::OnUnitUpgraded(context);
    if (unit.gem != nullptr) {
        PlayerChanges::Transmute(context, unit.gem->id);
    }
    return GameEventOutcome::Success();
}

// Adds a unit to the collection in exchange for its stones. Each check comes before the payment,
// so a refused summon leaves the collection as it was.
GameEventOutcome Summon(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UnlockUnitWithSummonStoneRequestDto>(event.eventData.text);
    const UnitTypeConfig* unit = nullptr;
    if (auto refusal = FindUnit(context, request.unitId, unit)) {
        return *refusal;
    }
    // Keeps one entry per unit id, which Owned relies on because it returns the first match.
    if (Owned(context, request.unitId) != nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} is owned already", request.unitId));
    }
    const ItemConfig* stone = unit->gem;
    // The stone's gem part holds the number of stones to pay, so it must be known to exist before
    // the price is read below.
    if (stone == nullptr || stone->itemType != ItemType::CreatureStone || !stone->gem) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} has no stone to be summoned with", request.unitId));
    }
    // The item to pay with comes from the content; the id in the request is only compared with it
    // and never chooses what is taken.
    if (request.itemId != stone->id) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} is summoned with {}, not {}", request.unitId, stone->id, request.itemId));
    }
    if (auto refusal =
            PlayerChanges::Take(*context.player.hero, {ItemAmountConfig(stone, stone->gem->numGemsToUnlockUnit)},
                                fmt::format("Summoning {}", request.unitId))) {
        return *refusal;
    }
    // The new unit begins at the start rank the content gives it, which need not be the lowest;
    // fields not named here keep their defaults.
    context.player.hero->units->units.push_back(UnitPlayerStateDto{.unitId = unit->id, .rank = unit->startRank});
    return GameEventOutcome::Success();
}

// Fills one slot of the unit's current rank. The slots filled here are what RankUp counts later.
GameEventOutcome FillRuneSlot(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetRuneRequestDto>(event.eventData.text);
    const UnitTypeConfig* unit = nullptr;
    UnitPlayerStateDto* owned = nullptr;
    if (auto refusal = FindOwned(context, request.unitId, unit, owned)) {
        return *refusal;
    }
    const int slot = request.runeSlotPosition;
    // The slot must exist in the upgrade table at the unit's present rank, so a position that only
    // a later rank has is refused.
    if (!unit->upgradeTable || unit->upgradeTable->GetUpgrade(owned->rank, slot) == nullptr) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} has no rune slot {} at rank {}", unit->id, slot, owned->rank));
    }
    // A slot is listed once at most. A repeated request stops here before paying again, and RankUp
    // can trust the length of the list.
    if (std::ranges::find(owned->filledRuneSlots, slot) != owned->filledRuneSlots.end()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("Rune slot {} of {} is filled already", slot, unit->id));
    }
    const UnitCostRewardAtRank price = CostRewardAt(*unit, owned->rank);
    std::vector<ItemAmountConfig> costs;
    // A part of the price that is zero is left out of the list, so a slot may cost stones, gold,
    // both or nothing.
    if (price.slotInShardCost > 0) {
        costs.emplace_back(unit->gem, price.slotInShardCost);
    }
    if (price.slotInGoldCost > 0) {
        costs.emplace_back(context.content->standardItems.goldItem, price.slotInGoldCost);
    }
    if (auto refusal =
            PlayerChanges::Take(*context.player.hero, costs, fmt::format("Rune slot {} of {}", slot, unit->id))) {
        return *refusal;
    }
    // The slot is recorded only once the payment has gone through.
    owned->filledRuneSlots.push_back(slot);
    return Upgraded(context, *unit, price.slotInXpReward);
}

GameEventOutcome RankUp(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CompleteTrainUnitRequestDto>(event.eventData.text);
    const UnitTypeConfig* unit = nullptr;
    UnitPlayerStateDto* owned = nullptr;
    if (auto refusal = FindOwned(context, request.unitId, unit, owned)) {
        return *refusal;
    }
    // Comparing counts is enough because FillRuneSlot admits only slots of this rank, each once.
    // With 6 slots at the rank, 5 filled gives 5 < 6 and a refusal.
    if (std::ssize(owned->filledRuneSlots) < SlotsAt(*unit, owned->rank)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} ranks up once all {} rune slots of its rank are filled",
                                                    unit->id, SlotsAt(*unit, owned->rank)));
    }
    const int numRanks = unit->upgradeTable ? static_cast<int>(unit->upgradeTable->ranks.size()) : 0;
    // Ranks count from 0, so the last one is the table's size minus one. With 10 ranks, a unit at
    // rank 8 passes (9 >= 10 is false) and one at rank 9 is refused.
    if (owned->rank + 1 >= numRanks) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is at its top rank", unit->id));
    }
    // Read before the rank goes up: both the gold and the experience belong to the rank being
    // left, not the one reached.
    const UnitCostRewardAtRank price = CostRewardAt(*unit, owned->rank);
    if (price.rankUpGoldCost >= 1) {
        if (auto refusal = PlayerChanges::Take(
                *context.player.hero, {ItemAmountConfig(context.content->standardItems.goldItem, price.rankUpGoldCost)},
                fmt::format("Ranking up {}", unit->id))) {
            return *refusal;
        }
    }
    owned->rank++;
    // Slot positions are reused from rank to rank. Left in place, the old entries would make the
    // new rank's slots look filled already and count towards the next rank up.
    owned->filledRuneSlots.clear();
    return Upgraded(context, *unit, price.rankUpXpReward);
}

// Raises one ability by one level. The tests run from the request's form to the unit's rank and
// then the price, and the level moves only after payment.
GameEventOutcome LevelUpAbility(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<LevelUpUnitAbilityRequestDto>(event.eventData.text);
    const UnitTypeConfig* unit = nullptr;
    UnitPlayerStateDto* owned = nullptr;
    if (auto refusal = FindOwned(context, request.unitId, unit, owned)) {
        return *refusal;
    }
    const std::optional<UnitAbility> ability = ParseEnum<UnitAbility>(request.ability);
    if (!ability) {
        return GameEventRefusals::BadRequest(fmt::format("No ability is called {}", request.ability));
    }
    // A reference, so the increment at the end lands in the player's state. An ability other than
    // Attack uses the spell level.
    int& level = *ability == UnitAbility::Attack ? owned->attackLevel : owned->spellLevel;
    // The client names the level it is starting from. If a request for level 3 is sent twice, the
    // second finds level 4 and is refused, so one tap can't buy two steps.
    if (request.abilityLevel != level) {
        return GameEventRefusals::BadRequest(
            fmt::format("The {} of {} is at level {}, not {}", request.ability, unit->id, level, request.abilityLevel));
    }
    // Three separate limits depend on rank: whether the ability is open at all, the highest level
    // this rank permits, and the minimum rank of the particular cost step.
    if (!UnitCalculator::IsAbilityUnlockedAtRank(owned->rank, *ability)) {
        return GameEventRefusals::Locked(
            fmt::format("The {} of {} opens at a higher rank than {}", request.ability, unit->id, owned->rank));
    }
    if (level >= unit->GetMaxAbilityLevelForUnitRank(owned->rank)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The {} of {} is at the top level for rank {}", request.ability, unit->id, owned->rank));
    }
    // The step is found by the level being left: going from 3 to 4 reads the cost at 3. A negative
    // stored level is priced as level 0.
    const UnitAbilityLevelUpCostAtLevel& step = unit->GetLevelUpCost(std::max(0, level));
    if (owned->rank < step.minRank) {
        return GameEventRefusals::Locked(
            fmt::format("The next {} level of {} needs rank {}", request.ability, unit->id, step.minRank));
    }
    if (auto refusal = PlayerChanges::Take(*context.player.hero, step.cost,
                                           fmt::format("The next {} level of {}", request.ability, unit->id))) {
        return *refusal;
    }
    level++;
    return GameEventOutcome::Success();
}

// Gives access to the id stored in a slot, where an empty string means no idol. The pair of slots
// is created on first use, so the result is never null, and writing through it changes the unit.
std::string* IdolIn(UnitPlayerStateDto& unit, IdolSlot slot) {
    if (!unit.statues) {
        unit.statues.emplace();
    }
    return slot == IdolSlot::Left ? &unit.statues->Left : &unit.statues->Right;
}

/// An idol of the content, or the refusal.
std::optional<GameEventOutcome> FindIdol(const GameEventContext& context, const std::string& itemId,
                                         const ItemConfig*& idol) {
    idol = context.content->GetItem(itemId, false);
    // An item that exists but has no idol part is refused too, so callers may use idol->idol
    // without checking it again.
    if (idol == nullptr || !idol->idol) {
        return GameEventRefusals::BadRequest(fmt::format("No idol is called {}", itemId));
    }
    return std::nullopt;
}

// Writes the slot only when the name parses; the Left that callers start with is just an initial
// value and is not used after a refusal.
std::optional<GameEventOutcome> ParseSlot(const std::string& name, IdolSlot& slot) {
    const std::optional<IdolSlot> parsed = ParseEnum<IdolSlot>(name);
    if (!parsed) {
        return GameEventRefusals::BadRequest(fmt::format("No idol slot is called {}", name));
    }
    slot = *parsed;
    return std::nullopt;
}

/// What dismantling the idol gives back, for its gold; or the refusal.
std::optional<GameEventOutcome> Dismantle(GameEventContext& context, const ItemConfig& idol,
                                          std::vector<ItemAmountConfig> alsoTaken) {
    // Tested before anything is taken, so an idol without a payback costs the player nothing.
    const std::vector<ItemAmountConfig>* payback = idol.idol->GetDismantlePayback();
    if (payback == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} cannot be dismantled", idol.id));
    }
    // The list arrives by value and the gold joins whatever the caller put in it, so idol and fee
    // are charged in a single Take.
    if (idol.idol->dismantleGoldCost > 0) {
        alsoTaken.emplace_back(context.content->standardItems.goldItem, idol.idol->dismantleGoldCost);
    }
    if (auto refusal = PlayerChanges::Take(*context.player.hero, alsoTaken, fmt::format("Dismantling {}", idol.id))) {
        return refusal;
    }
    // The payback is granted only after the charge succeeds; entries that name no item are
    // skipped.
    for (const ItemAmountConfig& amount : *payback) {
        if (amount.item != nullptr) {
            PlayerChanges::Add(context, amount.item->id, amount.amount);
        }
    }
    return std::nullopt;
}

// Moves one idol from the inventory into an empty slot. An occupied slot is refused rather than
// swapped, so the idol in it has to be removed or dismantled first.
GameEventOutcome SetIdol(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetIdolRequestDto>(event.eventData.text);
    const UnitTypeConfig* unit = nullptr;
    UnitPlayerStateDto* owned = nullptr;
    const ItemConfig* idol = nullptr;
    IdolSlot slot = IdolSlot::Left;
    if (auto refusal = FindOwned(context, request.unitId, unit, owned)) {
        return *refusal;
    }
    if (auto refusal = FindIdol(context, request.itemId, idol)) {
        return *refusal;
    }
    if (auto refusal = ParseSlot(request.statueSlot, slot)) {
        return *refusal;
    }
    std::string& placed = *IdolIn(*owned, slot);
    if (!placed.empty()) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The {} idol slot of {} holds {}", request.statueSlot, unit->id, placed));
    }
    // A negative minimum rank counts as 0. Passing the rank is not enough, as the idol may still
    // reject this unit.
    if (owned->rank < std::max(0, idol->idol->GetMinRank()) || !idol->idol->CanBeUsedByUnit(*unit, owned->rank)) {
        return GameEventRefusals::Locked(fmt::format("{} cannot wear {} at rank {}", unit->id, idol->id, owned->rank));
    }
    if (auto refusal = PlayerChanges::Take(*context.player.hero, {ItemAmountConfig(idol, 1)},
                                           fmt::format("Setting {}", idol->id))) {
        return *refusal;
    }
    // Only the id is kept, so DismantleEquippedIdol has to look the idol up in the content again.
    placed = idol->id;
    return GameEventOutcome::Success();
}

/// The idol goes back to the inventory, for a ticket.
GameEventOutcome RemoveIdol(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RemoveIdolRequestDto>(event.eventData.text);
    const UnitTypeConfig* unit = nullptr;
    UnitPlayerStateDto* owned = nullptr;
    IdolSlot slot = IdolSlot::Left;
    if (auto refusal = FindOwned(context, request.unitId, unit, owned)) {
        return *refusal;
    }
    if (auto refusal = ParseSlot(request.slot, slot)) {
        return *refusal;
    }
    const ItemConfig* ticket = context.content->standardItems.removeIdolTicketItem;
    if (ticket == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed, "The content has no ticket to remove idols");
    }
    if (auto refusal = PlayerChanges::Take(*context.player.hero, {ItemAmountConfig(ticket, 1)}, "Removing an idol")) {
        return *refusal;
    }
    std::string& placed = *IdolIn(*owned, slot);
    if (!placed.empty()) {
        // The slot is the only record of which idol was worn, so it must be read here before it is
        // cleared.
        PlayerChanges::Add(context, placed, 1);
    }
    placed.clear();
    return GameEventOutcome::Success();
}

// Dismantles an idol from the inventory: the idol itself goes on the list of things to take,
// beside the gold. Dismantle returns nullopt when all went well, which value_or turns into a
// success.
GameEventOutcome DismantleIdol(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<DismantleIdolRequestDto>(event.eventData.text);
    const ItemConfig* idol = nullptr;
    if (auto refusal = FindIdol(context, request.itemId, idol)) {
        return *refusal;
    }
    return Dismantle(context, *idol, {ItemAmountConfig(idol, 1)}).value_or(GameEventOutcome::Success());
}

// Dismantles an idol while it is worn, without the ticket that RemoveIdol asks for.
GameEventOutcome DismantleEquippedIdol(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<DismantleEquippedIdolRequestDto>(event.eventData.text);
    const UnitTypeConfig* unit = nullptr;
    UnitPlayerStateDto* owned = nullptr;
    IdolSlot slot = IdolSlot::Left;
    if (auto refusal = FindOwned(context, request.unitId, unit, owned)) {
        return *refusal;
    }
    if (auto refusal = ParseSlot(request.slot, slot)) {
        return *refusal;
    }
    std::string& placed = *IdolIn(*owned, slot);
    const ItemConfig* idol = nullptr;
    // FindIdol returns a value when it refuses, so this condition also catches a stored id that
    // the content doesn't know as an idol. The empty test comes first and spares that lookup.
    if (placed.empty() || FindIdol(context, placed, idol)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The {} idol slot of {} holds no idol", request.slot, unit->id));
    }
    // Nothing but the gold is charged, because SetIdol already took this idol out of the
    // inventory. The slot is emptied only after this succeeds, so a player short of gold keeps the
    // idol.
    if (auto refusal = Dismantle(context, *idol, {})) {
        return *refusal;
    }
    placed.clear();
    return GameEventOutcome::Success();
}

/// Every stone of a unit at its top turns into the transmutation item, as far as whole batches go.
GameEventOutcome TransmuteInventory(GameEventContext& context, const GameEvent& /*event*/) {
    // The ids are copied first because transmuting may change the inventory list, and a loop
    // running over it directly could be left with invalid iterators.
    std::vector<std::string> held;
    for (const ItemAmountDto& item : context.player.hero->inventory->items) {
        held.push_back(item.itemId);
    }
    for (const std::string& itemId : held) {
        // Each held id is passed on, whether or not it is a stone; the choice of what turns is
        // left to Transmute, which Upgraded also calls for a single unit's stone.
        PlayerChanges::Transmute(context, itemId);
    }
    return GameEventOutcome::Success();
}

}  // namespace

// Ties each event name to its handler. The names are matched as text, so they must stay as the
// client sends them, even where they differ from the function's name, as SET_STATUE does for
// SetIdol. Handlers here read the content without a null check and so depend on a config being
// present.
void AddUnitHandlers(GameEventHandlers& handlers) {
    handlers.AddNeedingConfig({
        {"UNLOCK_UNIT_SUMMON_STONE", Summon},
        {"SET_RUNE", FillRuneSlot},
        {"COMPLETE_TRAIN_UNIT", RankUp},
        {"LEVEL_UP_UNIT_ABILITY", LevelUpAbility},
        {"TRANSMUTE_MAXED_OUT_CREATURES_GEMS", TransmuteInventory},
        {"SET_STATUE", SetIdol},
        {"REMOVE_IDOL", RemoveIdol},
        {"DISMANTLE_IDOL", DismantleIdol},
        {"DISMANTLE_EQUIPPED_IDOL", DismantleEquippedIdol},
    });
}

}  // namespace grix
