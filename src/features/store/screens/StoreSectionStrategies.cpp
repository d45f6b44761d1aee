/*
 * Implements the strategies by which the store menu fills its sections. Each follows the same
 * path: UpdateProducts makes the section from its template when it is first needed, runs Init once
 * and then refreshes what it shows, while the sibling index, focus and Dispose calls do nothing,
 * or return null, as long as no section exists. The product strategy also filters its location's
 * list, looks for live events and hides a section with nothing to show. The free chests wait for
 * their unlock, and the currencies are refreshed at each update. Dispose removes the node and
 * empties the reference, so a later update would make a new section.
 */
#include "features/store/screens/StoreSectionStrategies.h"

#include <utility>

#include "content/GameConfig.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/StoreFreeChest.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

// Keeps the addresses of the blueprint, menu, container and semaphore, so these must outlive the
// strategy; the section config is copied. The parameters are named apart from the members, so that
// the initialisers never read a moved-from argument by mistake.
DefaultSectionStrategy::DefaultSectionStrategy(const StoreSectionConfig& config, std::string bundleGroup,
                                               BlueprintInstancePool* pool, const Node& blueprint, StoreMenu& menu,
                                               GetProductsForProductDisplayLocation getAllProducts,
                                               StoreSection::OnPurchaseOfferCallback onPurchase, Node& container,
                                               ViewSemaphore& semaphore, Services sectionServices, bool isAlwaysVisible,
                                               std::string trackingId)
    : storeSectionBlueprint(&blueprint),
      storeMenu(&menu),
      getAllProductsForProductDisplayLocation(std::move(getAllProducts)),
      storeSectionConfig(config),
      storeSectionContainer(&container),
      viewSemaphore(&semaphore),
      services(sectionServices),
      onPurchaseOfferCallback(std::move(onPurchase)),
      blueprintInstancePool(pool),
      assetBundleGroup(std::move(bundleGroup)),
      alwaysVisible(isAlwaysVisible),
      uiTrackingId(std::move(trackingId)) {}

// In a destructor the call resolves to this class's own Dispose. After an earlier Dispose the
// section is empty and the call does nothing.
DefaultSectionStrategy::~DefaultSectionStrategy() {
    Dispose();
}

// Reads the location's list anew, works out whether there is a reason to show the section, and
// then makes, fills or clears it. It is also the repopulate callback that the section receives, so
// it has to work both before and after the section exists.
void DefaultSectionStrategy::UpdateProducts() {
    const std::string& location = storeSectionConfig.displayLocation;
    const StoreMenu::Products* products = getAllProductsForProductDisplayLocation(location);
    UserProgressionData& player = services.userProgression->userProgressionData;
    // A member and not a local list, so the address given to Show stays valid after this method
    // returns. Its contents last until the next update.
    visible.clear();
    if (products != nullptr) {
        // The list may have been made before a product's time began: one that must be unlocked first, and is not,
        // stays out until its trigger unlocks it.
        const DateTime now = TimeManager::ServerTimeUtc();
        for (const StoreMenu::ProductPtr& product : *products) {
            if (player.store.IsProductVisibleInStore(product.get()) &&
                !player.store.NeedsToUnlockProduct(product.get(), now)) {
                visible.push_back(product);
            }
        }
    }

    // Only the daily deals' location can be coming soon, and just until the player has upgraded
    // units in the first-time experience. It keeps the section in view even with an empty list.
    const bool comingSoon = location == ProductDisplayLocationConfig::dailyDealsProductDisplayLocation &&
                            !services.userProgression->ftueProgression->HasUpgradedFtueUnits();
    bool hasEventProducts = false;
    for (const std::shared_ptr<LiveEventProgressionData>& event :
         player.liveEvents.GetActiveMultiOfferEvents(location)) {
        if (event == nullptr || !event->multiOfferEvent) {
            continue;
        }
        const std::string storeId = event->multiOfferEvent->GetStoreIdForAtDisplayLocation(location);
        if (StoreUtil::HasProducts(
                StoreUtil::GetAllVisibleProductsForFirstTabOnStoreId(storeId, *services.gameConfig, player, false))) {
            // One event with a visible product is enough to keep the section, so the costly look
            // through the stores stops here.
            hasEventProducts = true;
            break;
        }
    }
    // Judged by the full list, not by the filtered one. With three products that are all locked,
    // `products` is not empty, so the section shows although `visible` holds nothing; with an
    // empty list, no event products, no coming soon and no alwaysVisible it hides.
    const bool hide = !comingSoon && !hasEventProducts && (products == nullptr || products->empty()) && !alwaysVisible;
    // Nothing to show and nothing made yet: the section is not created just to be hidden.
    if (hide && !section) {
        return;
    }
    CreateSectionIfNeeded();
    // Switched off while its content changes, and switched on again at the end only if it has
    // something to show.
    section->GetNode().SetActive(false);
    if (hide) {
        // A hidden section gives up its old products, so that none of them remain when it is shown
        // again.
        section->ClearProducts();
    } else {
        section->Show(storeSectionConfig, &visible, products, onPurchaseOfferCallback, assetBundleGroup, comingSoon,
                      uiTrackingId, false, true, [this] { UpdateProducts(); });
    }
    section->GetNode().SetActive(!hide);
}

