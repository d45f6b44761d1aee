// The rules of the player's live events that several features share: their quests, their score and its tiers.

#include "server/ServerLiveEvents.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/loot/ScorePoolsConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/parser/ProductReaders.h"
#include "content/store/Product.h"
#include "messages/config/StoreConfigDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "server/GameEventHandlers.h"

namespace grix {
namespace {

// Finds the score pool of that id or adds an empty one, so that a caller can write to it at once.
// The hero and its score pools must be present. The reference leads into a vector that may grow
// here, so it holds only until the next call that adds a pool.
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
    // Tiers of 100, 150 and 200 points are passed at 100, 250 and 450 in total. A score of 250
    // gives 2, since meeting the sum exactly counts as passing it, and 249 gives 1.
    int needed = 0;
    for (size_t tier = 0; tier < lane.tiers.size(); ++tier) {
        needed += lane.tiers[tier].score;
        if (needed > score) {
            return static_cast<int>(tier);
        }
    }
    // The score covers the whole lane. A lane without tiers ends here as well, with 0.
    return static_cast<int>(lane.tiers.size());
}

// Looks at an event, then at everything below it, before the next event of the list. The pointer
// leads into the player's own vectors, so adding or erasing events may leave it dangling.
LiveEventPlayerStateDto* FindIn(std::vector<LiveEventPlayerStateDto>& events, std::string_view liveEventId) {
    for (LiveEventPlayerStateDto& event : events) {
        if (event.liveEventId == liveEventId) {
            return &event;
        }
        if (LiveEventPlayerStateDto* child = FindIn(event.childEvents, liveEventId)) {
            return child;
        }
    }
    return nullptr;
}

/// Each tier that a lane's score passed from before to after waits to be claimed.
void QueueTiers(LiveEventPlayerStateDto& liveEvent, int before, int after) {
    for (ScoreRewardsDto& lane : liveEvent.config->scoreRewardsLanes) {
        // The count before is also the index of the first tier newly passed: going from 1 tier to
        // 3 queues the tiers with index 1 and 2. Nothing is queued when the score stays or falls.
        // Entries already queued are not compared, so callers must not pass the same stretch of
        // score twice.
        for (int tier = TiersReached(lane, before); tier < TiersReached(lane, after); ++tier) {
            lane.claimableRewards.push_back(
                ScoreRewardDto{.scoreIndex = tier, .reward = lane.tiers[static_cast<size_t>(tier)].reward});
        }
    }
}

}  // namespace

// The reward returned is not a copy but a pointer into the hunt's config, so it must not be kept
// for longer than that config.
const RewardConfigDto* ServerLiveEvents::TreasureHuntTierReward(const GameConfig& content,
                                                                const TreasureHuntEncounterDto& hunt) {
    // A hunt at tier 3 pays when its highest tier is 3 and its highest claimed tier is 2 or
    // absent. It pays nothing once tier 3 is claimed, or when tier 2 is played again.
    if (hunt.tier < 0 || hunt.tier != hunt.highestTier ||
        (hunt.highestClaimedTier && *hunt.highestClaimedTier >= hunt.tier)) {
        return nullptr;
    }
    const TreasureHuntConfig* config =
        content.treasureHunts ? content.treasureHunts->GetTreasureHuntConfig(hunt.treasureHuntConfigId) : nullptr;
    // The clamp below needs at least one tier: an empty list would give it an upper bound of -1,
    // under its lower bound of 0.
    if (config == nullptr || config->tiers.empty()) {
        return nullptr;
    }
    // Past the last tier the hunt stays on it.
    const size_t index = static_cast<size_t>(std::clamp(hunt.tier, 0, static_cast<int>(config->tiers.size()) - 1));
    // With five tiers, a hunt at tier 7 reads index 4. A tier may have no first-time reward, which
    // gives null.
    const std::optional<RewardConfigDto>& reward = config->tiers[index].firstTimeTierUpReward;
    return reward ? &*reward : nullptr;
}

