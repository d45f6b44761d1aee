/*
 * Shows the player how close their currency is to the price of an event's main chest, and leads
 * from there to the store. Init hands over the systems that the other methods read, so it has to
 * run before Show. Show looks up the chest product and fills the popup, and both the shop button
 * and the modal back button leave through Back, which runs the caller's callback and then closes.
 * The product picked in Show is kept so that the shop button can open the store on it.
 */
#include "features/liveevents/screens/FestivalEventChestAvailablePopup.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

void FestivalEventChestAvailablePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, chestContainer, progressFillImage, progressText, currencyContainer, promotionalAssetRoot);
    GRIX_METHODS(archive, OnClose, OnShopButtonPressed);
}

// Keeps plain pointers to all four arguments, so they must outlive the popup. The node starts
// inactive, which also makes Back do nothing until Show has run.
void FestivalEventChestAvailablePopup::Init(MenuSystems& registry, UserProgression& progression, const MenuSetup& setup,
                                            const Universe& catalogue) {
    menuSystems = &registry;
    userProgression = &progression;
    menuSetup = &setup;
    universe = &catalogue;
    GetNode().SetActive(false);
}

void FestivalEventChestAvailablePopup::Show(std::shared_ptr<LiveEventProgressionData> festival,
                                            const std::string& uiTrackingId, const std::string& promotionalAssetId,
                                            std::function<void()> back) {
    onBack = std::move(back);
    // Cleared first because the lookup below can end without a chest. The popup still opens then,
    // and the shop button passes a null product to the store.
    chestProduct = nullptr;
    // A festival holds only a weak link to its main event, so the lock can give null. An event
    // without festival data is used as the main event itself.
    const std::shared_ptr<LiveEventProgressionData> mainEvent =
        festival != nullptr && festival->festival ? festival->festival->mainEvent.lock() : festival;
    if (mainEvent != nullptr && mainEvent->productsConfig) {
        const std::shared_ptr<const Product> product =
            mainEvent->productsConfig->GetCurrentMainChestProduct(userProgression->userProgressionData, *mainEvent);
        const int heroLevel = ProductExtension::GetHeroLevel(userProgression->userProgressionData);
        const std::shared_ptr<const Reward> reward = product != nullptr ? product->GetReward(heroLevel) : nullptr;
        // Only a product whose reward at the player's hero level holds a chest is displayed.
        if (reward != nullptr && reward->chestReward) {
            SetupProduct(product);
        }
    }
    menuSystems->modalManager.Show(*this, uiTrackingId, kDepth, false, true, false, false, ModalGroup::Popups);
    UIUtils::SetupPromotionalAsset(promotionalAssetId, *promotionalAssetRoot, *universe, kAssetBundleGroup);
    GetNode().SetActive(true);
}

void FestivalEventChestAvailablePopup::SetupProduct(const std::shared_ptr<const Product>& product) {
    chestProduct = product;
    const UserProgressionData& player = userProgression->userProgressionData;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    const CostAmount price = product->GetCost(heroLevel, 1, 1).GetFirstCost();
    const int owned = player.items.GetAmountOf(price.item);
    progressText->SetText(std::to_string(owned) + "/" + std::to_string(price.amount));
    // With 30 owned and a price of 40 the text reads 30/40 and the bar fills to 0.75. With 50
    // owned the text reads 50/40 while the bar stops at 1. A price of zero gives a full bar and
    // avoids the division.
    progressFillImage->SetFillAmount(
        price.amount > 0 ? std::min(static_cast<float>(owned) / static_cast<float>(price.amount), 1.0f) : 1.0f);

    // The popup is reused between shows, so the icon of the previous one is removed before a new
    // one is made.
    RenderUtil::DestroyChildren(currencyContainer.Get());
    if (price.item != nullptr) {
        Node* made = RenderUtil::InstantiateBlueprint(menuSetup->icon.Get(), currencyContainer.Get());
        if (ItemIcon* icon = made != nullptr ? made->GetComponent<ItemIcon>() : nullptr) {
            icon->Init(price.item->ToItemVisuals(), *menuSetup, kAssetBundleGroup);
        }
    }
    RenderUtil::DestroyChildren(chestContainer.Get());
    Node* slot = RenderUtil::InstantiateBlueprint(menuSetup->rewardContainer.Get(), chestContainer.Get());
    if (RewardContainer* container = slot != nullptr ? slot->GetComponent<RewardContainer>() : nullptr) {
        container->Init(*menuSetup, 1);
        const std::shared_ptr<const Reward> reward = product->GetReward(heroLevel);
        // The pointer leads into the reward, which the local shared pointer keeps alive during the
        // call.
        container->Init(reward != nullptr && reward->chestReward ? &*reward->chestReward : nullptr, kAssetBundleGroup);
    }
}

void FestivalEventChestAvailablePopup::Back() {
    // A repeated press after closing ends here, so the callback and the unload don't run again.
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    // The callback is taken out of the member before it runs, so a nested Back can't call it a
    // second time. The explicit reset is needed because a moved-from std::function has an
    // unspecified state.
    std::function<void()> back = std::move(onBack);
    onBack = {};
    if (back) {
        back();
    }
    Close();
}

void FestivalEventChestAvailablePopup::OnShopButtonPressed() {
    // Copied before Back, whose callback is the caller's code and could change the member by
    // showing the popup again.
    const std::shared_ptr<const Product> product = chestProduct;
    Back();
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->ShowStore({}, true, product);
    }
}

void FestivalEventChestAvailablePopup::OnModalBackButtonPressed(bool& consume) {
    // Set before Back, so the press counts as handled even when Back returns early.
    consume = true;
    Back();
}

// Doesn't run the callback; only Back does. The unload covers the group under which the
// promotional art, currency icon and chest were set up, so it follows the hiding of the node.
void FestivalEventChestAvailablePopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

}  // namespace grix
