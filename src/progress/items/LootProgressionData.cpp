/*
 * Decides which items a player may find as loot, how likely each is, and how many more of a capped
 * item may drop. Discovery turns each game mode's progress into one number and compares it with
 * the number an item demands. GetItemState combines that with the active reward modifiers into an
 * availability flag and a percentage weight. The context builders then pack weights, available
 * creature stones, roll counters and caps together for a loot calculation. Roll states from the
 * server come back through ApplyLootState and are merged into lootRolls, which the next context
 * picks up.
 */
#include "progress/items/LootProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/rewards/RewardResultParser.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

namespace {

// A weight of 100 means an unmodified chance. It is a float so that several percentage modifiers
// can be multiplied before the result is cut to a whole number.
constexpr float kNormalWeight = 100.0f;
// Stands in for a reward's own tags when modifiers are looked up for drops inside a battle, where
// no Reward is passed.
constexpr const char* kInGameRewardTag = "InGame";

}  // namespace

const MaxDroppableItemAmounts& MaxDroppableItemAmountsCache::GetMaxDroppableItemAmounts(
    const UserProgressionData& userProgressionData, const GameConfig& gameConfig) {
    CalcMaxDroppableItemAmounts(userProgressionData, gameConfig);
    return maxDroppableItemAmounts;
}

// Sums the inbox first, then subtracts both the waiting and the owned amounts from each cap. The
// order in which inbox rewards are visited does not affect the sums.
void MaxDroppableItemAmountsCache::CalcMaxDroppableItemAmounts(const UserProgressionData& userProgressionData,
                                                               const GameConfig& gameConfig) {
    // What waits in the inbox will be owned too.
    OrderedMap<std::string, int> waitingInInbox;
    for (const std::shared_ptr<RewardResult>& result :
         userProgressionData.inbox.GetRewardResultsWithContent(InboxOrder::Oldest)) {
        for (const ItemAmountConfig& itemAmount : result->everything.items) {
            if (itemAmount.item != nullptr && itemAmount.item->maxOwned > 0) {
                // Adds up, because the same item can sit in several rewards or several times in
                // one.
                waitingInInbox[itemAmount.item->id] += itemAmount.amount;
            }
        }
    }

    OrderedMap<std::string, int>& canDrop = maxDroppableItemAmounts.canDropAmount;
    // Entries from the previous calculation must go, or an item no longer in maxOwnedItems would
    // keep its old allowance.
    canDrop.clear();
    for (const ItemConfig* item : gameConfig.maxOwnedItems) {
        // With a cap of 5, 2 in the inbox and 1 owned, 2 may still drop. With 4 owned the sum is
        // -1, which the next line raises to 0, so a player above the cap gets no negative
        // allowance.
        const int left = item->maxOwned - waitingInInbox.GetOr(item->id) - userProgressionData.items.GetAmountOf(item);
        canDrop[item->id] = std::max(left, 0);
    }
}

// Only the roll counters are archived. The caps are derived from other data and are worked out
// again when read.
void LootProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lootRolls);
}

void LootProgressionData::Reset() {
    lootRolls.clear();
    maxDroppableItemAmountsCache.Reset();
}

// Discovery

int LootProgressionData::GetGameModeProgress(GameMode gameMode,
                                             [[maybe_unused]] const std::string& gameModeProgressId) const {
    // Each mode packs its progress differently, so the numbers are comparable only within one
    // mode. Only the caves and bounties branches use the progress id.
    switch (gameMode) {
        case GameMode::Campaign:
            if (const LocationConfig* last = Root().locations.GetLastCompletedMainStoryLocation(false)) {
                return last->order;
            }
            return 0;
        case GameMode::DwarvenDwellings:
            return Root().treasureCaves.GetGameModeProgress(gameModeProgressId);
        case GameMode::Bounties:
            return Root().bounties.GetGameModeProgress(gameModeProgressId);
        case GameMode::Pvp: {
            const PvpProgressionData& pvp = Root().pvp;
            // The tier after the highest claimed one already counts as reached. League 3 with tier
            // 4 claimed gives 3 * 100 + 4 + 1 = 305, the value GetPvpGameModeProgress(3, 5)
            // returns.
            return pvp.highestLeague * pvpLeagueProgressMultiplier + pvp.highestClaimedTierForLeague + 1;
        }
        case GameMode::GuildBoss:
            // Tier 2 with set index 3 gives 23. Numbers stay in order across tiers as long as a
            // set index is below 10.
            return Root().guild.GetCurrentGuildBossTier() * tierProgressMultiplier +
                   Root().guild.GetCurrentGuildBossSetIndex();
        // In the remaining modes the progress is 0, so progress alone opens just the items that
        // ask for 0 or less.
        default:
            return 0;
    }
}

