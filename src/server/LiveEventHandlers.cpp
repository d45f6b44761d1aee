// Live events: the runs of the catalogue's configs that the player holds, started and claimed by the client, their
// client properties kept, their encounters' completion rewards and their lanes' tiers claimed; and the developers'
// cheats that start, list and reset events, reset their cooldowns and set their game modes' progress.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/parser/RewardReaders.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/LiveEventResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/LiveEventBoards.h"
#include "server/LiveEventCatalogue.h"
#include "server/ModeCooldowns.h"
#include "server/PlayerChanges.h"
#include "server/ServerChannels.h"
#include "server/ServerGuildChallenge.h"
#include "server/ServerGuilds.h"
#include "server/ServerLiveEvents.h"

namespace grix {
namespace {

/// The most tiers that one claim of a lane takes, as the client sends them.
constexpr size_t kMostTiersInOneClaim = 100;
constexpr int64_t kCheatVisibleAfterEndMs = 120LL * 60 * 1000;

using ServerLiveEvents::IsActive;
using ServerLiveEvents::ReadMs;

GameEventOutcome NoSuchEvent(const std::string& liveEventId) {
    return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                    fmt::format("The player has no live event {}", liveEventId));
}

/// Whether the player has bought each product that the lane's lock names.
bool IsLaneOpen(const GameEventContext& context, const LiveEventPlayerStateDto& event, const ScoreRewardsDto& lane) {
    if (!lane.availabilityLock) {
        return true;
    }
    const auto bought = [&](const std::string& productId) {
        const auto has = [&](const std::vector<ProductPlayerStateDto>& states) {
            return std::ranges::any_of(states, [&](const ProductPlayerStateDto& state) {
                return state.productId == productId && state.purchasedOnce;
            });
        };
        const bool inEvent = event.config && event.config->products && has(event.config->products->states);
        return inEvent || has(context.player.hero->products->products);
    };
    return std::ranges::all_of(lane.availabilityLock->products,
                               [&](const ProductLockDto& lock) { return bought(lock.productId); });
}

struct LaneClaim {
    LiveEventPlayerStateDto* event = nullptr;
    ScoreRewardsDto* lane = nullptr;
};

/// The player's event and lane that a claim names, or the refusal.
std::optional<GameEventOutcome> FindLane(GameEventContext& context, const std::string& liveEventId,
                                         const std::string& laneId, LaneClaim& claim) {
    claim.event = ServerLiveEvents::Find(context.player, liveEventId);
    if (claim.event == nullptr || !claim.event->config) {
        return NoSuchEvent(liveEventId);
    }
    auto& lanes = claim.event->config->scoreRewardsLanes;
    const auto found = std::ranges::find(lanes, laneId, &ScoreRewardsDto::scoreTierRewardId);
    if (found == lanes.end()) {
        return GameEventRefusals::BadRequest(fmt::format("{} has no reward lane {}", liveEventId, laneId));
    }
    claim.lane = &*found;
    if (context.refusedScoreLanes != nullptr && context.refusedScoreLanes->contains(laneId)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("This back end was started to refuse the lane {}", laneId));
    }
    if (!IsLaneOpen(context, *claim.event, *claim.lane)) {
        return GameEventRefusals::Locked(fmt::format("The lane {} needs its pass", laneId));
    }
    return std::nullopt;
}

RewardResultDto GrantTier(GameEventContext& context, const GameEvent& event, const LaneClaim& claim,
                          const ScoreRewardDto& tier) {
    const std::string hint =
        fmt::format("{} {} tier {}", claim.event->liveEventId, claim.lane->scoreTierRewardId, tier.scoreIndex);
    const std::shared_ptr<const Reward> reward = tier.reward
                                                     ? GameConfigParser::GetReward(*context.content, *tier.reward, hint)
                                                     : std::shared_ptr<const Reward>();
    RewardResultDto result = reward != nullptr
                                 ? PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, hint))
                                 : RewardResultDto{};
    result.eventId = event.eventId;
    return result;
}

