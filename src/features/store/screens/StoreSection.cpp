/*
 * Fills one section of the store with offers and keeps it current. Show stores the options, turns
 * the visible products into entries and schedules the next rebuild; Populate sorts the entries,
 * finds the time slot to count down and has the elements made or refreshed and laid out in rows.
 * The list of shown offers, keyed by product, location and visual, ties these steps together and
 * serves the later lookups. OnFrame updates the timers and state groups, and asks the host to
 * repopulate once the scheduled time has passed. Both Init calls must come before Show.
 */
#include "features/store/screens/StoreSection.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/PanelGroupLayout.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StoreGameModeStoreLink.h"
#include "features/store/screens/StoreSetup.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/store/screens/StoreSpecialOfferPlaceholder.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuLinkPanel.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace RowSharingExtensions {

// The share of a row's width one product takes. It must agree with NumProductsPerRow: three
// thirds, two halves or one whole make a full row, and a size not named here takes the whole row.
double GetPercentageOfStoreSectionOccupied(PlacementConfig::Size size) {
    switch (size) {
        case PlacementConfig::Size::Small:
        case PlacementConfig::Size::SmallCompact:
            return 1.0 / 3.0;
        case PlacementConfig::Size::Medium:
            return 0.5;
        default:
            return 1.0;
    }
}

int NumProductsPerRow(PlacementConfig::Size size) {
    switch (size) {
        case PlacementConfig::Size::Small:
        case PlacementConfig::Size::SmallCompact:
            return 3;
        case PlacementConfig::Size::Medium:
            return 2;
        default:
            return 1;
    }
}

}  // namespace RowSharingExtensions

namespace {

/// Rounds to three decimals, ties to even, so that three thirds fill a row and no more.
double RoundShare(double share) {
    // A sum such as 1.0000000001 becomes 1.0 and still fits the row, while two thirds plus a half
    // becomes 1.167 and does not.
    return std::nearbyint(share * 1000.0) / 1000.0;
}

}  // namespace

void StoreSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, productsRoot, inactiveProductsRoot, purchaseStatusView, canvasGroup, fetchingGroup,
                offlineGroup, updatingStoreGroup, comingSoonGroup, headerContainer, titleText, timerGroup, timerText,
                headerBackground);
}

// Keeps addresses only, so all three objects must outlive the section. OnFrame takes a null
// progression as the sign that this has not run yet and does nothing.
void StoreSection::Init(UserProgression& progression, const GameConfig& config, MenuSystems& registry) {
    userProgression = &progression;
    gameConfig = &config;
    menuSystems = &registry;
}

// Prepares the section for a host. It relies on the configuration and registry stored by the other
// Init, which the purchase status view needs at the end.
void StoreSection::Init(AModal* owner, TimerSettings timers, BlueprintInstancePool* pool, bool dynamicProducts) {
    modalOwner = owner;
    timerSettings = timers;
    blueprintInstancePool = pool;
    hasDynamicProducts = dynamicProducts;
    RenderUtil::DestroyChildren(productsRoot.Get(), true);
    // The records hold plain pointers to elements, so they are dropped together with the nodes.
    // With the list empty, the next ShowEntries builds anew rather than refreshing.
    ClearAllStoreSpecialOffers();
    grids.clear();
    multiStoreSections.clear();
    purchaseStatusView->Init(*gameConfig, *menuSystems, nullptr, modalOwner);
}

// Unpacks a section's configuration for the longer Show. Without parameters the header background
// is shown and an empty section does not announce restocking.
void StoreSection::Show(const StoreSectionConfig& config, const Products* visibleProducts, const Products* products,
                        OnPurchaseOfferCallback onPurchase, const std::string& bundleGroup, bool comingSoon,
                        const std::string& trackingId, bool nonScrolling, bool scrollCovers, Action repopulate) {
    const bool restockingWhenEmpty = config.parameters && config.parameters->ShowRestockingWhenEmpty;
    const bool headerBackgroundShown = !config.parameters || !config.parameters->HideHeaderBackground;
    Show(config.displayLocation, visibleProducts, products, std::move(onPurchase), bundleGroup, config.header,
         comingSoon, trackingId, nonScrolling, headerBackgroundShown, restockingWhenEmpty, scrollCovers,
         std::move(repopulate), &config);
    // Focusing comes after the longer Show because it searches the grids that Show has just laid
    // out. It chooses from the full product list, so the chosen product may have no element here;
    // a grid that holds only other offers then stays where it is.
    if (config.parameters && config.parameters->ScrollFocusBehaviour == "Calendar" && products != nullptr) {
        if (const ProductPtr focus = GetCalendarFocus(*products)) {
            FocusOnProduct(focus);
        }
    }
}