bool LootProgressionData::IsItemExternallyUnlocked(const ItemConfig* item) const {
    if (item == nullptr) {
        return false;
    }
    if (Root().items.GetAmountOf(item) > 0) {
        return true;
    }
    // A creature stone also counts once its creature has been collected, even when the player
    // holds no stones. The gem is tested before it is read, since an item may lack one.
    return item->itemType == ItemType::CreatureStone && item->gem && Root().units.HasCollectedUnit(item->gem->unlocks);
}

bool LootProgressionData::IsItemDiscoveredAndUnlocked(const ItemConfig* item, DateTime serverNow) const {
    // The time lock comes first and overrules ownership: an item that is not unlocked at this
    // moment fails even if the player has some.
    if (!ItemProgressionData::IsItemUnlockedNow(item, serverNow)) {
        return false;
    }
    return IsItemExternallyUnlocked(item) ||
           GetGameModeProgress(item->gameMode, item->gameModeProgressId) >= item->gameModeProgress;
}

// Looks at progress alone. Unlike IsItemDiscoveredAndUnlocked, it ignores both ownership and the
// time lock.
bool LootProgressionData::IsItemDroppableByGameModeProgress(const ItemConfig* item) const {
    return item != nullptr && GetGameModeProgress(item->gameMode, item->gameModeProgressId) >= item->gameModeProgress;
}

// Judges against the progress passed in, not the player's own, so it can answer for tiers the
// player has not reached.
bool LootProgressionData::IsItemDroppableInGameMode(const ItemConfig* item, GameMode gameMode,
                                                    std::string_view gameModeProgressId, int gameModeProgress,
                                                    bool excludeExternallyDiscoveredUnits) const {
    if (item == nullptr ||
        !item->IsDroppableInGameModeFromProgress(gameMode, gameModeProgressId, gameModeProgress, 1)) {
        return false;
    }
    // Despite the parameter's name, this drops any item the player owns, not just creature stones.
    return !excludeExternallyDiscoveredUnits || !IsItemExternallyUnlocked(item);
}

bool LootProgressionData::IsItemDroppableInPvp(const ItemConfig* item, int league, int tier,
                                               bool excludeExternallyDiscoveredUnits) const {
    return IsItemDroppableInGameMode(item, GameMode::Pvp, "", GetPvpGameModeProgress(league, tier),
                                     excludeExternallyDiscoveredUnits);
}

LootProgressionData::Items LootProgressionData::GetDiscoverableItemsForGameModeWithDevisor(
    GameMode gameMode, std::string_view gameModeProgressId, int gameModeProgress, int divisor,
    bool excludeExternallyDiscoveredUnits, bool excludeLockedItems) const {
    // Read once, so that the whole list is judged at the same moment.
    const DateTime now = TimeManager::ServerTimeUtc();
    Items discoverable;
    for (const auto& [itemId, item] : Content().items) {
        if (!item->IsDroppableInGameModeAtProgress(gameMode, gameModeProgressId, gameModeProgress, divisor) ||
            !item->available) {
            continue;
        }
        if (excludeExternallyDiscoveredUnits && IsItemExternallyUnlocked(item)) {
            continue;
        }
        if (excludeLockedItems && !ItemProgressionData::IsItemUnlockedNow(item, now)) {
            continue;
        }
        discoverable.push_back(item);
    }
    return discoverable;
}

LootProgressionData::Items LootProgressionData::GetDiscoverableItemsOnTier(GameMode gameMode,
                                                                           std::string_view gameModeProgressId,
                                                                           int tier,
                                                                           bool excludeExternallyDiscoveredUnits,
                                                                           bool excludeLockedItems) const {
    // Caves and bounties pack progress as tier * 10 + set. Dividing by 10 strips the set, so tier
    // 2 matches items at 20 to 29.
    const bool tiersHaveSets = gameMode == GameMode::DwarvenDwellings || gameMode == GameMode::Bounties;
    return GetDiscoverableItemsForGameModeWithDevisor(gameMode, gameModeProgressId, tier,
                                                      tiersHaveSets ? tierProgressMultiplier : 1,
                                                      excludeExternallyDiscoveredUnits, excludeLockedItems);
}

