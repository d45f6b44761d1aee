/*
 * Sells one product through a cost button and keeps that button current. Setup stores the product
 * and the services it needs and draws the first price; after that each frame refreshes whether the
 * button can be pressed, whether the player can afford it and the price. A click starts the
 * purchase flow, whose callbacks show the status view and finally pass the outcome to the owner's
 * callback. Until Setup has run, clicks and frames do nothing.
 */
#include "features/store/screens/PurchaseButton.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "progress/UserProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {

void PurchaseButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, costButton, purchaseStatusView);
    GRIX_METHODS(archive, OnPurchaseButton);
}

void PurchaseButton::Setup(std::shared_ptr<const Product> shown, PurchaseContext context, OnPurchaseDone onDone,
                           UserProgression& progression, MenuSystems& registry, const GameConfig& config,
                           SoundPlayer* soundPlayer, AModal* ownerModal) {
    // The three objects are kept as plain pointers, so they must outlive the button's use of them.
    // The fields are set before the calls below because RequiresOnline dereferences both the
    // product and the progression; neither may be null here.
    userProgression = &progression;
    menuSystems = &registry;
    gameConfig = &config;
    product = std::move(shown);
    purchaseContext = context;
    onPurchaseDone = std::move(onDone);

    costButton->SetProduct(product, progression, false);
    costButton->SetAutoUpdateOnline(RequiresOnline(), &progression.gameEventService);
    if (purchaseStatusView) {
        purchaseStatusView->Init(config, registry, soundPlayer, ownerModal);
    }
    // With -1 cached, UpdateCost writes the amount even for a price of 0 or one equal to the
    // previous product's.
    cachedCostAmount = -1;
    cachedCostItemId.clear();
    UpdateCost();
}

void PurchaseButton::OnPurchaseButton() {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    // The missing currency is offered first; the status shows at this button while the purchase runs.
    StoreUtil::PurchaseWithCantAffordFlow(product, false, 1, purchaseContext, *userProgression, *menuSystems,
                                          *gameConfig, Bind(this, &PurchaseButton::OnPurchased),
                                          Bind(this,
                                               [this] {
                                                   if (purchaseStatusView) {
                                                       purchaseStatusView->Show(&GetNode(), product, true);
                                                   }
                                               }),
                                          {}, "");
}

void PurchaseButton::OnPurchased(const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
    if (purchaseStatusView) {
        purchaseStatusView->OnPurchaseComplete(error);
    }
    // Calls a copy, because an owner that sets this button up again from inside the callback
    // replaces onPurchaseDone while it runs.
    if (const OnPurchaseDone done = onPurchaseDone) {
        done(result, error);
    }
}

void PurchaseButton::OnFrame() {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    const bool pending = userProgression->userProgressionData.store.IsPurchasePending(product.get());
    // The connection is asked about only for a product that needs it. That need is read each
    // frame, as it depends on the player's data as well as the product.
    const bool online = !RequiresOnline() || userProgression->gameEventService.CanDoOnlineEvent(true, false);
    costButton->SetInteractable(online && !pending);
    costButton->UpdateCanAfford();
    UpdateCost();
}

bool PurchaseButton::RequiresOnline() const {
    return ProductExtension::RequiresOnline(*product, userProgression->userProgressionData);
}

void PurchaseButton::UpdateCost() {
    if (product == nullptr) {
        return;
    }
    // Increasing prices change while the popup is open, so the price is read again each frame.
    const CostAmount first =
        ProductExtension::GetCost(*product, userProgression->userProgressionData, 1).GetFirstCost();
    const std::string itemId = first.item != nullptr ? first.item->id : std::string();
    if (itemId != cachedCostItemId) {
        const Item* asset = first.item != nullptr ? first.item->GetItemAsset() : nullptr;
        costButton->SetCostIcon(asset != nullptr ? asset->icon.Get() : nullptr);
        cachedCostItemId = itemId;
    }
    // Icon and amount are cached apart: a price that goes from 100 to 120 of the same item calls
    // SetCost alone, and a frame without a change calls neither setter.
    if (first.amount != cachedCostAmount) {
        costButton->SetCost(first.amount, -1, "");
        cachedCostAmount = first.amount;
    }
}

}  // namespace grix
