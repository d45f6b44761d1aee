/*
 * Works out the badge numbers for buttons, tabs and items by reading the player's progression
 * against the game config. Counters for a single quest, unit, item or product are summed by those
 * for tabs, screens and collections. The returned int is the number to show, and the green flag
 * reports a special state of what was counted, such as a completed quest. Some methods reset that
 * flag and others only raise it, so callers summing several results must mind which kind they
 * call. Counting is mostly reading, but it also fills a scratch list and a timed cache, and
 * Product can clear a seen mark.
 */
#include "features/reddots/logic/RedDotCalculator.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/ProductCost.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Time.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/idols/logic/IdolUtils.h"
#include "features/store/logic/StoreUtil.h"
#include "progress/IGameModesWithLockConfig.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {
namespace {

// The ad-products panel is the one whose menu link opens the ad store first. A menu link is a list of items
// separated by "|", each a key and a value separated by the first ".".
bool OpensAdStoreFirst(std::string_view menuLink) {
    // Without a separator, find returns npos and substr takes the whole link, so a link of one
    // item works too. Only the first item decides: "a.b|storePopup.zereviVoru" is cut to "a.b" and
    // gives false.
    const std::string_view first = menuLink.substr(0, menuLink.find('|'));
    return first == "storePopup.zereviVoru";
}

}  // namespace

// userProgression may be null: Unit then leaves out the profile menu quest and AdProductsPanel
// returns 0. The handlers below capture nothing and only request an update.
RedDotCalculator::RedDotCalculator(UserProgression* userProgression, UserProgressionData& userProgressionData,
                                   const GameConfig& gameConfig)
    : userProgression(userProgression), userProgressionData(userProgressionData), gameConfig(gameConfig) {
    // Spells newly unlocked or newly seen change what every spell badge counts.
    userProgressionData.heroSpells.onNewSpellsUnlocked.Subscribe(this, [] { GlobalEvents::RequestRedDotUpdate(); });
    userProgressionData.heroSpells.onHeroSpellMarkedAsSeen.Subscribe(this, [] { GlobalEvents::RequestRedDotUpdate(); });
}

RedDotCalculator::~RedDotCalculator() = default;

// Guild and social

int RedDotCalculator::Guild() const {
    return userProgressionData.guild.GetNumNewGuildEvents();
}

int RedDotCalculator::GuildBossReward() const {
    // Both levels must be filled: an unclaimed entry that holds no reward shows no dot.
    const auto& reward = userProgressionData.guild.guildBoss.unclaimedBossReward;
    return reward.has_value() && reward->reward.has_value() ? 1 : 0;
}

// Several gates come before the phase is looked at: a visible event with challenge data, a guild
// whose boss has a current season, and the event's own availability lock. If one of them fails the
// result is 0.
int RedDotCalculator::GuildChallenge() {
    const std::shared_ptr<LiveEventProgressionData> event =
        userProgressionData.liveEvents.GetVisibleGuildChallengeEvent();
    if (event == nullptr || event->guildChallenge == nullptr) {
        return 0;
    }
    const GuildState* state = userProgressionData.guild.GetGuildState();
    if (state == nullptr || state->guildBoss == nullptr || !state->guildBoss->currentSeason) {
        return 0;
    }
    if (!LockProgression::IsUnlocked(userProgressionData, event->availabilityLockConfig)) {
        return 0;
    }
    const GuildChallengeProgressionData& challenge = *event->guildChallenge;
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    switch (challenge.GetCurrentPhase(event.get(), serverNow)) {
        case GuildChallengePhase::Preparation:
            return challenge.redDotPreparationPhaseSeen ? 0 : 1;
        case GuildChallengePhase::Duels:
            if (!challenge.redDotFightingPhaseSeen) {
                return 1;
            }
            // Once the duels phase has been seen, the single dot gives way to the number of
            // encounter starts left, so 3 remaining starts show 3. Spectators, and events without
            // that cooldown, show 0.
            if (challenge.isSpectator || event->startEncounterCooldown == nullptr) {
                return 0;
            }
            return event->startEncounterCooldown->GetNumActivationsRemaining(serverNow);
        default:
            return 0;
    }
}

