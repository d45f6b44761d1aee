#include "features/store/screens/StoreSpecialOffer.h"

#include "base/Archive.h"
#include "content/loot/Reward.h"
#include "content/store/ChestConfigExtension.h"
#include "content/store/ProductCost.h"
#include "content/store/ProductExtension.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/ads/screens/AdAttemptWidget.h"
#include "features/store/logic/StoreUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {

void StoreSpecialOffer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, title, contents, notForSale, costButton, adAttemptWidget, purchaseStatusLocator,
                purchaseEffectLocator, purchaseGroup, infoButtonGroups);
    GRIX_METHODS(archive, OnBuyButtonPressed);
}

void StoreSpecialOffer::Init(UserProgression& progression) {
    userProgression = &progression;
}

void StoreSpecialOffer::Show(std::shared_ptr<const Product> shown, const std::string& displayLocation,
                             ProductState productState, OnPurchase purchase, bool disableWhilePending,
                             const std::string& trackingId, bool cannotAfford) {
    product = std::move(shown);
    productDisplayLocation = displayLocation;
    state = productState;
    onPurchase = std::move(purchase);
    disableButtonWhilePurchasePending = disableWhilePending;
    uiTrackingId = trackingId;
    showCannotAfford = cannotAfford;
    UpdateProduct(false);
}

bool StoreSpecialOffer::Show(const Universe::OfferTrigger* offerTrigger, std::shared_ptr<const Product> shown,
                             const std::string& displayLocation, ProductState productState, OnPurchase purchase,
                             bool disableWhilePending, const std::string& bundleGroup, const std::string& trackingId,
                             bool cannotAfford) {
    if (shown == nullptr || userProgression == nullptr) {
        return false;
    }
    const ProductContentTier* tier = ProductExtension::GetContentTier(*shown, userProgression->userProgressionData);
    if (tier == nullptr || tier->presentations.GetDefaultPresentation(displayLocation) == nullptr) {
        GrixLogger::LogError("Failed to find visualization for {} in display location {}", shown->productId,
                             displayLocation);
        return false;
    }
    trigger = offerTrigger;
    assetBundleGroup = bundleGroup;
    isOnSpecialOfferPopup = false;
    Show(std::move(shown), displayLocation, productState, std::move(purchase), disableWhilePending, trackingId,
         cannotAfford);
    return true;
}

void StoreSpecialOffer::SetIsOnSpecialOfferPopup() {
    isOnSpecialOfferPopup = true;
    UpdateProduct(true);
}

void StoreSpecialOffer::HideChestDetailsButtons() {
    for (const Ref<Node>& group : infoButtonGroups) {
        if (group) {
            group->SetActive(false);
        }
    }
}

void StoreSpecialOffer::UpdateProduct(bool incremental) {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    title->SetText(ProductExtension::GetDisplayName(*product));

    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(*product, player);
    const ChestConfig* chest = reward != nullptr ? reward->GetChest() : nullptr;
    contents->GetNode().SetActive(chest != nullptr);
    if (chest != nullptr) {
        contents->SetText(ChestConfigExtension::GetDisplayName(chest));
    }

    // Money is outside the game: such a price is never shown as payable.
    const ProductCost* cost = ProductExtension::GetProductCost(*product, player);
    forSale = cost == nullptr || cost->GetRealMoneyProductId().empty();
    notForSale->GetNode().SetActive(!forSale);
    costButton->GetNode().SetActive(forSale);
    const bool paidByAd = forSale && cost != nullptr && cost->ad;
    if (AdAttemptWidget* attempts = adAttemptWidget.Get()) {
        attempts->GetNode().SetActive(paidByAd);
        if (paidByAd && !incremental) {
            attempts->Init(player);
        }
    }
    purchaseCostAmount = {};
    if (!forSale) {
        return;
    }
    if (!paidByAd) {
        purchaseCostAmount = ProductExtension::GetCost(*product, player).GetFirstCost();
    }
    costButton->SetProduct(product, *userProgression, false);
    if (!showCannotAfford) {
        costButton->SetCanAfford(true);
    }
    // Named after what it does, so that a tap finds the video's button, or an offer's, among the store's buy buttons.
    const bool opensOfferPopup = !isOnSpecialOfferPopup && StoreUtil::ShowAsSpecialOfferPopup(product.get(), player);
    costButton->GetNode().SetName(paidByAd ? "WatchAdButton" : opensOfferPopup ? "OfferButton" : "BuyButton");
    if (engine::Label* caption = costButton->text.Get()) {
        caption->SetText(LocalizationUtil::GetString(paidByAd ? "term:store/watch_ad" : "term:store/buy"));
    }
    // A video pays only while the day has an attempt left.
    const bool available = player.store.IsProductAvailableForPurchase(product.get()) &&
                           (!paidByAd || player.ads.HasAdAttempts(TimeManager::CurrentClientTimeUtc()));
    if (!incremental || !disableButtonWhilePurchasePending) {
        costButton->SetInteractable(available);
    }
}

Node* StoreSpecialOffer::GetPurchaseStatusLocator() const {
    return purchaseStatusLocator ? purchaseStatusLocator.Get() : &costButton->GetNode();
}

Node* StoreSpecialOffer::GetPurchaseEffectLocator() const {
    return purchaseEffectLocator ? purchaseEffectLocator.Get() : &costButton->GetNode();
}

void StoreSpecialOffer::OnBuyButtonPressed() {
    if (!forSale || product == nullptr || !onPurchase) {
        return;
    }
    if (disableButtonWhilePurchasePending) {
        costButton->SetInteractable(false);
    }
    OnPurchase purchase = onPurchase;
    purchase(*this);
}

}  // namespace grix