LootProgressionData::Items LootProgressionData::GetDiscoverableItemsOnSet(GameMode gameMode,
                                                                          std::string_view gameModeProgressId, int tier,
                                                                          int set,
                                                                          bool excludeExternallyDiscoveredUnits,
                                                                          bool excludeLockedItems) const {
    // Tier 2 and set 3 become 23, compared undivided, so only that one set matches.
    return GetDiscoverableItemsForGameModeWithDevisor(gameMode, gameModeProgressId, tier * tierProgressMultiplier + set,
                                                      1, excludeExternallyDiscoveredUnits, excludeLockedItems);
}

LootProgressionData::Items LootProgressionData::GetDiscoverableItemsOnTierInPvp(int league, int tier) const {
    return GetDiscoverableItemsForGameModeWithDevisor(GameMode::Pvp, "", GetPvpGameModeProgress(league, tier), 1, true,
                                                      true);
}

LootProgressionData::Items LootProgressionData::GetDiscoverableItemsInLeagueInPvp(int league) const {
    // Dividing by 100 strips the tier: an item at 305 belongs to league 3, so this gathers the
    // items of all its tiers.
    return GetDiscoverableItemsForGameModeWithDevisor(GameMode::Pvp, "", league, pvpLeagueProgressMultiplier, true,
                                                      true);
}

std::vector<const UnitTypeConfig*> LootProgressionData::GetDiscoverableCreaturesInPvpProgressRange(
    int lowLeagueIndex, int lowTierIndex, int highLeagueIndex, int highTierIndex) const {
    const int low = GetPvpGameModeProgress(lowLeagueIndex, lowTierIndex);
    const int high = GetPvpGameModeProgress(highLeagueIndex, highTierIndex);
    std::vector<const UnitTypeConfig*> creatures;
    for (const ItemConfig* item : Content().GetDiscoverableItemsForGameMode(GameMode::Pvp)) {
        if (item->itemType != ItemType::CreatureStone || !item->gem) {
            continue;
        }
        // Newly reachable means droppable at the high end but not at the low end. Both tests
        // exclude what the player already has, and the first one is what keeps collected creatures
        // out. Two stones for the same creature would list it twice.
        if (IsItemDroppableInGameMode(item, GameMode::Pvp, "", high, true) &&
            !IsItemDroppableInGameMode(item, GameMode::Pvp, "", low, true)) {
            creatures.push_back(item->gem->unlocks);
        }
    }
    return creatures;
}

int LootProgressionData::GetCampaignModeTier(const GameConfig& gameConfig, int world, bool elite) {
    const std::vector<const LocationConfig*>& ends =
        elite ? gameConfig.standardLocations.endOfWorldElite : gameConfig.standardLocations.endOfWorld;
    // Must come before the clamp below, whose upper bound would be -1 for an empty list, and
    // std::clamp is undefined when the bounds cross.
    if (ends.empty()) {
        return elite ? gameConfig.eliteCampaignStartOrder : 0;
    }
    const LocationConfig* last = ends[std::clamp(world, 0, static_cast<int>(ends.size()) - 1)];
    const int order = last != nullptr ? last->order : 0;
    // Elite worlds share the campaign's number line, shifted by the start order. With a start
    // order of 1000, an elite world ending at order 40 yields 1040.
    return elite ? order + gameConfig.eliteCampaignStartOrder : order;
}

// Needs only the config, so the result is the same for every player and includes items already
// owned or still time-locked.
LootProgressionData::Items LootProgressionData::GetDiscoverableItemsOnCampaignWorld(const GameConfig& gameConfig,
                                                                                    int world, bool elite) {
    const int startOfWorlds = elite ? gameConfig.eliteCampaignStartOrder : 0;
    // The lower bound is the end of the previous world and is itself excluded, so no item falls
    // into two neighbouring worlds. If worlds end at 10 and 20, world 1 covers 11 to 20. Asking
    // for world 2 then gives 20 for both bounds, hence an empty list.
    const int low = world < 1 ? startOfWorlds : GetCampaignModeTier(gameConfig, world - 1, elite);
    const int high = GetCampaignModeTier(gameConfig, world, elite);
    Items discoverable;
    for (const auto& [itemId, item] : gameConfig.items) {
        if (item->gameMode == GameMode::Campaign && low < item->gameModeProgress && item->gameModeProgress <= high &&
            item->available) {
            discoverable.push_back(item);
        }
    }
    return discoverable;
}