GameEventOutcome StartLiveEvent(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartLiveEventRequestDto>(event.eventData.text);
    StartLiveEventResponseDto answer;
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
    // Any status but "Started" makes the client let the event go. Any type starts: the client starts only its
    // seasons itself, but the developers' tools start the others.
    if (liveEvent == nullptr) {
        answer.status = "NotFound";
    } else if (!IsActive(*liveEvent, context.nowMs)) {
        answer.status = "NotActive";
    } else {
        if (!liveEvent->started) {
            liveEvent->started = true;
            liveEvent->startedOn = std::to_string(context.nowMs);
        }
        answer.status = "Started";
        answer.startedOn = liveEvent->startedOn;
    }
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome ClaimLiveEvent(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimLiveEventRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
    if (liveEvent == nullptr) {
        return NoSuchEvent(request.liveEventId);
    }
    if (liveEvent->claimed) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} has been claimed already", request.liveEventId));
    }
    liveEvent->claimed = true;
    liveEvent->completedOn = std::to_string(context.nowMs);
    // The client lets an event go as soon as it claims it after its end, and empties its pools.
    if (!liveEvent->endsOn.empty() && ReadMs(liveEvent->endsOn) < context.nowMs) {
        ServerLiveEvents::LetGo(context.player, request.liveEventId);
    }
    return GameEventOutcome::Success();
}

GameEventOutcome GetLiveEvents(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetLiveEventsRequestDto>(event.eventData.text);
    // A guild challenge's run is fetched with its challenge, as a full state hands it out.
    if (context.shared != nullptr && context.content != nullptr) {
        ServerGuildChallenge::KeepInRuns(*context.shared, *context.content, context.config,
                                         ServerGuilds::GuildOf(*context.shared, context.userId), context.userId,
                                         context.player);
    }
    const LiveEventsPlayerStateDto& held = *context.player.hero->liveEvents;
    const auto named = [&request](const std::string& liveEventId, const std::string& liveEventConfigId) {
        return request.liveEventIds.empty() ||
               std::ranges::find(request.liveEventIds, liveEventId) != request.liveEventIds.end() ||
               std::ranges::find(request.liveEventIds, liveEventConfigId) != request.liveEventIds.end();
    };
    GetLiveEventsResponseDto answer;
    for (const LiveEventPlayerStateDto& liveEvent : held.liveEvents) {
        if (named(liveEvent.liveEventId, liveEvent.liveEventConfigId)) {
            answer.liveEvents.push_back(liveEvent);
        }
    }
    for (const LiveEventPreviewPlayerStateDto& preview : held.liveEventPreviews) {
        if (named(preview.liveEventId, preview.liveEventConfigId)) {
            answer.liveEventPreviews.push_back(preview);
        }
    }
    answer.unitModifiers = held.unitModifiers;
    answer.unitExhausts = held.unitExhausts;
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome SetLiveEventProperty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetLiveEventPropertyRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
    if (liveEvent == nullptr || !liveEvent->config) {
        return NoSuchEvent(request.liveEventId);
    }
    for (const auto& [key, value] : request.data) {
        if (value) {
            liveEvent->config->clientProperties.insert_or_assign(key, *value);
        } else {
            liveEvent->config->clientProperties.erase(key);
        }
    }
    return GameEventOutcome::Success();
}