// Picks the product whose start time passed most recently. With starts on days 1, 3 and 6 and
// today day 5, the ages are 4, 2 and -1, so the second wins; the third has not started. On a tie
// the earlier in the list stays, and if none has started the result is null.
StoreSection::ProductPtr StoreSection::GetCalendarFocus(const Products& products) const {
    const DateTime now = TimeManager::ServerTimeUtc();
    ProductPtr focus;
    std::optional<TimeSpan> closest;
    for (const ProductPtr& product : products) {
        if (product == nullptr || !product->availabilityLock || !product->availabilityLock->startTime) {
            continue;
        }
        const TimeSpan since = now - *product->availabilityLock->startTime;
        if (since >= TimeSpan::Zero() && (!closest || since < *closest)) {
            closest = since;
            focus = product;
        }
    }
    return focus;
}

// Null when there is no registry or the registry has no store setup; callers check for this before
// using a template.
const StoreSetup* StoreSection::GetStoreSetup() const {
    return menuSystems != nullptr ? menuSystems->menuSetup.storeSetup : nullptr;
}

// Stores everything that Populate and the methods behind it read, which is why Populate comes
// last. Called directly, without a configuration, it shows no spacers and uses the ordinary row
// layout.
void StoreSection::Show(const std::string& location, const Products* visibleProducts, const Products* products,
                        OnPurchaseOfferCallback onPurchase, const std::string& bundleGroup,
                        const std::string& localizationTerm, bool comingSoon, const std::string& trackingId,
                        bool nonScrolling, bool showHeaderBackground, bool restockingWhenEmpty, bool scrollCovers,
                        Action repopulate, const StoreSectionConfig* config) {
    nonScrollingStore = nonScrolling;
    showRestockingWhenEmpty = restockingWhenEmpty;
    showScrollCovers = scrollCovers;
    // Only the address is kept, and ShowEntries and LayoutProducts read it later, so the
    // configuration must live as long as the section shows it.
    storeSectionConfig = config;
    hasHeader = !localizationTerm.empty();
    if (headerBackground) {
        headerBackground->SetActive(showHeaderBackground);
    }
    hasVisibleProducts = visibleProducts != nullptr && !visibleProducts->empty();

    if (titleText) {
        titleText->GetNode().SetActive(hasHeader);
        if (hasHeader) {
            titleText->SetText(std::string(LocalizationUtil::GetCompositeText(localizationTerm)));
        }
    }
    isComingSoon = comingSoon;
    // A section announced as coming soon is dimmed to half and takes no input. Without both the
    // canvas group and the notice, neither is touched.
    if (canvasGroup && comingSoonGroup) {
        canvasGroup->SetAlpha(isComingSoon ? 0.5f : 1.0f);
        canvasGroup->SetInteractable(!isComingSoon);
        canvasGroup->SetBlocksRaycasts(!isComingSoon);
        comingSoonGroup->SetActive(isComingSoon);
    }

    assetBundleGroup = bundleGroup;
    // A tracking id "shop" and a location "daily" give "shop_daily".
    uiTrackingId = trackingId + "_" + location;
    productDisplayLocation = location;
    onPurchaseOfferCallback = std::move(onPurchase);
    onRepopulate = std::move(repopulate);
    inactiveProductsRoot->SetActive(false);

    UserProgressionData& player = userProgression->userProgressionData;
    std::vector<ProductEx> entries;
    if (visibleProducts != nullptr && location != "debug_all") {
        for (const ProductPtr& product : *visibleProducts) {
            if (product == nullptr) {
                continue;
            }
            // The priority stays 0 unless the player's current tier has a presentation for this
            // location and state.
            ProductEx entry{product, location, ProductExtension::GetProductState(*product, player), 0};
            if (const ProductContentTier* tier = ProductExtension::GetContentTier(*product, player)) {
                if (const ProductPresentationConfig* presentation =
                        tier->presentations.GetPresentation(location, entry.state)) {
                    entry.priority = presentation->priority;
                }
            }
            entries.push_back(std::move(entry));
        }
    }
    // The full list is preferred because a product that is not visible yet may start later, and
    // that start has to trigger a rebuild. The visible products alone would only give the times of
    // what is already on show.
    if (products != nullptr) {
        ScheduleRepopulate(*products);
    } else if (visibleProducts != nullptr) {
        ScheduleRepopulate(*visibleProducts);
    }
    Populate(std::move(entries));
}

