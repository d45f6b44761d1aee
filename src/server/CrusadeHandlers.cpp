// Crusades: a run through the tiers of one rarity lane with a drafted line-up of one creature per colour. The
// crusade's rules on the battle road take one attempt at each start and hand its seeds; an end applies what the
// battle recorded (sacrifices, replacements, boxes opened and bought), keeps the hit points, the sacrificer and the
// enemies that stay, pays the encounter's reward and moves the run on with a spin or a completed set. Outside the
// battles: a run is started, its line-up drafted, its creature boxes opened, its wheel spun and its set rewards
// claimed, each as the client's own crusade record does it.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupUtil.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/modes/CrusadesConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/config/GameConfigDto.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/units/UnitTranslation.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/PlayerChanges.h"
#include "server/ServerCrusades.h"
#include "server/ServerPlayers.h"
#include "server/ServerQuests.h"
#include "server/SharedRows.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

/// A start bought with the crusade's start product, waiting for its battle: one row per player and crusade.
constexpr const char* kPaidStartKind = "crusade_paid_start";
/// The fight-ons bought with the crusade's fight-on product and not yet used by a battle's end: one row per player and
/// crusade, its score their number.
constexpr const char* kPaidFightOnKind = "crusade_paid_fight_on";
// The stored line-up and the stored health contributions both have this length and are indexed by
// a unit's element, so slot n of one belongs to slot n of the other. `FindCrusade` pads shorter
// records to it before a handler indexes them.
constexpr int kLineupSize = CrusadeProgressionData::kLineupSize;

/// One crusade of the player's: its content, its config as the client was given it and the player's record of it.
struct Crusade {
    // `FindCrusade` fills all three pointers or returns a refusal, so a handler reads them only
    // after it has passed.
    const CrusadeConfig* config = nullptr;
    const CrusadeConfigDto* configDto = nullptr;
    // Points into the player's list of crusades. Adding a record to that list may move its
    // elements, so the pointer must not be kept across a lookup that could add another crusade.
    CrusadeStateDto* state = nullptr;
};

const CrusadesConfigDto* CrusadesDto(const GameEventContext& context) {
    // The config is optional at every step. The callers treat the null differently: `FindCrusade`
    // refuses the event, while `Crusades` makes a shared cooldown without a config, which then
    // limits nothing.
    if (context.config == nullptr || !context.config->gameModes || !context.config->gameModes->crusades) {
        return nullptr;
    }
    return &*context.config->gameModes->crusades;
}

/// The restart scheduler of a cooldown as the state carries it.
std::optional<SimpleSchedulerConfigDto> SchedulerDto(const SchedulerConfig* scheduler) {
    // A crusade without a restart scheduler leaves the field empty. `FindCrusade` then finds it
    // empty at each lookup and asks again, with the same result for as long as the content has
    // none.
    if (scheduler == nullptr) {
        return std::nullopt;
    }
    return SimpleSchedulerConfigDto{
        .start = scheduler->GetStartTime().ToUnixMilliseconds(),
        .end = scheduler->GetEndTime().ToUnixMilliseconds(),
        .duration = scheduler->GetSlotLength().WholeMilliseconds(),
        .skipResetCooldownForNewSlot = scheduler->skipResetCooldownForNewSlot,
    };
}

GeneralCooldownDto NewCooldown(const std::optional<CooldownConfigDto>& config,
                               const SchedulerConfig* resetScheduler = nullptr) {
    // The config is copied into the player's record, and the checks before a battle judge by that
    // copy. An absent `cooldown` means that nothing has been activated yet.
    return GeneralCooldownDto{
        .cooldownConfig = config, .cooldown = std::nullopt, .resetCooldownScheduler = SchedulerDto(resetScheduler)};
}

CooldownStateDto ToDto(const CooldownState& state) {
    // The date travels as text in Unix milliseconds, and an empty text stands for a cooldown that
    // was never activated.
    return CooldownStateDto{
        .numActivations = state.numActivations,
        .numRestarts = state.numRestarts,
        .lastActivatedOn = state.lastActivatedOn ? std::to_string(state.lastActivatedOn->ToUnixMilliseconds()) : "",
    };
}

/// The player's crusades, made whole: the list is there, with the attempts that all crusades share.
CrusadesStateDto& Crusades(GameEventContext& context) {
    // Adds only the parts that are missing and overwrites none that are there, so it can be called
    // at any point of an event. The reference it returns lies inside the player's state, and
    // changes made through it are changes to the player.
    ProgressPlayerStateDto& progress = *context.player.hero->progress;
    if (!progress.gameModes) {
        progress.gameModes.emplace();
    }
    std::optional<CrusadesStateDto>& crusades = progress.gameModes->crusades;
    if (!crusades) {
        crusades.emplace();
    }
    if (!crusades->crusades) {
        crusades->crusades.emplace();
    }
    if (!crusades->startEncounterCooldown) {
        const CrusadesConfigDto* config = CrusadesDto(context);
        crusades->startEncounterCooldown =
            NewCooldown(config != nullptr ? config->startEncounterCooldown : std::nullopt);
    }
    return *crusades;
}

/// The new record of a crusade never played, as the client's record makes it: its attempts start afresh with each
/// slot of the crusades' restart scheduler.
CrusadeStateDto NewCrusade(const std::string& crusadeProgressId, const CrusadeConfigDto& config,
                           const CrusadeConfig& content) {
    // `startCrusadeCooldown` is not set here. `StartCrusade` writes it, and until it holds an
    // activation `StartCrusadeBattle` refuses to play and `IsDefeated` does not count the missing
    // hit points as a loss.
    CrusadeStateDto crusade;
    crusade.crusadeProgressId = crusadeProgressId;
    crusade.startEncounterCooldown =
        NewCooldown(config.startEncounterCooldown, content.startEncounterCooldownResetScheduler.get());
    crusade.startEncounterLockCooldown = NewCooldown(config.startEncounterLockCooldown);
    // An empty id marks a free slot, here and wherever the line-up is read.
    crusade.lineup = std::vector<std::string>(kLineupSize);
    crusade.lineupPlayerHpContribution = std::vector<int>(kLineupSize, 0);
    // The delay is read from a default `SacrificerState`, as it is at every other place that
    // resets it, so that all of them start from the same value.
    crusade.sacrificerState = SacrificerStateDto{.hp = 0, .posX = -1, .attackDelay = SacrificerState().attackDelay};
    return crusade;
}

std::optional<GameEventOutcome> FindCrusade(GameEventContext& context, const std::string& crusadeProgressId,
                                            Crusade& found) {
    // A crusade must be known both to the content, for its tiers and products, and to the config
    // given to the client, for its cooldowns. The checks come before the list is touched, so an
    // unknown id never leaves a record behind.
    const CrusadesConfigDto* configs = CrusadesDto(context);
    found.config =
        context.content->crusades != nullptr ? context.content->crusades->crusades.GetOr(crusadeProgressId) : nullptr;
    found.configDto = configs != nullptr ? configs->crusades.Find(crusadeProgressId) : nullptr;
    if (found.config == nullptr || found.configDto == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No crusade is called {}", crusadeProgressId));
    }
    std::vector<CrusadeStateDto>& list = *Crusades(context).crusades;
    auto stored = std::ranges::find(list, crusadeProgressId, &CrusadeStateDto::crusadeProgressId);
    if (stored == list.end()) {
        list.push_back(NewCrusade(crusadeProgressId, *found.configDto, *found.config));
        // The iterator is taken anew, because `push_back` may have moved the vector's storage and
        // left the old one dangling.
        stored = std::prev(list.end());
    }
    // Taken only after a possible `push_back`, for the same reason.
    found.state = &*stored;
    // A record kept before its attempts followed the restart scheduler takes it, as the client's record has it.
    if (found.state->startEncounterCooldown && !found.state->startEncounterCooldown->resetCooldownScheduler) {
        found.state->startEncounterCooldown->resetCooldownScheduler =
            SchedulerDto(found.config->startEncounterCooldownResetScheduler.get());
    }
    // Records with fewer slots are padded with free ones. `PlaceUnit` and `Revive` index by
    // element without a check of their own, so both lists need their full length from here on.
    if (std::ssize(found.state->lineup) < kLineupSize) {
        found.state->lineup.resize(kLineupSize);
    }
    if (std::ssize(found.state->lineupPlayerHpContribution) < kLineupSize) {
        found.state->lineupPlayerHpContribution.resize(kLineupSize, 0);
    }
    return std::nullopt;
}