/// The completion reward of an event's encounter, once the encounter was won: the client marks it claimed as it
/// sends the claim, and takes it back if this refuses.
GameEventOutcome ClaimReward(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimRewardRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
    if (liveEvent == nullptr || !liveEvent->config) {
        return NoSuchEvent(request.liveEventId);
    }
    auto& encounters = liveEvent->config->encounters;
    const auto encounter = std::ranges::find_if(encounters, [&request](const LiveEventEncounterPlayerStateDto& each) {
        return each.completeEncounterReward && each.completeEncounterReward->rewardId == request.rewardId;
    });
    if (encounter == encounters.end()) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} has no encounter with the reward {}", request.liveEventId, request.rewardId));
    }
    ClaimableRewardDto& claimable = *encounter->completeEncounterReward;
    if (claimable.claimed) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The reward {} has been claimed already", request.rewardId));
    }
    if (encounter->numCompleted <= 0) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The encounter of the reward {} has not been won", request.rewardId));
    }
    claimable.claimed = true;
    const std::string hint = fmt::format("{} reward {}", request.liveEventId, request.rewardId);
    const std::shared_ptr<const Reward> reward =
        claimable.reward ? GameConfigParser::GetReward(*context.content, *claimable.reward, hint)
                         : std::shared_ptr<const Reward>();
    ClaimRewardResponseDto answer;
    answer.rewardResult = reward != nullptr
                              ? PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, hint))
                              : RewardResultDto{};
    answer.rewardResult->eventId = event.eventId;
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome ClaimScoreTierReward(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimScoreRewardRequestDto>(event.eventData.text);
    LaneClaim claim;
    if (auto refusal = FindLane(context, request.liveEventId, request.scoreTierRewardId, claim)) {
        return *refusal;
    }
    if (claim.lane->claimableRewards.empty()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The lane {} has no tier to claim", request.scoreTierRewardId));
    }
    const ScoreRewardDto tier = claim.lane->claimableRewards.front();
    claim.lane->claimableRewards.erase(claim.lane->claimableRewards.begin());
    ClaimScoreRewardResponseDto answer;
    answer.rewardResult = GrantTier(context, event, claim, tier);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome ClaimAllScoreTierRewards(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimAllScoreRewardRequestDto>(event.eventData.text);
    LaneClaim claim;
    if (auto refusal = FindLane(context, request.liveEventId, request.scoreTierRewardId, claim)) {
        return *refusal;
    }
    std::vector<ScoreRewardDto>& claimable = claim.lane->claimableRewards;
    std::vector<ScoreRewardDto> taken;
    while (!claimable.empty() && taken.size() < kMostTiersInOneClaim &&
           (request.toTier < 0 || claimable.front().scoreIndex <= request.toTier)) {
        taken.push_back(claimable.front());
        claimable.erase(claimable.begin());
    }
    if (taken.empty()) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The lane {} has no tier to claim up to {}", request.scoreTierRewardId, request.toTier));
    }
    ClaimAllScoreRewardsResponseDto answer;
    for (const ScoreRewardDto& tier : taken) {
        answer.rewardResults.push_back(GrantTier(context, event, claim, tier));
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// Moves an event's time slot, which ends a season at once when its end is put in the past.
GameEventOutcome CheatUpdateLiveEvent(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CheatEditLiveEventRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
    if (liveEvent == nullptr) {
        return NoSuchEvent(request.liveEventId);
    }
    if (ReadMs(request.startDate) <= 0 || ReadMs(request.endDate) < ReadMs(request.startDate)) {
        return GameEventRefusals::BadRequest("A live event's dates are a start and an end after it");
    }
    liveEvent->startsOn = std::to_string(ReadMs(request.startDate));
    liveEvent->endsOn = std::to_string(ReadMs(request.endDate));
    // In sight a while after its new end, as the client keeps it.
    liveEvent->visibleUntil = std::to_string(ReadMs(request.endDate) + kCheatVisibleAfterEndMs);
    return GameEventOutcome::Success();
}

/// Hands the player the pass of an event's VIP lane as a purchase would, which this back end never takes since the
/// pass is sold for real money. Answers the pass's product state, which the client takes as its own.
GameEventOutcome CheatGrantVipPass(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CheatGrantVipPassRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
    if (liveEvent == nullptr || !liveEvent->config) {
        return NoSuchEvent(request.liveEventId);
    }
    std::string passId;
    for (const ScoreRewardsDto& lane : liveEvent->config->scoreRewardsLanes) {
        if (lane.availabilityLock && !lane.availabilityLock->products.empty()) {
            passId = lane.availabilityLock->products.front().productId;
            break;
        }
    }
    if (passId.empty() || !liveEvent->config->products) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} has no lane that a pass opens", request.liveEventId));
    }
    std::vector<ProductPlayerStateDto>& states = liveEvent->config->products->states;
    auto found = std::ranges::find(states, passId, &ProductPlayerStateDto::productId);
    if (found == states.end()) {
        states.push_back(ProductPlayerStateDto{.productId = passId});
        found = std::prev(states.end());
    }
    if (!found->purchasedOnce) {
        found->purchasedOnce = true;
        found->purchaseCooldown =
            CooldownStateDto{.numActivations = 1, .numRestarts = 0, .lastActivatedOn = std::to_string(context.nowMs)};
    }
    return GameEventOutcome::Success(ToJson(*found));
}