void StoreSection::Populate(std::vector<ProductEx> entries) {
    // An override takes the place of the entry with the same product id and adds nothing if there
    // is none. Its empty location makes later steps fall back to the section's own.
    if (overrideProduct != nullptr) {
        for (ProductEx& entry : entries) {
            if (entry.product->productId == overrideProduct->productId) {
                entry = ProductEx{overrideProduct, "", ProductState::Active, 0};
            }
        }
    }
    if (!entries.empty()) {
        UserProgressionData& player = userProgression->userProgressionData;
        // The smallest key comes first. Priorities 5 and 2 give -5 and -2, and a maxed out product
        // with priority 9 gives 999991, so it goes last whatever its priority, as long as
        // priorities stay far below a million. The stable sort keeps the incoming order among
        // equals.
        std::ranges::stable_sort(entries, {}, [&player](const ProductEx& entry) {
            return (StoreUtil::IsMaxedOutProduct(entry.product.get(), player) ? 1000000 : 0) - entry.priority;
        });
        productTimeSlot.reset();
        const DateTime now = TimeManager::ServerTimeUtc();
        for (const ProductEx& entry : entries) {
            // Products the player has yet to unlock do not influence the countdown.
            if (player.store.NeedsToUnlockProduct(entry.product.get(), now)) {
                continue;
            }
            // The product's own slot wins; the slot of its live event is used only if it has none.
            // The event is held weakly and may be gone.
            std::optional<TimeSlot> slot = entry.product->activeTimeSlot;
            if (const std::shared_ptr<LiveEventProgressionData> event = entry.product->liveEvent.lock();
                !slot && event) {
                slot = event->activeTimeSlot;
            }
            // Keeps the slot that ends first: with ends at 14:00 and 12:00 the section counts down
            // to 12:00, the first moment at which something on show expires.
            if (slot && (!productTimeSlot || slot->end < productTimeSlot->end)) {
                productTimeSlot = slot;
            }
        }
        ShowEntries(entries);
    }
    // Must follow ShowEntries, since a link panel is added only while productsRoot has no
    // children.
    AddNonProductPanel();
    AddEventSubSections();
    // Set before UpdateStateDisplay, which reads it. A link panel does not count as content, so a
    // section holding nothing else is still empty and hides its header.
    isEmpty = entries.empty() && multiStoreSections.empty();
    UpdateStateDisplay();
    if (headerContainer) {
        headerContainer->SetActive(!isEmpty && hasHeader);
    }
}

// Works out the keys ShowEntries would record for these entries, so that the two can be compared
// before anything is destroyed. It has to follow the same order and rules as ShowEntries and
// CreateElement: spacers first, unavailable products left out, duplicates once. If the two drift
// apart, the comparison fails and the section is rebuilt at every Show.
std::vector<StoreSection::AllStoreSpecialOffersKey> StoreSection::KeysOf(const std::vector<ProductEx>& entries,
                                                                         int spacers) const {
    std::vector<AllStoreSpecialOffersKey> keys;
    // The index in the key keeps the spacers apart, as they have no product to tell them by.
    for (int i = 0; i < spacers; ++i) {
        keys.push_back(AllStoreSpecialOffersKey{nullptr, "spacer", std::to_string(i)});
    }
    UserProgressionData& player = userProgression->userProgressionData;
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const ProductEx& entry : entries) {
        if (!player.store.IsProductAvailable(entry.product.get(), now)) {
            continue;
        }
        const std::string& location = entry.displayLocation.empty() ? productDisplayLocation : entry.displayLocation;
        AllStoreSpecialOffersKey key{entry.product, entry.displayLocation,
                                     GameConfigExtension::GetProductVisualIdOfCurrentTierForProductDisplayLocation(
                                         *entry.product, location, player)};
        if (std::ranges::find(keys, key) == keys.end()) {
            keys.push_back(std::move(key));
        }
    }
    return keys;
}