int RedDotCalculator::GuildChallengeChat() const {
    return userProgressionData.guild.guildChallengeChatRedDotCalculator.GetNumNewChatEvents();
}

int RedDotCalculator::ReferralProgram() const {
    return userProgressionData.referral.GetNumUnseenChildren();
}

int RedDotCalculator::SettingsButton() const {
    return ReferralProgram();
}

// Rewards and quests

int RedDotCalculator::DailyReward(bool& green) const {
    // Assigns green outright, so whatever the caller had in it is lost. Flag and count agree here:
    // 1 with green, or 0 without.
    green = userProgressionData.rewardSchedules.CanClaimDailyLoginBonus();
    return green ? 1 : 0;
}

int RedDotCalculator::DailyQuests() const {
    const QuestsProgressionData& quests = userProgressionData.quests;
    int count = 0;
    for (const auto& quest : quests.GetActiveQuests(TimeManager::ServerTimeUtc())) {
        // Only daily quests with their objectives done are counted; those still being worked on
        // add nothing.
        if (quest->config != nullptr && quest->config->IsDailyQuest() &&
            quests.IsQuestStartedAndObjectivesCompleted(*quest)) {
            ++count;
        }
    }
    return count;
}

int RedDotCalculator::DailyQuestsAndRewards(bool& green) const {
    const int quests = DailyQuests();
    return quests + DailyReward(green);
}

int RedDotCalculator::IsShowingQuestRedDot(const QuestInstanceConfig* quest, bool& green) const {
    // Reset first, because a null quest skips the view call and would otherwise leave the caller's
    // old value in place.
    green = false;
    return quest != nullptr && userProgressionData.questsDataView.IsShowingRedDot(*quest, green) ? 1 : 0;
}

int RedDotCalculator::QuestDisplayLocation(const std::string& displayLocationId, bool& green) const {
    green = false;
    QuestInstanceList quests;
    userProgressionData.questsDataView.GetVisibleQuestsForDisplayLocation(quests, displayLocationId, false, {}, false);
    // The battle pass's quests sit behind its lock until the hero reaches its level.
    const bool battlePassLocked = !userProgressionData.liveEvents.IsBattlePassUnlocked();
    int count = 0;
    for (const auto& quest : quests) {
        // Declared inside the loop so that one quest's result can't carry over to the next. With
        // three dotted quests of which one is completed, the method returns 3 and green is true.
        bool completed = false;
        if (quest != nullptr && battlePassLocked && quest->config != nullptr && quest->config->IsBattlePassQuest()) {
            continue;
        }
        if (quest != nullptr && userProgressionData.questsDataView.IsShowingRedDot(*quest, completed)) {
            ++count;
            green = green || completed;
        }
    }
    return count;
}

int RedDotCalculator::QuestDisplayLocations(const std::vector<std::string>& displayLocationIds, bool& green) const {
    green = false;
    int count = 0;
    for (const std::string& location : displayLocationIds) {
        // QuestDisplayLocation resets the flag it is given, so passing green directly would let a
        // later location wipe out an earlier true. Counts are summed without removing duplicates:
        // a location listed twice counts twice.
        bool locationGreen = false;
        count += QuestDisplayLocation(location, locationGreen);
        green = green || locationGreen;
    }
    return count;
}

int RedDotCalculator::QuestTab(std::string_view tabId, bool& green) const {
    green = false;
    const StoreLayoutConfig* layout = gameConfig.GetQuestLayoutConfig();
    const StoreTabConfig* tab = layout != nullptr ? layout->GetTab(tabId) : nullptr;
    if (tab == nullptr) {
        return 0;
    }
    std::vector<std::string> locations;
    // Sections take part only if they have parameters with ShowRedDots set. The others may hold
    // quests, but those don't reach the tab's badge.
    const auto collect = [&locations](const StoreTabConfig& from) {
        for (const StoreSectionConfig& section : from.sections) {
            if (section.parameters && section.parameters->ShowRedDots) {
                locations.push_back(section.displayLocation);
            }
        }
    };
    collect(*tab);
    // A quest tab can embed a whole store layout, whose tabs then count towards this one. This
    // goes one level deep: a store embedded in one of those tabs is not followed.
    if (tab->store != nullptr) {
        for (const StoreTabConfig& embedded : tab->store->tabs) {
            collect(embedded);
        }
    }
    return QuestDisplayLocations(locations, green);
}