// Chances

LootProgressionData::ItemState LootProgressionData::GetItemState(const ItemConfig* item,
                                                                 const Modifiers& activeRewardModifiers,
                                                                 DateTime dropTime) const {
    // Checked before the modifiers, so not even one that unlocks items can bring back an item the
    // config marks unavailable.
    if (item == nullptr || !item->available) {
        return {};
    }

    bool available = IsItemDiscoveredAndUnlocked(item, dropTime);
    float weight = kNormalWeight;
    for (const RewardModifierConfig& modifier : activeRewardModifiers) {
        if (modifier.Match(*item)) {
            // One matching modifier with unlockItems is enough to make an undiscovered or
            // time-locked item available. The weight is multiplied separately, so the order of the
            // modifiers does not decide availability.
            available = available || modifier.unlockItems;
            // Modifiers stack by multiplication: 200 and 50 percent give 100 * 2 * 0.5 = 100,
            // which is back to normal.
            weight *= static_cast<float>(modifier.weightPercentage) / 100.0f;
        }
    }
    // An unavailable item gets weight 0 whatever its modifiers say. The reverse does not hold: a 0
    // percent modifier leaves an item available with weight 0.
    return {.available = available, .weight = available ? static_cast<int>(weight) : 0};
}

bool LootProgressionData::IsItemBoosted(const ItemConfig* item, const Modifiers& activeRewardModifiers,
                                        DateTime dropTime) const {
    // A weight of exactly 100 is not a boost. The fraction has been cut off by then, so a product
    // of 100.5 does not count as one either.
    return GetItemState(item, activeRewardModifiers, dropTime).weight > kNormalWeight;
}

bool LootProgressionData::IsItemBoostedInReward(const ItemConfig* item, const Reward& reward,
                                                const Modifiers& activeRewardModifiers, DateTime dropTime) const {
    return reward.HasLootNodeItem(item, false) && IsItemBoosted(item, activeRewardModifiers, dropTime);
}

int LootProgressionData::GetNumBoostedItems(const Items& items, const Modifiers& activeRewardModifiers,
                                            DateTime dropTime) const {
    // Without modifiers a weight can only be 100 or 0, so nothing can be boosted and the items
    // need no check.
    if (activeRewardModifiers.empty()) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(
        items, [&](const ItemConfig* item) { return IsItemBoosted(item, activeRewardModifiers, dropTime); }));
}

bool LootProgressionData::IsItemsBoosted(const Items& items, const Modifiers& activeRewardModifiers,
                                         DateTime dropTime) const {
    return !activeRewardModifiers.empty() && std::ranges::any_of(items, [&](const ItemConfig* item) {
        return IsItemBoosted(item, activeRewardModifiers, dropTime);
    });
}

bool LootProgressionData::CanDropFromReward(const ItemConfig* item, const Reward& reward, DateTime dropTime) const {
    // A guaranteed item drops regardless of discovery, time locks and modifiers.
    if (reward.HasGuaranteedItem(item)) {
        return true;
    }
    const Modifiers modifiers = Content().rewardModifierSchedules->GetActiveRewardModifiers(&reward, dropTime);
    if (reward.HasLootNodeItem(item, true)) {
        // Here availability is enough, so an item whose weight a modifier has brought to 0 still
        // passes. The case below demands a weight above 0 and rejects it.
        return GetItemState(item, modifiers, dropTime).available;
    }
    return reward.HasLootNodeItem(item, false) && GetItemState(item, modifiers, dropTime).weight > 0;
}

// Loot calculator contexts

LootCalculatorContext LootProgressionData::CreateContext() const {
    LootCalculatorContext context;
    context.lootRollStates = lootRolls;
    // Reading the caps recalculates them, so each context reflects the inbox and inventory as they
    // are now.
    context.maxDroppableItemAmounts = GetMaxDroppableItemAmounts();
    return context;
}