// Brings the elements in line with the entries, by refreshing those that stand or by clearing and
// making all of them again.
void StoreSection::ShowEntries(const std::vector<ProductEx>& entries) {
    const int spacerCount = storeSectionConfig != nullptr && storeSectionConfig->parameters
                                ? storeSectionConfig->parameters->NumInvisibleProductSpacers
                                : 0;
    // The same elements in the same order are refreshed where they stand rather than made again.
    const std::vector<AllStoreSpecialOffersKey> keys = KeysOf(entries, spacerCount);
    // The visual id is part of the key, so a product that moves to a tier with another look is not
    // refreshed in place but leads to a rebuild. A difference in order or number does the same.
    if (!allStoreSpecialOffers.empty() && keys.size() == allStoreSpecialOffers.size() &&
        std::ranges::equal(keys, allStoreSpecialOffers, {}, {}, [](const auto& pair) { return pair.first; })) {
        for (auto& [key, used] : allStoreSpecialOffers) {
            // Spacers have no product to update.
            if (key.product != nullptr) {
                used.storeSpecialOfferInstance->UpdateProduct(false);
            }
        }
        // Returning here leaves the rows and their scroll positions alone.
        return;
    }
    ClearProducts();
    const StoreSetup* setup = GetStoreSetup();
    const Node* spacerBlueprint = setup != nullptr ? setup->invisibleProductSpacer.Get() : nullptr;
    // Each spacer counts as a small offer of single width, a third of a row. With two of them, the
    // first small product comes to 1/3 + 1/3 + 1/3 = 1.0, which still fits, and so stands in the
    // third column of the first row.
    for (int i = 0; i < spacerCount && spacerBlueprint != nullptr; ++i) {
        if (auto* spacer =
                RenderUtil::InstantiateBlueprint<StoreSpecialOffer>(spacerBlueprint, inactiveProductsRoot.Get())) {
            spacer->Init(*userProgression);
            allStoreSpecialOffers.push_back({AllStoreSpecialOffersKey{nullptr, "spacer", std::to_string(i)},
                                             UsedStoreSpecialOffer{spacer, PlacementConfig::Size::Small,
                                                                   PlacementConfig::RowSharing::SingleWidth}});
        }
    }
    UserProgressionData& player = userProgression->userProgressionData;
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const ProductEx& entry : entries) {
        if (!player.store.IsProductAvailable(entry.product.get(), now)) {
            continue;
        }
        const std::string& location = entry.displayLocation.empty() ? productDisplayLocation : entry.displayLocation;
        AllStoreSpecialOffersKey key{entry.product, entry.displayLocation,
                                     GameConfigExtension::GetProductVisualIdOfCurrentTierForProductDisplayLocation(
                                         *entry.product, location, player)};
        // An entry that repeats a product with the same location and visual refreshes the element
        // already made, so keys stay unique in the list.
        auto existing = std::ranges::find(allStoreSpecialOffers, key, [](const auto& pair) { return pair.first; });
        if (existing != allStoreSpecialOffers.end()) {
            existing->second.storeSpecialOfferInstance->UpdateProduct(false);
            continue;
        }
        CreateElement(entry);
    }
    LayoutProducts();
    // The new placeholders learn whether they are in view at the culler's next passes.
    if (auto* culler = UIUtils::FindFirstComponentInParents<ScrollRectElementCuller>(&GetNode())) {
        culler->ForceCullFor(5);
    }
}

// Makes the element for one entry and records it. A list that does not scroll gets the offer
// itself; a scrolling one gets a light placeholder that makes its element only when needed. Either
// is created under inactiveProductsRoot, which Show has switched off, so it is not active in the
// scene before LayoutProducts moves it into a row. If a template is missing, nothing is recorded
// for the entry.
void StoreSection::CreateElement(const ProductEx& entry) {
    UserProgressionData& player = userProgression->userProgressionData;
    const std::string& location = entry.displayLocation.empty() ? productDisplayLocation : entry.displayLocation;
    const StoreSetup* setup = GetStoreSetup();
    const PlacementConfig::Size size = ProductExtension::GetSize(*entry.product, player, location);
    const Node* blueprint = setup != nullptr ? setup->GetBlueprint(size) : nullptr;
    if (blueprint == nullptr) {
        GrixLogger::LogError("The store setup has no element template for size {}", EnumName(size));
        return;
    }
    // Without a universe the offer is shown with a null trigger.
    const Universe* universe = player.GetUniverse();
    const Universe::OfferTrigger* trigger =
        universe != nullptr ? &universe->GetOfferTrigger(player.store.GetTriggerPoint(entry.product.get())) : nullptr;

    IStoreSpecialOffer* element = nullptr;
    if (nonScrollingStore) {
        auto* made = RenderUtil::InstantiateBlueprint<StoreSpecialOffer>(blueprint, inactiveProductsRoot.Get());
        if (made == nullptr) {
            return;
        }
        made->Init(*menuSystems, *userProgression);
        element = made;
    } else {
        // A placeholder is made only if the template really carries a StoreSpecialOffer, since the
        // placeholder is initialised with that component.
        const auto* offerBlueprint = blueprint->GetComponent<StoreSpecialOffer>();
        auto* placeholder = offerBlueprint != nullptr && setup->specialOfferPlaceholderBlueprint
                                ? RenderUtil::InstantiateBlueprint<StoreSpecialOfferPlaceholder>(
                                      setup->specialOfferPlaceholderBlueprint.Get(), inactiveProductsRoot.Get())
                                : nullptr;
        if (placeholder == nullptr) {
            return;
        }
        // The placeholder takes over the template's layout values, so the row reserves the same
        // space before the element exists and does not shift when it appears.
        const auto* templateLayout = blueprint->GetComponent<engine::LayoutElement>();
        if (auto* own = placeholder->GetNode().GetComponent<engine::LayoutElement>();
            own != nullptr && templateLayout != nullptr) {
            LayoutElementExtensions::CopyAllValuesFrom(*own, *templateLayout);
        }
        placeholder->Init(blueprintInstancePool, *offerBlueprint, menuSystems, entry.product);
        element = placeholder;
    }
    const ProductPtr product = entry.product;
    // The callback looks up onPurchaseOfferCallback when the player buys, not now. Elements that
    // are only refreshed by a later Show are not shown again, and so still reach the newest
    // callback. It captures the section itself, which must outlive its elements.
    element->Show(
        trigger, product, location, entry.state,
        [this, product](StoreSpecialOffer& offer) {
            if (onPurchaseOfferCallback) {
                onPurchaseOfferCallback(product, offer);
            }
        },
        !gameConfig->offerInstantPurchase, assetBundleGroup, uiTrackingId, true);
    // Nothing culls a list that does not scroll, nor one with no culler above it: its elements are always in view.
    if (nonScrollingStore || UIUtils::FindFirstComponentInParents<ScrollRectElementCuller>(&GetNode()) == nullptr) {
        element->SetAlwaysVisible(true);
        // In a section that does not scroll, the element is also told at once that it is fully
        // visible.
        if (nonScrollingStore) {
            element->OnFullyVisible(true);
        }
    }
    // The key uses the entry's location as given, even when empty, because KeysOf does the same;
    // only the visual id is looked up with the fallback.
    allStoreSpecialOffers.push_back(
        {AllStoreSpecialOffersKey{
             product, entry.displayLocation,
             GameConfigExtension::GetProductVisualIdOfCurrentTierForProductDisplayLocation(*product, location, player)},
         UsedStoreSpecialOffer{element, size,
                               ProductExtension::GetRowSharing(*product, player, productDisplayLocation)}});
}