int RedDotCalculator::QuestOverviewMenu(bool& green) const {
    bool rewardsGreen = false;
    bool dailyGreen = false;
    bool questsGreen = false;
    const StoreLayoutConfig* layout = gameConfig.GetQuestLayoutConfig();
    // Each part gets its own flag. All three reset the flag they are given, and the operands of +
    // run in no guaranteed order, so with a shared flag one part could erase another's true.
    const int count = BattlePassRewards(rewardsGreen) + DailyReward(dailyGreen) +
                      (layout != nullptr ? QuestDisplayLocations(layout->redDotDisplayLocations, questsGreen) : 0);
    green = rewardsGreen || dailyGreen || questsGreen;
    return count;
}

int RedDotCalculator::BattlePassRewards(bool& green) const {
    green = false;
    // Below the battle pass's hero level its tab shows a lock: nothing there can be claimed yet.
    if (!userProgressionData.liveEvents.IsBattlePassUnlocked()) {
        return 0;
    }
    const std::shared_ptr<LiveEventProgressionData> event = userProgressionData.liveEvents.GetCurrentBattlePassEvent();
    if (event == nullptr) {
        return 0;
    }
    // The lanes are claimed side by side, so the dot counts the fullest lane rather than their sum.
    int most = 0;
    for (const ScoreRewardsProgressionData& lane : event->scoreRewardLanes) {
        // A lane needs both claimable rewards and the event's consent for that lane. With 3
        // claimable in one lane and 5 in another, the result is 5.
        if (lane.HasClaimableRewards() && event->IsRewardsAvailable(lane)) {
            most = std::max(most, lane.GetNumClaimableRewards());
        }
    }
    green = most > 0;
    return most;
}

int RedDotCalculator::BattlePassTab(std::string_view tabId, bool& green) const {
    green = false;
    // The lock is checked here as well because QuestTab, while the pass is locked, drops only
    // battle pass quests and would still count others on the tab.
    if (!userProgressionData.liveEvents.IsBattlePassUnlocked()) {
        return 0;
    }
    bool tabGreen = false;
    bool rewardsGreen = false;
    const int count = QuestTab(tabId, tabGreen) + BattlePassRewards(rewardsGreen);
    green = tabGreen || rewardsGreen;
    return count;
}

int RedDotCalculator::BattlePassQuests(bool& green) const {
    green = false;
    if (!userProgressionData.liveEvents.IsBattlePassUnlocked() ||
        userProgressionData.liveEvents.GetCurrentBattlePassEvent() == nullptr) {
        return 0;
    }
    QuestsDataView& view = userProgressionData.questsDataView;
    int count = 0;
    // Both states are walked and the view decides quest by quest whether there is a dot. Unlike
    // QuestDisplayLocation, this ignores display locations and selects by quest type.
    for (const QuestState state : {QuestState::InProgress, QuestState::Completed}) {
        for (const auto& quest : view.GetAllVisibleQuests(QuestType::BattlePass, state)) {
            bool completed = false;
            if (quest != nullptr && view.IsShowingRedDot(*quest, completed)) {
                ++count;
                green = green || completed;
            }
        }
    }
    return count;
}

// Units, idols and abilities

