// The live events of this back end: the battle-pass season, authored here, one season after the other.

#include "server/ServerLiveEvents.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>

#include "content/loot/Reward.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/StoreConfigDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "server/GameEventHandlers.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
/// The first season began on the first Monday of 2024, midnight UTC; each one after it follows at once.
constexpr int64_t kFirstSeasonMs = 1704067200000LL;
/// The season's quests, by content id: each counts battles, and its reward carries the season's points.
constexpr std::initializer_list<const char*> kSeasonQuests = {"quest_battlepass_win", "quest_battlepass_play"};

RewardConfigDto Items(std::initializer_list<std::pair<const char*, int>> items) {
    RewardConfigDto reward;
    for (const auto& [itemId, amount] : items) {
        reward.items.insert_or_assign(itemId, LootItemDto{.min = amount});
    }
    return reward;
}

/// The free lane pays gold and energy, every fifth tier gems; the VIP lane more of each and transmutation dust.
RewardConfigDto TierReward(int tier, bool vip) {
    if ((tier + 1) % 5 == 0) {
        return vip ? Items({{"currency_diamonds", 60}, {"currency_gold", 2000}}) : Items({{"currency_diamonds", 20}});
    }
    if (tier % 2 == 0) {
        return vip ? Items({{"currency_gold", 800}, {"currency_energy", 10}}) : Items({{"currency_gold", 300}});
    }
    return vip ? Items({{"currency_gem_transmutation", 40}}) : Items({{"currency_energy", 5}});
}

ScoreRewardsDto Lane(const char* laneId, const std::string& vipProductId) {
    const bool vip = !vipProductId.empty();
    ScoreRewardsDto lane;
    lane.scoreTierRewardId = laneId;
    for (int tier = 0; tier < ServerLiveEvents::kTiers; ++tier) {
        lane.tiers.push_back({.score = ServerLiveEvents::kPointsPerTier, .reward = TierReward(tier, vip)});
    }
    if (vip) {
        LockConfigDto lock;
        lock.products.push_back(ProductLockDto{.productId = vipProductId, .minActivations = 1});
        lane.availabilityLock = lock;
    }
    return lane;
}

/// The VIP lane's product: priced in money, which this back end never takes, so the client shows it as not for
/// sale.
ProductConfigDto VipProduct() {
    ProductConfigDto product;
    product.name = "term:products/product_battle_pass_vip";
    product.type = "Product";
    product.purchaseCooldown = CooldownConfigDto{.maxActivations = 1};
    ProductContentConfigDto& tier = product.contentTiers.emplace_back();
    tier.cost = ProductCostConfigDto{};
    tier.realMoneyProductId = "grix.battlepass.vip";
    tier.reward = Items({{"currency_diamonds", 50}});
    return product;
}

std::string SeasonPool(int64_t slot) {
    return slot % 2 == 0 ? "score_pool_battlepass_even" : "score_pool_battlepass_odd";
}

std::string Ms(int64_t ms) {
    return std::to_string(ms);
}

int64_t ReadMs(const std::string& text, int64_t fallback) {
    if (text.empty()) {
        return fallback;
    }
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

ScorePoolDto& Pool(PlayerStateDto& player, const std::string& scorePoolId) {
    auto& pools = player.hero->scorePools->scorePools;
    auto found = std::ranges::find(pools, scorePoolId, &ScorePoolDto::scorePoolId);
    if (found == pools.end()) {
        pools.push_back(ScorePoolDto{.scorePoolId = scorePoolId});
        found = std::prev(pools.end());
    }
    return *found;
}

/// How many tiers of the lane a score has passed: each tier asks for its own points on top of those before.
int TiersReached(const ScoreRewardsDto& lane, int score) {
    int needed = 0;
    for (size_t tier = 0; tier < lane.tiers.size(); ++tier) {
        needed += lane.tiers[tier].score;
        if (needed > score) {
            return static_cast<int>(tier);
        }
    }
    return static_cast<int>(lane.tiers.size());
}

}  // namespace

int64_t ServerLiveEvents::SlotOf(int64_t nowMs) {
    return std::max<int64_t>(0, (nowMs - kFirstSeasonMs) / (kSeasonDays * kDayMs));
}

LiveEventPlayerStateDto ServerLiveEvents::Season(int64_t nowMs) {
    const int64_t slot = SlotOf(nowMs);
    return SeasonOfSlot(slot, kFirstSeasonMs + slot * kSeasonDays * kDayMs);
}

LiveEventPlayerStateDto ServerLiveEvents::SeasonOfSlot(int64_t slot, int64_t startsOn) {
    const int64_t endsOn = startsOn + kSeasonDays * kDayMs;

    LiveEventPlayerStateDto season;
    season.liveEventConfigId = kSeasonConfigId;
    season.liveEventId = fmt::format("{}_{}", kSeasonConfigId, slot + 1);
    season.type = "Season";
    season.name = "battlepass/season_1_name";
    season.startsOn = Ms(startsOn);
    season.endsOn = Ms(endsOn);
    season.visibleFrom = Ms(startsOn);
    season.visibleUntil = Ms(endsOn + kSeasonVisibleDaysAfter * kDayMs);

    LiveEventConfigPlayerStateDto& config = season.config.emplace();
    config.parameters["battlepass_event"] = "true";
    // Seasons take turns with two pools of the content, which sums what each season's quests add to its pool: the
    // season before keeps its score while it stays in sight, and a pool is emptied when a new season takes it up.
    config.scorePoolId = SeasonPool(slot);
    config.scorePools[kPointsId] = config.scorePoolId;
    // Each season sells a pass of its own, since a season that has ended stays in sight beside the next.
    const std::string vipProductId = fmt::format("{}_{}", kVipProduct, season.liveEventId);
    config.scoreRewardsLanes.push_back(Lane(kFreeLane, ""));
    config.scoreRewardsLanes.push_back(Lane(kVipLane, vipProductId));
    LiveEventProductsPlayerStateDto& products = config.products.emplace();
    products.configs.push_back(DynamicProductDto{.productId = vipProductId, .product = VipProduct()});
    // The client takes an event's products only with their states: the pass, not bought.
    products.states.push_back(ProductPlayerStateDto{.productId = vipProductId});
    LiveEventQuestsPlayerStateDto& quests = config.quests.emplace();
    for (const char* questConfigId : kSeasonQuests) {
        QuestPlayerStateDto quest;
        quest.questId = fmt::format("{}_{}", questConfigId, season.liveEventId);
        quest.questConfigId = questConfigId;
        quest.questStatus = "ACTIVE";
        quest.createdOn = season.startsOn;
        quest.startedOn = season.startsOn;
        quest.startsOn = season.startsOn;
        quest.endsOn = season.endsOn;
        // One objective each, counting battles.
        quest.objectives.push_back(QuestObjectivePlayerStateDto{.type = "PlayLocations"});
        quests.states.push_back(std::move(quest));
    }
    return season;
}

