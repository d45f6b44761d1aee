#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/schedules/TimeSlot.h"
#include "content/store/PlacementConfig.h"
#include "content/store/Product.h"
#include "content/store/StoreLayoutConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class CanvasGroup;
class Label;
class Node;
}  // namespace grix::engine

namespace grix {

class AModal;
class BlueprintInstancePool;
class GameConfig;
class IStoreSpecialOffer;
class MultiStoreSection;
class PanelGroupLayout;
struct StoreSetup;
class MenuSystems;
class PurchaseStatusView;
class StoreGameModeStoreLink;
class StoreSpecialOffer;
class UserProgression;

/// An element that lets go of what it shows while the store is hidden.
class IStoreHiddenHandler {
public:
    virtual ~IStoreHiddenHandler() = default;
    virtual void HandleOnStoreWasHidden() = 0;
};

/// The share of a row and the number per row of each element size.
namespace RowSharingExtensions {
double GetPercentageOfStoreSectionOccupied(PlacementConfig::Size size);
int NumProductsPerRow(PlacementConfig::Size size);
}  // namespace RowSharingExtensions

/// The products of one display location: a header, the elements sorted by priority and laid out in rows by their
/// size and row sharing, a countdown to the end of their time slot, the fetching, offline, restocking and coming-soon
/// states, and a rebuild of its own when a product's time slot or availability opens or closes.
class StoreSection : public Component {
public:
    using ProductPtr = std::shared_ptr<const Product>;
    using Products = std::vector<ProductPtr>;
    using OnPurchaseOfferCallback = std::function<void(const ProductPtr&, StoreSpecialOffer&)>;
    using Action = std::function<void()>;

    struct TimerSettings {
        TimerVisibility timerVisibility = TimerVisibility::ShowSectionTimer;
        Node* externalTimerGroup = nullptr;
        engine::Label* externalTimerText = nullptr;
    };

    struct ProductEx {
        ProductPtr product;
        std::string displayLocation;
        ProductState state = ProductState::Active;
        int priority = 0;
    };

    struct AllStoreSpecialOffersKey {
        ProductPtr product;
        std::string productDisplayLocation;
        std::string productVisualId;
        bool operator==(const AllStoreSpecialOffersKey& other) const {
            return product == other.product && productDisplayLocation == other.productDisplayLocation &&
                   productVisualId == other.productVisualId;
        }
    };

    struct UsedStoreSpecialOffer {
        IStoreSpecialOffer* storeSpecialOfferInstance = nullptr;
        PlacementConfig::Size size = PlacementConfig::Size::Small;
        PlacementConfig::RowSharing rowSharing = PlacementConfig::RowSharing::SingleWidth;
    };

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, MenuSystems& menuSystems);
    /// Elements of a scrolling section come from the pool when there is one.
    void Init(AModal* modalOwner, TimerSettings timerSettings, BlueprintInstancePool* blueprintInstancePool,
              bool hasDynamicProducts);
    void Init(AModal* modalOwner, TimerSettings timerSettings, bool hasDynamicProducts) {
        Init(modalOwner, timerSettings, nullptr, hasDynamicProducts);
    }

    /// A section of a store layout: its display location, header and parameters.
    void Show(const StoreSectionConfig& storeSectionConfig, const Products* visibleProducts, const Products* products,
              OnPurchaseOfferCallback onPurchaseOfferCallback, const std::string& assetBundleGroup, bool isComingSoon,
              const std::string& uiTrackingId, bool nonScrollingStore, bool showScrollCovers, Action onRepopulate);
    /// Any display location. `visibleProducts` are shown; `products`, all that the location may show, only schedule
    /// the rebuilds.
    void Show(const std::string& productDisplayLocation, const Products* visibleProducts, const Products* products,
              OnPurchaseOfferCallback onPurchaseOfferCallback, const std::string& assetBundleGroup,
              const std::string& localizationTerm, bool isComingSoon, const std::string& uiTrackingId,
              bool nonScrollingStore, bool showHeaderBackground, bool showRestockingWhenEmpty, bool showScrollCovers,
              Action onRepopulate, const StoreSectionConfig* storeSectionConfig);

    void ClearProducts();
    void ReleaseData() { ClearAllStoreSpecialOffers(); }
    /// Tells every element that cares that the store was hidden.
    void HandleOnStoreWasHidden();

    /// Brings the product's element to the middle of the grid that scrolls it sideways.
    void FocusOnProduct(const ProductPtr& product);
    /// Every grid that scrolls sideways back to its start.
    void ScrollToStart();

