#include "features/store/screens/StoreSectionStrategies.h"

#include <utility>

#include "content/GameConfig.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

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

DefaultSectionStrategy::~DefaultSectionStrategy() {
    Dispose();
}

void DefaultSectionStrategy::UpdateProducts() {
    const std::string& location = storeSectionConfig.displayLocation;
    const StoreMenu::Products* products = getAllProductsForProductDisplayLocation(location);
    UserProgressionData& player = services.userProgression->userProgressionData;
    visible.clear();
    if (products != nullptr) {
        for (const StoreMenu::ProductPtr& product : *products) {
            if (player.store.IsProductVisibleInStore(product.get())) {
                visible.push_back(product);
            }
        }
    }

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
            hasEventProducts = true;
            break;
        }
    }
    const bool hide = !comingSoon && !hasEventProducts && (products == nullptr || products->empty()) && !alwaysVisible;
    if (hide && !section) {
        return;
    }
    CreateSectionIfNeeded();
    section->GetNode().SetActive(false);
    if (hide) {
        section->ClearProducts();
    } else {
        section->Show(storeSectionConfig, &visible, products, onPurchaseOfferCallback, assetBundleGroup, comingSoon,
                      uiTrackingId, false, true, [this] { UpdateProducts(); });
    }
    section->GetNode().SetActive(!hide);
}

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
    made->Init(storeMenu, timers, storeSectionConfig.hasDailyProducts);
}

void DefaultSectionStrategy::SetSectionSiblingIndex(int index) {
    if (section) {
        section->GetNode().SetSiblingIndex(index);
    }
}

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

}  // namespace grix
