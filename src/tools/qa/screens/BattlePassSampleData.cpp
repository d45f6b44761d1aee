#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/settings/Locks.h"
#include "core/time/TimeManager.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventQuestsProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {

namespace {

constexpr const char* kSeasonId = "battlepass_season_1";
constexpr const char* kEndedSeasonId = "battlepass_season_0";
constexpr const char* kScorePoolId = "score_pool_event";
constexpr const char* kVipProductId = "product_battle_pass_vip";
constexpr int kTiers = 10;
constexpr int kPointsPerTier = 100;
/// Five tiers reached, a little way into the sixth.
constexpr int kPoints = 5 * kPointsPerTier + 40;

RewardConfigDto Items(std::initializer_list<std::pair<const char*, int>> items) {
    RewardConfigDto reward;
    for (const auto& [itemId, amount] : items) {
        reward.items[itemId] = LootItemDto{.min = amount};
    }
    return reward;
}

/// The free lane pays gold and energy, every fifth tier gems; the VIP lane more of each and dust.
RewardConfigDto TierReward(int tier, bool vip) {
    if ((tier + 1) % 5 == 0) {
        return vip ? Items({{"currency_diamonds", 60}, {"currency_gold", 2000}}) : Items({{"currency_diamonds", 20}});
    }
    if (tier % 2 == 0) {
        return vip ? Items({{"currency_gold", 800}, {"currency_energy", 10}}) : Items({{"currency_gold", 300}});
    }
    return vip ? Items({{"currency_gem_transmutation", 40}}) : Items({{"currency_energy", 5}});
}

ScoreRewardsProgressionData Lane(const char* laneId, bool vip) {
    ScoreRewardsProgressionData lane;
    lane.scoreTierRewardId = laneId;
    for (int tier = 0; tier < kTiers; ++tier) {
        lane.tiers.push_back({.score = kPointsPerTier, .rewardConfig = TierReward(tier, vip)});
    }
    if (vip) {
        LockConfigDto lock;
        lock.products.push_back(ProductLockDto{.productId = kVipProductId, .minActivations = 1});
        lane.availabilityLock = lock;
    }
    return lane;
}

/// The VIP lane's product, as the server describes it with its season: priced in money, which this game never
/// takes, so it shows as not for sale.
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

/// The season's quests as the samples show them: the first done and waiting for its claim, the other under way.
void PlayQuests(LiveEventProgressionData& season) {
    int played = 3;
    for (const auto& [stateId, progress] : season.quests->states) {
        if (!progress->started && season.activeTimeSlot) {
            progress->Start(season.activeTimeSlot->start);
        }
        progress->AddProgress(0, played - progress->GetProgress(0));
        played = 4;
    }
}

/// Five tiers reached, a little way into the sixth.
void Score(ScreenSampleContext& context, LiveEventProgressionData& season) {
    const int before = context.progression.userProgressionData.scorePools.GetScore(season.scorePoolId);
    context.progression.userProgressionData.scorePools.ContributeScore(kPoints - before, season.scorePoolId,
                                                                       season.liveEventId);
    for (ScoreRewardsProgressionData& lane : season.scoreRewardLanes) {
        lane.ScoreUpdated(before, kPoints);
    }
}

}  // namespace

std::shared_ptr<LiveEventProgressionData> BattlePass(ScreenSampleContext& context, bool ended) {
    UserProgressionData& player = context.progression.userProgressionData;
    // Far enough on for the pass, on the device.
    player.hero.level = std::max(player.hero.level, context.content.locks->battlePass.minHeroLevel);
    if (!ended) {
        // The season of the moment comes from the back end; the sample plays it on from there.
        if (std::shared_ptr<LiveEventProgressionData> served = player.liveEvents.GetCurrentBattlePassEvent();
            served != nullptr && served->quests) {
            if (player.scorePools.GetScore(served->scorePoolId) < kPoints) {
                PlayQuests(*served);
                Score(context, *served);
            }
            return served;
        }
    }
    // Without a back end, and for a season that has ended, the season is made on the device.
    const char* seasonId = ended ? kEndedSeasonId : kSeasonId;
    if (std::shared_ptr<LiveEventProgressionData> existing = player.liveEvents.GetLiveEvent(seasonId, false)) {
        return existing;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    auto season = std::make_shared<LiveEventProgressionData>();
    season->liveEventId = seasonId;
    season->liveEventConfigId = seasonId;
    season->name = ended ? "battlepass/season_0_name" : "battlepass/season_1_name";
    season->type = LiveEventType::Season;
    season->started = true;
    season->startedOn = now - TimeSpan::FromDays(20);
    season->activeTimeSlot = ended ? TimeSlot{now - TimeSpan::FromDays(28), now - TimeSpan::FromHours(1)}
                                   : TimeSlot{now - TimeSpan::FromDays(20), now + TimeSpan::FromDays(8)};
    season->visibleUntil = ended ? now + TimeSpan::FromDays(3) : now + TimeSpan::FromDays(11);
    season->parameters["battlepass_event"] = "true";
    season->scorePoolId = std::string(kScorePoolId) + "_" + seasonId;
    season->scorePools["battlepass_points"] = season->scorePoolId;
    season->quests = LiveEventQuestsProgressionData{};
    season->quests->numClaimedQuests = 11;
    for (const char* questId : {"quest_battlepass_win", "quest_battlepass_play"}) {
        const std::string stateId = std::string(questId) + "_" + seasonId;
        auto quest = std::make_shared<QuestInstanceConfig>();
        quest->questId = stateId;
        quest->questConfigId = questId;
        quest->questStateId = stateId;
        quest->startsOn = season->activeTimeSlot->start;
        quest->endsOn = season->activeTimeSlot->end;
        auto progress = std::make_shared<QuestProgressionData>();
        progress->Start(season->activeTimeSlot->start);
        season->quests->quests[stateId] = quest;
        season->quests->states[stateId] = progress;
    }
    season->products = LiveEventProductsProgressionData{};
    season->products->configs.push_back(DynamicProductDto{.productId = kVipProductId, .product = VipProduct()});
    season->scoreRewardLanes.push_back(Lane("battlepass_free", false));
    season->scoreRewardLanes.push_back(Lane("battlepass_vip", true));
    if (!player.liveEvents.Add(season, &context.progression.universe)) {
        throw std::runtime_error("the sample battle pass did not bind to the content");
    }
    PlayQuests(*season);
    Score(context, *season);
    return season;
}

}  // namespace grix::SampleData
