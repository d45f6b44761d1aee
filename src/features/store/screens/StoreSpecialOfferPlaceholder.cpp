#include "features/store/screens/StoreSpecialOfferPlaceholder.h"

#include "ui/widgets/lists/ScrollCulling.h"

namespace grix {

bool StoreSpecialOfferPlaceholder::Show(const Universe::OfferTrigger* shownTrigger,
                                        std::shared_ptr<const Product> shown, const std::string& displayLocation,
                                        ProductState state, OnPurchase purchase, bool disableWhilePending,
                                        const std::string& bundleGroup, const std::string& trackingId,
                                        bool cantAfford) {
    trigger = shownTrigger;
    product = std::move(shown);
    productDisplayLocation = displayLocation;
    productState = state;
    onPurchase = std::move(purchase);
    disableButtonWhenPurchasePending = disableWhilePending;
    assetBundleGroup = bundleGroup;
    uiTrackingId = trackingId;
    showCantAfford = cantAfford;
    return true;
}

bool StoreSpecialOfferPlaceholder::SetupInstance() {
    StoreSpecialOffer* element = Instance();
    return element != nullptr &&
           element->Show(trigger, product, productDisplayLocation, productState, onPurchase,
                         disableButtonWhenPurchasePending, assetBundleGroup, uiTrackingId, showCantAfford);
}

void StoreSpecialOfferPlaceholder::OnInstanceMade(StoreSpecialOffer& made) {
    if (ScrollRectCullableElement* culling = made.cullableElement.Get()) {
        culling->SetEnabled(false);
        culling->DetachFromOwner();
    }
}

}  // namespace grix
