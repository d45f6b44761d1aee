#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/catalogue/Universe.h"
#include "engine/scene/Ref.h"
#include "features/store/screens/SpecialOfferTester.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
}  // namespace grix::engine

namespace grix {

class AdsManager;
class GameConfig;
class MenuSetup;
class MenuSystems;
class ModalManager;
class PurchaseStatusView;
class Settings;
class SoundPlayer;
class StoreSpecialOffer;
class UserProgression;
struct Product;

/// The modal that presents one special offer: the offer element at the display location "OfferPopup", its buy
/// button, and the close button where the caller allows one. A purchase hides it while the bought loot shows; it comes
/// back while the offer has stock left and closes once it has none.
class SpecialOfferPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Callback = std::function<void()>;
    using ProductPtr = std::shared_ptr<const Product>;
    using OfferTrigger = Universe::OfferTrigger;

    static constexpr std::string_view assetBundleGroup = "special-offer-popup";
    static constexpr std::string_view uiTrackingId = "SpecialOfferPopup";
    static constexpr int kDepth = 1050;
    /// Taps on the buy button right after the popup opened are most likely meant for what was there before.
    static constexpr float kBuyButtonDisabledSeconds = 1.5f;
    static constexpr float kReleaseViewSemaphoreDelay = 0.25f;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, const Universe* universe,
              const GameConfig& gameConfig, ModalManager& modalManager, UserProgression& userProgression,
              Settings* settings, SoundPlayer* soundPlayer, AdsManager* adsManager);

    void Show(ProductPtr product, const OfferTrigger* trigger, const std::string& trackingPrefix, Callback onBack,
              Callback onRefreshProduct, bool debugReshow, bool showCloseButton,
              bool alwaysShowDiamondPurchaseConfirmation);

    /// Whether an offer may pop up now, and which: a world popup may appear (unless `ignoreModalChecks`) and the
    /// store picks an offer and its trigger. Both outputs are cleared first.
    static bool ShouldShow(const Universe& universe, UserProgression& userProgression, const GameConfig& gameConfig,
                           const MenuSystems& menuSystems, ProductPtr& product, const OfferTrigger*& trigger,
                           bool milestoneNeedsTrigger, bool ignoreModalChecks);
    /// The same for the store's timed offer.
    static bool ShouldShowTimed(const Universe& universe, UserProgression& userProgression,
                                const GameConfig& gameConfig, const MenuSystems& menuSystems, ProductPtr& product,
                                const OfferTrigger*& trigger, bool ignoreModalChecks);

    /// Developers: the first due milestone offer that pops up by itself.
    void DebugShow();
    void Back();
    void OnBackButton() { Back(); }
    void OnGotoStore();
    /// The buy buttons.
    void OnDirectPurhcase();
    void DisableBuyButton(float forSeconds);
    void RefreshProduct();
    void AddToModalManager();

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    const ProductPtr& GetProduct() const { return product; }
    const std::string& GetFullUiTrackingId() const { return fullUiTrackingId; }
    bool IsBuyButtonInteractable() const;
    StoreSpecialOffer& GetSpecialOfferSection() { return *specialOfferSection; }
    PurchaseStatusView& GetPurchaseStatusView() { return *purchaseStatusView; }
    SpecialOfferTester& GetSpecialOfferTester() { return specialOfferTester; }

    Ref<StoreSpecialOffer> specialOfferSection;
    OptionalRef<Node> heightTransform;
    float heightWithoutCreature = 0;
    OptionalRef<Node> toStoreButton;
    OptionalRef<Node> nextButton;
    /// Without one in the scene, the offer element's own buy button.
    OptionalRef<engine::Button> anotherBuyButton;
    OptionalRef<Node> closeButtonRoot;
    Ref<PurchaseStatusView> purchaseStatusView;
    OptionalRef<Node> adInfoGroup;

protected:
    void OnFrame() override;

private:
    void DoPurchase();
    void SetBuyButtonInteractable(bool interactable);
    void CallBack();
    bool CheatsAllowed() const;

    UserProgression* userProgression = nullptr;
    ModalManager* modalManager = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    AdsManager* adsManager = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    ProductPtr product;
    SpecialOfferTester specialOfferTester;
    std::string fullUiTrackingId;
    bool alwaysShowDiamondPurchaseConfirmation = false;
    Callback onBack;
    Callback onRefreshProduct;
    float buyButtonDisabledFor = 0;
};

}  // namespace grix
