#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Owned.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/engine/BlueprintInstancePool.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/SpecialOfferTester.h"
#include "features/store/screens/StoreScrollAhead.h"
#include "sdk/web/Error.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix::engine {
class ScrollView;
}  // namespace grix::engine

namespace grix {

class AdsManager;
class DebugOfferViewer;
class GameConfig;
class InitializationHelper;
class MenuSetup;
class MenuSystems;
class PurchaseStatusView;
class Settings;
class SoundPlayer;
class SoundSetup;
class StoreSection;
class StoreSpecialOffer;
class TabButtonBar;
class UserProgression;
class UserProgressionData;
struct ItemConfig;
struct RewardResult;
struct Universe;

/// Where the store's tabs come from.
class IStoreProductsSource {
public:
    virtual ~IStoreProductsSource() = default;
    /// Null leaves the store as it is.
    virtual const std::vector<StoreTabConfig>* GetTabs() = 0;
};

/// The tabs of the main store layout: the developers' tab of every offer in cheat mode, and the conversion tabs only
/// for a player who holds a conversion currency.
class StoreProductsSource : public IStoreProductsSource {
public:
    StoreProductsSource(const GameConfig& gameConfig, UserProgression& userProgression, const Settings* settings)
        : gameConfig(&gameConfig), userProgression(&userProgression), settings(settings) {}

    const std::vector<StoreTabConfig>* GetTabs() override;

private:
    const GameConfig* gameConfig;
    UserProgression* userProgression;
    const Settings* settings;
    std::vector<StoreTabConfig> tabs;
};

/// One section of a store tab: how it makes, fills, finds and lets go of what it shows.
class IStoreSectionStrategy {
public:
    virtual ~IStoreSectionStrategy() = default;
    virtual void UpdateProducts() = 0;
    virtual void SetSectionSiblingIndex(int index) = 0;
    virtual Node* GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& product) = 0;
    virtual Node* GetSceneNodeToFocusOnIfPossible() = 0;
    virtual StoreSpecialOffer* GetStoreSpecialOfferIfPossible(const std::shared_ptr<const Product>& product) = 0;
    virtual void Dispose() = 0;
    virtual void HandleOnStoreWasHidden() = 0;
};