// Only the top level of the player's events is searched, so the id of a child event changes
// nothing.
void ServerLiveEvents::LetGo(PlayerStateDto& player, std::string_view liveEventId) {
    auto& events = player.hero->liveEvents->liveEvents;
    const auto found = std::ranges::find(events, liveEventId, &LiveEventPlayerStateDto::liveEventId);
    if (found == events.end()) {
        return;
    }
    if (found->config) {
        std::vector<std::string> pools;
        for (const auto& [pointsId, scorePoolId] : found->config->scorePools) {
            pools.push_back(scorePoolId);
        }
        // The event's main pool is added in case the mapping above does not name it. An id listed
        // twice does no harm, as the list is only searched.
        pools.push_back(found->config->scorePoolId);
        for (ScorePoolDto& pool : player.hero->scorePools->scorePools) {
            if (std::ranges::find(pools, pool.scorePoolId) != pools.end()) {
                // The pool itself stays in the player's state with its id. Its score reads as 0
                // from here on, and the next points for it go into the same pool.
                pool.contributors.clear();
            }
        }
    }
    // The erase comes last because the pool ids are read from the event's config. It also moves
    // the events behind this one, so pointers to them no longer hold.
    events.erase(found);
}

LiveEventPlayerStateDto* ServerLiveEvents::Find(PlayerStateDto& player, std::string_view liveEventId) {
    return FindIn(player.hero->liveEvents->liveEvents, liveEventId);
}

