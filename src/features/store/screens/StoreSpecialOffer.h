#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/Universe.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/store/screens/IStoreSpecialOffer.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"

namespace grix::engine {
class Label;
class Node;
}  // namespace grix::engine

namespace grix {

class AdAttemptWidget;
class AdsManager;
class CostButton;
class DebugInspectOffer;
class MenuSetup;
class MenuSystems;
class RedDot;
class RedDotCounter;
class ScrollRectCullableElement;
class SpecialOfferButtons;
class UserProgression;
struct ProductVisualizationConfig;

/// One product in a store section: its name, what it gives and the button that buys it. A product priced in money
/// shows as not for sale, since this game charges nothing outside the game.
class StoreSpecialOffer : public Component, public IStoreSpecialOffer {
public:
    using OnPurchase = IStoreSpecialOffer::OnPurchase;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup* menuSetup = nullptr, AdsManager* adsManager = nullptr,
              const Universe* universe = nullptr);
    /// With the registry, whose widgets fill the offer's art and whose item card its items open.
    void Init(MenuSystems& menuSystems, UserProgression& userProgression, AdsManager* adsManager = nullptr,
              const Universe* universe = nullptr);
    /// In an element with a layout locator, the offer's layout template as the content names it; in a plain one its
    /// name and price alone.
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
    /// Everything again, after a purchase, the template's static texts and stock too.
    void RefreshProduct();
    /// The element is the body of the offer popup.
    void SetIsOnSpecialOfferPopup();
    bool IsOnSpecialOfferPopup() const { return isOnSpecialOfferPopup; }
    void HideChestDetailsButtons();
    /// The item and amount on the buy button; empty when the button shows no price.
    CostAmount GetPurchaseCostAmount() const { return purchaseCostAmount; }
    const Universe::OfferTrigger* GetTrigger() const { return trigger; }

    const std::shared_ptr<const Product>& GetProduct() const override { return product; }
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
    /// Every enabled element rebuilds its offer once, on its next frame.
    static void Debug_SetDirty() { dirty += refCount; }

    /// The offer's layout template, made from the content's visualisation; null in a plain element.
    SpecialOfferLayoutTemplate* GetLayoutTemplate() const { return layoutTemplate.Get(); }
    const ProductVisual* GetProductVisual() const { return productVisual ? &*productVisual : nullptr; }

    /// The product's name and chest, in a plain element without a layout.
    OptionalRef<engine::Label> title;
    OptionalRef<engine::Label> contents;
    /// Where the offer's layout template goes.
    OptionalRef<Node> specialOfferLayoutLocator;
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
    OptionalRef<RedDotCounter> specificRedDot;
    /// Reports when the element is wholly inside its scroll view; a placeholder switches it off.
    OptionalRef<ScrollRectCullableElement> cullableElement;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnFrame() override;

private:
    static int refCount;
    static int dirty;
    bool enabledCounted = false;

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
    MenuSystems* menuSystems = nullptr;
    AdsManager* adsManager = nullptr;
    std::optional<ProductVisual> productVisual;
    OptionalRef<SpecialOfferLayoutTemplate> layoutTemplate;
    /// What the shown template is a copy of, and the look of the content that its visual was made from.
    const SpecialOfferLayoutTemplate* layoutBlueprint = nullptr;
    const ProductVisualizationConfig* shownLook = nullptr;
    bool showRedDot = false;
    bool isFullyVisible = false;
    float isFullyVisibleTimer = 0;
    float secondsToRefresh = 0;
    /// What was left of a product of limited stock when its template last wrote it; -1 before that.
    int shownStock = -1;

    OptionalRef<DebugInspectOffer> debugInspector;

    void UpdateProductLock();
    /// Shown as on sale, its time has run out since: a time slot or a live event that ended.
    bool IsOverWhileShown() const;
    void ShowAsOver();
    /// The developers' rebuild, the debug texts, the refresh due each second and the seen marking.
    void FrameUpdate();
    /// A new copy of the visual's template, or with `mayReuse` the one shown when it shows the visual as a copy would.
    void ShowLayoutTemplate(bool mayReuse);
    /// The developers' picker over the offer, only in a developer's build with cheats on.
    void ShowDebugInspector();
    bool CheatMode() const;
};

}  // namespace grix