/// The main store that the bottom bar's store button opens: the tabs of the store layout "store_main", each a
/// vertical list of sections, one for each display location. It keeps the products of every display location, builds
/// tabs and sections again when the products, the game state or the hero level change, tracks visits, scrolls to a
/// product, product group or display location when another screen asks, and sells what its sections show.
class StoreMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;
    using ProductPtr = std::shared_ptr<const Product>;
    using Products = std::vector<ProductPtr>;
    using Callback = std::function<void()>;

    enum class ProductGroup { Diamonds = 0, Gold = 1, DailyDeals = 2, ConversionStore = 3, FreeChest = 4 };
    /// The group of that name; none for any other.
    static std::optional<ProductGroup> ParseProductGroup(std::string_view name);

    struct SectionVisual {
        std::string productDisplayLocation;
        std::unique_ptr<IStoreSectionStrategy> strategy;
    };
    struct TabVisual {
        /// The tab's vertical scroll view; its content holds the sections.
        Ref<engine::ScrollView> scrollRect;
        std::vector<SectionVisual> sectionVisuals;
    };

    static constexpr std::string_view kAssetBundleGroup = "StoreMenu";
    static constexpr std::string_view kTrackingId = "StoreMenu";
    static constexpr std::string_view kRedeemTabId = "Redeem";
    static constexpr int kModalDepth = 1000;
    /// Hours after which another visit counts as seeing the special offers anew.
    static constexpr double kSpecialOfferViewedHours = 20.0;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              const Universe* universe, const GameConfig& gameConfig, SoundPlayer* soundPlayer,
              const SoundSetup* soundSetup, Settings* settings, AdsManager* adsManager,
              std::unique_ptr<IStoreProductsSource> storeProductsSource, InitializationHelper* initializationHelper);
    void Show();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    bool IsOpen(bool ignoreHidden) const override;
    void OnMenuRelease() override;
    /// Lets go of every tab, section and pooled element; the next show builds them again.
    void ReleaseData();
    void OnModalBackButtonPressed(bool& consume) override;

    void Populate();
    /// The store populates when it is made and its node is active.
    static void PopulateIfOpen();
    static void PopulateIfOpenForHeroLevel(int /*heroLevel*/) { PopulateIfOpen(); }

    void ShowTab(int index, bool forceTrackTabOpened);
    std::string GetUiTrackingId(int tabIndex) const;

    void FocusOnProduct(const ProductPtr& product, bool openPurchasePopup);
    void FocusOnProductWhenActive(const ProductPtr& product, bool openPurchasePopup);
    void FocusOnProductGroup(ProductGroup productGroup, bool instant);
    void FocusOnDisplayLocation(const std::string* productDisplayLocation, bool focusTab, bool instant);
    void FocusOnDisplayLocation(const std::string& productDisplayLocation, bool focusTab, bool instant) {
        FocusOnDisplayLocation(&productDisplayLocation, focusTab, instant);
    }
    void ResetFocus();

    /// The cached products of the location, or null.
    const Products* GetAllProductsForDisplayLocation(const std::string& productDisplayLocation) const;
    void SetPurchaseContext(PurchaseContext context) { purchaseContext = context; }
    PurchaseContext GetPurchaseContext() const { return purchaseContext; }

    /// By the smallest amount of the first loot item of their rewards.
    static bool SortDiamondProducts(const UserProgressionData& player, const ProductPtr& a, const ProductPtr& b);
    static int GetLootAmount(const Reward* reward);

    // Purchases.

    void HandleOnPurchaseOffer(const ProductPtr& product, StoreSpecialOffer* element);
    void HandleOnPurchaseNonOffer(const ProductPtr& product, StoreSpecialOffer* element);
    void HandleOnPurchaseFreeChest(const ProductPtr& product, const Node* purchaseStatusLocator);
    void ShowPurchasePopup(const ProductPtr& product, StoreSpecialOffer* element);
    /// Closes the purchase popup when it is open.
    void ClosePurchasePopup(bool didPurchase);
    void PurchaseWithCantAffordFlow(const ProductPtr& product, const Node* purchaseStatusLocator,
                                    Node* lootEffectLocator, std::function<void(bool didPurchase)> onClosePopup,
                                    Callback onStartPurchase, int amount);
    void HandlePurchaseComplete(const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error,
                                const ProductPtr& product, Node* lootEffectLocator);
    void HandlePurchaseMultiComplete(const ProductProgression::RewardResults& rewardResults, const MaybeError& error,
                                     const ProductPtr& product, Node* lootEffectLocator);
    void TryShowPurchasedRewards();
    /// The next tier of the running festival's upgrading products after the purchased one.
    static ProductPtr GetCurrentUpgradingProduct(const ProductPtr& purchasedProduct,
                                                 UserProgressionData& userProgressionData, int heroLevel);

    /// For developers: repopulates.
    void Debug_SetCurrentDebugOffer(const std::string& productId);
    /// For developers: 0 disposes every section and tab view, 1 empties the tabs, from 2 the pool's test.
    void TestAllocations(int part);

    bool IsPurchaseComplete() const { return purchaseComplete; }
    int GetSelectedTabIndex() const { return currentlySelectedTabIndex; }
    const std::vector<StoreTabConfig>& GetTabConfigs() const { return storeTabConfigs; }
    const OrderedMap<std::string, TabVisual>& GetTabVisuals() const { return tabVisuals; }
    /// The section of the location, when an ordinary section shows it.
    StoreSection* GetSection(const std::string& productDisplayLocation) const;
    ViewSemaphore& GetViewSemaphore() { return viewSemaphore; }
    PurchaseStatusView& GetPurchaseStatusView() { return *purchaseStatusView; }

    Ref<TabButtonBar> tabButtonBar;
    Ref<Node> tabScrollRectTemplate;
    Ref<Node> scrollRectsContainer;
    Ref<Node> storeSectionBlueprint;
    OptionalRef<Node> storeSectionFreeChestsBlueprint;
    OptionalRef<Node> conversionCurrencySectionBlueprint;
    Ref<Node> elementPoolContainer;
    Ref<Node> content;
    Ref<PurchaseStatusView> purchaseStatusView;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    /// Builds the tabs and sections from the layout, reusing what is built already; false without a layout.
    bool BuildContent();
    void RefreshProductCache();
    void SetupTabBar();
    void SetupTabsAndSections();
    std::unique_ptr<IStoreSectionStrategy> CreateSection(const StoreSectionConfig& config, Node& container,
                                                         const std::string& uiTrackingId);
    void TryShowTimedSpecialOfferPopup(const std::string& uiTrackingId);
    void FocusOnSceneNode(engine::ScrollView* scrollView, std::function<Node*()> getNode, bool instant);
    Routine ScrollToNode(Ref<engine::ScrollView> scrollView, std::function<Node*()> getNode, std::string debugName);
    void DisposeTab(TabVisual& tab);
    /// The tab's place in the layout, or -1.
    int TabIndexOf(const std::string& tabId) const;
    bool CheatsAllowed() const;
    void Subscribe();
    void Unsubscribe();

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Universe* universe = nullptr;
    Settings* settings = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    AdsManager* adsManager = nullptr;

    std::unique_ptr<IStoreProductsSource> productsSource;
    std::vector<StoreTabConfig> storeTabConfigs;
    /// The id and the look of each tab button that the tab bar was last set up with.
    std::vector<std::pair<std::string, std::string>> shownTabButtons;
    OrderedMap<std::string, TabVisual> tabVisuals;
    int currentlySelectedTabIndex = 0;
    bool isRunningShowTabMethod = false;
    OrderedMap<std::string, Products> productsInDisplayLocations;
    Products refreshAllProductsCache;
    PurchaseContext purchaseContext = PurchaseContext::Store;
    ViewSemaphore viewSemaphore;
    SpecialOfferTester specialOfferTester;
    /// The developers' stepper through the back end's offers, on key A in the second tab with cheats on.
    Owned<DebugOfferViewer> debugOfferViewer;
    BlueprintInstancePool storeBlueprintInstancePool;
    /// The elements and glyphs of the shown tab made before they scroll into view.
    StoreScrollAhead scrollAhead;
    ProductPtr productToFocusOn;
    bool openPurchasePopupWhenFocusing = false;
    RoutineHandle scrollRoutine;
    bool subscribed = false;

    // The purchase in progress and what it brought.
    bool purchaseComplete = true;
    ProductPtr purchasedProduct;
    std::shared_ptr<RewardResult> showRewardResult;
    std::optional<ProductProgression::RewardResults> showRewardResults;
    Ref<Node> waitingForLootLocator;
};

}  // namespace grix
