// The store screen's purchase popup: one product, bought once or several times through the store's flow, or paid by
// a watched video through the ad flow.

#include "base/Bind.h"
#include "features/store/logic/StoreTrackingUtil.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

// Expects a product, which is read at once, while element may be null: the locators are then null
// too and no element is updated. An ad product goes to the ad flow and everything else to the
// popup. The method takes no lock itself, but each way out leads to a release of viewSemaphore,
// here or in a callback.
void StoreMenu::ShowPurchasePopup(const ProductPtr& product, StoreSpecialOffer* element) {
    const std::string screenId = GetUiTrackingId(currentlySelectedTabIndex) + "_PurchasePopup";
    if (!product->uniqueOfferId.empty()) {
        StoreTrackingUtil::TrackOfferVisible(product->productId, product->trackingOfferId, product->uniqueOfferId,
                                             screenId, *userProgression);
    }
    PurchasePopup* popup = menuSystems->GetPurchasePopup();
    if (popup == nullptr) {
        // Without a popup no closing callback will run, so the semaphore has to be released here
        // or it would stay locked.
        viewSemaphore.ReleaseIfLocked();
        return;
    }
    // The callbacks below can run after this call has returned, so they capture this Ref and test
    // it before use instead of holding the raw pointer.
    Ref<StoreSpecialOffer> held(element);
    Node* statusLocator = element != nullptr ? element->GetPurchaseStatusLocator() : nullptr;
    Node* effectLocator = element != nullptr ? element->GetPurchaseEffectLocator() : nullptr;
    // A product that a video pays for is granted only once the video has rewarded it, which the ad flow sees to.
    if (StoreUtil::IsAdProduct(product.get(), *userProgressionData)) {
        StoreUtil::OfferPurchase offer{.product = product,
                                       .purchaseContext = purchaseContext,
                                       .purchaseStatusLocator = statusLocator,
                                       .purchaseStatusView = purchaseStatusView.Get(),
                                       .onShow = Bind(this, [this, held] {
                                           if (held) {
                                               held->UpdateProduct(false);
                                           }
                                           // Released even when the element is gone, so the lock
                                           // does not depend on it.
                                           viewSemaphore.ReleaseIfLocked();
                                       })};
        StoreUtil::PurchaseOfferFromStore(offer, *gameConfig, universe, *userProgression, *menuSystems, adsManager,
                                          soundPlayer, screenId);
        return;
    }
    // The locators are read again with Get() only when the player buys, which may be long after
    // this call.
    Ref<Node> heldStatus(statusLocator);
    Ref<Node> heldEffect(effectLocator);
    popup->Show(product, purchaseContext,
                Bind(this,
                     [this, product, held, heldStatus, heldEffect](int amount) {
                         // The amount comes from the popup and is passed on unchanged. The flow
                         // reports its outcome through ClosePurchasePopup, and UpdateProduct(true)
                         // marks the element once the purchase starts.
                         PurchaseWithCantAffordFlow(
                             product, heldStatus.Get(), heldEffect.Get(),
                             [this](bool didPurchase) { ClosePurchasePopup(didPurchase); },
                             [held] {
                                 if (held) {
                                     held->UpdateProduct(true);
                                 }
                             },
                             amount);
                     }),
                Bind(this,
                     [this, held] {
                         // The element's button went dark at the press; left without a purchase, it is lit again.
                         if (held && purchaseComplete) {
                             // Skipped while purchaseComplete is false, so closing the popup
                             // during a purchase leaves the element as it stands.
                             held->UpdateProduct(false);
                         }
                         viewSemaphore.ReleaseIfLocked();
                     }),
                {}, 1);
}

// Looks the popup up again and does nothing if it is missing or already closed, so a flow that
// ends after the player has left the popup can still call this.
void StoreMenu::ClosePurchasePopup(bool didPurchase) {
    if (PurchasePopup* popup = menuSystems->GetPurchasePopup(false); popup != nullptr && popup->IsOpen()) {
        popup->Back(didPurchase);
    }
}

}  // namespace grix