GameEventOutcome CheatUpdateScoreForScorePools(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UpdateScoreForScorePoolsRequestDto>(event.eventData.text);
    int updated = 0;
    for (LiveEventPlayerStateDto& liveEvent : context.player.hero->liveEvents->liveEvents) {
        if (!liveEvent.config || liveEvent.config->scorePoolId.empty()) {
            continue;
        }
        const bool named =
            request.scorePoolIds.empty() ||
            std::ranges::find(request.scorePoolIds, liveEvent.config->scorePoolId) != request.scorePoolIds.end();
        if (named) {
            ServerLiveEvents::AddScore(context.player, liveEvent, request.score, request.scorePoolContributorId);
            // The run's board ranks by its score, as a battle's end puts it there.
            LiveEventBoards::PutScore(context, liveEvent);
            ++updated;
        }
    }
    if (updated == 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No live event of the player has that pool");
    }
    return GameEventOutcome::Success();
}

const LiveEventCatalogue& CatalogueOf(const GameEventContext& context) {
    static const LiveEventCatalogue kEmpty;
    return context.liveEvents != nullptr ? *context.liveEvents : kEmpty;
}

void TellNewLiveEvents(GameEventContext& context, std::vector<std::string> liveEventIds) {
    context.channels.Push(ServerChannels::UserChannel(context.userId), "NewLiveEventAvailable",
                          ToJson(NewLiveEventAvailableChannelEventDto{.liveEventIds = std::move(liveEventIds)}),
                          context.nowMs);
}

