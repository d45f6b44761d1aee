/*
 * Fills a list of reward tiers, each row showing a chest or an item with the points needed to
 * reach it. The list's Init overloads first call Reset, then add up the tier steps into running
 * totals and pass each total to AddTier, which copies the row blueprint and initialises the copy.
 * The points groups and the promotional picture are cleared by Reset, so their Show methods have
 * to be called after Init. Show, Close and IsOpen work through the modal component if there is one
 * and otherwise through the node's active state.
 */
#include "features/leaderboards/screens/TierRewardElement.h"

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/PurchaseContext.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/PurchasePopup.h"
#include "progress/rewards/RewardResult.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

// A tier

void TierRewardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, chestLocator, itemLocator, claimedGroup, pointsText, pvpIcon, festivalIcon, infoButtonRoot);
    GRIX_METHODS(archive, OnInfoButtonPressed);
}

void TierRewardElement::Init(std::shared_ptr<const Reward> tierReward, int points, bool claimed,
                             const MenuSetup& menuSetup, MenuSystems& registry, bool useFestivalIcon,
                             const std::string& assetBundleGroup) {
    menuSystems = &registry;
    // The parameter is empty after the move, so everything below reads the member. Holding the
    // reward here also keeps it alive for the chest container, which is given a raw pointer, and
    // for the info button.
    reward = std::move(tierReward);

    const Chest* chest = reward != nullptr ? RewardExtension::GetChestVisuals(*reward) : nullptr;
    SceneNodeExtensions::SetActiveNullSafe(infoButtonRoot.Get(), chest != nullptr);
    // Without a chest locator, a chest reward falls through to the item branch and shows its first
    // loot item, while the info button stays visible.
    if (chest != nullptr && chestLocator) {
        // The container is created once and kept, so a repeated Init fills the same one again
        // instead of stacking a second on the locator.
        if (!chestContainer) {
            chestContainer = RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup.chestContainerBlueprint.Get(),
                                                                              chestLocator.Get());
        }
        if (chestContainer) {
            chestContainer->Init(reward.get(), menuSetup, false, true, true, [] {}, assetBundleGroup);
        }
    } else if (reward != nullptr && itemLocator) {
        // Unlike the chest container, the icon is not remembered, so the one from an earlier Init
        // is destroyed before a new one is made.
        RenderUtil::DestroyChildren(itemLocator.Get());
        const Loot* loot = reward->GetLoot();
        const LootItem* first = loot != nullptr ? loot->GetFirstLootItem() : nullptr;
        if (first != nullptr && first->item != nullptr) {
            if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.icon.Get(), itemLocator.Get())) {
                // Only the first loot item is shown, with the lower end of its amount.
                icon->Init(first->item->ToItemVisuals(), menuSetup, assetBundleGroup, first->min);
            }
        }
    }
    if (pointsText) {
        pointsText->SetText(std::to_string(points));
    }
    SceneNodeExtensions::SetActiveNullSafe(claimedGroup.Get(), claimed);
    SetFestivalIcon(useFestivalIcon);
}

// The two icons exclude each other: one call switches both.
void TierRewardElement::SetFestivalIcon(bool active) {
    SceneNodeExtensions::SetActiveNullSafe(festivalIcon.Get(), active);
    SceneNodeExtensions::SetActiveNullSafe(pvpIcon.Get(), !active);
}

// Does nothing before Init or for a tier that has no reward.
void TierRewardElement::OnInfoButtonPressed() {
    if (menuSystems == nullptr || reward == nullptr) {
        return;
    }
    if (PurchasePopup* popup = menuSystems->GetPurchasePopup()) {
        popup->Show(reward, PurchaseContext::Store, {}, false, {}, false, {}, false);
    }
}

// The list of tiers

void TierRewardListTooltip::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, header, rewardsRoot, heroChallengePoints, heroChallengePointsText, festivalEventPoints,
                festivalEventPointsText, promotionalAssetRoot, elementBlueprint, modalComponent);
    GRIX_METHODS(archive, Close);
}

// A modal component that is already linked is kept; otherwise one is looked for on this node.
// Finding none is fine, as the methods below then switch the node itself.
void TierRewardListTooltip::Init() {
    if (!modalComponent) {
        modalComponent = GetNode().GetComponent<ModalComponent>();
    }
}

