/*
 * Opens a modal with the offers of one store, laid out in sections under a header and a
 * promotional picture. MultiOfferPopup drops the offers without items, unlocks products where
 * asked, and has MultiStoreSection build the content before the modal is shown. The section
 * creates one StoreSection for each section of the store's first tab and passes purchases back to
 * the popup. While open, the popup listens for product updates and game state syncs, and rebuilds
 * the sections if it was opened by store id. Init has to run before everything else, since both
 * classes work on pointers stored there.
 */
#include "features/store/screens/MultiOfferPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"

namespace grix {
namespace {

// Seconds of unscaled time between two refreshes of the promotional picture's parameters.
constexpr float kRefreshSeconds = 1;

// Only the first tab of a store layout is used here. The result points into the config, and is
// null for an unknown store or a layout without tabs.
const StoreTabConfig* FirstTab(const GameConfig& gameConfig, const std::string& storeId) {
    const StoreLayoutConfig* layout = gameConfig.GetStoreLayoutConfig(storeId);
    return layout != nullptr && !layout->tabs.empty() ? &layout->tabs.front() : nullptr;
}

const StoreUtil::Products* Find(const StoreUtil::ProductMap& map, const std::string& displayLocation) {
    return map.Find(displayLocation);
}

/// The offers that have something to show: an offer whose reward at the hero's level holds nothing would stand as an
/// empty frame with a price, so it is left out with a warning.
StoreUtil::ProductMap WithItems(const StoreUtil::ProductMap& map, int heroLevel) {
    // The filter works on a copy, so the caller's map keeps its offers. A location whose offers
    // all drop out stays in the copy with an empty list, which is why Show asks HasProducts
    // instead of testing for an empty map.
    StoreUtil::ProductMap shown = map;
    for (auto& [location, products] : shown) {
        std::erase_if(products, [heroLevel](const StoreUtil::ProductPtr& product) {
            if (product == nullptr) {
                return true;
            }
            // The reward depends on the hero's level, so the same offer can be left out at one
            // level and shown at another.
            const std::shared_ptr<const Reward> reward = product->GetReward(heroLevel);
            if (reward != nullptr && !reward->IsEmpty()) {
                return false;
            }
            GrixLogger::LogWarning("The offer {} has no items and is not shown", product->productId);
            return true;
        });
    }
    return shown;
}

}  // namespace

// Sections

MultiStoreSection::MultiStoreSection() = default;
MultiStoreSection::~MultiStoreSection() = default;

void MultiStoreSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, storeRoot, sectionBlueprint, header, promotionalAssetRoot);
}

void MultiStoreSection::Init(AModal& owner, const std::string& tracking, UserProgression& progression,
                             const GameConfig& config, const Universe* catalogue, MenuSystems& registry,
                             const MenuSetup& setup, SoundPlayer* /*soundPlayer*/, Settings* /*settings*/,
                             AdsManager* /*adsManager*/, const std::string& group, OnPurchase purchase,
                             Callback repopulate) {
    // The pointers stored here are not owned and must stay valid while the section is in use.
    modal = &owner;
    trackingId = tracking;
    userProgression = &progression;
    gameConfig = &config;
    universe = catalogue;
    menuSystems = &registry;
    menuSetup = &setup;
    assetBundleGroup = group;
    onPurchase = std::move(purchase);
    onRepopulate = std::move(repopulate);
}

