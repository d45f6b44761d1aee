/*
 * Fills a grid with the items of a claimed reward and hands the timing of the panel to its base
 * class. Init must run before Show, because the item slots are built with the menu setup it
 * stores. Show subscribes the instance to the two class-wide dismissal events; Reset takes it off
 * both again and empties the grid.
 */
#include "ui/widgets/rewards/RewardsNotification.h"

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {
namespace {

constexpr float kDelayedDismissSeconds = 0.5f;

}  // namespace

void RewardsNotification::Describe(Archive& archive) {
    ANotificationElement::Describe(archive);
    GRIX_FIELDS(archive, rewardsRoot, stingerPop, popupTextContainer, secondsShown);
    GRIX_METHODS(archive, OnClick);
}

void RewardsNotification::Init(const MenuSetup& setup) {
    menuSetup = &setup;
    modalComponent = GetNode().GetComponent<ModalComponent>();
}

// An early return leaves the panel as it was and adds no subscriptions. Without a target the
// stinger is simply not retargeted.
void RewardsNotification::Show(const RewardResult* reward, engine::RectTransform* stingerTarget) {
    if (reward == nullptr || reward->everything.items.empty()) {
        return;
    }

    if (stingerTarget != nullptr) {
        stingerPop->SetStingerTarget(*stingerTarget);
    }
    PopulateItemRewards(reward->everything.items);
    // The callback unloads the same bundle group that PopulateItemRewards passes for its slots, so
    // both places must keep using one name.
    ANotificationElement::Init(0, secondsShown, Bind(this, [this] {
                                   GetNode().SetActive(false);
                                   GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
                               }));
    UIUtils::AddCallback(onDismissNotification, this, &RewardsNotification::Dismiss);
    UIUtils::AddCallback(onDismissDelayedNotification, this, &RewardsNotification::DelayedDismiss);
    GetNode().SetActive(true);
}

void RewardsNotification::PopulateItemRewards(const std::vector<ItemAmountConfig>& items) {
    RenderUtil::DestroyChildren(rewardsRoot.Get());
    for (const ItemAmountConfig& entry : items) {
        // An entry without an item gets no slot; the others still appear.
        if (entry.item == nullptr) {
            continue;
        }
        UIUtils::AddItemToGrid(*menuSetup, *rewardsRoot, entry.item->ToItemVisuals(), entry.amount, kAssetBundleGroup,
                               false, false, true, false, true);
    }
}

void RewardsNotification::DelayedDismiss() {
    NodeBehaviorExtensions::DelayedInvoke(this, kDelayedDismissSeconds, Bind(this, [this] { Dismiss(); }));
    // Unsubscribing keeps a second delayed trigger within the half second from scheduling another
    // dismissal. The immediate event stays subscribed, so it can still dismiss the panel during
    // the wait.
    onDismissDelayedNotification.Unsubscribe(this, &RewardsNotification::DelayedDismiss);
}

bool RewardsNotification::IsOpen() const {
    return modalComponent != nullptr && modalComponent->IsOpen(false);
}

void RewardsNotification::Reset() {
    onDismissNotification.Unsubscribe(this, &RewardsNotification::Dismiss);
    onDismissDelayedNotification.Unsubscribe(this, &RewardsNotification::DelayedDismiss);
    RenderUtil::DestroyChildren(rewardsRoot.Get());
    if (popupTextContainer) {
        RenderUtil::DestroyChildren(popupTextContainer.Get());
    }
}

void DismissRewardNotificationHandle::Describe(Archive& archive) {
    GRIX_METHODS(archive, OnDismiss);
}

}  // namespace grix