// Brings the list back to an empty state so that it can be filled again, possibly for another
// track. The blueprint is hidden here, which is why AddTier activates its copies.
void TierRewardListTooltip::Reset(const std::string& headerTerm) {
    elementBlueprint->SetActive(false);
    SceneNodeExtensions::SetActiveNullSafe(heroChallengePoints.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(festivalEventPoints.Get(), false);
    RenderUtil::DestroyChildren(rewardsRoot.Get());
    if (promotionalAssetRoot) {
        RenderUtil::DestroyChildren(promotionalAssetRoot.Get());
    }
    if (header) {
        header->SetText(LocalizationUtil::GetString(headerTerm));
    }
}

// The threshold is the running total, not the tier's own step. A tier counts as claimed as soon as
// tierPoints equals its threshold.
void TierRewardListTooltip::AddTier(std::shared_ptr<const Reward> reward, int threshold, int tierPoints,
                                    const MenuSetup& menuSetup, MenuSystems& menuSystems, bool useFestivalIcon,
                                    const std::string& assetBundleGroup) {
    auto* row = RenderUtil::InstantiateBlueprint<TierRewardElement>(elementBlueprint.Get(), rewardsRoot.Get());
    if (row == nullptr) {
        return;
    }
    row->GetNode().SetActive(true);
    row->Init(std::move(reward), threshold, tierPoints >= threshold, menuSetup, menuSystems, useFestivalIcon,
              assetBundleGroup);
}

void TierRewardListTooltip::Init(const std::string& headerTerm, const std::vector<int>& tiers,
                                 const std::vector<std::shared_ptr<const Reward>>& rewards, int tierPoints,
                                 const MenuSetup& menuSetup, MenuSystems& menuSystems, bool useFestivalIcon,
                                 const std::string& assetBundleGroup) {
    Reset(headerTerm);
    int threshold = 0;
    // Steps of 10, 20 and 30 become thresholds of 10, 30 and 60; with 30 points the first two rows
    // are claimed. A tier beyond the end of rewards gets a null reward and shows just its points,
    // and rewards beyond the last tier are left out.
    for (size_t i = 0; i < tiers.size(); ++i) {
        threshold += tiers[i];
        AddTier(i < rewards.size() ? rewards[i] : nullptr, threshold, tierPoints, menuSetup, menuSystems,
                useFestivalIcon, assetBundleGroup);
    }
}

void TierRewardListTooltip::Init(const std::string& headerTerm, const std::vector<ScoreRewardTier>& tiers,
                                 int tierPoints, const MenuSetup& menuSetup, MenuSystems& menuSystems,
                                 bool useFestivalIcon, const std::string& assetBundleGroup) {
    Reset(headerTerm);
    int threshold = 0;
    for (const ScoreRewardTier& tier : tiers) {
        // The score of a tier is the step from the one before it: scores of 5 and 15 give
        // thresholds of 5 and 20.
        threshold += tier.score;
        AddTier(tier.reward, threshold, tierPoints, menuSetup, menuSystems, useFestivalIcon, assetBundleGroup);
    }
}

// An empty id or a list without a picture root leaves the list as it is.
void TierRewardListTooltip::ShowPromotionalAsset(const std::string& promotionalAssetId, const Universe& universe,
                                                 const std::string& assetBundleGroup) {
    if (promotionalAssetRoot && !promotionalAssetId.empty()) {
        UIUtils::SetupPromotionalAsset(promotionalAssetId, *promotionalAssetRoot, universe, assetBundleGroup);
    }
}

// With a modal component the node is left alone here, since IsOpen then asks the component and not
// the node.
void TierRewardListTooltip::Show() {
    if (modalComponent) {
        modalComponent->UnHideModal();
        return;
    }
    GetNode().SetActive(true);
}

void TierRewardListTooltip::Close() {
    if (modalComponent) {
        modalComponent->CloseModal();
        return;
    }
    GetNode().SetActive(false);
}

// Shows the group even if its label is absent. The festival group is not hidden by this; Reset
// hides both.
void TierRewardListTooltip::ShowHeroChallengePoints(int points) {
    SceneNodeExtensions::SetActiveNullSafe(heroChallengePoints.Get(), true);
    if (heroChallengePointsText) {
        heroChallengePointsText->SetText(std::to_string(points));
    }
}

void TierRewardListTooltip::ShowFestivalEventPoints(int points) {
    SceneNodeExtensions::SetActiveNullSafe(festivalEventPoints.Get(), true);
    if (festivalEventPointsText) {
        festivalEventPointsText->SetText(std::to_string(points));
    }
}

bool TierRewardListTooltip::IsOpen() const {
    return modalComponent ? modalComponent->IsOpen(false) : GetNode().IsActive();
}

}  // namespace grix