void MultiStoreSection::Populate(const StorePopupVisual& visual, const StoreUtil::ProductMap& visibleProductsMap,
                                 const StoreUtil::ProductMap& productMap, const std::string& storeId,
                                 bool productsAvailable) {
    // The section keeps its own copy, because OnFrame later updates the parameters in it and the
    // caller's visual must not change with them.
    storePopupVisual = visual;
    shownStoreId = storeId;
    // The special header is taken only when the caller reports available products and the visual
    // has such a term; otherwise the plain term is used. The reference binds to a string inside
    // the visual, so nothing is copied.
    const std::string& headerTerm = productsAvailable && !visual.productAvailableHeaderTerm.empty()
                                        ? visual.productAvailableHeaderTerm
                                        : visual.headerTerm;
    // Composer and slots are dropped first, so a visual that sets neither leaves nothing from the
    // previous content for OnFrame to refresh.
    uiComposer.reset();
    widgetSlots.clear();
    // There are two sources for the picture: a named product visualization brings its own asset
    // and slots, while an empty id means that the popup visual carries them itself.
    if (!visual.productVisualId.empty()) {
        const ProductVisualizationConfig* visualization = gameConfig->GetProductVisualization(visual.productVisualId);
        if (visualization != nullptr) {
            if (promotionalAssetRoot) {
                uiComposer = GrixUiComposer::Compose(*menuSystems->widgetInstantiator, assetBundleGroup,
                                                     visualization->promotionalAssetId, *promotionalAssetRoot,
                                                     &visualization->slots, nullptr);
            }
            widgetSlots = visualization->slots;
            if (header) {
                // The visualization's own header steps in when the popup visual has no plain
                // header term. With a plain term present, the term chosen above is used.
                header->SetText(LocalizationUtil::GetCompositeText(
                    visual.headerTerm.empty() ? visualization->headerTerm : headerTerm, visual.parameters));
            }
        }
    } else {
        if (header) {
            header->SetText(LocalizationUtil::GetCompositeText(headerTerm, visual.parameters));
        }
        if (promotionalAssetRoot) {
            uiComposer =
                GrixUiComposer::Compose(*menuSystems->widgetInstantiator, assetBundleGroup, visual.promotionalAssetId,
                                        *promotionalAssetRoot, &visual.promotionalAssetSlots, &visual.parameters);
        }
        widgetSlots = visual.promotionalAssetSlots;
    }

    // The list holds plain pointers to components on the child nodes, so it is emptied before
    // those nodes are destroyed.
    storeSections.clear();
    for (Node* child : storeRoot->Children()) {
        child->Destroy();
    }
    const StoreTabConfig* tab = FirstTab(*gameConfig, storeId);
    // Without a tab the popup keeps its header and picture but has no sections.
    if (tab == nullptr) {
        return;
    }
    for (const StoreSectionConfig& sectionConfig : tab->sections) {
        Node* made = RenderUtil::InstantiateBlueprint(sectionBlueprint.Get(), storeRoot.Get());
        StoreSection* section = made != nullptr ? made->GetComponent<StoreSection>() : nullptr;
        // A section whose blueprint yields no node or no StoreSection component is skipped, and
        // the remaining ones are still built.
        if (section == nullptr) {
            continue;
        }
        made->SetActive(true);
        section->Init(*userProgression, *gameConfig, *menuSystems);
        section->Init(modal, StoreSection::TimerSettings(), true);
        // Find gives null for a location that is missing from a map, so a section can be shown
        // with no product list at all. The visible list and the full list are looked up
        // separately, because only the visible one was filtered.
        section->Show(sectionConfig, Find(visibleProductsMap, sectionConfig.displayLocation),
                      Find(productMap, sectionConfig.displayLocation), onPurchase, assetBundleGroup, false, trackingId,
                      true, false, onRepopulate);
        storeSections.push_back(section);
    }
}

// After this the section holds no offers, and showing it again takes a new Populate.
void MultiStoreSection::Close() {
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    storeSections.clear();
    for (Node* child : storeRoot->Children()) {
        child->Destroy();
    }
}

void MultiStoreSection::OnFrame() {
    // There is something to refresh only when a picture was composed, it has slots and Init has
    // run.
    if (uiComposer == nullptr || widgetSlots.empty() || userProgression == nullptr) {
        return;
    }
    secondsToRefresh -= engine::Time::UnscaledDelta();
    if (secondsToRefresh > 0) {
        return;
    }
    // The timer restarts at the full second instead of carrying over the overshoot. After a frame
    // of 3 seconds there is one refresh, not three.
    secondsToRefresh = kRefreshSeconds;
    // Counters and clocks in the picture stay current.
    storePopupVisual.UpdateDefaultParameters(userProgression->userProgressionData);
    uiComposer->ReapplyCommands(widgetSlots, &storePopupVisual.parameters);
}