    /// The product's element; null while a placeholder has not made it yet.
    StoreSpecialOffer* GetStoreSpecialOfferIfPossible(const ProductPtr& product) const;
    /// The element or the placeholder that stands for it.
    IStoreSpecialOffer* GetOfferIfPossible(const ProductPtr& product) const;
    Node* GetSceneNodeToFocusOnIfPossible(const ProductPtr& product) const;
    bool HasVisibleProducts() const { return hasVisibleProducts; }
    bool IsEmpty() const { return isEmpty; }
    DateTime RepopulateStoreTime() const { return repopulateStoreTime; }
    const std::optional<TimeSlot>& ProductTimeSlot() const { return productTimeSlot; }
    const std::vector<std::pair<AllStoreSpecialOffersKey, UsedStoreSpecialOffer>>& Elements() const {
        return allStoreSpecialOffers;
    }
    PurchaseStatusView& GetPurchaseStatusView() { return *purchaseStatusView; }

    /// A host's product that stands in for the listed one of the same id.
    ProductPtr overrideProduct;

    Ref<Node> productsRoot;
    Ref<Node> inactiveProductsRoot;
    Ref<PurchaseStatusView> purchaseStatusView;
    OptionalRef<engine::CanvasGroup> canvasGroup;
    OptionalRef<Node> fetchingGroup;
    OptionalRef<Node> offlineGroup;
    OptionalRef<Node> updatingStoreGroup;
    OptionalRef<Node> comingSoonGroup;
    OptionalRef<Node> headerContainer;
    OptionalRef<engine::Label> titleText;
    OptionalRef<Node> timerGroup;
    OptionalRef<engine::Label> timerText;
    OptionalRef<Node> headerBackground;

protected:
    void OnFrame() override;

private:
    void Populate(std::vector<ProductEx> entries);
    void ShowEntries(const std::vector<ProductEx>& entries);
    /// A game mode's store link or a menu-link panel where the display location has one.
    void AddNonProductPanel();
    /// The table's keys that these entries make, spacers first.
    std::vector<AllStoreSpecialOffersKey> KeysOf(const std::vector<ProductEx>& entries, int spacers) const;
    void CreateElement(const ProductEx& entry);
    void LayoutProducts();
    /// A grid from its template as the last child of the products.
    PanelGroupLayout* MakeGrid(const Node* blueprint);
    /// The product whose availability began last, up to now.
    ProductPtr GetCalendarFocus(const Products& products) const;
    const StoreSetup* GetStoreSetup() const;
    /// One sub-section for each live event that brings a store to the display location.
    void AddEventSubSections();
    StoreSpecialOffer* GetEventSubSectionOffer(const ProductPtr& product) const;
    /// Whether this section is one of the sections of that store's own sub-section or popup.
    bool IsInsideStore(const std::string& storeId) const;
    void ScheduleRepopulate(const Products& products);
    void Schedule(DateTime when);
    void UpdateStateDisplay();
    void SetTimerVisibility(bool isVisible);
    void ClearAllStoreSpecialOffers();

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    AModal* modalOwner = nullptr;
    Ref<StoreGameModeStoreLink> storeLink;
    TimerSettings timerSettings;

    /// In layout order.
    std::vector<std::pair<AllStoreSpecialOffersKey, UsedStoreSpecialOffer>> allStoreSpecialOffers;
    std::vector<PanelGroupLayout*> grids;
    /// The live event's id and the sub-section of its store.
    using EventSubSection = std::pair<std::string, Ref<MultiStoreSection>>;
    std::vector<EventSubSection> multiStoreSections;
    BlueprintInstancePool* blueprintInstancePool = nullptr;

    std::string productDisplayLocation;
    const StoreSectionConfig* storeSectionConfig = nullptr;
    std::string assetBundleGroup;
    std::string uiTrackingId;
    OnPurchaseOfferCallback onPurchaseOfferCallback;
    Action onRepopulate;

    bool hasDynamicProducts = false;
    bool nonScrollingStore = false;
    bool showRestockingWhenEmpty = false;
    bool isEmpty = true;
    bool hasHeader = false;
    bool showScrollCovers = true;
    bool hasVisibleProducts = false;
    bool isComingSoon = false;

    std::optional<TimeSlot> productTimeSlot;
    DateTime repopulateStoreTime = DateTime::MaxValue();
};

}  // namespace grix