// Where the run stands in the content; the stored indices are clamped as on the client.

const CrusadeTierConfig* Tier(const Crusade& crusade) {
    // An empty list must be answered before the clamp, since std::clamp needs its lower bound not
    // to exceed its upper one. With 5 tiers, a stored index of 7 gives tier 4 and one of -1 gives
    // tier 0.
    const int count = std::ssize(crusade.config->tiers);
    return count > 0 ? crusade.config->GetTier(std::clamp(crusade.state->tierIndex, 0, count - 1)) : nullptr;
}

const CrusadeSetConfig* Set(const Crusade& crusade) {
    const CrusadeTierConfig* tier = Tier(crusade);
    // The same guard as for the tiers: without sets the upper bound would be -1. Callers must
    // expect null when the content holds no tier or no set.
    if (tier == nullptr || tier->sets.empty()) {
        return nullptr;
    }
    return tier->GetSet(std::clamp(crusade.state->setIndex, 0, static_cast<int>(std::ssize(tier->sets)) - 1));
}

/// The rarity of the units that the line-up takes now: that of the stored encounter.
Rarity CurrentRarity(const Crusade& crusade) {
    const CrusadeSetConfig* set = Set(crusade);
    // Unlike the tier and the set, the encounter's index is not clamped: one outside the set falls
    // back to the rarity of the crusade as a whole. The rarity can therefore change from one
    // encounter to the next, and with it the units that the line-up takes.
    const int index = crusade.state->encounterIndex;
    if (set == nullptr || index < 0 || index >= std::ssize(set->encounters)) {
        return crusade.config->rarity;
    }
    return set->encounters[static_cast<size_t>(index)].rarity;
}

bool IsDefeated(const CrusadeStateDto& state) {
    // A run is lost only if it was started. Without the second half a record that has never been
    // played, and so has no hit points either, would count as lost.
    return state.playerHp < 1 && state.startCrusadeCooldown && state.startCrusadeCooldown->numActivations != 0;
}

bool IsSacrificed(const CrusadeStateDto& state, const std::string& unitId) {
    return std::ranges::find(state.sacrificedUnits, unitId) != state.sacrificedUnits.end();
}

const UnitPlayerStateDto* OwnedUnit(const GameEventContext& context, const std::string& unitId) {
    const std::optional<UnitsDto>& units = context.player.hero->units;
    if (!units) {
        return nullptr;
    }
    const auto found = std::ranges::find(units->units, unitId, &UnitPlayerStateDto::unitId);
    // The pointer lies in the player's unit list and holds only while that list is not changed.
    // Null means that the player does not own the unit.
    return found != units->units.end() ? &*found : nullptr;
}

// Hit points, as the client's hero stats count them for the crusade.

/// The hero's health with the line-up's units and the buffs that the player holds for the crusade, as the crusade
/// screens show the run's maximum and its battles count it.
int MaxHp(const GameEventContext& context, const std::vector<std::string>& lineup) {
    std::vector<UnitConfig> units;
    // Empty slots, ids that the content does not know and units that the player does not own add
    // nothing and are no error. An empty line-up thus gives the health of the hero alone, with
    // gear and buffs; `StartCrusade`, `RefillHp` and `EndBattle` use it that way as their base.
    for (const std::string& unitId : lineup) {
        const UnitTypeConfig* type = unitId.empty() ? nullptr : context.content->GetUnit(unitId, false);
        const UnitPlayerStateDto* owned = unitId.empty() ? nullptr : OwnedUnit(context, unitId);
        if (type == nullptr || owned == nullptr) {
            continue;
        }
        const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(*owned);
        units.push_back(UnitConfigFactory::CreateFromProgression(*type, &info, *context.content, {}, {}, {}, true));
    }
    const LocationConfig* crusade = context.content->standardLocations.crusade;
    // Without a crusade location in the content no buffs are counted, and the health still comes
    // out.
    const std::vector<const BuffConfig*> buffs =
        crusade != nullptr ? PlayerChanges::HeldBuffs(context, *crusade) : std::vector<const BuffConfig*>();
    return HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
               units, context.player.hero->level, ServerPlayers::GearLevel(*context.content, *context.player.hero),
               buffs, *context.content)
        .health();
}

/// Puts the unit in its colour's slot and answers the health that it adds there over what the slot brought before;
/// with `gainHp` the run gains it.
void PlaceUnit(const GameEventContext& context, CrusadeStateDto& state, const UnitTypeConfig& unit, bool gainHp) {
    const int slot = LineupUtil::GetLineupIndex(unit.element);
    // The slot is emptied before the first measure, or the unit that stood there would count in
    // `without` and make the new one's share too small.
    state.lineup[static_cast<size_t>(slot)].clear();
    const int without = MaxHp(context, state.lineup);
    state.lineup[static_cast<size_t>(slot)] = unit.id;
    // The share is the difference between two totals for the whole team, taken with the other
    // slots as they stand. If the team has 1000 health without the unit and 1300 with it, the
    // contribution is 300.
    const int contribution = MaxHp(context, state.lineup) - without;
    // The new contribution is stored for the slot, and only what exceeds the earlier one counts as
    // gain. A unit worth 300 in a slot that had brought 200 gains the run 100.
    const int gain = LineupUtil::SetSlotValue(state.lineupPlayerHpContribution, slot, contribution);
    if (gainHp) {
        // A weaker replacement has a negative gain, which is raised to zero: changing a unit never
        // costs the run hit points.
        state.playerHp += std::max(gain, 0);
    }
}

/// A unit that the line-up may take now: owned, free, of the run's rarity.
std::optional<GameEventOutcome> CheckLineupUnit(const GameEventContext& context, const Crusade& crusade,
                                                const std::string& unitId, const UnitTypeConfig*& unit) {
    // `unit` is an output that the caller may use only when no refusal comes back, since it is
    // also set for units that are then refused. Whether the slot is taken is not asked:
    // `PlaceUnit` replaces what stands there.
    unit = context.content->GetUnit(unitId, false);
    if (unit == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No unit is called {}", unitId));
    }
    if (OwnedUnit(context, unitId) == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player does not own {}", unitId));
    }
    if (IsSacrificed(*crusade.state, unitId)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is imprisoned in {}", unitId,
                                                                                    crusade.config->crusadeProgressId));
    }
    // The rarity is that of the stored encounter. For a replacement made in a battle this is still
    // the encounter fought, because `EndBattle` applies the battle's events before it moves the
    // index on.
    if (unit->rarity != CurrentRarity(crusade)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} is {}, and the crusade takes {} units now", unitId,
                                                    EnumName(unit->rarity), EnumName(CurrentRarity(crusade))));
    }
    return std::nullopt;
}

// Items of the run.

int Held(const GameEventContext& context, const ItemConfig* item) {
    // An item that the crusade does not define counts as none held, so a crusade without boxes or
    // spins behaves like one whose player has none. Callers rely on this before they build an
    // `ItemAmountConfig` from the pointer.
    return item != nullptr ? PlayerChanges::Amount(*context.player.hero, item->id) : 0;
}

void Give(GameEventContext& context, const ItemConfig* item, int amount) {
    // An amount of zero is ordinary here: a fight-on with a full line-up asks for 4 - 4 = 0 boxes.
    if (item != nullptr && amount > 0) {
        PlayerChanges::Put(context, item->id, amount);
    }
}