int RedDotCalculator::Unit(const UnitTypeConfig* unit, bool& green) const {
    green = false;
    if (unit == nullptr) {
        return 0;
    }
    int count = CanRankUpUnit(unit) ? 1 : 0;
    // No progress means the unit isn't unlocked yet, so the only possible dot is having enough
    // shards to unlock it: if 10 are needed, 10 held give 1 and 9 give 0. The rank-up check above
    // has added nothing in this case, as it needs progress too.
    if (userProgressionData.units.GetUnitProgress(unit) == nullptr) {
        const ItemConfig* shard = unit->gem;
        return shard != nullptr && shard->gem &&
                       userProgressionData.items.GetAmountOf(shard) >= shard->gem->numGemsToUnlockUnit
                   ? 1
                   : 0;
    }
    for (const IdolSlot slot : {IdolSlot::Left, IdolSlot::Right}) {
        bool slotGreen = false;
        count += UnitIdolSlotEquip(unit, slot, slotGreen);
        green = green || slotGreen;
    }
    // Abilities, like the rank-up, raise the count but not green. For an owned unit, green comes
    // from a better idol or from the profile menu quest.
    count += CreatureAbility(unit, UnitAbility::Attack) + CreatureAbility(unit, UnitAbility::Spell);
    if (userProgression != nullptr) {
        const QuestInstancePtr quest = userProgressionData.questsDataView.GetVisibleQuestForUnitProfileMenu(*unit);
        bool completed = false;
        if (quest != nullptr && userProgressionData.questsDataView.IsShowingRedDot(*quest, completed)) {
            ++count;
            green = green || completed;
        }
    }
    return count;
}

int RedDotCalculator::CreaturesCollection(bool& green) const {
    green = false;
    int count = 0;
    // Walks the units in the config, not just the owned ones, so a locked unit with enough shards
    // adds its dot to the collection.
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        bool unitGreen = false;
        count += Unit(unit, unitGreen);
        green = green || unitGreen;
    }
    return count;
}

int RedDotCalculator::Shard(const ItemConfig* item) const {
    if (item == nullptr || !item->gem) {
        return 0;
    }
    bool green = false;
    // A shard mirrors the full badge of the unit it unlocks, idols and abilities included. Unit
    // returns 0 if the shard unlocks nothing, and its green flag is dropped here.
    return Unit(item->gem->unlocks, green);
}

// Answers for whichever step comes next. With all slots of the rank filled that is the rank-up,
// which costs gold only; otherwise it is filling slots, which takes shards and gold. The gold
// check at the end is shared by both.
bool RedDotCalculator::CanRankUpUnit(const UnitTypeConfig* unit) const {
    if (unit == nullptr || !unit->upgradeTable) {
        return false;
    }
    const UnitProgressionData& units = userProgressionData.units;
    const UnitProgress* progress = units.GetUnitProgress(unit);
    if (progress == nullptr) {
        return false;
    }

    int goldNeeded = 0;
    if (UnitCalculator::HasFilledAllSlots(*unit->upgradeTable, *progress)) {
        const int ranks = static_cast<int>(unit->upgradeTable->ranks.size());
        // Ranks count from zero: in a table of 5 ranks, a unit at rank 4 is at the top and has no
        // further rank to buy.
        if (progress->rank >= ranks - 1) {
            return false;
        }
        goldNeeded = units.GetRankUpGoldCostAtRank(unit, progress->rank);
    } else {
        // A unit without a shard item has no amount to look up, so a fixed constant stands in for
        // it and the comparison below still works.
        const int shards =
            unit->gem != nullptr ? userProgressionData.items.GetAmountOf(unit->gem) : kShardsWithoutShardItem;
        if (shards < units.GetShardsNeededForUpgrade(unit, unit->gem)) {
            return false;
        }
        goldNeeded = units.GetSlotInGoldCostAtRank(unit, progress->rank);
    }
    return StoreUtil::CanAffordGoldCostWithTradeIn(goldNeeded, userProgressionData);
}

int RedDotCalculator::CreatureAbility(const UnitTypeConfig* unit, UnitAbility ability) const {
    return userProgressionData.units.CanLevelUpAbility(unit, ability, true) ? 1 : 0;
}

// Counts candidates rather than slots: two idols that each beat the equipped one give 2. It
// assigns green outright, true as soon as there is one.
int RedDotCalculator::CountBetterIdols(const std::vector<const ItemConfig*>& idols, const UnitTypeConfig& unit,
                                       bool& green) const {
    const auto better = std::ranges::count_if(idols, [&](const ItemConfig* idol) {
        return IdolUtils::IsBetterIdolThanEquippedIdol(idol, unit, userProgressionData, gameConfig);
    });
    green = better > 0;
    return static_cast<int>(better);
}

