// The bounties: each lane of the content that the player has unlocked is a ladder of tiers of sets of villains. The
// back end composes the villains of the lane's current tier, keeps them to the bounty time slot of the content (a
// completed set locks the lane until the next slot, which opens the next set once its reward is claimed), serves
// their battles on the battle road with the lane's own attempts, pays each villain's reward and the set's harvest,
// and answers the developers' cheats. A bounty live event's battles, at a bounty location that a start names an
// event for, follow the rules of every live-event battle.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/Rarity.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/modes/BountiesConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/config/GameConfigDto.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progression/GlobalData.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleGate.h"
#include "server/BattleReports.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/LiveEventBattles.h"
#include "server/ModeCooldowns.h"
#include "server/PlayerChanges.h"
#include "server/ServerQuests.h"

namespace grix {
namespace {

/// Every third villain of a tier is a boss; the villains of a tier are its own three, in that order.
constexpr int kVillainsPerTier = 3;
/// The most mana that a villain's hero is given above its own to bring its power to its lane's.
constexpr int kMostManaToFit = 1000;

/// The designed side of the mode: its villains and tier names; null when the package has no catalogue.
const BountyConfiguration* Designed() {
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    return universe != nullptr ? universe->bounties : nullptr;
}

BountyStatesDto& Held(GameEventContext& context) {
    std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    if (!modes) {
        modes.emplace();
    }
    if (!modes->bounties) {
        modes->bounties.emplace();
    }
    return *modes->bounties;
}

BountyStateDto* FindLane(GameEventContext& context, const std::string& bountyId) {
    std::vector<BountyStateDto>& lanes = Held(context).bounties;
    const auto found = std::ranges::find(lanes, bountyId, &BountyStateDto::bountyId);
    return found != lanes.end() ? &*found : nullptr;
}

/// The lane as the content's message has it, whose rewards travel as they stand.
const BountyConfigDto* LaneMessage(const GameEventContext& context, const std::string& bountyId) {
    const auto& modes = context.config->gameModes;
    if (!modes || !modes->bounties || !modes->bounties->bounties) {
        return nullptr;
    }
    return modes->bounties->bounties->Find(bountyId);
}

const BountySetConfigDto* SetMessage(const BountyConfigDto& lane, int tier, int set) {
    if (!lane.tiers || tier < 0 || tier >= std::ssize(*lane.tiers)) {
        return nullptr;
    }
    const BountyTierConfigDto& tierMessage = (*lane.tiers)[static_cast<size_t>(tier)];
    if (!tierMessage.sets || set < 0 || set >= std::ssize(*tierMessage.sets)) {
        return nullptr;
    }
    return &(*tierMessage.sets)[static_cast<size_t>(set)];
}

int64_t SlotStartMs(const GameEventContext& context) {
    const SchedulerConfig* scheduler = context.content->standardSchedulers.bountiesResetScheduler.get();
    if (scheduler == nullptr) {
        return 0;
    }
    return scheduler->GetCurrentSlotStartTime(DateTime::FromUnixMilliseconds(context.nowMs)).ToUnixMilliseconds();
}

/// The lane's attempts: the bounty location's start cooldown, started afresh by every bounty time slot.
GeneralCooldownDto StartCooldown(const GameEventContext& context) {
    GeneralCooldownDto cooldown;
    const LocationConfig* location = context.content->standardLocations.bounty;
    if (location == nullptr || !context.config->world) {
        return cooldown;
    }
    if (const std::optional<LocationConfigDto>* message = context.config->world->locations.Find(location->id);
        message != nullptr && message->has_value()) {
        cooldown.cooldownConfig = (*message)->startLocationCooldown;
    }
    if (const SchedulerConfig* scheduler = context.content->standardSchedulers.bountiesResetScheduler.get()) {
        cooldown.resetCooldownScheduler = SimpleSchedulerConfigDto{
            .start = scheduler->GetStartTime().ToUnixMilliseconds(),
            .end = scheduler->GetEndTime().ToUnixMilliseconds(),
            .duration = scheduler->GetSlotLength().WholeMilliseconds(),
            .skipResetCooldownForNewSlot = scheduler->skipResetCooldownForNewSlot,
        };
    }
    return cooldown;
}

/// A player creature of the element, of the rarity nearest the lane's, picked by the villain's place.
const UnitTypeConfig* VillainUnit(const GameEventContext& context, UnitElement element, Rarity rarity, int pick) {
    std::vector<const UnitTypeConfig*> ofElement;
    for (const UnitTypeConfig* unit : context.content->playerUnits) {
        if (unit != nullptr && unit->element == element) {
            ofElement.push_back(unit);
        }
    }
    if (ofElement.empty()) {
        return nullptr;
    }
    const auto distance = [rarity](const UnitTypeConfig* unit) {
        return std::abs(static_cast<int>(unit->rarity) - static_cast<int>(rarity));
    };
    const int nearest = distance(*std::ranges::min_element(ofElement, {}, distance));
    std::erase_if(ofElement, [&](const UnitTypeConfig* unit) { return distance(unit) != nearest; });
    return ofElement[static_cast<size_t>(pick) % ofElement.size()];
}

/// One upgrade more for a villain's creature: the next slot of its rank, or, with every slot filled, the next rank.
bool Upgrade(const UnitTypeConfig& unit, UnitPlayerStateDto& state) {
    const int slots = unit.upgradeTable ? unit.upgradeTable->GetNumSlots(state.rank) : 0;
    if (std::ssize(state.filledRuneSlots) < slots) {
        state.filledRuneSlots.push_back(static_cast<int>(state.filledRuneSlots.size()));
        return true;
    }
    if (state.rank < unit.GetMaxRank()) {
        ++state.rank;
        state.filledRuneSlots.clear();
        return true;
    }
    return false;
}

/// One upgrade less: the last filled slot, or, with none filled, the rank below with every slot of it filled.
bool Downgrade(const UnitTypeConfig& unit, UnitPlayerStateDto& state) {
    if (!state.filledRuneSlots.empty()) {
        state.filledRuneSlots.pop_back();
        return true;
    }
    if (state.rank > unit.startRank) {
        --state.rank;
        const int slots = unit.upgradeTable ? unit.upgradeTable->GetNumSlots(state.rank) : 0;
        for (int slot = 0; slot < slots; ++slot) {
            state.filledRuneSlots.push_back(slot);
        }
        return true;
    }
    return false;
}

/// The villain's creatures upgraded, or downgraded, one at a time in turn, to the most upgrades whose power, as the
/// device counts it for the villain, is no more than the lane's.
void FitLineup(const GameEventContext& context, const std::vector<const UnitTypeConfig*>& types,
               BountyEncounterDto& villain, int power) {
    std::vector<UnitPlayerStateDto>& units = villain.units->units;
    if (units.empty()) {
        return;
    }
    const bool up = BattleReports::VillainPower(*context.content, villain) < power;
    size_t next = up ? 0 : units.size() - 1;
    size_t stuck = 0;
    while (stuck < units.size()) {
        const std::vector<UnitPlayerStateDto> before = units;
        const size_t at = next;
        next = up ? (next + 1) % units.size() : (next + units.size() - 1) % units.size();
        if (!(up ? Upgrade(*types[at], units[at]) : Downgrade(*types[at], units[at]))) {
            ++stuck;
            continue;
        }
        stuck = 0;
        const int stepped = BattleReports::VillainPower(*context.content, villain);
        if (up && stepped > power) {
            units = before;
            return;
        }
        if (stepped == power || (!up && stepped < power)) {
            return;
        }
    }
}

/// A stat of the villain's hero moved as little as it takes, within its bounds, for the power that the device counts
/// for the villain to be the lane's: false, with the stat as it was, when no value within the bounds gives it.
bool FitHeroStat(const GameEventContext& context, BountyEncounterDto& villain, int& stat, int least, int most,
                 int power) {
    const int base = stat;
    const auto powerAt = [&](int value) {
        stat = value;
        return BattleReports::VillainPower(*context.content, villain);
    };
    const int gap = power - powerAt(base);
    if (gap == 0) {
        return true;
    }
    int low = gap > 0 ? base : least;
    int high = gap > 0 ? most : base;
    if (gap > 0) {
        // The least value above the stat's whose power reaches the lane's.
        if (powerAt(high) < power) {
            stat = base;
            return false;
        }
        while (high - low > 1) {
            const int middle = low + (high - low) / 2;
            (powerAt(middle) >= power ? high : low) = middle;
        }
        low = high;
    } else {
        // The most value below the stat's whose power is no more than the lane's.
        if (powerAt(low) > power) {
            stat = base;
            return false;
        }
        while (high - low > 1) {
            const int middle = low + (high - low) / 2;
            (powerAt(middle) <= power ? low : high) = middle;
        }
    }
    if (powerAt(low) == power) {
        return true;
    }
    stat = base;
    return false;
}

/// One villain of the lane: the designed villain of its place in the tier, the bounty level, a line-up of one
/// creature of each element at a rank that grows with the tier, and the hit points of its power. Its line-up is then
/// upgraded to the lane's power that its card shows, as the device counts it under the line-up, its hero's mana
/// giving what the upgrades leave.
BountyEncounterDto ComposeVillain(const GameEventContext& context, const BountyConfig& lane, int tier, int set,
                                  int inSet, const BountyEncounterConfigDto& message) {
    BountyEncounterDto villain;
    const BountyConfiguration* designed = Designed();
    const int place = tier * kVillainsPerTier + inSet;
    if (designed != nullptr && !designed->bountyVillains.empty()) {
        const BountyVillain* picked =
            designed->bountyVillains[static_cast<size_t>(place) % designed->bountyVillains.size()];
        villain.villainId = picked != nullptr ? picked->id : std::string();
    }
    const LocationConfig* location = context.content->standardLocations.bounty;
    if (location != nullptr && location->GetNumEncounters() > 0) {
        if (const std::shared_ptr<const EncounterConfig> encounter = location->GetEncounterInData(0)) {
            villain.levelId = encounter->levelId;
        }
        villain.levelLevel = location->GetEnemyLevel(0);
    }
    villain.setIndex = set;
    villain.villainLevel = 1 + tier * 5 + set * 2 + inSet;
    villain.levelLevel += tier * 5 + set;
    villain.encounterPower = message.power;
    villain.reward = message.reward;
    villain.botType = "Medium";
    villain.canMakeWalls = tier > 0;
    villain.stats = BountyVillainStatsDto{.mana = 100, .hp = 400 + message.power * 2};

    const int rank = tier * 2 + (inSet == kVillainsPerTier - 1 ? 1 : 0);
    std::vector<const UnitTypeConfig*> types;
    // The line-up of the creatures nearest the rarity, at the tier's rank.
    const auto compose = [&](Rarity rarity) {
        UnitLineupDto lineup;
        UnitsDto units;
        types.clear();
        for (const UnitElement element :
             {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
            const UnitTypeConfig* unit = VillainUnit(context, element, rarity, place + set);
            if (unit == nullptr) {
                continue;
            }
            const int unitRank =
                std::clamp(unit->startRank + rank, unit->startRank, std::max(unit->startRank, unit->GetMaxRank()));
            units.units.push_back(UnitPlayerStateDto{.unitId = unit->id, .rank = unitRank});
            types.push_back(unit);
            switch (element) {
                case UnitElement::RED:
                    lineup.RED = unit->id;
                    break;
                case UnitElement::YELLOW:
                    lineup.YELLOW = unit->id;
                    break;
                case UnitElement::GREEN:
                    lineup.GREEN = unit->id;
                    break;
                default:
                    lineup.PURPLE = unit->id;
                    break;
            }
        }
        villain.units = std::move(units);
        villain.lineup = LineupDto{.unitLineup = lineup};
    };
    compose(lane.rarity);
    if (message.power > 0) {
        FitLineup(context, types, villain, message.power);
        // Creatures of the lane's rarity that stand above its power even at their first rank give way to those of the
        // rarities below, so that the line-up is one of that power.
        for (int rarity = static_cast<int>(lane.rarity) - 1;
             rarity >= 0 && BattleReports::VillainPower(*context.content, villain) > message.power; --rarity) {
            compose(static_cast<Rarity>(rarity));
            FitLineup(context, types, villain, message.power);
        }
        // What the upgrades leave, a few powers at most, is the hero's mana: the villain casts no spell, so its mana
        // changes nothing of the fight that its health is measured for, which only a line-up that no upgrade can
        // bring to the power moves.
        BountyVillainStatsDto& stats = *villain.stats;
        if (!FitHeroStat(context, villain, stats.mana, 0, stats.mana + kMostManaToFit, message.power)) {
            FitHeroStat(context, villain, stats.hp, 1, stats.hp * 4, message.power);
        }
    }
    return villain;
}

/// The lane's state for the tier it stands on: every set with its reward, and the villains of every set in order.
void ComposeTier(const GameEventContext& context, const BountyConfig& lane, BountyStateDto& state) {
    state.bountySets.clear();
    state.villainEncounters.clear();
    const BountyConfigDto* message = LaneMessage(context, lane.bountyProgressId);
    if (message == nullptr || state.tier < 0 || state.tier >= std::ssize(lane.tiers)) {
        return;
    }
    const BountyTierConfig& tier = lane.tiers[static_cast<size_t>(state.tier)];
    for (int set = 0; set < std::ssize(tier.sets); ++set) {
        const BountySetConfigDto* setMessage = SetMessage(*message, state.tier, set);
        state.bountySets.push_back(BountySetDto{.reward = setMessage != nullptr ? setMessage->reward : std::nullopt});
        if (setMessage == nullptr || !setMessage->encounters) {
            continue;
        }
        for (int inSet = 0; inSet < std::ssize(*setMessage->encounters); ++inSet) {
            state.villainEncounters.push_back(ComposeVillain(context, lane, state.tier, set, inSet,
                                                             (*setMessage->encounters)[static_cast<size_t>(inSet)]));
        }
    }
}

int NumSetsOfTier(const BountyConfig& lane, int tier) {
    return tier >= 0 && tier < std::ssize(lane.tiers)
               ? static_cast<int>(lane.tiers[static_cast<size_t>(tier)].sets.size())
               : 0;
}

bool IsCurrentSetCompleted(const BountyStateDto& state) {
    return state.setIndex >= 0 && state.setIndex < std::ssize(state.bountySets) &&
           state.bountySets[static_cast<size_t>(state.setIndex)].completed;
}

bool IsCurrentSetClaimed(const BountyStateDto& state) {
    return IsCurrentSetCompleted(state) && state.bountySets[static_cast<size_t>(state.setIndex)].claimed;
}

/// Past a claimed set: the next set of the tier, or the first of the next tier with its villains, or, past the last
/// set of the last tier, that last set again with its villains afresh.
void Advance(const GameEventContext& context, const BountyConfig& lane, BountyStateDto& state) {
    if (state.setIndex + 1 < NumSetsOfTier(lane, state.tier)) {
        ++state.setIndex;
        return;
    }
    if (state.tier + 1 < std::ssize(lane.tiers)) {
        ++state.tier;
        state.setIndex = 0;
        ComposeTier(context, lane, state);
        return;
    }
    const int last = state.setIndex;
    ComposeTier(context, lane, state);
    state.setIndex = std::max(
        0, std::min(last, std::ssize(state.bountySets) == 0 ? 0 : static_cast<int>(state.bountySets.size()) - 1));
    for (BountyEncounterDto& villain : state.villainEncounters) {
        villain.completed = villain.setIndex < state.setIndex;
    }
    for (int set = 0; set < state.setIndex; ++set) {
        state.bountySets[static_cast<size_t>(set)].completed = true;
        state.bountySets[static_cast<size_t>(set)].claimed = true;
    }
}

/// The lane as of now: a lane of a new bounty time slot moves past its claimed set and may be played again.
void Refresh(const GameEventContext& context, const BountyConfig& lane, BountyStateDto& state) {
    state.rarity = std::string(EnumName(lane.rarity));
    if (state.villainEncounters.empty()) {
        ComposeTier(context, lane, state);
    }
    const int64_t slotStart = SlotStartMs(context);
    const bool newSlot = state.createdOn.empty() || std::stoll(state.createdOn) < slotStart;
    if (newSlot) {
        if (IsCurrentSetClaimed(state)) {
            Advance(context, lane, state);
        }
        state.createdOn = std::to_string(context.nowMs);
    }
    state.slotAllowsMorePlay = !IsCurrentSetCompleted(state);
    const bool lastTier = state.tier + 1 >= std::ssize(lane.tiers);
    state.nextTierLock.reset();
    if (!lastTier) {
        state.nextTierLock = BountyTierLockDto{.minHeroLevel = 0};
    }
    if (!state.startEncounterCooldown) {
        state.startEncounterCooldown = StartCooldown(context);
    }
}

/// Every lane that the player may play, held or made anew, as of now; all of the content's with `everyLane`.
BountyStatesDto CurrentLanes(GameEventContext& context, bool everyLane) {
    BountyStatesDto& held = Held(context);
    if (context.content->bounties == nullptr) {
        return held;
    }
    for (const BountyConfig* lane : context.content->bounties->GetBounties(true)) {
        if (lane == nullptr) {
            continue;
        }
        BountyStateDto* state = FindLane(context, lane->bountyProgressId);
        if (state == nullptr) {
            if (!everyLane && PlayerChanges::UnmetLock(context, lane->availabilityLock)) {
                continue;
            }
            held.bounties.push_back(BountyStateDto{.bountyId = lane->bountyProgressId});
            state = &held.bounties.back();
        }
        Refresh(context, *lane, *state);
    }
    return held;
}

GameEventOutcome GetBounties(GameEventContext& context, const GameEvent& /*event*/) {
    GetBountiesResponseDto answer;
    answer.bounties = CurrentLanes(context, false);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CheatGetAllBounties(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    GetBountiesResponseDto answer;
    answer.bounties = CurrentLanes(context, true);
    return GameEventOutcome::Success(ToJson(answer));
}

/// The developers' place on a lane: its tier and set, the sets before it won and claimed, the lane open to play.
GameEventOutcome CheatSetBountyData(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    const auto request = FromJson<SetBountyDataRequestDto>(event.eventData.text);
    if (request.tier < 0 || request.set < 0) {
        return GameEventRefusals::BadRequest(
            fmt::format("A bounty has no tier {} or set {}", request.tier, request.set));
    }
    // The developers' full cheat names a lane that this content may lack, which is no fault of the player's.
    const BountyConfig* lane =
        context.content->bounties != nullptr ? context.content->bounties->bounties.GetOr(request.bountyId) : nullptr;
    BountyStateDto* state = FindLane(context, request.bountyId);
    if (lane == nullptr || state == nullptr) {
        // A lane that the player does not hold stays unheld.
        return GameEventOutcome::Success();
    }
    state->tier = std::min(request.tier, std::max(0, static_cast<int>(lane->tiers.size()) - 1));
    ComposeTier(context, *lane, *state);
    state->setIndex = std::min(request.set, std::max(0, NumSetsOfTier(*lane, state->tier) - 1));
    for (int set = 0; set < state->setIndex; ++set) {
        state->bountySets[static_cast<size_t>(set)].completed = true;
        state->bountySets[static_cast<size_t>(set)].claimed = true;
    }
    for (BountyEncounterDto& villain : state->villainEncounters) {
        villain.completed = villain.setIndex < state->setIndex;
    }
    state->createdOn = std::to_string(context.nowMs);
    state->slotAllowsMorePlay = true;
    return GameEventOutcome::Success();
}

/// The harvest of the lane's completed set, once.
GameEventOutcome ClaimSet(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimBountySetRequestDto>(event.eventData.text);
    const BountyConfig* lane =
        context.content->bounties != nullptr ? context.content->bounties->GetBounty(request.bountyId) : nullptr;
    BountyStateDto* state = FindLane(context, request.bountyId);
    if (lane == nullptr || state == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player holds no bounty {}", request.bountyId));
    }
    if (request.setIndex != state->setIndex || request.setIndex < 0 ||
        request.setIndex >= std::ssize(state->bountySets)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} stands on set {}, not {}", request.bountyId, state->setIndex, request.setIndex));
    }
    BountySetDto& set = state->bountySets[static_cast<size_t>(request.setIndex)];
    if (!set.completed) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("Set {} of {} is not won yet", request.setIndex, request.bountyId));
    }
    if (set.claimed) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("Set {} of {} has been claimed already", request.setIndex, request.bountyId));
    }
    ClaimBountySetRewardResponseDto answer;
    const std::shared_ptr<const Reward> reward =
        GameConfigParser::GetReward(*context.content, set.reward, request.bountyId + " set reward");
    if (reward != nullptr) {
        answer.rewardResult = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "set"));
        answer.rewardResult->eventId = event.eventId;
    }
    set.claimed = true;
    answer.bountyState = *state;
    return GameEventOutcome::Success(ToJson(answer));
}

