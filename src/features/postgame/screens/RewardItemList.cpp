/*
 * Fills a list with reward icons. Populate clears the old rows, then gives each reward a holder
 * with an icon inside it and, for unit shards when asked, a small bar from the local
 * AddProgressBar. The nodes live under the rows node; the returned holders are plain pointers to
 * them and die with the next Populate. Each holder is left at a tiny scale, so the caller has to
 * scale it up to show it.
 */
#include "features/postgame/screens/RewardItemList.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {

namespace {

constexpr float kHolderSize = 200;
// Too small to see, yet above zero, so the transform can still be inverted.
constexpr float kHiddenScale = 0.001f;
// The shared icon is made for a cell of 96: in the summary's cell of 200 it is drawn larger, and the shard bar, placed
// for the small icon, grows and moves down with it.
constexpr float kIconScale = 1.5f;

void AddProgressBar(RewardItemHolder& holder, const RewardItem& rewardItem, const MenuSetup& menuSetup,
                    const GameConfig& gameConfig) {
    // The bar shows the state after this reward: 30 held before and 10 gained give 40.
    const int total = rewardItem.inventoryAmountBeforeCountUp + rewardItem.amount;
    if (!rewardItem.maxedOut) {
        holder.AddProgressBar(menuSetup.smallUnitProgressBar.Get(), 0, 1, false);
        holder.SetProgress(total, rewardItem.needed);
        return;
    }
    const GemTransmutationConfig* transmutation = gameConfig.gemTransmutationConfig.get();
    if (transmutation == nullptr) {
        return;
    }
    const auto [gemsPerConversion, keysPerConversion] = transmutation->GetConversionAmounts(rewardItem.item->rarity);
    // With 1 gem per conversion the remainder would always be 0, and with 0 the modulo would
    // divide by zero. A total of 130 at 50 gems per conversion shows 30 of 50.
    if (gemsPerConversion >= 2 && keysPerConversion >= 1) {
        holder.AddProgressBar(menuSetup.smallUnitConversionProgressBar.Get(), 0, 1, true);
        holder.SetProgress(total % gemsPerConversion, gemsPerConversion);
    }
}

}  // namespace

void RewardItemList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rowBlueprint, rows);
}

std::vector<RewardItemHolder*> RewardItemList::Populate(std::span<const RewardItem> rewardItems, int maxNumPerRow,
                                                        float rotation, bool addProgressBars,
                                                        const MenuSetup& menuSetup, const GameConfig& gameConfig,
                                                        const std::string& assetBundleGroup) {
    std::vector<RewardItemHolder*> holders;
    // Comes before the empty check, so that an empty reward list still clears the old rows.
    RenderUtil::DestroyChildren(rows.Get());
    if (rewardItems.empty()) {
        return holders;
    }
    Node* row = RenderUtil::InstantiateBlueprint(rowBlueprint.Get(), rows.Get());
    int rowCount = 0;
    for (const RewardItem& rewardItem : rewardItems) {
        // A limit of 3 lays seven rewards out as 3, 3 and 1. The count restarts at 1 because the
        // new row takes this reward at once.
        if (++rowCount > maxNumPerRow) {
            row = RenderUtil::InstantiateBlueprint(rowBlueprint.Get(), rows.Get());
            rowCount = 1;
        }
        auto* holder = RenderUtil::InstantiateBlueprint<RewardItemHolder>(menuSetup.rewardItemHolder.Get(), row);
        Require(holder != nullptr, "The menu setup's reward-item holder template has no RewardItemHolder");
        holder->Init(kHolderSize, kHolderSize);
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.icon.Get(), &holder->GetNode());
        Require(icon != nullptr, "The menu setup's icon template has no ItemIcon");
        icon->Init(rewardItem.item->ToItemVisuals(rewardItem.variantIndex), menuSetup, assetBundleGroup,
                   rewardItem.amount, true, false, true);
        icon->DisableInput();
        icon->GetNode().SetLocalScale(Vector3{kIconScale, kIconScale, kIconScale});
        if (Node* bar = holder->progressBarLocator.Get()) {
            // Multiplies the template's position, so it must run once per holder; a second pass
            // would move the bar to 2.25 times its offset.
            bar->SetLocalPosition(bar->LocalPosition() * kIconScale);
            bar->SetLocalScale(Vector3{kIconScale, kIconScale, kIconScale});
        }

        const bool unitShards = rewardItem.item->itemType == ItemType::CreatureStone;
        if (addProgressBars && unitShards) {
            AddProgressBar(*holder, rewardItem, menuSetup, gameConfig);
        }
        icon->EnableRedDot(unitShards);
        // The icon keeps its own scale of 1.5 inside the holder, so a pop-in has to animate the
        // holder alone.
        holder->GetNode().SetLocalScale(kHiddenScale);
        icon->GetNode().SetLocalRotation(engine::AngleAxis(rotation, Vector3{0, 1, 0}));
        holder->SetRewardItemBoosted(rewardItem.boosted);
        holders.push_back(holder);
    }
    return holders;
}

}  // namespace grix