// Works from its arguments and the config alone, so the answer does not depend on what has been
// populated.
bool MultiStoreSection::ContainsScrollableSection(const std::string& storeId, const GameConfig& gameConfig,
                                                  UserProgressionData& userProgressionData) {
    const StoreTabConfig* tab = FirstTab(gameConfig, storeId);
    if (tab == nullptr) {
        return false;
    }
    for (const StoreSectionConfig& section : tab->sections) {
        StoreUtil::Products products;
        StoreUtil::GetAllVisibleProductsForDisplayLocationSlow(products, section.displayLocation, gameConfig,
                                                               userProgressionData, false);
        for (const StoreUtil::ProductPtr& product : products) {
            // Row sharing is asked for per product, player and location, so one scrolling product
            // is enough to make the whole store count as scrollable, and the search ends there.
            const PlacementConfig::RowSharing sharing =
                ProductExtension::GetRowSharing(*product, userProgressionData, section.displayLocation);
            if (sharing == PlacementConfig::RowSharing::Scrolling ||
                sharing == PlacementConfig::RowSharing::Scrolling2Rows) {
                return true;
            }
        }
    }
    return false;
}

// Sections are asked in layout order and the first match wins. Null means that no section has an
// element for the product.
StoreSpecialOffer* MultiStoreSection::GetStoreSpecialOfferIfPossible(const ProductPtr& product) const {
    for (const StoreSection* section : storeSections) {
        if (StoreSpecialOffer* offer = section->GetStoreSpecialOfferIfPossible(product)) {
            return offer;
        }
    }
    return nullptr;
}

Node* MultiStoreSection::GetSceneNodeToFocusOnIfPossible(const ProductPtr& product) const {
    // The node belongs to an offer element that the next Populate or Close destroys, so callers
    // should not keep it.
    StoreSpecialOffer* offer = GetStoreSpecialOfferIfPossible(product);
    return offer != nullptr ? &offer->GetNode() : nullptr;
}

// Popup

void MultiOfferPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, purchaseStatusView, multiStoreSection);
    GRIX_METHODS(archive, OnBackButton);
}

void MultiOfferPopup::Init(UserProgression& progression, const GameConfig& config, const Universe* catalogue,
                           MenuSystems& registry, const MenuSetup& setup, SoundPlayer* sounds, Settings* settings,
                           AdsManager* ads, std::string tracking) {
    userProgression = &progression;
    gameConfig = &config;
    universe = catalogue;
    menuSystems = &registry;
    soundPlayer = sounds;
    adsManager = ads;
    trackingId = std::move(tracking);
    purchaseStatusView->Init(config, registry, sounds, this);
    // The popup starts hidden, and Show activates it once there is content.
    GetNode().SetActive(false);
    // The purchase callback leads from an offer's button back to OnPurchase here. The last
    // argument is an empty repopulate callback, so rebuilds come from the popup's own RePopulate.
    multiStoreSection->Init(
        *this, trackingId, progression, config, catalogue, registry, setup, sounds, settings, ads,
        std::string(kAssetBundleGroup),
        Bind(this, [this](const ProductPtr& product, StoreSpecialOffer& offer) { OnPurchase(product, offer); }), {});
}

void MultiOfferPopup::Show(const std::string& shownStoreId, const StorePopupVisual& shownVisual, Callback back) {
    StoreUtil::ProductMap visible;
    StoreUtil::ProductMap all;
    // One query fills both maps: the offers visible now and all the offers of the store.
    StoreUtil::GetStorePopupProducts(shownStoreId, *gameConfig, userProgression->userProgressionData, visible, all);
    Show(shownVisual, visible, all, shownStoreId, {}, {}, std::move(back));
    // This has to follow the call, because the other overload sets the flag to false. Only a popup
    // opened by store id can look its products up again; one opened with ready-made maps keeps
    // what it was given.
    supportRePopulate = true;
}