int RedDotCalculator::UnitIdolSlotEquip(const UnitTypeConfig* unit, IdolSlot slot, bool& green) const {
    green = false;
    if (unit == nullptr) {
        return 0;
    }
    // This scratch list is shared with UnitIdolSlotCraft and refilled on each call. It is read
    // before the method returns, so nothing may keep a reference to its contents, and two threads
    // must not count at the same time.
    itemConfigWorker.clear();
    userProgressionData.units.GetAllEquipableIdolsForCreature(itemConfigWorker, unit, slot, -1);
    return CountBetterIdols(itemConfigWorker, *unit, green);
}

int RedDotCalculator::UnitIdolSlotCraft(const UnitTypeConfig* unit, IdolSlot slot, bool& green) {
    green = false;
    if (unit == nullptr) {
        return 0;
    }
    const float now = engine::Time::UnscaledNow();
    // The list of craftable idols is rebuilt only after kCraftableIdolsCacheSeconds have passed,
    // so a change in the player's items may take that long to show. The cache isn't tied to a unit
    // or slot; the filter below does that, which lets calls for many units share one build.
    if (now - cacheTime >= kCraftableIdolsCacheSeconds) {
        craftableIdolsCache.clear();
        IdolUtils::GetCraftableIdolsNotOwned(craftableIdolsCache, userProgressionData.items, gameConfig);
        cacheTime = now;
    }
    itemConfigWorker.clear();
    IdolUtils::GetIdolsForCreatureInSlot(itemConfigWorker, craftableIdolsCache, *unit, slot);
    return CountBetterIdols(itemConfigWorker, *unit, green);
}

int RedDotCalculator::Idol(const ItemConfig* item, const UnitTypeConfig* /*selectedUnitTypeConfig*/,
                           bool& green) const {
    // On 0 the flag is left as it was instead of being reset. CraftableIdol and Item do the same,
    // which lets a loop pass one flag through many items, but the caller must set it to false
    // before the first call.
    if (item == nullptr || item->itemType != ItemType::Idol || !userProgressionData.items.IsNewItem(item)) {
        return 0;
    }
    green = true;
    return 1;
}

int RedDotCalculator::CraftableIdol(const ItemConfig* item, bool& green) const {
    // Being craftable is not enough: the idol's id must still be in the list of those not
    // inspected, and the dot goes away once the id is removed.
    if (item == nullptr || item->itemType != ItemType::Idol ||
        std::ranges::find(userProgressionData.items.craftableIdolsNotInspected, item->id) ==
            userProgressionData.items.craftableIdolsNotInspected.end()) {
        return 0;
    }
    green = true;
    return 1;
}

int RedDotCalculator::Item(const ItemConfig* item, bool& green) const {
    if (item == nullptr || !userProgressionData.items.IsNewItem(item)) {
        return 0;
    }
    green = true;
    return 1;
}

int RedDotCalculator::IdolsCollection(bool& green) const {
    green = false;
    int count = 0;
    for (const auto& [id, item] : gameConfig.items) {
        if (item->itemType != ItemType::Idol && item->itemType != ItemType::IdolMold) {
            continue;
        }
        // An idol that is both new and waiting for inspection counts once.
        bool counted = Idol(item, nullptr, green) + CraftableIdol(item, green) > 0;
        // Both calls above return 0 for a mold because they insist on the Idol type, so a new mold
        // can only be found through Item.
        if (item->itemType == ItemType::IdolMold) {
            counted = Item(item, green) > 0 || counted;
        }
        count += counted ? 1 : 0;
    }
    return count;
}

// Hero and hero spells

int RedDotCalculator::HeroSpell(const ItemConfig* item, std::optional<SpellSlotType> slot) const {
    // Without a slot, spells of all slot types pass. With one, a spell for another slot gives 0
    // even if it could be levelled up.
    if (item == nullptr || !item->heroSpell || (slot && item->heroSpell->slotType != *slot)) {
        return 0;
    }
    return userProgressionData.heroSpells.CanLevelUpHeroSpell(item) ? 1 : 0;
}

int RedDotCalculator::HeroSpells(std::optional<SpellSlotType> slot) const {
    int count = 0;
    // Goes through the whole item config and relies on HeroSpell to return 0 for items that aren't
    // spells.
    for (const auto& [id, item] : gameConfig.items) {
        count += HeroSpell(item, slot);
    }
    return count;
}