/// A developer's run of a config, or of a schedule's config, for the dates sent (from now, for as long as a run of
/// its schedule lasts, where they are left out). It takes the place of the schedule's run in sight, so that the
/// schedule does not hand the player a second one beside it; a guild challenge of other dates is a run of its own,
/// handed to the player's whole guild.
GameEventOutcome CheatStartLiveEvent(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CheatStartLiveEventRequestDto>(event.eventData.text);
    const LiveEventCatalogue& catalogue = CatalogueOf(context);
    const LiveEventScheduleConfigDto* schedule = nullptr;
    const LiveEventConfigEntryDto* entry = !request.liveEventConfigId.empty()
                                               ? catalogue.Find(request.liveEventConfigId)
                                               : catalogue.FindSchedule(request.liveEventScheduleId, &schedule);
    if (entry == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("The catalogue has no live event config {} nor schedule {}",
                                                         request.liveEventConfigId, request.liveEventScheduleId));
    }
    if (schedule == nullptr && !request.liveEventScheduleId.empty()) {
        const auto named = std::ranges::find(entry->schedules, request.liveEventScheduleId,
                                             &LiveEventScheduleConfigDto::liveEventScheduleId);
        schedule = named != entry->schedules.end() ? &*named : nullptr;
    }
    if (schedule == nullptr && !entry->schedules.empty()) {
        schedule = &entry->schedules.front();
    }

    const std::optional<LiveEventCatalogue::ScheduledRun> inSight =
        schedule != nullptr ? LiveEventCatalogue::RunInSight(*entry, *schedule, context.nowMs) : std::nullopt;
    const int64_t startsOn = request.startDate.empty() ? context.nowMs : ReadMs(request.startDate);
    const int64_t length = inSight ? inSight->endsOnMs - inSight->startsOnMs : LiveEventCatalogue::kOnDemandRunMs;
    const int64_t endsOn = request.endDate.empty() ? startsOn + length : ReadMs(request.endDate);
    if (startsOn <= 0 || endsOn < startsOn) {
        return GameEventRefusals::BadRequest("A live event's dates are a start and an end after it");
    }
    // A guild challenge is matched once a run, and its guild's challenge keeps the dates it was matched with: a
    // developer's run of other dates is a run of its own, or its guild would be shown the challenge of the run in
    // sight, ended or under way, in place of one from the dates sent.
    const bool challenge = entry->event.type == ServerGuildChallenge::kLiveEventType;
    const bool inPlace = inSight && (!challenge || (inSight->startsOnMs == startsOn && inSight->endsOnMs == endsOn));
    const std::string liveEventId =
        inPlace ? inSight->liveEventId : fmt::format("{}_at_{}", entry->liveEventConfigId, startsOn);
    const std::string scorePool = inPlace ? inSight->scorePool
                                  : schedule != nullptr && !schedule->scorePoolsInTurn.empty()
                                      ? schedule->scorePoolsInTurn.front()
                                      : std::string();
    LiveEventPlayerStateDto run = catalogue.MakeRun(*entry, schedule, liveEventId, startsOn, endsOn, scorePool);
    if (challenge && context.shared != nullptr) {
        ServerGuildChallenge::HandOutDevelopersRun(*context.shared, *entry, run, context.userId, context.player);
    } else {
        LiveEventCatalogue::HandOut(context.player, *entry, std::move(run));
    }
    // Its board stands from the start, with the run's dates, for the device to ask after as the run arrives.
    if (context.shared != nullptr) {
        LiveEventBoards::Redefine(*context.shared, catalogue, context.userId, context.player, liveEventId);
    }
    TellNewLiveEvents(context, {liveEventId});
    return GameEventOutcome::Success(ToJson(CheatStartLiveEventResponseDto{
        .created = true, .message = fmt::format("Started {}", entry->liveEventConfigId), .liveEventId = liveEventId}));
}

GameEventOutcome CheatListLiveEvents(GameEventContext& context, const GameEvent&) {
    return GameEventOutcome::Success(ToJson(CatalogueOf(context).List(context.nowMs)));
}

/// The player's progress in the event is dropped: a run of a schedule comes back as new at the next full state or
/// game event while it is in sight, one that a developer started does not.
GameEventOutcome CheatResetLiveEvent(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ResetLiveEventRequestDto>(event.eventData.text);
    auto& events = context.player.hero->liveEvents->liveEvents;
    const auto held = std::ranges::find(events, request.liveEventId, &LiveEventPlayerStateDto::liveEventId);
    if (held == events.end()) {
        return NoSuchEvent(request.liveEventId);
    }
    if (held->config && !held->config->scorePoolId.empty()) {
        std::erase_if(context.player.hero->scorePools->scorePools,
                      [&held](const ScorePoolDto& pool) { return pool.scorePoolId == held->config->scorePoolId; });
    }
    events.erase(held);
    return GameEventOutcome::Success();
}

/// Sent without the cheat flag, so it needs only a back end that allows cheats. Resets what it names that the player
/// holds: an event's start-encounter cooldown and a cooldown pool; the game modes' own progress is not kept here.
GameEventOutcome CheatResetCooldowns(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    const auto request = FromJson<CheatResetCooldownsRequestDto>(event.eventData.text);
    bool reset = false;
    if (!request.liveEventId.empty()) {
        LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
        if (liveEvent == nullptr || !liveEvent->config) {
            return NoSuchEvent(request.liveEventId);
        }
        if (liveEvent->config->startEncounterCooldown) {
            liveEvent->config->startEncounterCooldown->cooldown = CooldownStateDto{};
        }
        reset = true;
    }
    if (!request.cooldownPoolId.empty()) {
        for (CooldownPoolDto& pool : context.player.hero->cooldownPools->cooldownPools) {
            if (pool.cooldownPoolId == request.cooldownPoolId) {
                pool.cooldowns.clear();
                reset = true;
            }
        }
    }
    if (!request.gameMode.empty() && ModeCooldowns::Reset(context, request.gameMode, request.progressId)) {
        reset = true;
    }
    if (!reset) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        fmt::format("This back end keeps no cooldowns of the game mode {} {}",
                                                    request.gameMode, request.progressId));
    }
    return GameEventOutcome::Success();
}