void TakeAll(GameEventContext& context, const ItemConfig* item) {
    // The refusal that `Take` can return is not looked at, since the amount asked for is exactly
    // what was read as held just before. With nothing held there is no call at all.
    const int held = Held(context, item);
    if (held > 0) {
        PlayerChanges::Take(*context.player.hero, {ItemAmountConfig(item, held)}, item->id);
    }
}

ProductPlayerStateDto* ProductState(GameEventContext& context, const Product* product) {
    // Null for a product that the crusade does not define as well as for one that the player has
    // no record of. The callers take both as never bought.
    if (product == nullptr) {
        return nullptr;
    }
    auto& products = context.player.hero->products->products;
    const auto found = std::ranges::find(products, product->productId, &ProductPlayerStateDto::productId);
    return found != products.end() ? &*found : nullptr;
}

/// The product's stock starts again, as the client's store record resets it.
void ResetPurchases(GameEventContext& context, const std::shared_ptr<const Product>& product) {
    if (ProductPlayerStateDto* state = ProductState(context, product.get())) {
        // Dropping the cooldown is what sets the count back: `SpinsBought` reads a product without
        // one as bought zero times. A product with no record has nothing to reset, and none is
        // made for it.
        state->purchaseCooldown.reset();
    }
}

int SpinsBought(GameEventContext& context, const Crusade& crusade) {
    const Product* product = crusade.config->extraRewardProduct.get();
    ProductPlayerStateDto* state = ProductState(context, product);
    // `ProductState` answers null for a null product, so past this test `product` can be
    // dereferenced below.
    if (state == nullptr || !state->purchaseCooldown) {
        return 0;
    }
    std::optional<CooldownState> cooldown = ResponseDtoTranslator::ToCooldownState(&*state->purchaseCooldown);
    if (!cooldown) {
        return 0;
    }
    // Only the activations that still count now, by the product's own cooldown and scheduler, are
    // returned, and not every purchase ever made.
    return SchedulerAndCooldownManager::GetNumCurrentActivations(&*cooldown, &product->purchaseCooldown,
                                                                 product->scheduler.get(),
                                                                 DateTime::FromUnixMilliseconds(context.nowMs));
}

/// A spin for the next battle, and the bought spins counted afresh.
void HandOutSpin(GameEventContext& context, const Crusade& crusade) {
    // `EndBattle` calls this after a victory that leaves an encounter in the set. The purchases
    // are reset along with the new spin because `DrawSpin` chooses its table by them: what was
    // bought for the last spin must not improve the next.
    Give(context, crusade.config->spinItem, 1);
    ResetPurchases(context, crusade.config->extraRewardProduct);
}

void RefillHp(const GameEventContext& context, CrusadeStateDto& state) {
    // The line-up is emptied and built up again from this copy. With the contributions at zero
    // too, each `PlaceUnit` yields the unit's whole share instead of only what exceeds an earlier
    // value.
    const std::vector<std::string> previous = state.lineup;
    state.lineup = std::vector<std::string>(kLineupSize);
    state.lineupPlayerHpContribution = std::vector<int>(kLineupSize, 0);
    int total = MaxHp(context, state.lineup);
    for (const std::string& unitId : previous) {
        // An id that the content no longer knows is dropped from the line-up, since only the units
        // placed again return to it.
        const UnitTypeConfig* unit = unitId.empty() ? nullptr : context.content->GetUnit(unitId, false);
        if (unit != nullptr) {
            // `PlaceUnit` has no result of its own and adds its gain to `playerHp`. The field is
            // therefore set to zero for the call, read as that unit's share and then put back.
            const int before = state.playerHp;
            state.playerHp = 0;
            PlaceUnit(context, state, *unit, true);
            total += state.playerHp;
            state.playerHp = before;
        }
    }
    // Never lowers the hit points. With 1000 for the hero and units that bring 300 and 200 the
    // total is 1500: a run at 700 rises to 1500, and one at 1600 keeps its 1600.
    state.playerHp = std::max(state.playerHp, total);
}

/// Frees the units from prison; each takes its colour's slot when that is empty and it is of the run's rarity.
std::optional<GameEventOutcome> Revive(GameEventContext& context, const Crusade& crusade,
                                       const std::vector<std::string>& units, bool gainHp) {
    for (const std::string& unitId : units) {
        // Each unit is erased as it is freed, so an id that is given twice is refused at its
        // second turn.
        const auto found = std::ranges::find(crusade.state->sacrificedUnits, unitId);
        if (found == crusade.state->sacrificedUnits.end()) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                            fmt::format("{} is not imprisoned", unitId));
        }
        crusade.state->sacrificedUnits.erase(found);
        const UnitTypeConfig* unit = context.content->GetUnit(unitId, false);
        // The unit is free in any case. If its slot is taken or its rarity does not fit the
        // current encounter, it just stays out of the line-up, and the player can place it later
        // through `UpdateLineup`.
        if (unit != nullptr && unit->rarity == CurrentRarity(crusade) &&
            crusade.state->lineup[static_cast<size_t>(LineupUtil::GetLineupIndex(unit->element))].empty()) {
            PlaceUnit(context, *crusade.state, *unit, gainHp);
        }
    }
    return std::nullopt;
}

void Sacrifice(CrusadeStateDto& state, const std::string& unitId) {
    // A second sacrifice of the same unit changes nothing, which keeps `sacrificedUnits` free of
    // duplicates; `Revive` erases a single entry for each unit.
    if (IsSacrificed(state, unitId)) {
        return;
    }
    state.sacrificedUnits.push_back(unitId);
    // The slot's health contribution is left as it is. A unit that takes the slot later is then
    // credited only with what it brings beyond the sacrificed one, so a sacrifice and a
    // replacement do not pay the same health twice.
    for (std::string& slot : state.lineup) {
        if (slot == unitId) {
            slot.clear();
        }
    }
}

// Cooldowns.

std::optional<GeneralCooldownData> ReadCooldown(const std::optional<GeneralCooldownDto>& stored,
                                                const std::string& hint) {
    // No value means that there is no limit. `CanActivate` then allows the start, and `Activate`
    // and `GiveBackAttempt` do nothing, so the three agree on a crusade without a cooldown config.
    if (!stored || !stored->cooldownConfig) {
        return std::nullopt;
    }
    return ResponseDtoTranslator::GetGeneralCooldown(&*stored, hint);
}

bool CanActivate(const GameEventContext& context, const std::optional<GeneralCooldownDto>& stored,
                 const std::string& hint) {
    const std::optional<GeneralCooldownData> cooldown = ReadCooldown(stored, hint);
    return !cooldown || !cooldown->config || cooldown->CanActivate(DateTime::FromUnixMilliseconds(context.nowMs));
}

void Activate(const GameEventContext& context, std::optional<GeneralCooldownDto>& stored, const std::string& hint) {
    std::optional<GeneralCooldownData> cooldown = ReadCooldown(stored, hint);
    if (!cooldown || !cooldown->config) {
        return;
    }
    cooldown->ActivateCooldown(DateTime::FromUnixMilliseconds(context.nowMs));
    // `cooldown` is a translated copy, so the activation counts only once it is written back. The
    // stored config and restart scheduler stay untouched.
    stored->cooldown = ToDto(*cooldown->state);
}

void GiveBackAttempt(std::optional<GeneralCooldownDto>& stored, const std::string& hint) {
    std::optional<GeneralCooldownData> cooldown = ReadCooldown(stored, hint);
    if (!cooldown || !cooldown->config) {
        return;
    }
    SchedulerAndCooldownManager::AddBufferedAttempts(&*cooldown, 1);
    // The copy may still have no state after the call, as for a cooldown that was never activated;
    // the stored record is then left as it was.
    if (cooldown->state) {
        stored->cooldown = ToDto(*cooldown->state);
    }
}