int RedDotCalculator::HeroEquipment(EquipmentSlot slot, bool& green) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    int count = 0;
    // Starts from the player's items, so equipment the player has no entry for is not counted. Ids
    // that the config resolves to null are skipped, as is equipment not available at the current
    // server time.
    for (const auto& [id, amount] : userProgressionData.items.GetAllItems()) {
        const ItemConfig* item = gameConfig.GetItem(id, false);
        if (item == nullptr || !item->IsEquipmentForSlot(slot) || !item->equipment->IsAvailable(serverNow)) {
            continue;
        }
        // One item can add more than 1: a new item with two affordable locked variants adds 3.
        // Both calls only raise green, and this method doesn't reset it either, so the caller has
        // to.
        count += Item(item, green) + HeroEquipmentVariants(item, green);
    }
    return count;
}

int RedDotCalculator::Hero(bool& green) const {
    // One reset is enough for all slots, since HeroEquipment only ever raises the flag. Hero
    // spells are added to the count without affecting green.
    green = false;
    int count = 0;
    for (const EquipmentSlot slot : EquipmentConfig::equipmentSlots) {
        count += HeroEquipment(slot, green);
    }
    return count + HeroSpells(std::nullopt);
}

int RedDotCalculator::HeroEquipmentVariant(const ItemConfig* item, int variantIndex, bool& green) const {
    const EquipmentItemVariantConfig* variant =
        item != nullptr && item->equipment ? item->equipment->GetVariant(variantIndex) : nullptr;
    // A variant has to opt in through its config, and one that is already unlocked has nothing
    // left to announce.
    if (variant == nullptr || !variant->showGreenDotIfCanAffordUnlockCost ||
        userProgressionData.items.IsItemVisualVariantUnlocked(item, variantIndex)) {
        return 0;
    }
    const CostAmount cost = item->GetVariantUnlockCost(gameConfig, variantIndex).GetFirstCost();
    // Only the first entry of the unlock cost is compared, and holding exactly the price is
    // enough: at a cost of 50, 50 held show the dot and 49 don't.
    if (userProgressionData.items.GetAmountOf(cost.item) < cost.amount) {
        return 0;
    }
    green = true;
    return 1;
}

int RedDotCalculator::HeroEquipmentVariants(const ItemConfig* item, bool& green) const {
    if (item == nullptr || !item->equipment) {
        return 0;
    }
    int count = 0;
    for (int index = 0; index < static_cast<int>(item->equipment->variants.size()); ++index) {
        count += HeroEquipmentVariant(item, index, green);
    }
    return count;
}

int RedDotCalculator::HeroEquipmentItem(const ItemConfig* item, bool& green) const {
    // The same sum HeroEquipment adds for each item, but without its slot and availability checks.
    // Green is only raised, so the caller must initialise it.
    return Item(item, green) + HeroEquipmentVariants(item, green);
}

// Store and products

int RedDotCalculator::Product(const std::shared_ptr<const grix::Product>& product, bool& green) const {
    green = false;
    if (product == nullptr) {
        return 0;
    }
    // The free chest follows the tutorial state alone; the price and seen rules below don't apply
    // to it.
    if (product == gameConfig.standardProducts.freeChestProduct) {
        green = userProgressionData.ftue.CanOpenFreeChest();
        return green ? 1 : 0;
    }
    bool progressionGreen = false;
    // Checked before the seen mark is read, so a product priced in a progression item keeps its
    // dot for as long as it can be paid for, even after the player has looked at it.
    if (ProductWithItemProgression(product, progressionGreen) > 0) {
        return 1;
    }

    StoreProgressionData& store = userProgressionData.store;
    const bool seen = store.IsProductSeen(product.get());
    const int heroLevel = userProgressionData.hero.level;
    const grix::ProductCost* productCost = product->GetProductCost(heroLevel);
    const CostAmount firstCost = product->GetCost(heroLevel, store.GetNumActivations(product.get()), 1).GetFirstCost();
    const bool realMoney = productCost != nullptr && !productCost->GetRealMoneyProductId().empty();
    // For real money and hcItem prices the dot only announces something new: it shows until the
    // product is seen, with no check of whether the player can pay.
    if (realMoney || firstCost.IsItem(gameConfig.standardItems.hcItem)) {
        return seen ? 0 : 1;
    }
    const bool canBuy = store.CanPurchaseProduct(product.get(), 1);
    if (canBuy && !seen) {
        return 1;
    }
    // Clearing the mark lets the dot come back later. A purchasable product shows 1, then 0 once
    // seen; when it stops being purchasable the mark is cleared here, and when it is purchasable
    // again it shows 1 once more. The mark is cleared only if a count happens to run while the
    // product can't be bought.
    if (seen && !canBuy) {
        store.SetProductSeen(product.get(), false);
    }
    return 0;
}

