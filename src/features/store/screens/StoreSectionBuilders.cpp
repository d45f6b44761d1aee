/*
 * Fills store sections from a layout entry, either one that already exists, with product lists
 * gathered on the spot, or a new one made from a blueprint, with lists the caller supplies. Both
 * paths end in the section's layout-config `Show`; only the second also runs the two `Init`
 * overloads first.
 */
#include "features/store/screens/StoreSectionBuilders.h"

#include <utility>

#include "content/store/StoreLayoutConfig.h"
#include "core/engine/RenderUtil.h"
#include "features/store/logic/StoreUtil.h"

namespace grix::StoreUtil {

void PopulateStoreSection(StoreSection& storeSection, const StoreSectionConfig& storeSectionConfig,
                          StoreSection::OnPurchaseOfferCallback onPurchase, const GameConfig& gameConfig,
                          UserProgressionData& userProgressionData, const std::string& uiTrackingId,
                          const std::string& assetBundleGroup) {
    // Both lists are locals handed over by address, so those pointers are valid only until this
    // function returns.
    Products visible;
    GetAllVisibleProductsForDisplayLocationSlow(visible, storeSectionConfig.displayLocation, gameConfig,
                                                userProgressionData, true);
    Products all;
    GetAllProductsForDisplayLocationSlow(all, storeSectionConfig.displayLocation, gameConfig, userProgressionData,
                                         true);
    storeSection.Show(
        storeSectionConfig, &visible, &all,
        [onPurchase = std::move(onPurchase)](const StoreSection::ProductPtr& product, StoreSpecialOffer& element) {
            // Calling an empty `std::function` throws, so the wrapper makes a purchase without a
            // handler do nothing.
            if (onPurchase) {
                onPurchase(product, element);
            }
        },
        assetBundleGroup, false, uiTrackingId, true, false, {});
}

// Returns null when the blueprint yields no section; nothing is initialised or shown then, so
// callers must check the result.
StoreSection* AddStoreSection(const StoreSectionConfig& storeSectionConfig, const Node& storeSectionBlueprint,
                              bool nonScrollingStore, const StoreSection::Products* visibleProducts,
                              const StoreSection::Products* products, Node& storeRoot,
                              StoreSection::OnPurchaseOfferCallback onPurchaseOffer, StoreSection::Action onRepopulate,
                              const std::string& trackingId, const std::string& assetBundleGroup, AModal* modal,
                              UserProgression& userProgression, const GameConfig& gameConfig,
                              MenuSystems& menuSystems) {
    auto* section = RenderUtil::InstantiateBlueprint<StoreSection>(&storeSectionBlueprint, &storeRoot);
    if (section == nullptr) {
        return nullptr;
    }
    section->Init(userProgression, gameConfig, menuSystems);
    StoreSection::TimerSettings timers;
    timers.timerVisibility = storeSectionConfig.timerVisibility;
    // This overload passes a null instance pool, and the external timer group and text keep their
    // null defaults; only the timer visibility comes from the layout entry.
    section->Init(modal, timers, true);
    section->Show(storeSectionConfig, visibleProducts, products, std::move(onPurchaseOffer), assetBundleGroup, false,
                  trackingId, nonScrollingStore, false, std::move(onRepopulate));
    return section;
}

}  // namespace grix::StoreUtil