std::string PaidStartKey(const GameEventContext& context, const std::string& crusadeProgressId) {
    // Both kinds of paid rows use this key and are told apart by their kind. User u1 and crusade
    // c1 give "u1/c1".
    return context.userId + "/" + crusadeProgressId;
}

// Starting a run.

/// Whether the player can field a line-up of the rarity that the run opens with, as the device asks before it lets the
/// player into the crusade (`CrusadeProgressionData::CanPickLineUpForRarity`): creatures of that rarity of two elements
/// at least, or a line-up of more than one creature kept from the run before.
bool CanFieldLineup(const GameEventContext& context, const CrusadeStateDto& state, Rarity rarity) {
    // Holds each element once, so three creatures of a single element count as one and do not open
    // the crusade by themselves.
    std::vector<UnitElement> elements;
    for (const UnitPlayerStateDto& owned : context.player.hero->units->units) {
        const UnitTypeConfig* unit = context.content->GetUnit(owned.unitId, false);
        if (unit != nullptr && unit->rarity == rarity && std::ranges::find(elements, unit->element) == elements.end()) {
            elements.push_back(unit->element);
        }
    }
    // The second way in reads the line-up of the run before. `StartCrusade` must therefore ask
    // this before it empties the line-up, or a player who relies on the kept one would be turned
    // away.
    return elements.size() > 1 ||
           std::ranges::count_if(state.lineup, [](const std::string& unitId) { return !unitId.empty(); }) > 1;
}

GameEventOutcome StartCrusade(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartCrusadeRequestDto>(event.eventData.text);
    Crusade crusade;
    if (auto refusal = FindCrusade(context, request.crusadeProgressId, crusade)) {
        return *refusal;
    }
    if (const std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, crusade.config->availabilityLock)) {
        return GameEventRefusals::Locked(fmt::format("{} is locked: {}", request.crusadeProgressId, *unmet));
    }
    CrusadeStateDto& state = *crusade.state;
    // A run opens at the first set of the tier that the player has reached, so its first encounter
    // decides which creatures are needed. A missing set or an empty one falls back to the
    // crusade's own rarity.
    const CrusadeSetConfig* first = crusade.config->GetSet(std::max(0, state.tierIndex), 0);
    const CrusadeEncounterConfig* opening =
        first != nullptr && !first->encounters.empty() ? &first->encounters[0] : nullptr;
    const Rarity rarity = opening != nullptr ? opening->rarity : crusade.config->rarity;
    if (!CanFieldLineup(context, state, rarity)) {
        return GameEventRefusals::Locked(
            fmt::format("{} is locked: a line-up of its {} creatures needs them of two elements at least, which the "
                        "player does not own",
                        request.crusadeProgressId, EnumName(rarity)));
    }
    // A crusade that has no start cooldown yet is judged like one with zero activations.
    CooldownState started =
        ResponseDtoTranslator::ToCooldownState(state.startCrusadeCooldown ? &*state.startCrusadeCooldown : nullptr)
            .value_or(CooldownState());
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    const bool allowed = SchedulerAndCooldownManager::GetNumCurrentAttempts(
                             started, crusade.config->startCrusadeCooldown, nullptr, now) > 0;
    // The cheat is considered only when the cooldown forbids the start. A cheat flag on its own is
    // not enough: `UnlessCheat` must raise no refusal for this event.
    if (!allowed) {
        if (event.cheatData && event.cheatData->cheatEnabled) {
            if (auto refusal = GameEventRefusals::UnlessCheat(context, event)) {
                return *refusal;
            }
        } else {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                            fmt::format("{} cannot start again yet", request.crusadeProgressId));
        }
    }

    // All refusals lie above this line, and the record changes from here on. Boxes and spins left
    // from the earlier run are taken so that they do not carry over into the new one.
    TakeAll(context, crusade.config->creatureBoxItem);
    TakeAll(context, crusade.config->spinItem);
    // The date is worked out from the state before this activation; the argument is evaluated
    // before `Activate` changes `started`.
    started.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(
        started, crusade.config->startCrusadeCooldown, now));
    state.startCrusadeCooldown = ToDto(started);
    // `tierIndex` is the one position not set back: a new run goes on in the tier that
    // `ClaimSetReward` last moved to. Clearing `tierCompleted` and `eligibleForSetReward` lets
    // battles start again.
    state.setIndex = 0;
    state.encounterIndex = 0;
    state.sacrificedUnits.clear();
    state.eligibleForSetReward = false;
    state.tierCompleted = false;
    state.sideQuest = false;
    state.enemies.clear();
    state.lineup = std::vector<std::string>(kLineupSize);
    state.lineupPlayerHpContribution = std::vector<int>(kLineupSize, 0);
    // The sacrificer's hit points follow the power of the opening encounter. Without such an
    // encounter it starts with none.
    state.sacrificerState = SacrificerStateDto{
        .hp = opening != nullptr ? context.content->crusades->GetSacrificerHpFromPower(opening->power) : 0,
        .posX = -1,
        .attackDelay = SacrificerState().attackDelay,
    };
    // The wheel's draws follow this seed; it stays below the counts that the spins add to it.
    state.rewardSeed = std::abs(PlayerChanges::SeedOf(event.eventId, "crusade") % 1000000);
    // `DrawSpin` adds this counter to the seed, so the two are set together. A counter kept from
    // the earlier run would begin the new sequence in its middle.
    state.spinCounter = 0;
    // The run begins with the hero's own health. Each unit that `UpdateLineup` places afterwards
    // adds its share, since the contributions were set to zero above.
    state.playerHp = MaxHp(context, {});
    for (const std::shared_ptr<const Product>* product :
         {&crusade.config->endGamePurchaseProduct, &crusade.config->extraCreatureBoxProduct,
          &crusade.config->hpRefillProduct, &crusade.config->extraRewardProduct}) {
        ResetPurchases(context, *product);
    }
    // The client gets the seed that the wheel's results are computed from, so that it can reach
    // the same outcomes as `DrawSpin`.
    return GameEventOutcome::Success(ToJson(StartCrusadeResponseDto{.rewardSeed = state.rewardSeed}));
}

GameEventOutcome UpdateLineup(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UpdateCrusadeLineupRequestDto>(event.eventData.text);
    Crusade crusade;
    if (auto refusal = FindCrusade(context, request.crusadeProgressId, crusade)) {
        return *refusal;
    }
    // Fewer units than slots are fine: only the slots of the units named change, and the others
    // keep what they hold.
    if (request.units.size() > static_cast<size_t>(kLineupSize)) {
        return GameEventRefusals::BadRequest(fmt::format("A crusade line-up holds {} units", kLineupSize));
    }
    // The slot follows from the unit's element and not from its place in the request. Of two units
    // of one element the later replaces the earlier. Each unit is checked before it is placed.
    for (const std::string& unitId : request.units) {
        const UnitTypeConfig* unit = nullptr;
        if (auto refusal = CheckLineupUnit(context, crusade, unitId, unit)) {
            return *refusal;
        }
        PlaceUnit(context, *crusade.state, *unit, true);
    }
    return GameEventOutcome::Success();
}

GameEventOutcome ClaimCreatureBoxes(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimCrusadeCreatureBoxesRequestDto>(event.eventData.text);
    Crusade crusade;
    if (auto refusal = FindCrusade(context, request.crusadeProgressId, crusade)) {
        return *refusal;
    }
    // Each box frees one unit, and the count must be read before the boxes are taken below. Three
    // boxes may free two units, but two boxes cannot free three.
    const int boxes = Held(context, crusade.config->creatureBoxItem);
    if (boxes < std::ssize(request.units)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotEnough,
            fmt::format("{} creature boxes free {} units, not {}", boxes, boxes, request.units.size()));
    }
    // The boxes all open at once, however few units they free.
    TakeAll(context, crusade.config->creatureBoxItem);
    // The freed units add their health to the run here, outside a battle. `ApplyBattleEvents`
    // passes false instead, because there the reported hit points already contain it.
    if (auto refusal = Revive(context, crusade, request.units, true)) {
        return *refusal;
    }
    return GameEventOutcome::Success();
}

