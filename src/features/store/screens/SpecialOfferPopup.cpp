/*
 * Runs the modal that presents one product as an offer and takes the player from seeing it to
 * buying it, leaving it or going on to the store. Init must come first, because nearly everything
 * after it uses the pointers it stores. Show checks the product, fills the offer section and puts
 * the popup on the modal stack, and the section's buy button leads back through OnDirectPurhcase
 * to DoPurchase. The product, the two callbacks and the button countdown are shared state that
 * Show sets and the later steps read. Leaving the popup closes it first and then runs the caller's
 * back callback.
 */
#include "features/store/screens/SpecialOfferPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductCost.h"
#include "content/store/PurchaseContext.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreTrackingUtil.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/ads/AdsManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {

namespace {

// Covers both a product without any reward and a reward without a chest; Show hides the chest
// details buttons in either case.
bool HasChest(const Product& product, const UserProgressionData& player) {
    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(product, player);
    return reward != nullptr && reward->GetChest() != nullptr;
}

}  // namespace

void SpecialOfferPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, specialOfferSection, heightTransform, heightWithoutCreature, toStoreButton, nextButton,
                anotherBuyButton, closeButtonRoot, purchaseStatusView, adInfoGroup);
    GRIX_METHODS(archive, OnBackButton, OnGotoStore, OnDirectPurhcase);
}

// Keeps plain pointers to the arguments and owns none of them, so they must outlive the popup.
// `catalogue`, `localSettings`, `sounds` and `ads` come in as pointers, the others as references
// that must exist.
void SpecialOfferPopup::Init(MenuSystems& registry, const MenuSetup& setup, const Universe* catalogue,
                             const GameConfig& config, ModalManager& modals, UserProgression& progression,
                             Settings* localSettings, SoundPlayer* sounds, AdsManager* ads) {
    menuSystems = &registry;
    menuSetup = &setup;
    universe = catalogue;
    gameConfig = &config;
    modalManager = &modals;
    userProgression = &progression;
    settings = localSettings;
    soundPlayer = sounds;
    adsManager = ads;
    purchaseStatusView->Init(config, registry, sounds, this);
    specialOfferSection->Init(registry, progression, ads, catalogue);
    // Without a separate buy button in the layout, the cost button's own Button stands in. The
    // button methods and DoPurchase dereference anotherBuyButton without a check and rely on this.
    if (!anotherBuyButton) {
        anotherBuyButton = specialOfferSection->costButton->GetNode().GetComponent<engine::Button>();
    }
}

bool SpecialOfferPopup::ShouldShow(const Universe& universe, UserProgression& userProgression,
                                   const GameConfig& gameConfig, const MenuSystems& menuSystems, ProductPtr& product,
                                   const OfferTrigger*& trigger, bool milestoneNeedsTrigger, bool ignoreModalChecks) {
    // Both outputs are cleared before the first return, so a refusal by the modal check never
    // leaves the caller with a product or trigger from an earlier call.
    product = nullptr;
    trigger = nullptr;
    if (!ignoreModalChecks && !UIUtils::CanShowPopup(menuSystems)) {
        return false;
    }
    return StoreUtil::ShouldShowSpecialOfferPopup(universe, userProgression, gameConfig, false, product, trigger,
                                                  milestoneNeedsTrigger);
}

bool SpecialOfferPopup::ShouldShowTimed(const Universe& universe, UserProgression& userProgression,
                                        const GameConfig& gameConfig, const MenuSystems& menuSystems,
                                        ProductPtr& product, const OfferTrigger*& trigger, bool ignoreModalChecks) {
    product = nullptr;
    trigger = nullptr;
    // `ignoreModalChecks` skips only the question whether a popup may open now; the offer's own
    // conditions in StoreUtil still decide.
    if (!ignoreModalChecks && !UIUtils::CanShowPopup(menuSystems)) {
        return false;
    }
    return StoreUtil::ShouldShowTimed(universe, userProgression, product, trigger, gameConfig);
}