bool ServerLiveEvents::Refresh(PlayerStateDto& player, int64_t nowMs) {
    std::vector<LiveEventPlayerStateDto>& events = player.hero->liveEvents->liveEvents;
    const size_t before = events.size();
    std::erase_if(events, [nowMs](const LiveEventPlayerStateDto& event) {
        const bool outOfSight = !event.visibleUntil.empty() && ReadMs(event.visibleUntil, nowMs) < nowMs;
        return outOfSight && (event.claimed || !event.started);
    });
    bool changed = events.size() != before;
    if (player.hero->debugData && player.hero->debugData->noLiveEvents) {
        // A developer asked for a player without live events.
        return changed;
    }
    const LiveEventPlayerStateDto current = Season(nowMs);
    if (ReadMs(current.startsOn, nowMs) <= nowMs && Find(player, current.liveEventId) == nullptr) {
        std::erase_if(player.hero->scorePools->scorePools,
                      [&current](const ScorePoolDto& pool) { return pool.scorePoolId == current.config->scorePoolId; });
        events.push_back(current);
        changed = true;
    }
    return changed;
}

LiveEventPlayerStateDto* ServerLiveEvents::Find(PlayerStateDto& player, std::string_view liveEventId) {
    auto& events = player.hero->liveEvents->liveEvents;
    const auto found = std::ranges::find(events, liveEventId, &LiveEventPlayerStateDto::liveEventId);
    return found != events.end() ? &*found : nullptr;
}

QuestPlayerStateDto* ServerLiveEvents::FindQuest(PlayerStateDto& player, std::string_view questId,
                                                 LiveEventPlayerStateDto** owner) {
    for (LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
        if (!event.config || !event.config->quests) {
            continue;
        }
        auto& states = event.config->quests->states;
        const auto found = std::ranges::find(states, questId, &QuestPlayerStateDto::questId);
        if (found != states.end()) {
            if (owner != nullptr) {
                *owner = &event;
            }
            return &*found;
        }
    }
    return nullptr;
}

int ServerLiveEvents::Score(const PlayerStateDto& player, const LiveEventPlayerStateDto& liveEvent) {
    if (!liveEvent.config || liveEvent.config->scorePoolId.empty()) {
        return 0;
    }
    const auto& pools = player.hero->scorePools->scorePools;
    const auto pool = std::ranges::find(pools, liveEvent.config->scorePoolId, &ScorePoolDto::scorePoolId);
    if (pool == pools.end()) {
        return 0;
    }
    int64_t total = 0;
    for (const ScorePoolContributorDto& contributor : pool->contributors) {
        for (const ScoreEntryDto& entry : contributor.entries) {
            total += entry.score;
        }
    }
    return static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

void ServerLiveEvents::AddScore(PlayerStateDto& player, LiveEventPlayerStateDto& liveEvent, int score,
                                const std::string& contributor) {
    if (score <= 0 || !liveEvent.config || liveEvent.config->scorePoolId.empty()) {
        return;
    }
    const int before = Score(player, liveEvent);
    ScorePoolDto& pool = Pool(player, liveEvent.config->scorePoolId);
    auto entry = std::ranges::find(pool.contributors, contributor, &ScorePoolContributorDto::scoreContributorId);
    if (entry == pool.contributors.end()) {
        pool.contributors.push_back(ScorePoolContributorDto{.scoreContributorId = contributor});
        entry = std::prev(pool.contributors.end());
    }
    entry->entries.push_back(ScoreEntryDto{.score = score});
    const int after = Score(player, liveEvent);
    for (ScoreRewardsDto& lane : liveEvent.config->scoreRewardsLanes) {
        for (int tier = TiersReached(lane, before); tier < TiersReached(lane, after); ++tier) {
            lane.claimableRewards.push_back(
                ScoreRewardDto{.scoreIndex = tier, .reward = lane.tiers[static_cast<size_t>(tier)].reward});
        }
    }
}

void ServerLiveEvents::ContributePoints(GameEventContext& context, LiveEventPlayerStateDto& liveEvent,
                                        const Reward& reward) {
    if (!liveEvent.config) {
        return;
    }
    for (const auto& [pointsId, amount] : reward.points) {
        const std::string* pool = liveEvent.config->scorePools.Find(pointsId);
        if (pool != nullptr && *pool == liveEvent.config->scorePoolId) {
            AddScore(context.player, liveEvent, amount, liveEvent.liveEventId);
        }
    }
}

}  // namespace grix