/// Draws the wheel's outcome as the client draws it: from the run's seed and the number of spins made, in the table
/// of the spins bought.
CrusadeSpinReward DrawSpin(GameEventContext& context, const Crusade& crusade) {
    // The draw uses the counter as it was before the increment. With a seed of 500 the first spin
    // draws with 500 and the second with 501.
    const int spin = crusade.state->spinCounter;
    crusade.state->spinCounter = spin + 1;
    const std::vector<int> chances = context.content->crusades->GetSpinTable(SpinsBought(context, crusade));
    const int result = CrusadeProgressionData::GetSpinResult(chances, crusade.state->rewardSeed + spin);
    // A result other than -1 is cast straight to the enumeration, so the order of the chances in
    // the spin table must match the order of `CrusadeSpinReward`.
    return result == -1 ? CrusadeSpinReward::Nothing : static_cast<CrusadeSpinReward>(result);
}

GameEventOutcome ClaimSpin(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimCrusadeSpinRequestDto>(event.eventData.text);
    Crusade crusade;
    if (auto refusal = FindCrusade(context, request.crusadeProgressId, crusade)) {
        return *refusal;
    }
    // A permitted cheat spins without using up an item. For everyone else the held amount is
    // tested first, which also keeps a crusade without a spin item from reaching `Take` with a
    // null pointer.
    if (event.cheatData && event.cheatData->cheatEnabled) {
        if (auto refusal = GameEventRefusals::UnlessCheat(context, event)) {
            return *refusal;
        }
    } else if (Held(context, crusade.config->spinItem) < 1 ||
               PlayerChanges::Take(*context.player.hero, {ItemAmountConfig(crusade.config->spinItem, 1)}, "A spin")) {
        return GameEventRefusals::NotEnough(fmt::format("{} has no spin to use", request.crusadeProgressId));
    }
    CrusadeStateDto& state = *crusade.state;
    // The draw moves the counter on whatever comes out, `Nothing` included, so the next spin uses
    // the next number of the sequence.
    switch (DrawSpin(context, crusade)) {
        case CrusadeSpinReward::HpRefill:
            RefillHp(context, state);
            break;
        case CrusadeSpinReward::SacrificerTimerReset:
            // A record without a sacrificer gets a default one first. Otherwise only the delay is
            // reset, and the sacrificer's hit points and position stay.
            if (!state.sacrificerState) {
                state.sacrificerState.emplace();
            }
            state.sacrificerState->attackDelay = SacrificerState().attackDelay;
            break;
        case CrusadeSpinReward::CreatureBox:
            Give(context, crusade.config->creatureBoxItem, 1);
            break;
        case CrusadeSpinReward::Tombstone:
            // Holds until the next battle starts: `StartCrusadeBattle` clears it again.
            state.sideQuest = true;
            break;
        case CrusadeSpinReward::PlayPass:
            Give(context, context.content->standardItems.crusadePlayPass, 1);
            break;
        case CrusadeSpinReward::Nothing:
            break;
    }
    return GameEventOutcome::Success();
}

/// The reward of a completed set waits in the inbox, as the client takes it, and the run moves to the next set with a
/// creature box, or past the tier's last set to the next tier.
GameEventOutcome ClaimSetReward(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimCrusadeSetRewardRequestDto>(event.eventData.text);
    Crusade crusade;
    if (auto refusal = FindCrusade(context, request.crusadeProgressId, crusade)) {
        return *refusal;
    }
    CrusadeStateDto& state = *crusade.state;
    // `EndBattle` raises this flag when the last encounter of a set is won, and it is cleared
    // below, so one completed set is claimed once. Until then it also keeps further battles from
    // starting.
    if (!state.eligibleForSetReward) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} has no completed set to claim", request.crusadeProgressId));
    }
    const CrusadeTierConfig* tier = Tier(crusade);
    const CrusadeSetConfig* set = Set(crusade);
    ClaimCrusadeSetRewardResponseDto answer;
    // A set without a reward still moves the run on; the answer then just carries none.
    if (set != nullptr && set->reward != nullptr) {
        InboxItemDto entry;
        entry.type = "Reward";
        entry.inboxItemId = fmt::format("crusade_{}", event.eventId);
        entry.rewardResult = PlayerChanges::RollForInbox(context, *set->reward, PlayerChanges::SeedOf(event.eventId));
        entry.rewardResult->eventId = event.eventId;
        entry.rewardResult->inboxItemId = entry.inboxItemId;
        entry.rewardResult->createdOn = std::to_string(context.nowMs);
        // The answer takes its copy before the entry is moved into the inbox, after which the
        // entry's contents can no longer be relied on.
        answer.rewardResult = entry.rewardResult;
        context.player.hero->inbox->items.push_back(std::move(entry));
    }
    // Clamped as in `Set`, so that the step forward starts from the set whose reward was just
    // given and not from a stored index beyond the list.
    const int currentSet = tier != nullptr ? std::clamp(state.setIndex, 0, static_cast<int>(tier->sets.size()) - 1) : 0;
    // In a tier of three sets, index 1 moves to 2 and brings a creature box, while index 2 is the
    // last one and takes the other branch.
    if (tier != nullptr && currentSet + 1 < std::ssize(tier->sets)) {
        state.setIndex = currentSet + 1;
        Give(context, crusade.config->creatureBoxItem, 1);
    } else {
        const int tiers = std::max(1, static_cast<int>(std::ssize(crusade.config->tiers)));
        // After the last tier the run stays in it: with 5 tiers, index 4 gives clamp(5, 0, 4) = 4.
        state.tierIndex = std::clamp(state.tierIndex + 1, 0, tiers - 1);
        state.setIndex = 0;
        // Blocks every battle until `StartCrusade` clears it, so a finished tier always needs a
        // new start of the crusade.
        state.tierCompleted = true;
    }
    state.encounterIndex = 0;
    state.eligibleForSetReward = false;
    state.sideQuest = true;
    if (!state.sacrificerState) {
        state.sacrificerState.emplace();
    }
    state.sacrificerState->attackDelay = SacrificerState().attackDelay;
    return GameEventOutcome::Success(ToJson(answer));
}

// The battles.

std::optional<GameEventOutcome> FindBattleCrusade(GameEventContext& context, const std::string& locationId,
                                                  const std::string& crusadeProgressId, Crusade& crusade) {
    const LocationConfig* location = context.content->GetLocation(locationId, false);
    // The location only proves that this is a crusade battle. Which crusade is played comes from
    // the separate id, so that one location can serve several.
    if (location == nullptr || location->type != LocationType::Crusade) {
        return GameEventRefusals::BadRequest(fmt::format("{} is no crusade location", locationId));
    }
    if (crusadeProgressId.empty()) {
        return GameEventRefusals::BadRequest("A crusade battle names its crusade");
    }
    return FindCrusade(context, crusadeProgressId, crusade);
}

