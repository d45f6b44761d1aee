/*
 * Brings the stores of running live events into a store section, with a MultiStoreSection for each
 * event that has something to show here. The state they share is multiStoreSections, which pairs
 * an event id with its sub-section. AddEventSubSections brings that list in line with the active
 * events by reusing, making and removing sub-sections, and GetEventSubSectionOffer searches it for
 * a product's element. The section's display location, progression, config and menu systems must
 * be set before the first call, since new sub-sections are built from them. IsInsideStore walks up
 * the node tree to keep a store from being placed within itself.
 */
#include <algorithm>

#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/store/MultiOfferEvent.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/StorePopupVisual.h"

namespace grix {

// The stores that live events bring to this section's display location, one sub-section each.
void StoreSection::AddEventSubSections() {
    // Starts with the id of each known sub-section; an id is struck off once its event proves to
    // have something to show. What is left at the end is removed, so a `continue` before the
    // strike-off also means that the event's existing sub-section goes.
    std::vector<std::string> unclaimed;
    for (const auto& [eventId, subSection] : multiStoreSections) {
        unclaimed.push_back(eventId);
    }
    UserProgressionData& player = userProgression->userProgressionData;
    const MenuReference& services = menuSystems->menuReference;
    const StoreSetup* templates = GetStoreSetup();
    for (const std::shared_ptr<LiveEventProgressionData>& event :
         player.liveEvents.GetActiveMultiOfferEvents(productDisplayLocation)) {
        if (event == nullptr || !event->multiOfferEvent) {
            continue;
        }
        const MultiOfferEvent& offer = *event->multiOfferEvent;
        const std::string storeId = offer.GetStoreIdForAtDisplayLocation(productDisplayLocation);
        if (IsInsideStore(storeId)) {
            continue;  // a store whose own sections bring it back would nest without end
        }
        // The visible products decide whether the event counts at all; the full set of the store's
        // first tab is fetched afterwards, and both go to Populate.
        const StoreUtil::ProductMap visible =
            StoreUtil::GetAllVisibleProductsForFirstTabOnStoreId(storeId, *gameConfig, player, false);
        if (!StoreUtil::HasProducts(visible)) {
            continue;
        }
        const StoreUtil::ProductMap all =
            StoreUtil::GetAllProductsForFirstTabOnStoreId(storeId, *gameConfig, player, false);

        MultiStoreSection* subSection = nullptr;
        const auto known = std::ranges::find(multiStoreSections, event->liveEventId, &EventSubSection::first);
        if (known != multiStoreSections.end() && known->second) {
            // A sub-section that still lives is kept and filled again below, without a second
            // Init.
            subSection = known->second.Get();
            std::erase(unclaimed, event->liveEventId);
        } else {
            // Without the templates or the owning popup nothing new can be made, while
            // sub-sections from earlier calls are still refreshed.
            if (templates == nullptr || modalOwner == nullptr) {
                continue;
            }
            const bool wide = MultiStoreSection::ContainsScrollableSection(storeId, *gameConfig, player);
            subSection = RenderUtil::InstantiateBlueprint<MultiStoreSection>(
                wide ? templates->multiStoreSectionWide.Get() : templates->multiStoreSection.Get(), productsRoot.Get());
            if (subSection == nullptr) {
                continue;
            }
            subSection->GetNode().SetActive(true);
            subSection->Init(
                *modalOwner, uiTrackingId, *userProgression, *gameConfig, services.universe, *menuSystems,
                menuSystems->menuSetup, services.soundPlayer, services.settings, menuSystems->services.adsManager,
                assetBundleGroup,
                [this](const ProductPtr& product, StoreSpecialOffer& element) {
                    // The member is read when the purchase happens, so a callback that the section
                    // was given later is the one that runs, and an empty one does nothing.
                    if (onPurchaseOfferCallback) {
                        onPurchaseOfferCallback(product, element);
                    }
                },
                onRepopulate);
            // The id is known but its sub-section is gone: the entry is filled again, so that the
            // event keeps a single entry and its place in the list.
            if (known != multiStoreSections.end()) {
                known->second = subSection;
                std::erase(unclaimed, event->liveEventId);
            } else {
                multiStoreSections.emplace_back(event->liveEventId, subSection);
            }
        }
        subSection->Populate(StorePopupVisual::Create(offer.storePopupConfigStore, player), visible, all, storeId,
                             true);
    }
    // The events that are over, or whose stores have nothing left to show, take their sub-sections with them.
    for (const std::string& eventId : unclaimed) {
        const auto gone = std::ranges::find(multiStoreSections, eventId, &EventSubSection::first);
        if (gone == multiStoreSections.end()) {
            continue;
        }
        // Where the sub-section is already gone, only its entry has to be erased.
        if (MultiStoreSection* subSection = gone->second.Get()) {
            subSection->GetNode().SetParent(nullptr);
            subSection->GetNode().Destroy();
        }
        multiStoreSections.erase(gone);
    }
}

bool StoreSection::IsInsideStore(const std::string& storeId) const {
    // Begins at the parent and goes through all ancestors, not just the nearest store: a section
    // in an inner store that sits in an outer one refuses both of them.
    for (const Node* node = GetNode().Parent(); node != nullptr; node = node->Parent()) {
        const MultiStoreSection* store = node->GetComponent<MultiStoreSection>();
        if (store != nullptr && store->ShownStoreId() == storeId) {
            return true;
        }
    }
    return false;
}

StoreSpecialOffer* StoreSection::GetEventSubSectionOffer(const ProductPtr& product) const {
    // Asks the sub-sections in the order of the list and returns the first match; one that is gone
    // is passed over. Null means that no event store here has an element for the product.
    for (const auto& [eventId, subSection] : multiStoreSections) {
        if (StoreSpecialOffer* element = subSection ? subSection->GetStoreSpecialOfferIfPossible(product) : nullptr) {
            return element;
        }
    }
    return nullptr;
}

}  // namespace grix
