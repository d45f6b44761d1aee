/*
 * Declares three implementations of IStoreSectionStrategy, so that the store menu can refresh,
 * order, focus and remove unlike sections through one interface. Each strategy holds the template,
 * the container and the services its section needs, and a Ref to the section, which is empty until
 * UpdateProducts makes it and again after Dispose. Calls that act on a section therefore belong
 * after UpdateProducts. The strategies keep pointers and not copies of most of what they are
 * given, so those objects must outlive them.
 */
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

// These types are used here only through pointers, references and Ref, so their headers are left
// to the source file.
class BlueprintInstancePool;
class GameConfig;
struct ItemProgressionData;
class MenuSetup;
class MenuSystems;
class Settings;
class StoreConversionCurrencySection;
class StoreFreeChest;
struct FtueProgressionData;
class ViewSemaphore;
class UserProgression;

/// An ordinary section of products: made when its location first has something to show (or always shows), greyed as
/// coming soon where the daily deals wait for the first upgrade, and hidden while it has nothing.
class DefaultSectionStrategy : public IStoreSectionStrategy {
public:
    using GetProductsForProductDisplayLocation =
        std::function<const StoreMenu::Products*(const std::string& productDisplayLocation)>;

    // The pointers default to null but are used without a test: UpdateProducts needs the
    // progression and the config, and making the section needs all of them. Set each one before
    // the first update.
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

    // May be called again at any time; each call reads the products anew and can show, refill or
    // hide the section.
    void UpdateProducts() override;
    // Has no effect until the section exists, and the index is not remembered, so it must be set
    // again after the update that makes the section.
    void SetSectionSiblingIndex(int index) override;
    // Null while the section is missing or hidden; otherwise the section itself looks for the
    // product's node.
    Node* GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& product) override;
    // The whole section's node, for a focus that names no product.
    Node* GetSceneNodeToFocusOnIfPossible() override;
    StoreSpecialOffer* GetStoreSpecialOfferIfPossible(const std::shared_ptr<const Product>& product) override;
    // Can be called more than once, and the destructor calls it too; from the second call on there
    // is no section left to remove.
    void Dispose() override;
    void HandleOnStoreWasHidden() override;

    // Null before the first update that had something to show, and after Dispose.
    StoreSection* GetSection() const { return section.Get(); }

private:
    bool SectionActive() const;
    void CreateSectionIfNeeded();

    const Node* storeSectionBlueprint;
    StoreMenu* storeMenu;
    // Asked at each update. It may return null, which counts as an empty list.
    GetProductsForProductDisplayLocation getAllProductsForProductDisplayLocation;
    // Tested before each use, since the section is made late and can be gone.
    Ref<StoreSection> section;
    // A copy, so the config that the caller passed in need not live on.
    StoreSectionConfig storeSectionConfig;
    Ref<Node> storeSectionContainer;
    ViewSemaphore* viewSemaphore;
    Services services;
    StoreSection::OnPurchaseOfferCallback onPurchaseOfferCallback;
    BlueprintInstancePool* blueprintInstancePool;
    // Given to Show, and unloaded by Dispose once the section is removed.
    std::string assetBundleGroup;
    // Keeps the section in view even when its location has neither products nor event stores.
    bool alwaysVisible;
    std::string uiTrackingId;
    // The unlocked products of the last update that the store may show. Its address goes to the
    // section, and the next update clears and refills it.
    StoreSection::Products visible;
};

/// The free chests' section: made once the first-time experience has unlocked free chests, and left as it is while
/// they are locked.
class FreeChestsSectionStrategy : public IStoreSectionStrategy {
public:
    using OnOpenChest = std::function<void(const std::shared_ptr<const Product>& product, Node* purchaseStatusLocator)>;

    // The progression data, template and config are kept by address and must outlive the strategy.
    // The settings come as a pointer and are handed to the section's Init as they are.
    FreeChestsSectionStrategy(const FtueProgressionData& ftueProgressionData, const Node& storeSectionBlueprint,
                              OnOpenChest onOpenChest, Node& storeSectionContainer, UserProgression& userProgression,
                              const GameConfig& gameConfig, const Settings* settings, const MenuSetup& menuSetup,
                              std::string assetBundleGroup);
    ~FreeChestsSectionStrategy() override;

    void UpdateProducts() override;
    void SetSectionSiblingIndex(int index) override;
    Node* GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& product) override;
    Node* GetSceneNodeToFocusOnIfPossible() override;
    // Gives null for each product, so a search for an offer's element passes over this section.
    StoreSpecialOffer* GetStoreSpecialOfferIfPossible(const std::shared_ptr<const Product>& /*product*/) override {
        return nullptr;
    }
    void Dispose() override;
    // The free chests keep nothing that has to change when the store is hidden.
    void HandleOnStoreWasHidden() override {}

    StoreFreeChest* GetSection() const { return section.Get(); }

private:
    // Tells whether the section exists and is switched on, as the focus calls require.
    bool SectionActive() const;

    const Node* storeSectionBlueprint;
    // Read at each update, so an unlock that comes later is noticed without a new strategy.
    const FtueProgressionData* ftueProgressionData;
    Ref<StoreFreeChest> section;
    Ref<Node> storeSectionContainer;
    // Handed to the section at each Show, with the chest's product and the node at which the
    // purchase status is to appear as its arguments.
    OnOpenChest onOpenChest;
    UserProgression* userProgression;
    const GameConfig* gameConfig;
    const Settings* settings;
    const MenuSetup* menuSetup;
    std::string assetBundleGroup;
};

/// The section of the two conversion currencies, made at its first update and kept current.
class ConversionCurrencySectionStrategy : public IStoreSectionStrategy {
public:
    // Takes no callback and no product source: what the section shows is worked out from the
    // config and the item progression given here.
    ConversionCurrencySectionStrategy(const Node& sectionBlueprint, Node& sectionContainer,
                                      const GameConfig& gameConfig, const ItemProgressionData& itemProgressionData,
                                      MenuSystems& menuSystems, const MenuSetup& menuSetup);
    ~ConversionCurrencySectionStrategy() override;

    void UpdateProducts() override;
    void SetSectionSiblingIndex(int index) override;
    // The section does not stand for products, so a focus on one finds nothing here, while the
    // call without a product gives the section's node.
    Node* GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& /*product*/) override {
        return nullptr;
    }
    Node* GetSceneNodeToFocusOnIfPossible() override;
    StoreSpecialOffer* GetStoreSpecialOfferIfPossible(const std::shared_ptr<const Product>& /*product*/) override {
        return nullptr;
    }
    void Dispose() override;
    void HandleOnStoreWasHidden() override {}

    StoreConversionCurrencySection* GetSection() const { return section.Get(); }

private:
    // Made at the first update, emptied by Dispose.
    Ref<StoreConversionCurrencySection> section;
    const Node* sectionBlueprint;
    Ref<Node> sectionContainer;
    const GameConfig* gameConfig;
    const ItemProgressionData* itemProgressionData;
    MenuSystems* menuSystems;
    const MenuSetup* menuSetup;
};

}  // namespace grix