GameEventOutcome StartCrusadeBattle(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    if (!request.locationId || request.gameRoundId.empty()) {
        return GameEventRefusals::BadRequest("A battle needs its location and game round");
    }
    // A round's id can begin only one battle. A repeated start is refused here, before it could
    // use up another attempt.
    if (context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest(fmt::format("The game round {} has begun already", request.gameRoundId));
    }
    Crusade crusade;
    if (auto refusal = FindBattleCrusade(context, *request.locationId, request.encounterSetId, crusade)) {
        return *refusal;
    }
    CrusadeStateDto& state = *crusade.state;
    const std::string& id = state.crusadeProgressId;
    // This comes before `IsDefeated`, which answers false for a crusade never started and would
    // let it through.
    if (!state.startCrusadeCooldown || state.startCrusadeCooldown->numActivations == 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} has not been started", id));
    }
    if (IsDefeated(state) || state.eligibleForSetReward || state.tierCompleted) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} has no battle to play: it is lost, or its reward or next tier waits", id));
    }
    const CrusadeSetConfig* set = Set(crusade);
    // The client must name the encounter that the record expects, after the same kind of clamp as
    // elsewhere. In a set of 4 encounters a stored index of 6 expects 3. The inner maximum keeps
    // the upper bound at 0 for an empty set.
    if (set == nullptr ||
        request.encounterIndex !=
            std::clamp(state.encounterIndex, 0, std::max(0, static_cast<int>(set->encounters.size()) - 1))) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} plays encounter {} next, not {}", id, state.encounterIndex, request.encounterIndex));
    }
    // A start paid with the start product takes no attempt; any other takes one of the crusade's and one of those
    // that all crusades share. A developer's start, on a back end that allows cheats, is never short of attempts: it
    // takes those there are.
    const bool cheat = context.cheatsAllowed && event.cheatData && event.cheatData->cheatEnabled;
    const std::string paidKey = PaidStartKey(context, id);
    // The row is spent by this one start. `OnProductPurchased` writes it when the start product is
    // bought.
    if (context.shared->Find(kPaidStartKind, paidKey)) {
        context.shared->Remove(kPaidStartKind, paidKey);
    } else if (cheat) {
        CrusadesStateDto& crusades = Crusades(context);
        for (auto [cooldown, name] : {std::pair(&state.startEncounterCooldown, id + " attempts"),
                                      std::pair(&state.startEncounterLockCooldown, id + " lockout"),
                                      std::pair(&crusades.startEncounterCooldown, std::string("crusade attempts"))}) {
            // Each of the three is tested and taken separately, so one that is used up is skipped
            // instead of stopping the developer's start.
            if (CanActivate(context, *cooldown, name)) {
                Activate(context, *cooldown, name);
            }
        }
    } else {
        CrusadesStateDto& crusades = Crusades(context);
        // All three are asked before any is activated. A test and an activation one by one could
        // take an attempt from one cooldown and then refuse the battle because of another.
        if (!CanActivate(context, state.startEncounterLockCooldown, id + " lockout") ||
            !CanActivate(context, state.startEncounterCooldown, id + " attempts") ||
            !CanActivate(context, crusades.startEncounterCooldown, "crusade attempts")) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                            fmt::format("{} has no attempt left until its cooldown is over", id));
        }
        Activate(context, state.startEncounterCooldown, id + " attempts");
        Activate(context, state.startEncounterLockCooldown, id + " lockout");
        Activate(context, crusades.startEncounterCooldown, "crusade attempts");
    }
    // A side quest lasts for one battle. It is cleared only once the start can no longer be
    // refused, so a refused attempt keeps it.
    state.sideQuest = false;

    // Both seeds must have come for the battle to count as played offline. With only one of them
    // the back end makes both, so the pair always has a single origin.
    const bool offline = request.offlineGameplaySeed.has_value() && request.offlineUnitLootSeed.has_value();
    GameRoundRecord round{
        .gameRoundId = request.gameRoundId,
        .locationId = *request.locationId,
        .encounterIndex = request.encounterIndex,
        .liveEventId = {},
        .encounterSetId = id,
        .gameplaySeed = offline ? *request.offlineGameplaySeed : PlayerChanges::SeedOf(event.eventId, "gameplay"),
        .unitLootSeed = offline ? *request.offlineUnitLootSeed : PlayerChanges::SeedOf(event.eventId, "loot"),
        .droppableUnitIds = std::nullopt,
        .startedOnMs = context.nowMs,
    };
    StartEncounterResponseDto answer;
    // The seeds are copied into the answer before the round is moved into the store. The round
    // also keeps the crusade's id as its `encounterSetId`, by which `EndBattle` finds the crusade
    // again.
    answer.gameplaySeed = round.gameplaySeed;
    answer.unitLootSeed = round.unitLootSeed;
    context.rounds->Start(std::move(round));
    return GameEventOutcome::Success(ToJson(answer));
}

/// Applies what the battle recorded, in order, as the client's record does once the battle is over.
std::optional<GameEventOutcome> ApplyBattleEvents(GameEventContext& context, const Crusade& crusade,
                                                  const std::vector<CompleteEncounterEventDto>& events) {
    CrusadeStateDto& state = *crusade.state;
    // The order of the events matters: a box must be won before it can be opened, and a sacrifice
    // empties the slot that a later box or replacement may fill.
    for (const CompleteEncounterEventDto& event : events) {
        const std::optional<CompleteEncounterEventType> type = ParseEnum<CompleteEncounterEventType>(event.type);
        if (!type) {
            return GameEventRefusals::BadRequest(fmt::format("No crusade event is called {}", event.type));
        }
        // The ids are checked for every type of event, also for those that make no use of them.
        for (const std::string& unitId : event.units) {
            if (context.content->GetUnit(unitId, false) == nullptr) {
                return GameEventRefusals::BadRequest(fmt::format("No unit is called {}", unitId));
            }
        }
        switch (*type) {
            case CompleteEncounterEventType::CrusadeSacrificeUnits:
                for (const std::string& unitId : event.units) {
                    // The units of a sacrifice must be owned, because they end up in
                    // `sacrificedUnits`, from which `Revive` would later place them.
                    if (OwnedUnit(context, unitId) == nullptr) {
                        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                                        fmt::format("The player does not own {}", unitId));
                    }
                    Sacrifice(state, unitId);
                }
                break;
            case CompleteEncounterEventType::CrusadeReplaceUnits:
                for (const std::string& unitId : event.units) {
                    const UnitTypeConfig* unit = nullptr;
                    if (auto refusal = CheckLineupUnit(context, crusade, unitId, unit)) {
                        return refusal;
                    }
                    // The battle has counted the health that the unit brought.
                    PlaceUnit(context, state, *unit, false);
                }
                break;
            case CompleteEncounterEventType::CrusadeKillBox:
                Give(context, crusade.config->creatureBoxItem, 1);
                break;
            case CompleteEncounterEventType::CrusadeClaimBox: {
                // Includes the boxes that earlier events of the same battle gave, since those were
                // put into the inventory as their events were applied.
                const int boxes = Held(context, crusade.config->creatureBoxItem);
                if (boxes < std::ssize(event.units)) {
                    return GameEventOutcome::Refuse(
                        GameEventHandlers::kNotAllowed,
                        fmt::format("The battle opened {} creature boxes of {}", event.units.size(), boxes));
                }
                // As outside the battles, all boxes open at once, and those beyond the units named
                // are lost.
                TakeAll(context, crusade.config->creatureBoxItem);
                if (auto refusal = Revive(context, crusade, event.units, false)) {
                    return refusal;
                }
                break;
            }
            case CompleteEncounterEventType::CrusadeBuyEgp: {
                // A fight-on is bought with the crusade's fight-on product before the battle records it; one that the
                // player never paid for gives nothing.
                const std::string key = PaidStartKey(context, state.crusadeProgressId);
                std::optional<SharedRow> paid = context.shared->Find(kPaidFightOnKind, key);
                if (!paid || paid->score < 1) {
                    return GameEventOutcome::Refuse(
                        GameEventHandlers::kNotAllowed,
                        fmt::format("The battle fought on in {}, and no fight-on was bought", state.crusadeProgressId));
                }
                // The last one removes the row instead of leaving a score of zero behind. With 2
                // bought, the first fight-on stores 1 and the second removes the row.
                if (paid->score == 1) {
                    context.shared->Remove(kPaidFightOnKind, key);
                } else {
                    --paid->score;
                    paid->changedOnMs = context.nowMs;
                    context.shared->Put(std::move(*paid));
                }
                // Enough boxes to fill the line-up back to four units.
                const int filled = static_cast<int>(
                    std::ranges::count_if(state.lineup, [](const std::string& unitId) { return !unitId.empty(); }));
                // With one unit left in the line-up this gives 3 boxes. The units freed from them
                // arrive in a later claim event, or outside the battle.
                Give(context, crusade.config->creatureBoxItem, kLineupSize - filled);
                break;
            }
        }
    }
    return std::nullopt;
}

