// Live events: the battle-pass season that this back end hands out, started and claimed by the client, its client
// properties kept, and its lanes' tiers claimed one or all at once.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/LiveEventResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerLiveEvents.h"

namespace grix {
namespace {

/// The most tiers that one claim of a lane takes, as the client sends them.
constexpr size_t kMostTiersInOneClaim = 100;
constexpr int64_t kCheatVisibleAfterEndMs = 120LL * 60 * 1000;

int64_t ReadMs(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

bool IsActive(const LiveEventPlayerStateDto& event, int64_t nowMs) {
    return ReadMs(event.startsOn) <= nowMs && (event.endsOn.empty() || nowMs <= ReadMs(event.endsOn));
}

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
    // Any status but "Started" makes the client let the event go.
    if (liveEvent == nullptr) {
        answer.status = "NotFound";
    } else if (liveEvent->type != "Season" || !IsActive(*liveEvent, context.nowMs)) {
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
    return GameEventOutcome::Success();
}

GameEventOutcome GetLiveEvents(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetLiveEventsRequestDto>(event.eventData.text);
    GetLiveEventsResponseDto answer;
    for (const LiveEventPlayerStateDto& liveEvent : context.player.hero->liveEvents->liveEvents) {
        const bool named =
            request.liveEventIds.empty() ||
            std::ranges::find(request.liveEventIds, liveEvent.liveEventId) != request.liveEventIds.end() ||
            std::ranges::find(request.liveEventIds, liveEvent.liveEventConfigId) != request.liveEventIds.end();
        if (named) {
            answer.liveEvents.push_back(liveEvent);
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome SetLiveEventProperty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetLiveEventPropertyRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, request.liveEventId);
    if (liveEvent == nullptr || !liveEvent->config) {
        return NoSuchEvent(request.liveEventId);
    }
    for (const auto& [key, value] : request.data) {
        liveEvent->config->clientProperties.insert_or_assign(key, value);
    }
    return GameEventOutcome::Success();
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
            ++updated;
        }
    }
    if (updated == 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No live event of the player has that pool");
    }
    return GameEventOutcome::Success();
}

}  // namespace

void AddLiveEventHandlers(GameEventHandlers& handlers) {
    handlers.AddNeedingConfig({
        {"START_LIVE_EVENT_2", StartLiveEvent},
        {"CLAIM_LIVE_EVENT", ClaimLiveEvent},
        {"GET_LIVE_EVENTS", GetLiveEvents},
        {"SET_LIVE_EVENT_PROPERTY", SetLiveEventProperty},
        {"CLAIM_SCORE_TIER_REWARD", ClaimScoreTierReward},
        {"CLAIM_ALL_SCORE_TIER_REWARDS", ClaimAllScoreTierRewards},
    });
    handlers.AddCheats({
        {"CHEAT__UPDATE_LIVE_EVENT", CheatUpdateLiveEvent},
        {"CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS", CheatUpdateScoreForScorePools},
        {"CHEAT__GRANT_VIP_PASS", CheatGrantVipPass},
    });
}

}  // namespace grix