// The battles of a lane

bool IsEventBattle(const std::string& liveEventId) {
    return !liveEventId.empty();
}

/// The lane, its state and the villain of a battle, or the refusal.
std::optional<GameEventOutcome> FindVillain(GameEventContext& context, const std::string& bountyId, int index,
                                            const BountyConfig*& lane, BountyStateDto*& state) {
    lane = context.content->bounties != nullptr ? context.content->bounties->GetBounty(bountyId) : nullptr;
    state = FindLane(context, bountyId);
    if (lane == nullptr || state == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player holds no bounty {}", bountyId));
    }
    if (index < 0 || index >= std::ssize(state->villainEncounters)) {
        return GameEventRefusals::BadRequest(fmt::format("{} has no villain {}", bountyId, index));
    }
    return std::nullopt;
}

GameEventOutcome StartBounty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    if (IsEventBattle(request.liveEventId)) {
        return LiveEventBattles::Rules().start(context, event);
    }
    if (!request.locationId || request.gameRoundId.empty() || request.encounterSetId.empty()) {
        return GameEventRefusals::BadRequest("A bounty battle needs its location, game round and bounty");
    }
    if (context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest(fmt::format("The game round {} has begun already", request.gameRoundId));
    }
    const BountyConfig* lane = nullptr;
    BountyStateDto* state = nullptr;
    if (auto refusal = FindVillain(context, request.encounterSetId, request.encounterIndex, lane, state)) {
        return *refusal;
    }
    if (state->createdOn.empty() || std::stoll(state->createdOn) < SlotStartMs(context)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} has been reset for a new day and must be fetched again", request.encounterSetId));
    }
    const LocationConfig* location = context.content->GetLocation(*request.locationId, false);
    if (location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", *request.locationId));
    }
    if (const std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, location->unlockCriteria)) {
        return GameEventRefusals::Locked(fmt::format("{} is locked: {}", location->id, *unmet));
    }
    // A lane held is opened again by each start, as a cave is: its lock may ask for what the player no longer meets,
    // and a developer's full fetch holds every lane. A developer's start, on a back end that allows cheats, waives it.
    const bool cheat = context.cheatsAllowed && event.cheatData && event.cheatData->cheatEnabled;
    if (!cheat) {
        if (const std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, lane->availabilityLock)) {
            return GameEventRefusals::Locked(fmt::format("{} is locked: {}", request.encounterSetId, *unmet));
        }
    }
    const BountyEncounterDto& villain = state->villainEncounters[static_cast<size_t>(request.encounterIndex)];
    if (!state->slotAllowsMorePlay) {
        return GameEventRefusals::Locked(fmt::format("{} has been won for today", request.encounterSetId));
    }
    if (villain.setIndex != state->setIndex || villain.completed) {
        return GameEventRefusals::Locked(fmt::format("Villain {} of {} is not the set's to hunt now",
                                                     request.encounterIndex, request.encounterSetId));
    }
    if (request.encounterIndex > 0 &&
        !state->villainEncounters[static_cast<size_t>(request.encounterIndex - 1)].completed) {
        return GameEventRefusals::Locked(fmt::format("Villain {} of {} is hunted once villain {} is caught",
                                                     request.encounterIndex, request.encounterSetId,
                                                     request.encounterIndex - 1));
    }
    if (auto refusal = ModeCooldowns::TakeAttempt(context, *state->startEncounterCooldown, request.encounterSetId,
                                                  lane->startEncounterProduct.get())) {
        return *refusal;
    }

    const bool offline = request.offlineGameplaySeed.has_value() && request.offlineUnitLootSeed.has_value();
    GameRoundRecord round{
        .gameRoundId = request.gameRoundId,
        .locationId = *request.locationId,
        .encounterIndex = request.encounterIndex,
        .encounterSetId = request.encounterSetId,
        .gameplaySeed = offline ? *request.offlineGameplaySeed : PlayerChanges::SeedOf(event.eventId, "gameplay"),
        .unitLootSeed = offline ? *request.offlineUnitLootSeed : PlayerChanges::SeedOf(event.eventId, "loot"),
        .droppableUnitIds = std::nullopt,
        .startedOnMs = context.nowMs,
        // The device starts a villain's battle online only, and its end must fit it. The villain names no health of
        // its own (the device counts it from the villain's stats and line-up), so its report's stands.
        .startedOnMachineMs = context.machineNowMs,
        .levelId = villain.levelId,
    };
    StartEncounterResponseDto answer;
    answer.gameplaySeed = round.gameplaySeed;
    answer.unitLootSeed = round.unitLootSeed;
    // A device plays one villain's battle at a time: a new start closes the one before.
    context.rounds->EndWhere([location](const GameRoundRecord& open) {
        return open.liveEventId.empty() && open.locationId == location->id;
    });
    context.rounds->Start(std::move(round));
    return GameEventOutcome::Success(ToJson(answer));
}