/// What every end keeps: the battle's events, its hit points, the sacrificer and the enemies that stay, and the
/// attempt that the lockout gives back.
template <class Request>
std::optional<GameEventOutcome> EndBattle(GameEventContext& context, const Request& request, bool victory,
                                          Crusade& crusade, GameRoundRecord& round) {
    std::optional<GameRoundRecord> found = context.rounds->Find(request.gameRoundId);
    if (!found) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No battle {} has been started", request.gameRoundId));
    }
    // The caller gets its own copy of the round and goes on using it after the stored one has
    // ended. It is filled before the checks below, so after a refusal it must not be used.
    round = std::move(*found);
    // Both the location and the crusade are judged by what the start recorded. The request only
    // has to agree on the location, and a round without a set id was not begun as a crusade
    // battle.
    if (round.locationId != request.locationId || round.encounterSetId.empty()) {
        return GameEventRefusals::BadRequest(
            fmt::format("The battle {} is no crusade battle at {}", request.gameRoundId, request.locationId));
    }
    if (auto refusal = FindBattleCrusade(context, round.locationId, round.encounterSetId, crusade)) {
        return refusal;
    }
    CrusadeStateDto& state = *crusade.state;
    // The start took an attempt from the lockout, and every reported end gives one back. What the
    // lockout holds back is thus a new start while an earlier battle has not been reported; the
    // other two cooldowns keep their attempt.
    GiveBackAttempt(state.startEncounterLockCooldown, state.crusadeProgressId + " lockout");
    if (request.events) {
        if (auto refusal = ApplyBattleEvents(context, crusade, *request.events)) {
            return refusal;
        }
    }
    if (request.crusade) {
        const CompleteCrusadeLocationDto& after = *request.crusade;
        // An upper limit for the reported hit points, after the events have settled the line-up.
        // With 1500 for the hero and line-up together and 1000 for the hero alone it is 1500 * 2 +
        // 1000 = 4000.
        const int most = MaxHp(context, state.lineup) * 2 + MaxHp(context, {});
        if (after.playerHp < 0 || after.playerHp > most || after.sacrificer.hp < 0 || after.enemies.size() > 100) {
            return GameEventRefusals::BadRequest(
                fmt::format("A crusade battle cannot end with {} hit points", after.playerHp));
        }
        // The report replaces these three as a whole. Health that the battle's replacements and
        // freed units brought is in this number, which is why the events place them without a
        // gain.
        state.playerHp = after.playerHp;
        state.sacrificerState = after.sacrificer;
        state.enemies = after.enemies;
    }
    if (!victory && !request.crusade) {
        // A battle given up unseen leaves the run as it was.
        return std::nullopt;
    }
    const CrusadeSetConfig* set = Set(crusade);
    if (victory && set != nullptr) {
        // Counts from the encounter that the round fought. In a set of 4, winning index 2 moves
        // the run to 3 with a new spin. Winning index 3 gives no spin, completes the set and
        // leaves the index for `ClaimSetReward` to set back.
        if (round.encounterIndex + 1 < std::ssize(set->encounters)) {
            state.encounterIndex = round.encounterIndex + 1;
            HandOutSpin(context, crusade);
        } else {
            state.eligibleForSetReward = true;
        }
    }
    return std::nullopt;
}

/// The encounter of the crusade's set that the round fought; null where the set holds none at its index.
const CrusadeEncounterConfig* Played(const Crusade& crusade, const GameRoundRecord& round) {
    // Reads the round's index and not the record's, since `EndBattle` may already have moved the
    // record to the next encounter. The set is still the one fought in, as only `ClaimSetReward`
    // goes on to another in normal play.
    const CrusadeSetConfig* set = Set(crusade);
    return set != nullptr && round.encounterIndex >= 0 && round.encounterIndex < std::ssize(set->encounters)
               ? &set->encounters[static_cast<size_t>(round.encounterIndex)]
               : nullptr;
}

/// How the battle's enemies drop the crusade's coins, as the device's rules for the encounter give them out: the most
/// that a death drops and the most of a piece that a point of damage earns.
BattleGate::LootUnitDrops CoinDrops(const GameEventContext& context, const GameRoundRecord& round,
                                    const CrusadeEncounterConfig* played) {
    // These are upper limits for `RollKillLoot`, taken from the same rules that drop the coins in
    // the battle. `played` may be null, when the set has no encounter at the round's index.
    const CrusadeGameChanger::LootRules rules =
        CrusadeGameChanger::LootRulesOf(*context.content, round.encounterSetId, played);
    return BattleGate::LootUnitDrops{.unit = CrusadeGameChanger::LootUnit(*context.content, round.encounterSetId),
                                     .percentPerDamage = rules.MostPercentPerDamage(),
                                     .perKill = rules.MostOnKill()};
}

/// The coins that the battle's enemies dropped, rolled again from the kills of their loot pieces that the device
/// reports, as the device adds them beside the encounter's reward, and no more than the encounter's rules drop in the
/// battle that it can have had.
template <class Request>
std::optional<GameEventOutcome> KeepKillLoot(GameEventContext& context, const Request& request,
                                             const GameRoundRecord& round, const CrusadeEncounterConfig* played,
                                             CompleteEncounterResponseDto& answer) {
    // The loot is collected apart from the inventory and added only when `RollKillLoot` raises no
    // refusal, so a refused report gives no part of it.
    LootResult killLoot;
    if (auto refusal = PlayerChanges::RollKillLoot(context, round, request.lootData, killLoot, nullptr, nullptr,
                                                   {CoinDrops(context, round, played)},
                                                   request.levelPlayData ? &*request.levelPlayData : nullptr)) {
        return refusal;
    }
    PlayerChanges::Add(context, killLoot);
    answer.inGameLootItems = PlayerChanges::Amounts(killLoot);
    return std::nullopt;
}

/// The damage that a crusade's battle struck, as the battle gate counts it: the crusade pays the player alone, and the
/// back end keeps no health of its encounters to judge the report by, so it is taken within the line-up's reach.
template <class Request>
int Struck(const GameEventContext& context, const GameEvent& event, const Request& request,
           const GameRoundRecord& round, bool victory) {
    const LocationConfig* location = context.content->GetLocation(round.locationId, false);
    // Without the location there is nothing to judge the damage by, and the battle counts as
    // having struck none.
    if (location == nullptr) {
        return 0;
    }
    return BattleGate::Judge(
               context, *location, &round, request.levelPlayData, request.damageDealt,
               BattleGate::Ending{
                   .victory = victory,
                   .developersWin = victory && !GameEventRefusals::UnlessCheat(context, event).has_value(),
                   .pays = BattleGate::Pays::PlayerAlone},
               BattleGate::Fought{})
        .struck;
}