// Makes the section once and gives it its two Inits: first the player, config and menu systems,
// then the menu, the timer settings and the instance pool. Later updates find `section` set and go
// straight to Show.
void DefaultSectionStrategy::CreateSectionIfNeeded() {
    if (section) {
        return;
    }
    StoreSection* made =
        RenderUtil::InstantiateBlueprint<StoreSection>(storeSectionBlueprint, storeSectionContainer.Get());
    section = made;
    made->Init(*services.userProgression, *services.gameConfig, *services.menuSystems);
    StoreSection::TimerSettings timers;
    timers.timerVisibility = storeSectionConfig.timerVisibility;
    made->Init(storeMenu, timers, blueprintInstancePool, storeSectionConfig.hasDailyProducts);
}

void DefaultSectionStrategy::SetSectionSiblingIndex(int index) {
    if (section) {
        section->GetNode().SetSiblingIndex(index);
    }
}

// True only for a section that exists and is switched on. The focus and offer lookups below depend
// on it, so a hidden section answers null and the search can go on elsewhere.
bool DefaultSectionStrategy::SectionActive() const {
    return section && section->GetNode().IsActive();
}

Node* DefaultSectionStrategy::GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& product) {
    return SectionActive() ? section->GetSceneNodeToFocusOnIfPossible(product) : nullptr;
}

Node* DefaultSectionStrategy::GetSceneNodeToFocusOnIfPossible() {
    return SectionActive() ? &section->GetNode() : nullptr;
}

StoreSpecialOffer* DefaultSectionStrategy::GetStoreSpecialOfferIfPossible(
    const std::shared_ptr<const Product>& product) {
    return SectionActive() ? section->GetStoreSpecialOfferIfPossible(product) : nullptr;
}

// The section lets go of its data while its node still exists, then the node goes, and the asset
// bundle group is unloaded last, when the section no longer stands in the tree. Without a section
// the group is left alone.
void DefaultSectionStrategy::Dispose() {
    if (!section) {
        return;
    }
    section->ReleaseData();
    RenderUtil::DestroyAndUnparent(&section->GetNode());
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    section = {};
}

void DefaultSectionStrategy::HandleOnStoreWasHidden() {
    if (section) {
        section->HandleOnStoreWasHidden();
    }
}

// Free chests.