/// Hands the player a run of every bounty event of the catalogue, the roaming foes of the map, from now; sent
/// without the cheat flag.
GameEventOutcome CheatGetAllMobs(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    const LiveEventCatalogue& catalogue = CatalogueOf(context);
    GetLiveEventsResponseDto answer;
    for (const LiveEventConfigEntryDto& entry : catalogue.Entries()) {
        if (entry.event.type != "Bounty") {
            continue;
        }
        const LiveEventScheduleConfigDto* schedule = entry.schedules.empty() ? nullptr : &entry.schedules.front();
        const std::optional<LiveEventCatalogue::ScheduledRun> inSight =
            schedule != nullptr ? LiveEventCatalogue::RunInSight(entry, *schedule, context.nowMs) : std::nullopt;
        const std::string liveEventId =
            inSight ? inSight->liveEventId : fmt::format("{}_at_{}", entry.liveEventConfigId, context.nowMs);
        const int64_t length = inSight ? inSight->endsOnMs - inSight->startsOnMs : LiveEventCatalogue::kOnDemandRunMs;
        LiveEventPlayerStateDto run =
            catalogue.MakeRun(entry, schedule, liveEventId, context.nowMs, context.nowMs + length, {});
        answer.liveEvents.push_back(run);
        LiveEventCatalogue::HandOut(context.player, entry, std::move(run));
    }
    answer.unitModifiers = context.player.hero->liveEvents->unitModifiers;
    return GameEventOutcome::Success(ToJson(answer));
}

/// Whether the item is the own currency of one of the events, or of an event inside one, that has ended and is not yet
/// claimed: what the device throws away of it once the end's trade-in has bought what it could, just before it claims
/// the event, whose claim asks for none of it to be left.
bool IsLeftOverCurrency(const std::vector<LiveEventPlayerStateDto>& events, std::string_view itemId, int64_t nowMs) {
    for (const LiveEventPlayerStateDto& event : events) {
        const bool ended = !event.claimed && !event.endsOn.empty() && ReadMs(event.endsOn) < nowMs;
        if (ended && event.config) {
            const std::string* currency = event.config->parameters.Find("Currency");
            if ((currency != nullptr && *currency == itemId) || event.config->currencyItemId == itemId) {
                return true;
            }
        }
        if (IsLeftOverCurrency(event.childEvents, itemId, nowMs)) {
            return true;
        }
    }
    return false;
}

/// The developers' discard of any item, which the device also sends, flagged as a cheat, for the currency that an
/// ended event's trade-in leaves: that one is taken from every player, and nothing else without cheats.
GameEventOutcome DiscardItem(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<DiscardItemRequestDto>(event.eventData.text);
    if (auto refusal = GameEventRefusals::UnlessCheat(context, event)) {
        if (!IsLeftOverCurrency(context.player.hero->liveEvents->liveEvents, request.itemId, context.nowMs)) {
            return *refusal;
        }
    }
    if (request.amount <= 0) {
        return GameEventRefusals::BadRequest("An amount to discard is more than none");
    }
    auto& items = context.player.hero->inventory->items;
    const auto held = std::ranges::find(items, request.itemId, &ItemAmountDto::itemId);
    if (held == items.end()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotEnough,
                                        fmt::format("The player holds no {}", request.itemId));
    }
    // The device discards what it holds, which may be less than it asks when the two disagree.
    held->amount -= std::min(held->amount, request.amount);
    if (held->amount == 0) {
        items.erase(held);
    }
    return GameEventOutcome::Success();
}

