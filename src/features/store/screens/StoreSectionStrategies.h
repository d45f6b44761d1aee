#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/store/StoreLayoutConfig.h"
#include "engine/scene/Ref.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StoreSection.h"

namespace grix {

class BlueprintInstancePool;
class GameConfig;
class MenuSystems;
class ViewSemaphore;
class UserProgression;

/// An ordinary section of products: made when its location first has something to show (or always shows), greyed as
/// coming soon where the daily deals wait for the first upgrade, and hidden while it has nothing.
class DefaultSectionStrategy : public IStoreSectionStrategy {
public:
    using GetProductsForProductDisplayLocation =
        std::function<const StoreMenu::Products*(const std::string& productDisplayLocation)>;

    struct Services {
        UserProgression* userProgression = nullptr;
        const GameConfig* gameConfig = nullptr;
        MenuSystems* menuSystems = nullptr;
    };

    DefaultSectionStrategy(const StoreSectionConfig& storeSectionConfig, std::string assetBundleGroup,
                           BlueprintInstancePool* blueprintInstancePool, const Node& storeSectionBlueprint,
                           StoreMenu& storeMenu, GetProductsForProductDisplayLocation getAllProducts,
                           StoreSection::OnPurchaseOfferCallback onPurchaseOfferCallback, Node& storeSectionContainer,
                           ViewSemaphore& viewSemaphore, Services services, bool alwaysVisible,
                           std::string uiTrackingId);
    ~DefaultSectionStrategy() override;

    void UpdateProducts() override;
    void SetSectionSiblingIndex(int index) override;
    Node* GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& product) override;
    Node* GetSceneNodeToFocusOnIfPossible() override;
    StoreSpecialOffer* GetStoreSpecialOfferIfPossible(const std::shared_ptr<const Product>& product) override;
    void Dispose() override;
    void HandleOnStoreWasHidden() override;

    StoreSection* GetSection() const { return section.Get(); }

private:
    bool SectionActive() const;
    void CreateSectionIfNeeded();

    const Node* storeSectionBlueprint;
    StoreMenu* storeMenu;
    GetProductsForProductDisplayLocation getAllProductsForProductDisplayLocation;
    Ref<StoreSection> section;
    StoreSectionConfig storeSectionConfig;
    Ref<Node> storeSectionContainer;
    ViewSemaphore* viewSemaphore;
    Services services;
    StoreSection::OnPurchaseOfferCallback onPurchaseOfferCallback;
    BlueprintInstancePool* blueprintInstancePool;
    std::string assetBundleGroup;
    bool alwaysVisible;
    std::string uiTrackingId;
    StoreSection::Products visible;
};

}  // namespace grix
