#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/Universe.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/store/screens/IStoreSpecialOffer.h"

namespace grix::engine {
class Label;
class Node;
}  // namespace grix::engine

namespace grix {

class AdAttemptWidget;
class AdsManager;
class CostButton;
class MenuSetup;
class OfferItemsSection;
class RedDot;
class ScrollRectCullableElement;
class SpecialOfferButtons;
class UserProgression;

/// One product in a store section: its name, what it gives and the button that buys it. A product priced in money
/// shows as not for sale, since this game charges nothing outside the game.
class StoreSpecialOffer : public Component, public IStoreSpecialOffer {
public:
    using OnPurchase = IStoreSpecialOffer::OnPurchase;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup* menuSetup = nullptr, AdsManager* adsManager = nullptr,
              const Universe* universe = nullptr);
    void Show(std::shared_ptr<const Product> product, const std::string& productDisplayLocation, ProductState state,
              OnPurchase onPurchase, bool disableButtonWhilePurchasePending, const std::string& uiTrackingId,
              bool showCannotAfford);
    /// The offer for the trigger that brought it up, in the asset group of its host; false, changing nothing, when
    /// the content shows the product nowhere at that display location.
    bool Show(const Universe::OfferTrigger* trigger, std::shared_ptr<const Product> product,
              const std::string& productDisplayLocation, ProductState state, OnPurchase onPurchase,
              bool disableButtonWhilePurchasePending, const std::string& assetBundleGroup,
              const std::string& uiTrackingId, bool showCannotAfford) override;
    /// Reads the price and the stock again; `incremental` keeps the button as it is while a purchase runs.
    void UpdateProduct(bool incremental) override;
    /// Everything again, after a purchase.
    void RefreshProduct() { UpdateProduct(false); }
    /// The element is the body of the offer popup.
    void SetIsOnSpecialOfferPopup();
    bool IsOnSpecialOfferPopup() const { return isOnSpecialOfferPopup; }
    void HideChestDetailsButtons();
    /// The item and amount on the buy button; empty when the button shows no price.
    CostAmount GetPurchaseCostAmount() const { return purchaseCostAmount; }
    const Universe::OfferTrigger* GetTrigger() const { return trigger; }

    const std::shared_ptr<const Product>& GetProduct() const { return product; }
    const std::string& GetDisplayLocation() const { return productDisplayLocation; }
    /// Where the purchase status view stands and where the bought loot starts its flight.
    Node* GetPurchaseStatusLocator() const override;
    Node* GetPurchaseEffectLocator() const override;
    Component& GetNodeBehaviour() override { return *this; }
    /// The element is there whatever its scroll view says; only a placeholder makes and drops one.
    void SetAlwaysVisible(bool /*visible*/) override {}
    StoreSpecialOffer* GetStoreSpecialOffer() override { return this; }
    bool IsForSale() const { return forSale; }

    void OnBuyButtonPressed();
    /// The element's tap area: the purchase callback, after the frame of the tap.
    void OnClicked();
    /// The scroll view's report: the first time after a Show that the whole element is in view, it is tracked.
    void OnFullyVisible(bool fullyVisible) override;
    bool IsFullyVisible() const { return isFullyVisible; }

    Ref<engine::Label> title;
    Ref<engine::Label> contents;
    Ref<engine::Label> notForSale;
    Ref<CostButton> costButton;
    /// The day's ad attempts, shown on a product that a watched video pays for.
    OptionalRef<AdAttemptWidget> adAttemptWidget;
    OptionalRef<Node> purchaseStatusLocator;
    OptionalRef<Node> purchaseEffectLocator;
    /// The price and its button; a host may hide it.
    OptionalRef<Node> purchaseGroup;
    /// The buttons that open the details of a chest.
    std::vector<Ref<Node>> infoButtonGroups;
    /// The sold-out, all-owned and video states of the buy area.
    OptionalRef<SpecialOfferButtons> buttons;
    OptionalRef<Node> loyaltyRoot;
    OptionalRef<engine::Label> debugText;
    OptionalRef<engine::Label> debugValueText;
    /// Why a locked offer cannot be bought yet.
    OptionalRef<Node> progressLockGroup;
    OptionalRef<engine::Label> progressLockText;
    OptionalRef<RedDot> redDot;
    /// What the offer gives, in place of the picture once there is something to show.
    OptionalRef<OfferItemsSection> offerItemsSection;
    OptionalRef<Node> pictureGroup;
    /// Reports when the element is wholly inside its scroll view; a placeholder switches it off.
    OptionalRef<ScrollRectCullableElement> cullableElement;

protected:
    void OnFrame() override;

private:
    UserProgression* userProgression = nullptr;
    std::shared_ptr<const Product> product;
    std::string productDisplayLocation;
    std::string uiTrackingId;
    ProductState state = ProductState::Active;
    OnPurchase onPurchase;
    bool disableButtonWhilePurchasePending = true;
    bool showCannotAfford = true;
    bool forSale = true;
    bool isOnSpecialOfferPopup = false;
    const Universe::OfferTrigger* trigger = nullptr;
    std::string assetBundleGroup;
    CostAmount purchaseCostAmount;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    bool showRedDot = false;
    bool isFullyVisible = false;
    float isFullyVisibleTimer = 0;
    float secondsToRefresh = 0;

    void UpdateProductLock();
    void ShowItems(ProductState state);
    bool CheatMode() const;
};

}  // namespace grix
