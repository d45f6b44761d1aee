#include "ui/widgets/buttons/PurchaseButton.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "features/store/logic/ProductProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {

void PurchaseButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, costButton);
    GRIX_METHODS(archive, OnPurchaseButton);
}

void PurchaseButton::Setup(std::shared_ptr<const Product> shown, PurchaseContext context, OnPurchaseDone onDone,
                           UserProgression& progression) {
    userProgression = &progression;
    product = std::move(shown);
    purchaseContext = context;
    onPurchaseDone = std::move(onDone);

    costButton->SetProduct(product, progression, false);
    costButton->SetAutoUpdateOnline(RequiresOnline(), &progression.gameEventService);
    // TODO(PurchaseStatusView): initialise the pending and completed indicator, which hides it; Setup then also takes
    // the menu registry, the content, the sound player and the modal that the indicator and the purchase flow need.
    cachedCostAmount = -1;
    cachedCostItemId.clear();
    UpdateCost();
}

void PurchaseButton::OnPurchaseButton() {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    // TODO(PurchaseStatusView): buy through StoreUtil::PurchaseWithCantAffordFlow, which offers the missing currency
    // first, and show the status view at this button while the purchase runs. Until then a refused purchase reports
    // its error.
    userProgression->productProgression->PurchaseProduct(product, false, purchaseContext, 1, nullptr, "",
                                                         Bind(this, &PurchaseButton::OnPurchased));
}

void PurchaseButton::OnPurchased(const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
    if (const OnPurchaseDone done = onPurchaseDone) {
        done(result, error);
    }
}

void PurchaseButton::OnFrame() {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    const bool pending = userProgression->userProgressionData.store.IsPurchasePending(product.get());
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
    if (first.amount != cachedCostAmount) {
        costButton->SetCost(first.amount, -1, "");
        cachedCostAmount = first.amount;
    }
}

}  // namespace grix