int RedDotCalculator::ProductWithItemProgression(const std::shared_ptr<const grix::Product>& product,
                                                 bool& green) const {
    green = false;
    // A product behind a closed lock gives 0 here even if the player holds its full price.
    if (product == nullptr || !userProgressionData.store.IsProductLockUnlocked(product.get())) {
        return 0;
    }
    const standard::StandardItems& items = gameConfig.standardItems;
    const CostAmount cost =
        product->GetCost(userProgressionData.hero.level, userProgressionData.store.GetNumActivations(product.get()), 1)
            .GetFirstCost();
    const ItemConfig* progressionItems[] = {items.snowflake,
                                            items.chestTokenMain,
                                            items.chestTokenProgression1,
                                            items.chestTokenProgression2,
                                            items.chestTokenProgression3,
                                            items.chestTokenProgression3_2};
    // The null test comes first so that an item not set in the config is never compared with the
    // cost.
    const bool pricedInProgressionItem = std::ranges::any_of(
        progressionItems, [&](const ItemConfig* item) { return item != nullptr && cost.IsItem(item); });
    return pricedInProgressionItem && userProgressionData.items.GetAmountOf(cost.item) >= cost.amount ? 1 : 0;
}

bool RedDotCalculator::IsAdProductsPanel(const std::string& displayLocationId) const {
    if (gameConfig.productDisplayLocationConfig == nullptr) {
        return false;
    }
    const auto& panels = gameConfig.productDisplayLocationConfig->panelDisplayLocations;
    const auto panel = panels.find(displayLocationId);
    // A location that isn't a configured panel gives false, as does a panel whose link opens
    // something else first.
    return panel != panels.end() && OpensAdStoreFirst(panel->second.menuLink);
}

int RedDotCalculator::StoreTabs(const std::vector<std::string>& displayLocationIds, bool& green) const {
    green = false;
    StoreUtil::Products products;
    StoreUtil::GetAllVisibleProductsForDisplayLocationsSlow(products, displayLocationIds, gameConfig,
                                                            userProgressionData);
    int count = 0;
    for (const auto& product : products) {
        bool productGreen = false;
        // Product resets its flag, hence the local one for each product. The ad panels added below
        // contribute to the count but not to green.
        count += Product(product, productGreen);
        green = green || productGreen;
    }
    for (const std::string& location : displayLocationIds) {
        if (IsAdProductsPanel(location)) {
            count += AdProductsPanel();
        }
    }
    return count;
}

int RedDotCalculator::Store(bool& green) const {
    green = false;
    const StoreLayoutConfig* layout = gameConfig.GetStoreLayoutConfig(kMainStore);
    // The main store's badge uses the layout's own list of locations, while StoreTab builds its
    // list from the sections of one tab. The two numbers therefore need not add up.
    return layout != nullptr ? StoreTabs(layout->redDotDisplayLocations, green) : 0;
}