GameEventOutcome CompleteCrusadeBattle(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CompleteEncounterRequestDto>(event.eventData.text);
    Crusade crusade;
    GameRoundRecord round;
    // Must come first: it fills `crusade` and `round`, which everything below reads, and settles
    // the line-up that the damage is judged by.
    if (auto refusal = EndBattle(context, request, true, crusade, round)) {
        return *refusal;
    }
    CompleteEncounterResponseDto answer;
    const CrusadeEncounterConfig* played = Played(crusade, round);
    if (auto refusal = KeepKillLoot(context, request, round, played, answer)) {
        return *refusal;
    }
    // An encounter without a reward still completes, and the answer then holds only the coins from
    // the kills.
    if (played != nullptr && played->reward != nullptr) {
        answer.rewardResult = PlayerChanges::Grant(context, *played->reward, PlayerChanges::SeedOf(event.eventId));
        answer.rewardResult->eventId = event.eventId;
    }
    // The round ends after the last step that can refuse the event. The local copy stays usable
    // for the quests below.
    context.rounds->End(round.gameRoundId);
    if (const LocationConfig* location = context.content->GetLocation(round.locationId, false)) {
        ServerQuests::OnEncounterCompleted(context, *location, round.encounterIndex, true, false, false,
                                           Struck(context, event, request, round, true));
    }
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome FailCrusadeBattle(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<FailEncounterRequestDto>(event.eventData.text);
    Crusade crusade;
    GameRoundRecord round;
    if (auto refusal = EndBattle(context, request, false, crusade, round)) {
        return *refusal;
    }
    CompleteEncounterResponseDto answer;
    // A lost battle still pays the coins of its kills, unless the content forbids it. Content
    // without a crusades section forbids nothing.
    if (!context.content->crusades || !context.content->crusades->noLootOnFail) {
        if (auto refusal = KeepKillLoot(context, request, round, Played(crusade, round), answer)) {
            return *refusal;
        }
    }
    context.rounds->End(round.gameRoundId);
    // A defeat counts as quit when the device sent no play data, when the data names no level, or
    // when it gives "QUIT" as the reason. The quests are told this apart from the failure itself.
    const bool quit = !request.levelPlayData || request.levelPlayData->levelId.empty() ||
                      request.levelPlayData->levelEndReason == "QUIT";
    if (const LocationConfig* location = context.content->GetLocation(round.locationId, false)) {
        ServerQuests::OnEncounterCompleted(context, *location, round.encounterIndex, false, quit, false,
                                           Struck(context, event, request, round, false));
    }
    return GameEventOutcome::Success(ToJson(answer));
}

// Cheats.

GameEventOutcome CheatResetCrusade(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ResetCrusadeRequestDto>(event.eventData.text);
    Crusade crusade;
    if (auto refusal = FindCrusade(context, request.crusadeProgressId, crusade)) {
        return *refusal;
    }
    *crusade.state = NewCrusade(request.crusadeProgressId, *crusade.configDto, *crusade.config);
    // The record above is new as a whole, so the items of the old run go too. The crusade then has
    // to be started again before a battle can be played.
    TakeAll(context, crusade.config->spinItem);
    TakeAll(context, crusade.config->creatureBoxItem);
    return GameEventOutcome::Success();
}

GameEventOutcome CheatSetCrusadeData(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetCrusadeDataRequestDto>(event.eventData.text);
    Crusade crusade;
    if (auto refusal = FindCrusade(context, request.crusadeProgressId, crusade)) {
        return *refusal;
    }
    CrusadeStateDto& state = *crusade.state;
    const int tiers = static_cast<int>(std::ssize(crusade.config->tiers));
    // Here a wrong index is refused and not clamped, so that a mistyped cheat does not end up in
    // another tier. The check must precede `GetTier`.
    if (request.tierIndex < 0 || request.tierIndex >= tiers) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} has no tier {}", request.crusadeProgressId, request.tierIndex));
    }
    const CrusadeTierConfig* tier = crusade.config->GetTier(request.tierIndex);
    if (request.setIndex < 0 || request.setIndex >= std::ssize(tier->sets) || request.encounterIndex < 0) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} has no set {} in tier {}", request.crusadeProgressId, request.setIndex, request.tierIndex));
    }
    // As the client's cheat: past the set's last encounter the set is completed.
    const CrusadeSetConfig& set = tier->sets[static_cast<size_t>(request.setIndex)];
    const int last = static_cast<int>(std::ssize(set.encounters)) - 1;
    state.tierIndex = request.tierIndex;
    state.setIndex = request.setIndex;
    // In a set of 4 encounters the last index is 3. A request for 4 stores 3 and marks the set as
    // completed, while one for 2 stores 2. In an empty set `last` is -1, so even a request for 0
    // completes it.
    state.encounterIndex = std::min(request.encounterIndex, std::max(last, 0));
    // A set that was already waiting for its claim keeps waiting; this cheat can raise the flag
    // but not lower it.
    state.eligibleForSetReward = state.eligibleForSetReward || request.encounterIndex > last;
    state.sideQuest = request.sideQuest;
    return GameEventOutcome::Success();
}

}  // namespace

void ServerCrusades::OnProductPurchased(GameEventContext& context, const Product& product, int amount) {
    if (context.content == nullptr || context.content->crusades == nullptr) {
        return;
    }
    // The loop does not stop at the first match, so a product shared by several crusades takes
    // effect in each of them.
    for (const auto& [crusadeProgressId, config] : context.content->crusades->crusades) {
        if (config == nullptr) {
            continue;
        }
        // Compared by address: the product passed in must be the very object that the crusade's
        // config points to. A copy with the same id would not match.
        if (config->hpRefillProduct.get() == &product) {
            Crusade crusade;
            // No refusal means that the crusade was found and its record is ready to be refilled.
            if (!FindCrusade(context, crusadeProgressId, crusade)) {
                RefillHp(context, *crusade.state);
            }
        }
        const CrusadeConfigDto* dto = nullptr;
        if (const CrusadesConfigDto* crusades = CrusadesDto(context)) {
            dto = crusades->crusades.Find(crusadeProgressId);
        }
        // The fight-on product is known only from the client's config, which names it by id, so
        // this comparison goes by text and not by address.
        if (dto != nullptr && !dto->egpProductId.empty() && dto->egpProductId == product.productId && amount > 0) {
            const std::string key = PaidStartKey(context, crusadeProgressId);
            // Purchases add up: with 1 still unused, buying 2 more stores 3. `ApplyBattleEvents`
            // takes one off for each fight-on that a battle reports.
            const std::optional<SharedRow> held = context.shared->Find(kPaidFightOnKind, key);
            context.shared->Put(SharedRow{.kind = kPaidFightOnKind,
                                          .key = key,
                                          .group = {},
                                          .userId = context.userId,
                                          .otherUserId = {},
                                          .score = (held ? held->score : 0) + amount,
                                          .value = "{}",
                                          .changedOnMs = context.nowMs});
        }
        // The row's presence is all that `StartCrusadeBattle` looks at; its score is not read.
        if (config->startEncounterProduct.get() == &product && amount > 0) {
            context.shared->Put(SharedRow{.kind = kPaidStartKind,
                                          .key = PaidStartKey(context, crusadeProgressId),
                                          .group = {},
                                          .userId = context.userId,
                                          .otherUserId = {},
                                          .score = 0,
                                          .value = "{}",
                                          .changedOnMs = context.nowMs});
        }
    }
}

void AddCrusadeHandlers(GameEventHandlers& handlers) {
    // Battles are reached through the type of their location, so they share the battle road's
    // events with other modes. Everything outside the battles is reached by the event names below.
    handlers.Road().Add({LocationType::Crusade}, BattleRules{.start = StartCrusadeBattle,
                                                             .complete = CompleteCrusadeBattle,
                                                             .fail = FailCrusadeBattle,
                                                             .pays = BattleGate::Pays::PlayerAlone});
    handlers.AddNeedingConfig({
        {"START_CRUSADE_2", StartCrusade},
        {"UPDATE_CRUSADE_LINEUP_2", UpdateLineup},
        {"CLAIM_CRUSADE_CREATURE_BOXES_2", ClaimCreatureBoxes},
        {"CLAIM_CRUSADE_SPIN_2", ClaimSpin},
        {"CLAIM_CRUSADE_SET_REWARD_2", ClaimSetReward},
    });
    // The cheats are registered apart from the player's own events, and neither of the two
    // handlers checks for itself whether cheats are allowed.
    handlers.AddCheats({
        {"CHEAT__RESET_CRUSADE_2", CheatResetCrusade},
        {"CHEAT__SET_CRUSADE_DATA_2", CheatSetCrusadeData},
    });
}

}  // namespace grix