// Refusals before the callbacks are stored only log and return, so `back` is not run for them.
// Once the callbacks are stored, a section that cannot show the product closes the popup and does
// run it. A `debugReshow` refreshes a popup that may already be open, without setting up the
// tester or adding it to the modal manager again.
void SpecialOfferPopup::Show(ProductPtr shown, const OfferTrigger* trigger, const std::string& trackingPrefix,
                             Callback back, Callback refresh, bool debugReshow, bool showCloseButton,
                             bool alwaysConfirmDiamonds) {
    if (shown == nullptr) {
        GrixLogger::LogError("Trying to show a null product");
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    const ProductContentTier* tier = ProductExtension::GetContentTier(*shown, player);
    if (tier == nullptr || tier->presentations.presentations.empty()) {
        GrixLogger::LogError("Trying to show a product without display locations");
        return;
    }
    if (Node* closeButton = closeButtonRoot.Get()) {
        closeButton->SetActive(showCloseButton);
    }
    product = std::move(shown);
    alwaysShowDiamondPurchaseConfirmation = alwaysConfirmDiamonds;
    if (!debugReshow) {
        specialOfferTester.Init(product->productId, *userProgression, *gameConfig, menuSystems);
    }
    // `trigger` may be null here, in which case the product is unlocked with an empty trigger id.
    if (player.store.NeedsToUnlockProduct(product, TimeManager::ServerTimeUtc())) {
        userProgression->productProgression->UnlockProduct(product, trigger != nullptr ? trigger->id : "", true);
    }
    if (ProductExtension::GetProductCost(*product, player) == nullptr) {
        GrixLogger::LogError("Trying to show a product without a cost");
        return;
    }

    // The prefix is joined with an underscore: "DebugShow" gives "DebugShow_" followed by
    // uiTrackingId, while an empty prefix gives uiTrackingId alone, with no leading underscore.
    fullUiTrackingId =
        trackingPrefix.empty() ? std::string(uiTrackingId) : trackingPrefix + "_" + std::string(uiTrackingId);
    onBack = std::move(back);
    onRefreshProduct = std::move(refresh);
    // Read before SetActive, which would make it true every time. Only a debug reshow of a popup
    // already on screen skips the activation.
    const bool alreadyShown = GetNode().IsActive();
    if (!debugReshow || !alreadyShown) {
        GetNode().SetActive(true);
        UnHideModal();
    }

    // The section does not buy by itself: its callback returns here, so each purchase passes the
    // countdown and the confirmation in OnDirectPurhcase.
    const bool shows = specialOfferSection->Show(
        trigger, product, StoreUtil::offerPopupDisplayLocation, ProductExtension::GetProductState(*product, player),
        Bind(this, [this](StoreSpecialOffer&) { OnDirectPurhcase(); }), !gameConfig->offerInstantPurchase,
        std::string(assetBundleGroup), fullUiTrackingId, true);
    if (!shows) {
        Close();
        CallBack();
        return;
    }

    specialOfferSection->SetIsOnSpecialOfferPopup();
    DisableBuyButton(kBuyButtonDisabledSeconds);
    // Only the height is replaced and the current width is kept. A heightWithoutCreature of 0 or
    // less leaves the designed size alone.
    if (RectTransform* rect = heightTransform ? heightTransform->FindRect() : nullptr;
        rect != nullptr && heightWithoutCreature > 0) {
        rect->SetSize({rect->LocalRect().width, heightWithoutCreature});
    }
    if (Node* toStore = toStoreButton.Get()) {
        toStore->SetActive(false);
    }
    if (Node* next = nextButton.Get()) {
        next->SetActive(false);
    }
    if (Node* purchase = specialOfferSection->purchaseGroup.Get()) {
        purchase->SetActive(true);
    }
    if (!HasChest(*product, player)) {
        specialOfferSection->HideChestDetailsButtons();
    }
    const bool isAd = StoreUtil::IsAdProduct(product.get(), player);
    if (Node* adInfo = adInfoGroup.Get()) {
        adInfo->SetActive(isAd);
    }

    // A reshow only has the stack brought up to date, whereas a normal show registers the popup
    // with the modal manager.
    if (debugReshow) {
        modalManager->UpdateModalStack();
    } else {
        AddToModalManager();
    }
    if (isAd && adsManager != nullptr && adsManager->IsUsingOnDemandAds()) {
        player.ads.RequestAd(*adsManager);
    }
    StoreTrackingUtil::TrackOfferPopupShown(product->productId, product->trackingOfferId, product->uniqueOfferId,
                                            fullUiTrackingId, *userProgression);
}

void SpecialOfferPopup::AddToModalManager() {
    modalManager->Show(*this, fullUiTrackingId, kDepth, false, true, false, false, ModalGroup::Popups);
}

// Chooses by identity: when anotherBuyButton is the cost button's own button, the change goes
// through the CostButton, otherwise straight to the separate button.
void SpecialOfferPopup::SetBuyButtonInteractable(bool interactable) {
    // The element's own button keeps the wish through its online state.
    CostButton& elementButton = *specialOfferSection->costButton;
    if (elementButton.button.Get() == anotherBuyButton.Get()) {
        elementButton.SetInteractable(interactable);
    } else {
        anotherBuyButton->SetInteractable(interactable);
    }
}

// `forSeconds` replaces what is left of a running countdown and does not add to it: 0.4 left and a
// call with 1 gives 1. It must be above 0, because OnFrame enables the button again only when a
// positive countdown runs out.
void SpecialOfferPopup::DisableBuyButton(float forSeconds) {
    SetBuyButtonInteractable(false);
    buyButtonDisabledFor = forSeconds;
}

bool SpecialOfferPopup::IsBuyButtonInteractable() const {
    return anotherBuyButton->IsInteractable();
}

// The countdown is tested here as well as on the button, so a call that arrives by another way
// than a press is also dropped while it runs. Products that StoreUtil does not treat as popup
// offers are bought at once; the others go through ConfirmPurchase, which is handed DoPurchase to
// carry on with.
void SpecialOfferPopup::OnDirectPurhcase() {
    if (product == nullptr || buyButtonDisabledFor > 0) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    if (!StoreUtil::ShowAsSpecialOfferPopup(product.get(), player)) {
        DoPurchase();
        return;
    }
    StoreUtil::ConfirmPurchase(product, specialOfferSection->GetPurchaseCostAmount(),
                               ProductExtension::GetHeroLevel(player), Bind(this, [this] { DoPurchase(); }),
                               *menuSystems, *gameConfig, alwaysShowDiamondPurchaseConfirmation);
}

void SpecialOfferPopup::DoPurchase() {
    if (product == nullptr) {
        return;
    }
    StoreUtil::OfferPurchase offer{
        .product = product,
        .purchaseContext = PurchaseContext::SpecialOfferPopup,
        .purchaseStatusLocator = &anotherBuyButton->GetNode(),
        .purchaseStatusView = purchaseStatusView.Get(),
        .onHide = Bind(this, [this](bool /*bought*/) { HideModal(); }),
        .onShow = Bind(this,
                       [this] {
                           // A local copy, since CallBack below runs the caller's code, which may
                           // call Show and replace the member.
                           const ProductPtr shown = product;
                           if (shown == nullptr) {
                               return;
                           }
                           // A maxActivations below 1 means no limit, so the stock is not looked
                           // at. With a limit of 3 and 1 left the offer comes back; with 0 left it
                           // closes and runs the back callback.
                           const bool unlimited = shown->purchaseCooldown.maxActivations < 1;
                           if (unlimited || userProgression->userProgressionData.store.GetStock(shown) > 0) {
                               UnHideModal();
                               AddToModalManager();
                           } else {
                               Close();
                               CallBack();
                           }
                           // Runs on both branches, so the caller's refresh callback is also told
                           // when the offer has sold out and the popup is closed.
                           RefreshProduct();
                       }),
        .onRefreshProduct = {},
    };
    StoreUtil::PurchaseOfferFromPopup(offer, *gameConfig, universe, *userProgression, *menuSystems, adsManager,
                                      soundPlayer);
}

void SpecialOfferPopup::RefreshProduct() {
    specialOfferSection->RefreshProduct();
    if (onRefreshProduct) {
        // Called through a copy, so a callback that leads to a new Show can overwrite the member
        // while it is running. It is not cleared, unlike onBack, because a refresh can happen
        // several times during one show.
        Callback refresh = onRefreshProduct;
        refresh();
    }
}

// Runs the back callback at most once for each Show. The member is emptied before the call, so a
// callback that shows another offer can store a new one without losing it afterwards.
void SpecialOfferPopup::CallBack() {
    if (onBack) {
        Callback back = std::move(onBack);
        onBack = nullptr;
        back();
    }
}

void SpecialOfferPopup::Back() {
    Close();
    CallBack();
}

void SpecialOfferPopup::OnModalBackButtonPressed(bool& consume) {
    // Set before the tutorial check, so a press during a tutorial is swallowed: it neither closes
    // the popup nor passes on.
    consume = true;
    const WorldMenu* shell = MenuOf(menuSystems->worldMenu, false);
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    if (director != nullptr && director->IsShowingTutorial()) {
        return;
    }
    Back();
}

// Leaves product and the callbacks in place; callers that are leaving follow it with CallBack. The
// bundle group it unloads is the one Show hands to the section.
void SpecialOfferPopup::Close() {
    GetNode().SetActive(false);
    // Clears the hidden state as well, so that a popup closed while hidden for a purchase does not
    // carry it into its next show.
    SetHidden(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

void SpecialOfferPopup::OnGotoStore() {
    WorldMenu* shell = menuSystems->WorldMenu();
    if (shell == nullptr) {
        return;
    }
    // Closing waits inside the navigation callback, so the popup stays open until that callback
    // runs.
    shell->TryNavigate(Bind(this, [this] {
        WorldMenu* world = menuSystems->WorldMenu();
        // Taken before CallBack, which may show another offer and change product; the store must
        // still focus the one the player was looking at.
        const ProductPtr focus = product;
        Close();
        CallBack();
        if (world == nullptr) {
            return;
        }
        // The inner callback captures this local pointer and not the popup, so it does not depend
        // on the popup once the store opens.
        MenuSystems* registry = menuSystems;
        world->ShowStore(
            [registry] {
                if (StoreMenu* store = registry->GetStoreMenu(false)) {
                    store->SetPurchaseContext(PurchaseContext::StoreForcedNavigation);
                }
            },
            true, focus);
    }));
}

// Needs all of it at once: settings in cheat mode, existing globals and a Dev build. A null at any
// step counts as no.
bool SpecialOfferPopup::CheatsAllowed() const {
    const Globals* globals = Globals::GetDontCreate();
    const BuildSettings* build = globals != nullptr ? globals->buildSettings() : nullptr;
    return settings != nullptr && settings->IsCheatMode() && build != nullptr && build->buildType == BuildType::Dev;
}

void SpecialOfferPopup::OnFrame() {
    if (buyButtonDisabledFor > 0) {
        buyButtonDisabledFor -= engine::Time::Delta();
        // A frame rarely ends exactly on zero: 0.01 left minus a 0.016 frame gives -0.006, which
        // is set back to 0. The button is enabled before UpdateProduct, so the section's update
        // has the last word on its state.
        if (buyButtonDisabledFor <= 0) {
            buyButtonDisabledFor = 0;
            SetBuyButtonInteractable(true);
            // The offer may have become unavailable meanwhile.
            specialOfferSection->UpdateProduct(true);
        }
    }
    // Developers only: every due offer unlocked at once.
    if (CheatsAllowed() && KeyboardInputUtil::GetKeyDown(engine::KeyCode::C)) {
        userProgression->productProgression->UnlockAllProducts();
        Back();
    }
}

// Shows the first available milestone offer whose content opens by itself and then stops; with no
// match nothing happens. The fallback trigger serves unless the product is of the Milestone
// trigger type, whose trigger is looked up for the player.
void SpecialOfferPopup::DebugShow() {
    UserProgressionData& player = userProgression->userProgressionData;
    for (const ProductPtr& candidate : player.store.GetAvailableDynamicProducts()) {
        if (candidate == nullptr || candidate->type != ProductType::MilestoneOffer ||
            !candidate->content.ShouldAutoShowPopup()) {
            continue;
        }
        const OfferTrigger* trigger = &universe->fallbackOfferTrigger;
        if (candidate->triggerType == ProductTriggerType::Milestone) {
            trigger = StoreUtil::IsAtTriggerPoint(player, *gameConfig, universe->offerTriggers, true);
        }
        // Recorded before Show, so the offer counts as shown even if Show then refuses it.
        player.store.reTriggerData.SetSpecialOfferPopupShown(*candidate, true);
        Show(candidate, trigger, "DebugShow", {}, {}, false, true, true);
        return;
    }
}

}  // namespace grix