int RedDotCalculator::StoreTab(std::string_view tabId, bool& green) const {
    green = false;
    const StoreLayoutConfig* layout = gameConfig.GetStoreLayoutConfig(kMainStore);
    const StoreTabConfig* tab = layout != nullptr ? layout->GetTab(tabId) : nullptr;
    if (tab == nullptr) {
        return 0;
    }
    std::vector<std::string> locations;
    int count = 0;
    for (const StoreSectionConfig& section : tab->sections) {
        if (section.parameters && section.parameters->ShowRedDots) {
            locations.push_back(section.displayLocation);
        }
        // Tested apart from ShowRedDots, so an ad products section adds its dot even when that
        // parameter is off or missing.
        if (IsAdProductsPanel(section.displayLocation)) {
            count += AdProductsPanel();
        }
    }
    StoreUtil::Products products;
    StoreUtil::GetAllVisibleProductsForDisplayLocationsSlow(products, locations, gameConfig, userProgressionData);
    for (const auto& product : products) {
        bool productGreen = false;
        count += Product(product, productGreen);
        green = green || productGreen;
    }
    return count;
}

int RedDotCalculator::AdProductsPanel() const {
    // The panel is counted through StoreTabs, which calls back into this method if the popup's
    // layout lists an ad products panel itself. The flag makes that inner call return 0, which
    // ends the recursion.
    if (countingAdProductsPanel || userProgression == nullptr ||
        !userProgression->ftueProgression->HasCompletedFreeChestStoreTutorial()) {
        return 0;
    }
    const StoreLayoutConfig* layout = gameConfig.GetStoreLayoutConfig(StoreLayoutConfig::zereviVoruPopup);
    bool green = false;
    int panelProducts = 0;
    if (layout != nullptr) {
        countingAdProductsPanel = true;
        // The destructor clears the flag when the block is left, also by an exception. If it
        // stayed set, this method would return 0 from then on.
        struct Done {
            bool& counting;
            ~Done() { counting = false; }
        } done{countingAdProductsPanel};
        panelProducts = StoreTabs(layout->redDotDisplayLocations, green);
    }
    // The panel counts as one entry however many products have a dot: 4 products still give 1.
    // Only when there are none does an unseen ad attempt decide, and that is judged by client
    // time.
    if (panelProducts > 0) {
        return 1;
    }
    return userProgressionData.ads.HasUnseenAttempt(TimeManager::CurrentClientTimeUtc()) ? 1 : 0;
}

int RedDotCalculator::GameModeStore(const std::vector<std::string>* displayLocationIds) const {
    if (displayLocationIds == nullptr) {
        return 0;
    }
    for (const std::string& location : *displayLocationIds) {
        StoreUtil::Products products;
        StoreUtil::GetAllVisibleProductsForDisplayLocationSlow(products, location, gameConfig, userProgressionData,
                                                               false);
        for (const auto& product : products) {
            bool green = false;
            // The first product with a dot settles the answer, so the result is 0 or 1 and not a
            // total. Products after it are not evaluated, which also means Product doesn't update
            // their seen marks in this call.
            if (Product(product, green) > 0) {
                return 1;
            }
        }
    }
    return 0;
}

// Game modes

int RedDotCalculator::GameModeScreen() {
    const standard::StandardLocations& locations = gameConfig.standardLocations;
    // Each mode is paired with the tutorial step that silences it. A mode counts from the moment
    // its location unlocks until that step is completed.
    const std::pair<const LocationConfig*, FtueStep> modes[] = {
        {locations.treasureCaves, FtueStep::GmsTreasureCavesUnlocked},
        {locations.pvp, FtueStep::GmsPvpUnlocked},
        {locations.bounty, FtueStep::GmsBountiesUnlocked},
    };
    int count = 0;
    for (const auto& [location, step] : modes) {
        if (LockProgression::IsLocationUnlocked(userProgressionData, location) &&
            !userProgressionData.ftue.IsStepCompleted(step)) {
            ++count;
        }
    }
    // GuildChallenge can add more than 1, since it may return the starts left: two newly unlocked
    // modes, one unlockable lock and 3 starts show 6.
    return count + userProgressionData.GetTotalAmountOfUnlockableRarityLocksInGameModes(gameConfig) + GuildChallenge();
}

int RedDotCalculator::GameModeMenu(const IGameModesWithLockConfig* config,
                                   const LiveEventProgressionData* liveEvent) const {
    // A menu without a lock config has nothing to unlock and shows 0; otherwise the config does
    // the counting for the given event.
    return config != nullptr ? config->GetNumberOfUnlockableLocks(liveEvent) : 0;
}

}  // namespace grix