FreeChestsSectionStrategy::FreeChestsSectionStrategy(const FtueProgressionData& ftue, const Node& blueprint,
                                                     OnOpenChest onOpen, Node& container, UserProgression& progression,
                                                     const GameConfig& config, const Settings* localSettings,
                                                     const MenuSetup& setup, std::string group)
    : storeSectionBlueprint(&blueprint),
      ftueProgressionData(&ftue),
      storeSectionContainer(&container),
      onOpenChest(std::move(onOpen)),
      userProgression(&progression),
      gameConfig(&config),
      settings(localSettings),
      menuSetup(&setup),
      assetBundleGroup(std::move(group)) {}

// Leaves the section's node in place; removing it takes a call of Dispose.
FreeChestsSectionStrategy::~FreeChestsSectionStrategy() = default;

// Checks the unlock first, at each update, so the section appears at the first update after free
// chests are unlocked.
void FreeChestsSectionStrategy::UpdateProducts() {
    if (!ftueProgressionData->IsFreeChestsUnlocked()) {
        return;
    }
    if (!section) {
        section = RenderUtil::InstantiateBlueprint<StoreFreeChest>(storeSectionBlueprint, storeSectionContainer.Get());
        // Without an instance the reference stays empty, and the next update tries again.
        if (!section) {
            return;
        }
        section->Init(*userProgression, *gameConfig, settings, *menuSetup);
    }
    // Runs at each update, also for a section made earlier, while Init above runs once for each
    // instance.
    section->Show(onOpenChest, assetBundleGroup);
}

void FreeChestsSectionStrategy::SetSectionSiblingIndex(int index) {
    if (section) {
        section->GetNode().SetSiblingIndex(index);
    }
}

// The same test as for the product sections: made, and switched on.
bool FreeChestsSectionStrategy::SectionActive() const {
    return section && section->GetNode().IsActive();
}

Node* FreeChestsSectionStrategy::GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& product) {
    return SectionActive() ? section->GetSceneNodeToFocusOnIfPossible(product) : nullptr;
}

Node* FreeChestsSectionStrategy::GetSceneNodeToFocusOnIfPossible() {
    return SectionActive() ? &section->GetNode() : nullptr;
}

// Removes only the node. The asset bundle group that was given to Show is not unloaded here.
void FreeChestsSectionStrategy::Dispose() {
    if (section) {
        RenderUtil::DestroyAndUnparent(&section->GetNode());
        section = {};
    }
}

// Conversion currencies.

ConversionCurrencySectionStrategy::ConversionCurrencySectionStrategy(const Node& blueprint, Node& container,
                                                                     const GameConfig& config,
                                                                     const ItemProgressionData& items,
                                                                     MenuSystems& registry, const MenuSetup& setup)
    : sectionBlueprint(&blueprint),
      sectionContainer(&container),
      gameConfig(&config),
      itemProgressionData(&items),
      menuSystems(&registry),
      menuSetup(&setup) {}

// As with the free chests, the section's node is removed by Dispose and not by the destructor.
ConversionCurrencySectionStrategy::~ConversionCurrencySectionStrategy() = default;

// There is no unlock or list to test: the first update makes the section, and each update, the
// first included, writes the currencies again.
void ConversionCurrencySectionStrategy::UpdateProducts() {
    if (!section) {
        section =
            RenderUtil::InstantiateBlueprint<StoreConversionCurrencySection>(sectionBlueprint, sectionContainer.Get());
        if (!section) {
            return;
        }
        section->Init(*gameConfig, *itemProgressionData, *menuSystems, *menuSetup);
    }
    section->UpdateCurrencies();
}

void ConversionCurrencySectionStrategy::SetSectionSiblingIndex(int index) {
    if (section) {
        section->GetNode().SetSiblingIndex(index);
    }
}

// A switched-off section gives no node, since focus on it would lead to something that cannot be
// seen.
Node* ConversionCurrencySectionStrategy::GetSceneNodeToFocusOnIfPossible() {
    return section && section->GetNode().IsActive() ? &section->GetNode() : nullptr;
}

void ConversionCurrencySectionStrategy::Dispose() {
    if (section) {
        RenderUtil::DestroyAndUnparent(&section->GetNode());
        section = {};
    }
}

}  // namespace grix
