/*
 * Keeps the arguments of a Show as plain state and replays them on a real offer element once there
 * is one. Show only stores, SetupInstance passes the stored values on, and OnInstanceMade fits a
 * made element into the placeholder's place.
 */
#include "features/store/screens/StoreSpecialOfferPlaceholder.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "ui/widgets/lists/ScrollCulling.h"

namespace grix {

// True here means only that the values are stored; whether the content shows the product at that
// location is first known from the result of SetupInstance.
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
    // The callback and product are passed as copies, not moved, so the same offer can be set up
    // again on a later element. False means no element, or one whose Show refused the offer.
    return element != nullptr &&
           element->Show(trigger, product, productDisplayLocation, productState, onPurchase,
                         disableButtonWhenPurchasePending, assetBundleGroup, uiTrackingId, showCantAfford);
}

void StoreSpecialOfferPlaceholder::OnInstanceMade(StoreSpecialOffer& made) {
    if (ScrollRectCullableElement* culling = made.cullableElement.Get()) {
        culling->SetEnabled(false);
        culling->DetachFromOwner();
    }
    // The element fills the place that the placeholder holds, which is as tall as the element asks, or as its row.
    if (auto* fitter = made.GetNode().GetComponent<engine::SizeFitter>()) {
        fitter->SetFits(false, false);
    }
    // Anchors at opposite corners with zero offsets tie all four edges to the parent's: in a
    // parent of 300 by 200 the element is 300 by 200, and it follows later resizes.
    RectTransform& rect = made.GetNode().GetRect();
    rect.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect.SetOffsets(Vector2(0, 0), Vector2(0, 0));
}

}  // namespace grix