namespace {

/// The description of the product among the events, and their children, that run at the time.
/// A product that trades an event's left-over currency in, which the player buys once the event is over.
bool IsTradeIn(const ProductConfigDto& product) {
    // The tag counts on the product itself or on any one of its content tiers.
    const auto tagged = [](const std::vector<std::string>& tags) {
        return std::ranges::find(tags, std::string_view("TradeIn")) != tags.end();
    };
    return tagged(product.tags) ||
           std::ranges::any_of(product.contentTiers,
                               [&tagged](const ProductContentConfigDto& tier) { return tagged(tier.tags); });
}

// Each event is judged by its own times, so the children of an event that is not running are still
// searched. When several events sell the same id, the first one met wins.
const DynamicProductDto* FindProductIn(const std::vector<LiveEventPlayerStateDto>& events, std::string_view productId,
                                       int64_t nowMs) {
    for (const LiveEventPlayerStateDto& event : events) {
        const bool running = ServerLiveEvents::IsActive(event, nowMs);
        // After its end and until it is claimed, an event still sells what trades its currency in.
        const bool over = !event.claimed && !event.endsOn.empty() && ServerLiveEvents::ReadMs(event.endsOn) < nowMs;
        // An event that ends at 1000 still runs at 1000 and is over from 1001. From then on it
        // sells only its trade-ins, and nothing once it is claimed. An event without an end is
        // never over.
        if (event.config && event.config->products && (running || over)) {
            for (const DynamicProductDto& product : event.config->products->configs) {
                // An entry without a description is passed over, which is why FindEventProduct can
                // read the description of what it gets without a check.
                if (product.productId == productId && product.product && (running || IsTradeIn(*product.product))) {
                    return &product;
                }
            }
        }
        if (const DynamicProductDto* child = FindProductIn(event.childEvents, productId, nowMs)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const Product> ServerLiveEvents::FindEventProduct(PlayerStateDto& player, const GameConfig& content,
                                                                  std::string_view productId, int64_t nowMs) {
    if (!player.hero || !player.hero->liveEvents) {
        return nullptr;
    }
    const DynamicProductDto* found = FindProductIn(player.hero->liveEvents->liveEvents, productId, nowMs);
    if (found == nullptr) {
        return nullptr;
    }
    // The product is parsed anew on each call, from the description in the player's state. If
    // parsing gives null, that null is what the caller gets.
    std::shared_ptr<Product> product =
        GameConfigParser::ParseProduct(found->productId, *found->product, content, ProductType::MilestoneOffer);
    // The model has to be set up here, while the product can still be changed: callers receive it
    // as const.
    if (product != nullptr) {
        product->InitModel(content);
    }
    return product;
}

// The result is the top-level event above the child, however deep the child lies. For a grandchild
// that is not its direct parent.
LiveEventPlayerStateDto* ServerLiveEvents::FindParent(PlayerStateDto& player, std::string_view liveEventId) {
    for (LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
        if (FindIn(event.childEvents, liveEventId) != nullptr) {
            return &event;
        }
    }
    return nullptr;
}

int64_t ServerLiveEvents::ReadMs(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    try {
        // stoll throws for text that does not start with a number and for a number beyond 64 bits.
        // Both become 0, the same as no time at all.
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

bool ServerLiveEvents::IsActive(const LiveEventPlayerStateDto& liveEvent, int64_t nowMs) {
    // An event without a start reads as 0 and so has begun long ago. The missing end is tested
    // before it is read, because reading it would give 0 and make the event look long over.
    return ReadMs(liveEvent.startsOn) <= nowMs && (liveEvent.endsOn.empty() || nowMs <= ReadMs(liveEvent.endsOn));
}

// Only top-level events are searched, not their children. The owner may be null when the caller
// does not need it, and it is left untouched when no quest is found.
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

// The score is not stored anywhere but summed from the pool's entries on each call. A pool that
// does not exist counts as 0 and is not created, unlike in Pool.
int ServerLiveEvents::Score(const PlayerStateDto& player, const LiveEventPlayerStateDto& liveEvent) {
    if (!liveEvent.config || liveEvent.config->scorePoolId.empty()) {
        return 0;
    }
    const auto& pools = player.hero->scorePools->scorePools;
    const auto pool = std::ranges::find(pools, liveEvent.config->scorePoolId, &ScorePoolDto::scorePoolId);
    if (pool == pools.end()) {
        return 0;
    }
    // The sum is kept in 64 bits so that large entries cannot overflow it: two entries of
    // 2000000000 give 4000000000, which is returned as 2147483647. A negative sum is returned as
    // 0.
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
    // The old score must be read before the new entry goes in, since the tiers to queue are those
    // between the two readings.
    const int before = Score(player, liveEvent);
    ScorePoolDto& pool = Pool(player, liveEvent.config->scorePoolId);
    auto entry = std::ranges::find(pool.contributors, contributor, &ScorePoolContributorDto::scoreContributorId);
    if (entry == pool.contributors.end()) {
        pool.contributors.push_back(ScorePoolContributorDto{.scoreContributorId = contributor});
        entry = std::prev(pool.contributors.end());
    }
    // Here each call adds an entry, whatever the pool's type: 30 and then 20 from one contributor
    // count as 50. AddEncounterScore is the one that heeds the type.
    entry->entries.push_back(ScoreEntryDto{.score = score});
    QueueTiers(liveEvent, before, Score(player, liveEvent));
}

void ServerLiveEvents::MoveLanes(LiveEventPlayerStateDto& liveEvent, int before, int after) {
    // QueueTiers reads the config without a check, so an event without one has to stop here.
    if (liveEvent.config && after > before) {
        QueueTiers(liveEvent, before, after);
    }
}

void ServerLiveEvents::AddEncounterScore(PlayerStateDto& player, const GameConfig& content,
                                         const std::vector<LiveEventPlayerStateDto*>& events,
                                         const std::vector<std::string>& scorePoolIds, const std::string& contributor,
                                         int score) {
    if (score <= 0 || scorePoolIds.empty()) {
        return;
    }
    // The scores of all the events are taken before any pool changes, since one pool can count for
    // more than one of them. A null event still gets a 0, which keeps the two lists in step by
    // index.
    std::vector<int> before;
    for (const LiveEventPlayerStateDto* event : events) {
        before.push_back(event != nullptr ? Score(player, *event) : 0);
    }
    for (const std::string& scorePoolId : scorePoolIds) {
        ScorePoolDto& pool = Pool(player, scorePoolId);
        auto entry = std::ranges::find(pool.contributors, contributor, &ScorePoolContributorDto::scoreContributorId);
        if (entry == pool.contributors.end()) {
            pool.contributors.push_back(ScorePoolContributorDto{.scoreContributorId = contributor});
            entry = std::prev(pool.contributors.end());
        }
        // As the device counts it: a pool of the highest keeps one entry, the contributor's best.
        if (content.GetScorePoolConfig(scorePoolId).scorePoolType == ScorePoolType::Highest &&
            !entry->entries.empty()) {
            // Scores of 40, 25 and 60 from one contributor leave a single entry of 60, where a
            // summing pool would hold 125. Score still adds up the bests of different
            // contributors.
            entry->entries.front().score = std::max(entry->entries.front().score, score);
        } else {
            entry->entries.push_back(ScoreEntryDto{.score = score});
        }
    }
    // Tiers are queued once all the pools are filled, so an event that gains from the battle has
    // its whole step from old to new score handled in one go.
    for (size_t index = 0; index < events.size(); ++index) {
        if (events[index] != nullptr && events[index]->config) {
            QueueTiers(*events[index], before[index], Score(player, *events[index]));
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
        // Points count only if the event maps them to its main score pool. Those mapped to another
        // pool, or to none, are passed over.
        if (pool != nullptr && *pool == liveEvent.config->scorePoolId) {
            // The event's own id serves as the contributor, so all points that come this way
            // gather under one name in the pool. AddScore ignores amounts of 0 or less.
            AddScore(context.player, liveEvent, amount, liveEvent.liveEventId);
        }
    }
}

}  // namespace grix