// Adds a grid at the end of productsRoot, so grids stand in the order in which they are made.
// Returns null if the template yields none, and callers must allow for that.
PanelGroupLayout* StoreSection::MakeGrid(const Node* blueprint) {
    auto* grid = RenderUtil::InstantiateBlueprint<PanelGroupLayout>(blueprint, productsRoot.Get());
    if (grid == nullptr) {
        return nullptr;
    }
    grid->GetNode().SetActive(true);
    if (grid->scrollCover) {
        grid->scrollCover->SetActive(showScrollCovers);
    }
    grid->GetNode().SetSiblingIndex(productsRoot->ChildCount() - 1);
    return grid;
}

// Moves the elements out of the inactive root into rows and grids, in the order of
// allStoreSpecialOffers. A section set to follow its width puts everything into rows of one kind;
// otherwise the row sharing and size of each product decide where it goes.
void StoreSection::LayoutProducts() {
    const StoreSetup* setup = GetStoreSetup();
    if (setup == nullptr) {
        return;
    }
    // Adding each node as the last child is what carries the sorted order over to the screen.
    const auto place = [](Node& node, Node& parent) {
        node.SetParent(&parent, Keep::Local);
        node.SetSiblingIndex(parent.ChildCount() - 1);
    };
    double occupied = 0;
    PanelGroupLayout* row = nullptr;
    if (storeSectionConfig != nullptr && storeSectionConfig->parameters &&
        storeSectionConfig->parameters->ProductLayoutFollowSectionWidth) {
        for (auto& [key, used] : allStoreSpecialOffers) {
            Node& node = used.storeSpecialOfferInstance->GetNodeBehaviour().GetNode();
            const double share = RowSharingExtensions::GetPercentageOfStoreSectionOccupied(used.size);
            const double sum = occupied + share;
            // Only a product of single width can open a further row; others join the current row
            // even beyond its width. Three medium products of single width give 0.5, 1.0 and 1.5,
            // so the third starts a new row.
            if (row == nullptr ||
                (used.rowSharing == PlacementConfig::RowSharing::SingleWidth && RoundShare(sum) > 1.0)) {
                if (PanelGroupLayout* made = MakeGrid(setup->scrollablePanelGroupThirdLayout.Get())) {
                    // The number of columns comes from the product that opens the row; those that
                    // follow do not change it.
                    made->Setup(RowSharingExtensions::NumProductsPerRow(used.size));
                    grids.push_back(made);
                    row = made;
                }
                occupied = share;
            } else {
                occupied = sum;
            }
            if (row != nullptr) {
                place(node, *row->panelRoot);
            }
        }
        return;
    }

    PanelGroupLayout* third = nullptr;
    PanelGroupLayout* half = nullptr;
    PanelGroupLayout* full = nullptr;
    PanelGroupLayout* twoRows = nullptr;
    // Makes a grid when the first product needs it and returns the same one from then on. The
    // pointer is taken by reference so that the new grid is remembered, and the first product of a
    // kind thus decides where its grid stands among the others.
    const auto scrolling = [&](PanelGroupLayout*& grid, const OptionalRef<Node>& blueprint) -> PanelGroupLayout* {
        if (grid == nullptr) {
            grid = MakeGrid(blueprint.Get());
        }
        return grid;
    };
    for (auto& [key, used] : allStoreSpecialOffers) {
        Node& node = used.storeSpecialOfferInstance->GetNodeBehaviour().GetNode();
        const double share = RowSharingExtensions::GetPercentageOfStoreSectionOccupied(used.size);
        PanelGroupLayout* target = nullptr;
        switch (used.rowSharing) {
            case PlacementConfig::RowSharing::Scrolling2Rows:
                target = scrolling(twoRows, setup->scrollablePanelGroupThird2RowsLayout);
                break;
            case PlacementConfig::RowSharing::SingleWidth:
                // Only products of single width count towards `occupied`, so scrolling products in
                // between do not close the open row. Two small products and a medium one give
                // 0.333, 0.667 and 1.167: the medium one opens a new row, and `occupied` restarts
                // at 0.5.
                occupied += share;
                if (RoundShare(occupied) > 1.0 || row == nullptr) {
                    occupied = share;
                    if (share < 1.0) {
                        row = MakeGrid(setup->defaultPanelGroupLayout.Get());
                        if (row != nullptr) {
                            row->Setup(RowSharingExtensions::NumProductsPerRow(used.size));
                            grids.push_back(row);
                        }
                    } else {
                        // A full-width product stands directly under the root. Clearing the row
                        // makes the next product of single width open a new one below it instead
                        // of joining the row above.
                        row = nullptr;
                        place(node, *productsRoot);
                        continue;
                    }
                }
                target = row;
                break;
            default:
                switch (used.size) {
                    case PlacementConfig::Size::Small:
                    case PlacementConfig::Size::SmallCompact:
                        target = scrolling(third, setup->scrollablePanelGroupThirdLayout);
                        break;
                    case PlacementConfig::Size::Medium:
                        target = scrolling(half, setup->scrollablePanelGroupHalfLayout);
                        break;
                    default:
                        target = scrolling(full, setup->scrollablePanelGroupFullLayout);
                        break;
                }
                break;
        }
        // A product whose grid could not be made still shows, directly under the root.
        place(node, target != nullptr ? *target->panelRoot : *productsRoot);
    }
}

