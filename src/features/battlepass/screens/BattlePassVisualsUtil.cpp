/*
 * Turns battle pass rewards into what the player sees, either as a merged list in a reward row or
 * as items flying to the top bar. The list is built from reward previews and falls back to minimum
 * amounts when no catalogue is available. The flight uses those minimum amounts throughout and can
 * add experience as an item of its own. Null rewards are skipped by all the functions here, so
 * callers may pass spans with gaps.
 */
#include "features/battlepass/screens/BattlePassVisualsUtil.h"

#include <algorithm>
#include <vector>

#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "progress/UserProgressionData.h"
#include "progress/rewards/ItemAmount.h"
#include "progress/rewards/RewardUtil.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix::BattlePassVisualsUtil {

void ShowRewards(RewardList& list, std::span<const std::shared_ptr<const Reward>> rewards, const MenuSetup& menuSetup,
                 const UserProgressionData& userProgressionData, const std::string& assetBundleGroup) {
    // One stack per item, however many rewards give it.
    std::vector<ItemMinMaxAmount> ranges;
    std::vector<ItemAmount> amounts;
    std::vector<const Item*> possible;
    // Adds a range to the entry of the same item, or appends a new entry, which keeps the order in
    // which items first appear. Both ends are summed: 10 to 20 and then 5 to 5 of one item become
    // 15 to 25.
    auto addRange = [&ranges](const ItemMinMaxAmount& range) {
        const auto same = std::ranges::find(ranges, range.item, &ItemMinMaxAmount::item);
        if (same == ranges.end()) {
            ranges.push_back(range);
            return;
        }
        same->minAmount += range.minAmount;
        same->maxAmount += range.maxAmount;
    };
    const Universe* universe = userProgressionData.GetUniverse();
    const GameConfig* gameConfig = userProgressionData.GetGameConfig();
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        if (reward == nullptr) {
            continue;
        }
        // A preview needs both the universe and the game config. Without them the minimum list
        // stands in, so only those amounts appear and the other two lists gain nothing from this
        // reward.
        if (universe == nullptr || gameConfig == nullptr) {
            for (const ItemAmountConfig& item : RewardUtil::GetRewardAsMinList(reward.get())) {
                if (item.item != nullptr && item.item->asset != nullptr) {
                    addRange(ItemMinMaxAmount(item.item->asset, item.amount));
                }
            }
            continue;
        }
        const RewardPreviewInfo preview = RewardUtil::GetRewardPreviewInfo(*universe, *gameConfig, reward.get());
        for (const ItemMinMaxAmount& range : preview.guaranteedLoot) {
            addRange(range);
        }
        // These amounts are merged separately from the ranges above. An item found in both kinds
        // of loot is therefore listed once in each.
        for (const ItemAmount& amount : preview.atLeastLoot) {
            const auto same = std::ranges::find(amounts, amount.item, &ItemAmount::item);
            if (same == amounts.end()) {
                amounts.push_back(amount);
            } else {
                same->amount += amount.amount;
            }
        }
        for (const Item* item : preview.possibleGemLoot) {
            // Possible items carry no amount to add up, so a repeated one is simply dropped.
            if (std::ranges::find(possible, item) == possible.end()) {
                possible.push_back(item);
            }
        }
    }
    list.Setup(ranges, amounts, menuSetup, assetBundleGroup);
    list.Add(possible, menuSetup, assetBundleGroup);
}

bool FlyRewardsToTopBar(MenuSystems& menuSystems, std::span<const std::shared_ptr<const Reward>> rewards,
                        const UserProgressionData& userProgressionData, Vector3 from, float zOffset, bool withXp) {
    TopBar* topBar = MenuOf(menuSystems.topBar, false);
    // A missing bar is reported before anything is triggered, so on false the caller knows that
    // nothing flew.
    if (topBar == nullptr) {
        return false;
    }
    const Universe* universe = userProgressionData.GetUniverse();
    // Experience flies as the catalogue's experience item. If the universe or its standard items
    // are missing, experience is left out while the other items still fly.
    const Item* xpItem =
        universe != nullptr && universe->standardItems != nullptr ? universe->standardItems->xpItem : nullptr;
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        if (reward == nullptr) {
            continue;
        }
        // Nothing is merged here: two rewards with the same item trigger two flights.
        for (const ItemAmountConfig& item : RewardUtil::GetRewardAsMinList(reward.get())) {
            if (item.item != nullptr && item.item->asset != nullptr && item.amount > 0) {
                topBar->TriggerReward(*item.item->asset, item.amount, from, true, {}, {}, {}, false, zOffset);
            }
        }
        if (withXp && reward->xp > 0 && xpItem != nullptr) {
            topBar->TriggerReward(*xpItem, reward->xp, from, true, {}, {}, {}, false, zOffset);
        }
    }
    // True means that there was a bar, even when the rewards held nothing to fly.
    return true;
}

// An empty span, or one with only null rewards, gives false.
bool ContainsXp(std::span<const std::shared_ptr<const Reward>> rewards) {
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        if (reward != nullptr && reward->xp > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace grix::BattlePassVisualsUtil
