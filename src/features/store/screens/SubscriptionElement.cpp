/*
 * Builds one subscription's panel: its daily rewards, and below them the look of its offer. Init
 * makes the elements and may run again, as it first clears what an earlier run made. It leaves the
 * reward elements in dailyRewardElements, which UpdateSubscription and OnClaim then walk, so
 * neither has a reward to act on before Init. The days left are written by UpdateSubscription
 * alone, so a new panel needs that call too.
 */
#include "features/store/screens/SubscriptionElement.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"
#include "progress/UserProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/Subscription.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

void SubscriptionElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, dailyRewardElementBlueprint, rewardsRoot, rewardsRootTwoOrLess, subDaysLeftText, visualsRoot);
}

void SubscriptionElement::Init(const UserProgress::Subscription& subscription,
                               const std::shared_ptr<const Product>& product, const std::string& productDisplayLocation,
                               const MenuSetup& menuSetup, MenuSystems& menuSystems, const GameConfig& gameConfig,
                               const Universe& universe, Settings* settings, UserProgression& userProgression,
                               DailyRewardMenu* dailyRewardMenu, const std::string& assetBundleGroup) {
    subscriptionId = subscription.subscriptionId;
    // Both roots are emptied, not just the one about to be used, since an earlier run with another
    // number of rewards may have filled the other.
    RenderUtil::DestroyChildren(rewardsRoot.Get(), true);
    RenderUtil::DestroyChildren(rewardsRootTwoOrLess.Get(), true);
    // The list holds plain pointers to elements made under these roots, so it must be emptied
    // along with them.
    dailyRewardElements.clear();

    const Loot* perDay = subscription.GetLootPerDay();
    // The count picks the parent, so it must be known before the first element is made; hence two
    // passes over the same loot.
    int count = 0;
    if (perDay != nullptr) {
        perDay->IterateOverItemsIncludingVariants([&count](const LootItem&, int) { ++count; });
    }
    // One root is active at a time: 3 rewards use rewardsRoot, 2 use the other. Without loot the
    // count stays 0, which leaves the smaller root active and empty.
    rewardsRoot->SetActive(count >= 3);
    rewardsRootTwoOrLess->SetActive(count < 3);
    Node* parent = count < 3 ? rewardsRootTwoOrLess.Get() : rewardsRoot.Get();
    TopBar* topBar = MenuOf(menuSystems.topBar, false);
    if (perDay != nullptr) {
        perDay->IterateOverItemsIncludingVariants([&](const LootItem& item, int variantIndex) {
            if (item.item == nullptr) {
                return;
            }
            auto* element =
                RenderUtil::InstantiateBlueprint<DailyRewardElement>(dailyRewardElementBlueprint.Get(), parent);
            if (element == nullptr) {
                return;
            }
            dailyRewardElements.push_back(element);
            // A reward with a range shows its larger end: min 5 and max 10 give 10.
            element->InitWithItem(item.item->ToItemVisuals(variantIndex), std::max(item.min, item.max), true, false,
                                  true, 0, topBar, dailyRewardMenu, menuSetup, assetBundleGroup);
            element->SetState(DailyRewardElement::State::Active, true);
        });
    }

    RenderUtil::DestroyChildren(visualsRoot.Get(), true);
    // Reset ahead of the returns below, so that without a product, a visual or a template the
    // panel keeps its rewards but refers to no layout from an earlier run.
    productLayout = {};
    if (product == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    const ProductState state = ProductExtension::GetProductState(*product, player);
    const std::optional<ProductVisual> visual = SpecialOfferLayoutTemplate::GetOfferVisual(
        product, nullptr, productDisplayLocation, state, gameConfig, player, universe);
    if (!visual || visual->templateBlueprint == nullptr) {
        return;
    }
    auto* made = RenderUtil::InstantiateBlueprint<SpecialOfferLayoutTemplate>(&visual->templateBlueprint->GetNode(),
                                                                              visualsRoot.Get());
    if (made == nullptr) {
        return;
    }
    productLayout = OptionalRef<SpecialOfferLayoutTemplate>(made);
    made->Show(product, nullptr, *visual, productDisplayLocation, menuSetup, &menuSystems, universe, gameConfig,
               &userProgression, player, assetBundleGroup, settings);
}

void SubscriptionElement::UpdateSubscription(const UserProgress::Subscription& subscription, bool canClaim) {
    for (DailyRewardElement* element : dailyRewardElements) {
        // Init leaves the elements Active, so a reward that cannot be claimed yet turns inactive
        // only here.
        element->SetState(canClaim ? DailyRewardElement::State::Active : DailyRewardElement::State::Inactive, false);
    }
    subDaysLeftText->SetText(LocalizationUtil::GetString2("ui/login_bonus_days_remaining")
                                 .Replace("num_days", subscription.GetDaysLeft(TimeManager::ServerTimeUtc()))
                                 .ToString());
}

void SubscriptionElement::OnClaim() {
    for (DailyRewardElement* element : dailyRewardElements) {
        element->ClaimSequence();
    }
}

}  // namespace grix