// Fills a section without products with a link, to a game mode's store or to another menu,
// depending on the location. The game mode link is tried first, and a location that has one never
// gets the other panel.
void StoreSection::AddNonProductPanel() {
    const ProductDisplayLocationConfig& locations = *gameConfig->productDisplayLocationConfig;
    UserProgressionData& player = userProgression->userProgressionData;
    if (const GameMode* mode = locations.gameModeLinkDisplayLocations.Find(productDisplayLocation)) {
        const StoreSetup* setup = GetStoreSetup();
        // The link becomes a child of productsRoot itself, so this test also prevents a second one
        // at the next Show; the link that stands is refreshed instead.
        if (productsRoot->ChildCount() == 0 && setup != nullptr && setup->storeGameModeStoreLinkBlueprint) {
            storeLink = RenderUtil::InstantiateBlueprint<StoreGameModeStoreLink>(
                setup->storeGameModeStoreLinkBlueprint.Get(), productsRoot.Get());
            if (storeLink) {
                storeLink->Set(*mode, *gameConfig, player, *menuSystems);
            }
        } else if (storeLink) {
            storeLink->Refresh();
        }
        return;
    }
    const ProductDisplayLocationConfig::MenuLinkPanelConfig* panel =
        locations.panelDisplayLocations.Find(productDisplayLocation);
    const MenuSetup* menuSetup = &menuSystems->menuSetup;
    if (panel != nullptr && productsRoot->ChildCount() == 0 && menuSetup != nullptr &&
        menuSetup->menuLinkPanelStoreFull) {
        if (auto* link = RenderUtil::InstantiateBlueprint<MenuLinkPanel>(menuSetup->menuLinkPanelStoreFull.Get(),
                                                                         productsRoot.Get())) {
            link->Setup(*panel, player, *menuSystems, *gameConfig, *menuSetup, assetBundleGroup);
        }
    }
}