void MultiOfferPopup::Show(const StorePopupVisual& shownVisual, const StoreUtil::ProductMap& visibleProductsMap,
                           const StoreUtil::ProductMap& productMap, const std::string& shownStoreId,
                           const StoreUtil::Products& productsToUnlock,
                           const std::vector<const Universe::OfferTrigger*>& triggers, Callback back) {
    // Only the visible offers are filtered. The full product map goes on to Populate as it came.
    const StoreUtil::ProductMap shown = WithItems(visibleProductsMap, userProgression->userProgressionData.hero.level);
    if (!StoreUtil::HasProducts(shown)) {
        // Nothing to offer: the popup does not open, and its opener goes on as after a back.
        GrixLogger::LogWarning("The offer popup of {} has no offer to show and does not open", shownStoreId);
        // The callback is called straight from the argument and not stored, and the popup's own
        // fields are left untouched by this path.
        if (back) {
            back();
        }
        return;
    }
    onBack = std::move(back);
    visual = shownVisual;
    storeId = shownStoreId;
    closeAfterPurchase = false;
    supportRePopulate = false;
    for (size_t index = 0; index < productsToUnlock.size(); ++index) {
        // Triggers are matched to products by position, and the list may be shorter. With three
        // products and one trigger, the first product is unlocked with that trigger's id and the
        // other two with an empty id.
        const Universe::OfferTrigger* trigger = index < triggers.size() ? triggers[index] : nullptr;
        userProgression->productProgression->UnlockProduct(productsToUnlock[index],
                                                           trigger != nullptr ? trigger->id : std::string(), false);
    }
    // Products unlocked just above are what make the header for available products eligible.
    multiStoreSection->Populate(visual, shown, productMap, storeId, !productsToUnlock.empty());
    // A purchase may have left the modal hidden, so it is brought back before it is shown again.
    if (IsHidden()) {
        UnHideModal();
    }
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, trackingId, kDepth, false, true, false, false, ModalGroup::Popups);
    Subscribe();
}

void MultiOfferPopup::Subscribe() {
    // Removing the old subscriptions first means that a second Show without a Close in between
    // does not leave two handlers for one event.
    Unsubscribe();
    userProgression->userProgressionData.store.onDynamicProductsUpdated.Subscribe(this, [this] { RePopulate(); });
    GlobalEvents::onGameStateSynced.Subscribe(this, [this] { RePopulate(); });
}

void MultiOfferPopup::Unsubscribe() {
    userProgression->userProgressionData.store.onDynamicProductsUpdated.Unsubscribe(this);
    // This event is global and not tied to the popup's life, so the handler has to be taken off
    // explicitly.
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
}

void MultiOfferPopup::RePopulate() {
    if (!supportRePopulate) {
        return;
    }
    StoreUtil::ProductMap visible;
    StoreUtil::ProductMap all;
    StoreUtil::GetStorePopupProducts(storeId, *gameConfig, userProgression->userProgressionData, visible, all);
    // The offers pass the same item filter as on opening. The last argument is false because
    // nothing is unlocked here, so the header falls back to the plain term.
    multiStoreSection->Populate(visual, WithItems(visible, userProgression->userProgressionData.hero.level), all,
                                storeId, false);
    menuSystems->modalManager.UpdateModalStack();
}

void MultiOfferPopup::OnPurchase(const ProductPtr& product, StoreSpecialOffer& offer) {
    // The purchase flow gets the locator of the tapped offer, so its status appears at that offer,
    // together with callbacks to hide and restore this modal.
    StoreUtil::PurchaseOfferFromStore({.product = product,
                                       .purchaseContext = PurchaseContext::MultiOfferPopup,
                                       .purchaseStatusLocator = offer.GetPurchaseStatusLocator(),
                                       .purchaseStatusView = purchaseStatusView.Get(),
                                       .onHide = Bind(this, [this](bool /*hide*/) { HideModal(); }),
                                       .onShow = Bind(this,
                                                      [this] {
                                                          // The modal is restored before the choice below, so
                                                          // both leaving and rebuilding act on a visible
                                                          // popup.
                                                          UnHideModal();
                                                          if (closeAfterPurchase) {
                                                              Back();
                                                          } else {
                                                              RePopulate();
                                                          }
                                                      }),
                                       .onRefreshProduct = Bind(this, [this] { RePopulate(); })},
                                      *gameConfig, universe, *userProgression, *menuSystems, adsManager, soundPlayer,
                                      trackingId);
}

// Leaves the popup with its callback, while Close alone hides it without calling onBack.
void MultiOfferPopup::Back() {
    if (onBack) {
        // The callback is moved out and the field cleared before the call, so it runs at most once
        // per opening, even if it leads back into this method.
        Callback back = std::move(onBack);
        onBack = nullptr;
        back();
    }
    Close();
}

void MultiOfferPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Back();
}

void MultiOfferPopup::Close() {
    GetNode().SetActive(false);
    multiStoreSection->Close();
    // Without this, product updates and syncs would go on rebuilding the sections of a closed
    // popup.
    Unsubscribe();
}

}  // namespace grix