LootCalculatorContext LootProgressionData::GetLootCalculatorContext(const Items& items,
                                                                    const Modifiers& activeRewardModifiers,
                                                                    DateTime dropTime) const {
    LootCalculatorContext context = CreateContext();
    // Created before the loop, so the set is present even when no stone qualifies.
    OrderedSet<std::string>& unitItemIds = context.availableUnitItemIds.emplace();
    for (const ItemConfig* item : items) {
        const ItemState state = GetItemState(item, activeRewardModifiers, dropTime);
        // Only deviations are stored, so an item without an entry has the normal weight. Items
        // that cannot drop deviate too and are stored with 0.
        if (state.weight != static_cast<int>(kNormalWeight)) {
            context.itemWeights[item->id] = state.weight;
        }
        // Goes by availability rather than weight, so a stone reduced to 0 percent is still listed
        // here while its weight entry is 0.
        if (item->itemType == ItemType::CreatureStone && state.available) {
            unitItemIds.insert(item->id);
        }
    }
    return context;
}

// Covers the whole item catalogue, so undiscovered and unavailable items receive their 0 weights
// as well.
LootCalculatorContext LootProgressionData::GetLootCalculatorContext(const Modifiers& activeRewardModifiers,
                                                                    DateTime dropTime) const {
    Items items;
    for (const auto& [itemId, item] : Content().items) {
        items.push_back(item);
    }
    return GetLootCalculatorContext(items, activeRewardModifiers, dropTime);
}

LootCalculatorContext LootProgressionData::GetLootCalculatorContext(Maybe<const Reward> reward,
                                                                    DateTime dropTime) const {
    // Without a reward the lookup runs with an empty tag list instead of being skipped, so the
    // schedules still decide what applies.
    const Modifiers modifiers = reward != nullptr ? Content().rewardModifierSchedules->GetActiveRewardModifiers(
                                                        reward->allTags, reward->rewardModifiers, dropTime)
                                                  : Content().rewardModifierSchedules->GetActiveRewardModifiers(
                                                        std::vector<std::string>(), dropTime);
    return GetLootCalculatorContext(modifiers, dropTime);
}

LootCalculatorContext LootProgressionData::GetInGameLootCalculatorContext(
    DateTime dropTime, Maybe<const std::vector<std::string>> droppableUnits) const {
    if (droppableUnits == nullptr) {
        const Modifiers modifiers = Content().rewardModifierSchedules->GetActiveRewardModifiers(
            std::vector<std::string>{kInGameRewardTag}, dropTime);
        return GetLootCalculatorContext(modifiers, dropTime);
    }

    // With a given list, no modifiers are looked up and no item weights are set, and dropTime
    // plays no part. Counters and caps still come from the player.
    LootCalculatorContext context = CreateContext();
    OrderedSet<std::string>& unitItemIds = context.availableUnitItemIds.emplace();
    for (const UnitTypeConfig* unit : Content().playerUnits) {
        // Walking the player units rather than the list means that ids which match no player unit
        // are ignored.
        if (unit != nullptr && std::ranges::find(*droppableUnits, unit->id) != droppableUnits->end()) {
            unitItemIds.insert(unit->id);
        }
    }
    return context;
}

const MaxDroppableItemAmounts& LootProgressionData::GetMaxDroppableItemAmounts() const {
    // Callable from const methods because the cache is mutable, though each call rewrites the
    // stored amounts.
    return maxDroppableItemAmountsCache.GetMaxDroppableItemAmounts(Root(), Content());
}

// From the server

std::shared_ptr<RewardResult> LootProgressionData::ParseRewardResult(Maybe<const RewardResultDto> rewardResultDto,
                                                                     Maybe<const Reward> reward, int heroLevel,
                                                                     const std::string& logHint, bool delayed) const {
    // Parsing does not change the roll counters. They move only when the result is handed to
    // ApplyLootState.
    return RewardResultParser::ParseRewardResult(this, Root().items, Content(), rewardResultDto, reward, heroLevel,
                                                 logHint, delayed);
}

void LootProgressionData::ApplyLootState(Maybe<const RewardResult> rewardResult) {
    // A missing result leaves the counters as they are.
    if (rewardResult != nullptr) {
        ApplyLootRollStates(rewardResult->lootState);
    }
}

void LootProgressionData::ApplyLootRollStates(Maybe<const OrderedMap<std::string, LootRollState>> lootRollStates) {
    if (lootRollStates == nullptr) {
        return;
    }
    // Merges rather than replaces: incoming keys overwrite their old state, while counters the map
    // does not mention are kept. With A and B stored and only B sent, A stays unchanged.
    for (const auto& [key, state] : *lootRollStates) {
        UpdateRollState(key, state);
    }
}

}  // namespace grix