// Destroys the elements under both roots, since one that was made but not placed still hangs under
// the inactive one. AddNonProductPanel counts the children of productsRoot afterwards, so no old
// element may remain there.
void StoreSection::ClearProducts() {
    RenderUtil::DestroyChildren(inactiveProductsRoot.Get());
    RenderUtil::DestroyChildrenAndUnparent(productsRoot.Get());
    ClearAllStoreSpecialOffers();
    grids.clear();
    multiStoreSections.clear();
}

// Drops the records only; the nodes are destroyed by the callers.
void StoreSection::ClearAllStoreSpecialOffers() {
    allStoreSpecialOffers.clear();
}

void StoreSection::HandleOnStoreWasHidden() {
    for (const auto& [key, used] : allStoreSpecialOffers) {
        // Not every kind of offer element needs to handle this, so the interface is asked for and
        // elements without it are passed over.
        if (auto* handler = dynamic_cast<IStoreHiddenHandler*>(used.storeSpecialOfferInstance)) {
            handler->HandleOnStoreWasHidden();
        }
    }
}

// Finds the element by the key built for the section's own location and the player's current tier,
// and searches the event subsections if there is none. Null when the product is null, the section
// has not been initialised or no element matches.
IStoreSpecialOffer* StoreSection::GetOfferIfPossible(const ProductPtr& product) const {
    if (product == nullptr || userProgression == nullptr) {
        return nullptr;
    }
    const AllStoreSpecialOffersKey key{product, productDisplayLocation,
                                       GameConfigExtension::GetProductVisualIdOfCurrentTierForProductDisplayLocation(
                                           *product, productDisplayLocation, userProgression->userProgressionData)};
    for (const auto& [existing, used] : allStoreSpecialOffers) {
        if (existing == key) {
            return used.storeSpecialOfferInstance;
        }
    }
    return GetEventSubSectionOffer(product);
}

StoreSpecialOffer* StoreSection::GetStoreSpecialOfferIfPossible(const ProductPtr& product) const {
    IStoreSpecialOffer* offer = GetOfferIfPossible(product);
    return offer != nullptr ? offer->GetStoreSpecialOffer() : nullptr;
}

// Scrolls each active grid that can scroll to the product. The index counts all children of the
// grid's panel, spacers included: after one spacer and product A, product B has index 2.
void StoreSection::FocusOnProduct(const ProductPtr& product) {
    for (PanelGroupLayout* grid : GetNode().GetComponentsInChildren<PanelGroupLayout>()) {
        if (!grid->GetNode().IsActiveInHierarchy() || !grid->scrollRect) {
            continue;
        }
        Node& panels = *grid->panelRoot;
        bool hasPlaceholders = false;
        bool hasElements = false;
        for (int index = 0; index < panels.ChildCount(); ++index) {
            hasPlaceholders |= panels.GetChild(index).GetComponent<StoreSpecialOfferPlaceholder>() != nullptr;
            hasElements |= panels.GetChild(index).GetComponent<StoreSpecialOffer>() != nullptr;
        }
        // A grid without any offers goes back to its first panel.
        if (!hasPlaceholders && !hasElements) {
            grid->FocusOnProduct(0);
            continue;
        }
        for (int index = 0; index < panels.ChildCount(); ++index) {
            const Node& child = panels.GetChild(index);
            // The two component types are unrelated apart from this interface, so both branches
            // are cast to it to give the expression one type. Once a grid has placeholders,
            // children without one, such as spacers, yield null and are passed over.
            const IStoreSpecialOffer* offer =
                hasPlaceholders
                    ? static_cast<const IStoreSpecialOffer*>(child.GetComponent<StoreSpecialOfferPlaceholder>())
                    : static_cast<const IStoreSpecialOffer*>(child.GetComponent<StoreSpecialOffer>());
            if (offer != nullptr && offer->GetProduct() == product) {
                grid->FocusOnProduct(index);
            }
        }
    }
}

void StoreSection::ScrollToStart() {
    for (PanelGroupLayout* grid : GetNode().GetComponentsInChildren<PanelGroupLayout>()) {
        if (grid->GetNode().IsActiveInHierarchy() && grid->scrollRect) {
            grid->scrollRect->SetHorizontalPosition(0);
            grid->scrollRect->SetVerticalPosition(0);
        }
    }
}

Node* StoreSection::GetSceneNodeToFocusOnIfPossible(const ProductPtr& product) const {
    IStoreSpecialOffer* offer = GetOfferIfPossible(product);
    return offer != nullptr ? &offer->GetNodeBehaviour().GetNode() : nullptr;
}