template <class Request>
GameEventOutcome EndBounty(GameEventContext& context, const GameEvent& event, bool victory) {
    const auto request = FromJson<Request>(event.eventData.text);
    std::optional<GameRoundRecord> round = context.rounds->Find(request.gameRoundId);
    if (round && IsEventBattle(round->liveEventId)) {
        return victory ? LiveEventBattles::Rules().complete(context, event)
                       : LiveEventBattles::Rules().fail(context, event);
    }
    if (!round) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No battle {} has been started", request.gameRoundId));
    }
    if (round->locationId != request.locationId) {
        return GameEventRefusals::BadRequest(fmt::format("The battle {} was started at {}, not {}", request.gameRoundId,
                                                         round->locationId, request.locationId));
    }
    const BountyConfig* lane = nullptr;
    BountyStateDto* state = nullptr;
    if (auto refusal = FindVillain(context, round->encounterSetId, round->encounterIndex, lane, state)) {
        return *refusal;
    }
    const LocationConfig* location = context.content->GetLocation(round->locationId, false);
    int struck = 0;
    if (location != nullptr && !round->levelId.empty()) {
        const bool developersWin = victory && !GameEventRefusals::UnlessCheat(context, event).has_value();
        // The villain names no health, and the report gives it its own: a win takes at least what the device fights,
        // the villain's health as its stats, level and line-up give it.
        const BountyEncounterDto& fought = state->villainEncounters[static_cast<size_t>(round->encounterIndex)];
        const int whole = std::max(round->enemyHp, BattleReports::VillainHealth(*context.content, fought));
        const BattleGate::Verdict verdict = BattleGate::Judge(
            context, *location, &*round, request.levelPlayData, request.damageDealt,
            BattleGate::Ending{.victory = victory, .developersWin = developersWin, .defeatCounts = true},
            BattleGate::Fought{.levelId = round->levelId, .mostHp = BattleGate::kAnyHp, .startHp = whole});
        if (verdict.refusal) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *verdict.refusal);
        }
        struck = verdict.struck;
    }
    LootResult killLoot;
    if (auto refusal = PlayerChanges::RollKillLoot(context, *round, request.lootData, killLoot, nullptr, {}, {},
                                                   request.levelPlayData ? &*request.levelPlayData : nullptr)) {
        return *refusal;
    }

    CompleteEncounterResponseDto answer;
    BountyEncounterDto& villain = state->villainEncounters[static_cast<size_t>(round->encounterIndex)];
    if (victory && !villain.completed) {
        villain.completed = true;
        const bool setWon = std::ranges::none_of(state->villainEncounters, [&](const BountyEncounterDto& other) {
            return other.setIndex == villain.setIndex && !other.completed;
        });
        if (setWon && villain.setIndex >= 0 && villain.setIndex < std::ssize(state->bountySets)) {
            state->bountySets[static_cast<size_t>(villain.setIndex)].completed = true;
            state->slotAllowsMorePlay = false;
        }
        if (const std::shared_ptr<const Reward> reward =
                GameConfigParser::GetReward(*context.content, villain.reward, round->encounterSetId + " villain")) {
            answer.rewardResult =
                PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "reward"));
            answer.rewardResult->eventId = event.eventId;
        }
    }
    PlayerChanges::Add(context, killLoot);
    answer.inGameLootItems = PlayerChanges::Amounts(killLoot);
    context.rounds->End(round->gameRoundId);
    if (location != nullptr) {
        const bool quit = !victory && (!request.levelPlayData || request.levelPlayData->levelId.empty() ||
                                       request.levelPlayData->levelEndReason == "QUIT");
        ServerQuests::OnEncounterCompleted(context, *location, round->encounterIndex, victory, quit, false, struck);
    }
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CompleteBounty(GameEventContext& context, const GameEvent& event) {
    return EndBounty<CompleteEncounterRequestDto>(context, event, true);
}

GameEventOutcome FailBounty(GameEventContext& context, const GameEvent& event) {
    return EndBounty<FailEncounterRequestDto>(context, event, false);
}

GameEventOutcome AutoWinBounty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<AutoWinEncounterRequestDto>(event.eventData.text);
    if (IsEventBattle(request.liveEventId)) {
        return LiveEventBattles::Rules().autoWin(context, event);
    }
    return GameEventOutcome::Refuse(GameEventHandlers::kNotServed, "A bounty's villain is never caught unplayed");
}

}  // namespace

void AddBountyHandlers(GameEventHandlers& handlers) {
    handlers.Road().Add(
        {LocationType::Bounty},
        BattleRules{.start = StartBounty, .complete = CompleteBounty, .fail = FailBounty, .autoWin = AutoWinBounty});
    handlers.AddNeedingConfig({{"GET_BOUNTIES_2", GetBounties}, {"CLAIM_BOUNTY_SET_2", ClaimSet}});
    // The client sends these two without the cheat flag of its other cheats.
    handlers.AddNeedingConfig(
        {{"CHEAT__GET_ALL_BOUNTIES", CheatGetAllBounties}, {"CHEAT__SET_BOUNTY_DATA", CheatSetBountyData}});
}

}  // namespace grix