/// Sets the tier of the treasure hunt that the player's event encounters name, within the hunt's tiers.
GameEventOutcome CheatSetTreasureHuntData(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetTreasureHuntDataRequestDto>(event.eventData.text);
    int updated = 0;
    for (LiveEventPlayerStateDto& liveEvent : context.player.hero->liveEvents->liveEvents) {
        if (!liveEvent.config) {
            continue;
        }
        for (LiveEventEncounterPlayerStateDto& encounter : liveEvent.config->encounters) {
            if (!encounter.gameMode || !encounter.gameMode->treasureHunt ||
                encounter.gameMode->treasureHunt->treasureHuntProgressId != request.treasureHuntProgressId) {
                continue;
            }
            TreasureHuntEncounterDto& hunt = *encounter.gameMode->treasureHunt;
            const TreasureHuntConfig* config =
                context.content->treasureHunts
                    ? context.content->treasureHunts->GetTreasureHuntConfig(hunt.treasureHuntConfigId)
                    : nullptr;
            const int highest = config != nullptr ? std::max(0, static_cast<int>(config->tiers.size()) - 1) : 0;
            hunt.tier = std::clamp(request.tier, 0, highest);
            hunt.highestTier = std::max(hunt.highestTier, hunt.tier);
            ++updated;
        }
    }
    if (updated == 0) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("No live event of the player has the treasure hunt {}", request.treasureHuntProgressId));
    }
    return GameEventOutcome::Success();
}

/// Sets which encounter of a treasure-caves event the player is at and how much it has collected there, within the
/// event's encounters and what each needs, as the device clamps them.
GameEventOutcome CheatSetTreasureCavesLiveEventData(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetTreasureCavesLiveEventDataRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
    if (liveEvent == nullptr || !liveEvent->config || !liveEvent->config->treasureCaves ||
        liveEvent->config->treasureCaves->numNeeded.empty()) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} is no treasure-caves event of the player", request.liveEventId));
    }
    TreasureCavesLiveEventStateDto& caves = *liveEvent->config->treasureCaves;
    const int last = static_cast<int>(caves.numNeeded.size()) - 1;
    caves.encounterIndex = std::clamp(request.encounterIndex, 0, last);
    const int needed = caves.numNeeded[static_cast<size_t>(caves.encounterIndex)];
    caves.numCollected = std::clamp(request.numCollected, 0, std::max(0, needed - 1));
    return GameEventOutcome::Success();
}

}  // namespace

void AddLiveEventHandlers(GameEventHandlers& handlers) {
    handlers.AddNeedingConfig({
        {"START_LIVE_EVENT_2", StartLiveEvent},
        {"CLAIM_LIVE_EVENT", ClaimLiveEvent},
        {"GET_LIVE_EVENTS", GetLiveEvents},
        {"SET_LIVE_EVENT_PROPERTY", SetLiveEventProperty},
        {"CLAIM_REWARD", ClaimReward},
        {"CHEAT__RESET_COOLDOWNS", CheatResetCooldowns},
        {"CHEAT__GET_ALL_MOBS", CheatGetAllMobs},
        {"CLAIM_SCORE_TIER_REWARD", ClaimScoreTierReward},
        {"CLAIM_ALL_SCORE_TIER_REWARDS", ClaimAllScoreTierRewards},
        {"CHEAT__DISCARD_ITEM", DiscardItem},
    });
    handlers.AddCheats({
        {"CHEAT__UPDATE_LIVE_EVENT", CheatUpdateLiveEvent},
        {"CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS", CheatUpdateScoreForScorePools},
        {"CHEAT__GRANT_VIP_PASS", CheatGrantVipPass},
        {"CHEAT__START_LIVE_EVENT_2", CheatStartLiveEvent},
        {"CHEAT__LIST_ALL_LIVE_EVENTS_2", CheatListLiveEvents},
        {"CHEAT__RESET_LIVE_EVENT", CheatResetLiveEvent},
        {"CHEAT__SET_TREASURE_HUNT_DATA", CheatSetTreasureHuntData},
        {"CHEAT__SET_TREASURE_CAVES_LIVE_EVENT_DATA", CheatSetTreasureCavesLiveEventData},
    });
}

}  // namespace grix