// Keeps the earliest time that still lies ahead. At 10:00, with a rebuild due at 12:00, 11:00
// replaces it while 13:00 and 09:00 are ignored; a past time would make OnFrame rebuild at once.
void StoreSection::Schedule(DateTime when) {
    if (when < repopulateStoreTime && when > TimeManager::ServerTimeUtc()) {
        repopulateStoreTime = when;
    }
}

void StoreSection::ScheduleRepopulate(const Products& products) {
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const ProductPtr& product : products) {
        if (product == nullptr || !product->activeTimeSlot) {
            continue;
        }
        const TimeSlot& slot = *product->activeTimeSlot;
        // The next edge of the slot: its start if that is still ahead, else its end. An end that
        // has passed too is dropped by Schedule.
        Schedule(slot.start > now ? slot.start : slot.end);
        if (product->availabilityLock) {
            const LockConfig& lock = *product->availabilityLock;
            // A lock can open or close within the slot, and either changes what the player may
            // buy, so its next edge counts as well.
            if (lock.startTime && *lock.startTime > now) {
                Schedule(*lock.startTime);
            } else if (lock.endTime && *lock.endTime > now) {
                Schedule(*lock.endTime);
            }
        }
    }
}

void StoreSection::OnFrame() {
    if (userProgression == nullptr) {
        return;
    }
    UpdateStateDisplay();
    // MaxValue stands for no rebuild pending, as the server time does not pass it.
    if (TimeManager::ServerTimeUtc() > repopulateStoreTime) {
        // Reset first: the rebuild schedules the next expiry, which must not be overwritten afterwards.
        repopulateStoreTime = DateTime::MaxValue();
        if (onRepopulate) {
            // The callback may lead back to Show, which assigns onRepopulate; running a copy keeps
            // the function alive until it returns.
            Action repopulate = onRepopulate;
            repopulate();
        }
    }
}

void StoreSection::SetTimerVisibility(bool isVisible) {
    // The section's own timer, the one outside it, or neither: never both.
    const TimerVisibility shown = timerSettings.timerVisibility;
    if (timerGroup) {
        timerGroup->SetActive(isVisible && shown == TimerVisibility::ShowSectionTimer);
    }
    if (Node* external = timerSettings.externalTimerGroup) {
        external->SetActive(isVisible && shown == TimerVisibility::ShowExternalTimer);
    }
}

// Chooses what the section shows, every frame and after each Populate. Without dynamic products
// only the timer changes. With them the order of the cases matters: a running request hides the
// products even if a time slot is known, then the slot decides, and without either the products
// show with no timer.
void StoreSection::UpdateStateDisplay() {
    const DateTime now = TimeManager::ServerTimeUtc();
    const auto setActive = [](const OptionalRef<Node>& node, bool active) {
        if (node) {
            node->SetActive(active);
        }
    };
    const auto showTimeLeft = [&](engine::Label* label) {
        if (label != nullptr && productTimeSlot) {
            label->SetText(TimeStringUtil::GetPrimaryTimeLeft(productTimeSlot->end - now));
        }
    };
    if (!hasDynamicProducts) {
        SetTimerVisibility(productTimeSlot.has_value());
        if (timerSettings.timerVisibility == TimerVisibility::ShowSectionTimer && productTimeSlot) {
            showTimeLeft(timerText.Get());
        }
    } else if (userProgression->productProgression->IsRequestingDynamicProducts()) {
        SetTimerVisibility(false);
        // While a request runs, the player sees either the fetching notice or, without a
        // connection, the offline one.
        const bool online = userProgression->gameEventService.IsOnline();
        setActive(offlineGroup, !online);
        setActive(fetchingGroup, online);
        setActive(updatingStoreGroup, false);
        productsRoot->SetActive(false);
    } else if (productTimeSlot) {
        // At the very moment the slot ends the products give way to the updating notice, so
        // expired offers are not on show while the rebuild is awaited.
        const bool visible = productTimeSlot->end > now;
        setActive(offlineGroup, false);
        setActive(fetchingGroup, false);
        setActive(updatingStoreGroup, !visible);
        productsRoot->SetActive(visible);
        SetTimerVisibility(visible);
        if (visible) {
            showTimeLeft(timerSettings.timerVisibility == TimerVisibility::ShowExternalTimer
                             ? timerSettings.externalTimerText
                             : timerText.Get());
        }
    } else {
        setActive(offlineGroup, false);
        setActive(fetchingGroup, false);
        setActive(updatingStoreGroup, false);
        productsRoot->SetActive(true);
        SetTimerVisibility(false);
    }
    // Comes last because it overrides what the cases above chose: in an empty section the updating
    // notice depends only on the restocking option.
    if (isEmpty) {
        setActive(updatingStoreGroup, showRestockingWhenEmpty);
    }
}

}  // namespace grix
