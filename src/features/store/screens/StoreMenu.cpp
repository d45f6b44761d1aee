/*
 * Runs the main store screen: its tabs, their sections, the product lists behind them and the
 * scrolling to a wanted product. Show and Populate both go through BuildContent, which copies the
 * tab configs, sorts the products by display location, then brings the tab bar and the sections in
 * line with them, keeping views and sections that still apply. Sections read their products from
 * the shared cache through a callback, so the cache has to be refreshed before they are updated.
 * ShowTab is the single way to change tabs, and every focus call goes through it before it
 * scrolls. OnFrame drives the waiting work.
 */
#include "features/store/screens/StoreMenu.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/store/logic/StoreTrackingUtil.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/DebugOfferViewer.h"
#include "features/store/screens/PanelGroupLayout.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSectionStrategies.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

constexpr std::string_view kConversionTabId = "Conversion";
constexpr std::string_view kConversionIdolTabId = "ConversionIdol";
/// The tab that the developers' offer tools act on.
constexpr int kDebugOfferTabIndex = 1;
/// The frames that the element culler keeps culling after a tab switch.
constexpr int kCullFramesOnTabSwitch = 5;
/// Seconds before the purchase popup of a focused product opens.
constexpr float kOpenPurchasePopupDelay = 0.3f;
/// How far the focus scroll lies between putting the node at the top and centring it.
constexpr float kFocusTopShare = 0.33f;
/// How long the list must keep its height after a focus scroll before the scroll lets the node go, and the longest the
/// scroll waits for that.
constexpr float kFocusSteadySeconds = 0.2f;
constexpr float kFocusSettleLimitSeconds = 2.0f;
constexpr float kFocusMiddleShare = 0.64f;

/// The position nearest to `position` at which the node shows whole in the view: a node whose foot would lie below the
/// view, such as a tall offer's Buy, is brought up until its foot shows, but never so far that its top leaves the view,
/// which a node taller than the view keeps.
float ShowingWhole(const engine::ScrollView& scrollView, const Node& node, float position) {
    // Positions grow towards the top of the list. With top 0.4 and foot 0.6, a position of 0.7
    // comes back as 0.6 and 0.5 stays. A node taller than the view has its foot below its top, say
    // 0.3 against 0.4, and the outer max then gives 0.4.
    const float top = UIUtils::GetNormalizedVerticalScrollValue2(&scrollView, &node, UIUtils::FocusOn::TopLeft, 0);
    const float foot = UIUtils::GetNormalizedVerticalScrollValue2(
        &scrollView, &node, UIUtils::FocusOn::TopLeft, scrollView.GetRect().Height() - node.GetRect().Height());
    return std::max(std::min(position, foot), top);
}

// The flag or either of the two fixed ids is enough, so a tab with one of those ids counts even
// when its flag is not set.
bool IsConversionTab(const StoreTabConfig& tab) {
    return tab.isConversionTab || tab.tabId == kConversionTabId || tab.tabId == kConversionIdolTabId;
}

}  // namespace

// The result points to this object's own list, which each call fills anew, so a caller that keeps
// the tabs has to copy them, as BuildContent does. Null means that the main store has no layout.
const std::vector<StoreTabConfig>* StoreProductsSource::GetTabs() {
    const StoreLayoutConfig* layout = gameConfig->GetStoreLayoutConfig(GameConfig::mainStoreLayoutId);
    if (layout == nullptr) {
        return nullptr;
    }
    const ItemProgressionData& items = userProgression->userProgressionData.items;
    const standard::StandardItems& standardItems = gameConfig->standardItems;
    // One unit of either currency keeps the conversion tabs; with both at 0, or neither
    // configured, they are dropped below.
    const bool hasConversionCurrency =
        (standardItems.conversionCurrency != nullptr && items.GetAmountOf(standardItems.conversionCurrency) >= 1) ||
        (standardItems.conversionIdolCurrency != nullptr &&
         items.GetAmountOf(standardItems.conversionIdolCurrency) >= 1);
    // Worked on as a copy, since tabs are added and removed here and the layout in the config must
    // stay whole for the next call.
    tabs = layout->tabs;
    if (settings != nullptr && settings->IsCheatMode() &&
        settings->GetFeatureToggle(FeatureToggle::ShowAllOffersInDebugTab) && gameConfig->debugOffersStore) {
        tabs.push_back(gameConfig->GetDebugShowAllOffersTab());
    }
    if (!hasConversionCurrency) {
        std::erase_if(tabs, [](const StoreTabConfig& tab) { return IsConversionTab(tab); });
    }
    return &tabs;
}

void StoreMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, tabButtonBar, tabScrollRectTemplate, scrollRectsContainer, storeSectionBlueprint,
                storeSectionFreeChestsBlueprint, conversionCurrencySectionBlueprint, elementPoolContainer, content,
                purchaseStatusView);
    GRIX_METHODS(archive, Close);
}

void StoreMenu::Init(MenuSystems& registry, const MenuSetup& setup, UserProgression& progression,
                     const Universe* catalogue, const GameConfig& config, SoundPlayer* sound,
                     const SoundSetup* /*soundSetup*/, Settings* userSettings, AdsManager* ads,
                     std::unique_ptr<IStoreProductsSource> storeProductsSource,
                     InitializationHelper* initializationHelper) {
    // The pointers are set before anything below uses them: Subscribe reaches the player's events
    // through userProgressionData. The objects behind them are not owned and must outlive the
    // menu's use of them.
    menuSystems = &registry;
    menuSetup = &setup;
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    universe = catalogue;
    gameConfig = &config;
    soundPlayer = sound;
    settings = userSettings;
    adsManager = ads;
    productsSource = std::move(storeProductsSource);

    // Both nodes serve only as a store of parts: pooled elements wait under the first, and tab
    // views are copied from the second, so neither may show itself.
    elementPoolContainer->SetActive(false);
    tabScrollRectTemplate->SetActive(false);
    (void)initializationHelper;
    debugOfferViewer = MakeOwned<DebugOfferViewer>(progression, registry);
    storeBlueprintInstancePool.Init(nullptr, *elementPoolContainer, *elementPoolContainer);
    purchaseStatusView->Init(config, registry, sound, this);
    specialOfferTester.Init("", progression, config, &registry);
    Subscribe();
}

void StoreMenu::Subscribe() {
    // A second Init must not add the handlers twice, or each event would rebuild the store twice.
    if (subscribed) {
        return;
    }
    subscribed = true;
    // The handlers capture nothing and find the store through the globals, so they act on the
    // store that is registered when the event comes.
    userProgressionData->store.onDynamicProductsUpdated.Subscribe(this, [] { PopulateIfOpen(); });
    GlobalEvents::onGameStateSynced.Subscribe(this, [] { PopulateIfOpen(); });
    userProgressionData->hero.OnHeroLevelUp.Subscribe(this,
                                                      [](int heroLevel) { PopulateIfOpenForHeroLevel(heroLevel); });
}

void StoreMenu::Unsubscribe() {
    // Release and destruction both come here, and the second of them has nothing left to take off.
    if (!subscribed) {
        return;
    }
    subscribed = false;
    userProgressionData->store.onDynamicProductsUpdated.Unsubscribe(this);
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
    userProgressionData->hero.OnHeroLevelUp.Unsubscribe(this);
}

void StoreMenu::OnMenuRelease() {
    Unsubscribe();
    ReleaseData();
}

void StoreMenu::OnDestroy() {
    Unsubscribe();
    // The strategies go while the rest of the menu still stands, since they were given references
    // and callbacks into it. Unlike ReleaseData, this doesn't call Dispose on them.
    for (auto& [id, tab] : tabVisuals) {
        tab.sectionVisuals.clear();
    }
    AModal::OnDestroy();
}

void StoreMenu::PopulateIfOpen() {
    Globals* globals = Globals::GetDontCreate();
    MenuSystems* registry = globals != nullptr ? globals->menuSystems.get() : nullptr;
    StoreMenu* store = registry != nullptr ? registry->GetStoreMenu(false) : nullptr;
    // A closed store is left as it is, because Show builds the content again anyway.
    if (store != nullptr && store->GetNode().IsActive()) {
        store->Populate();
    }
}

void StoreMenu::Populate() {
    if (BuildContent()) {
        menuSystems->modalManager.UpdateModalStack();
    }
}

// False means that there was no tab list; the content built before then stays as it was, and
// Populate leaves the modal stack alone.
bool StoreMenu::BuildContent() {
    const std::vector<StoreTabConfig>* tabs = productsSource != nullptr ? productsSource->GetTabs() : nullptr;
    if (tabs == nullptr) {
        return false;
    }
    storeTabConfigs = *tabs;
    // This comes before the sections, which ask for their lists while they are updated, and would
    // otherwise fill themselves from the old cache.
    RefreshProductCache();
    SetupTabBar();
    SetupTabsAndSections();
    return true;
}

void StoreMenu::RefreshProductCache() {
    // One time is used for the whole pass, so that two products are not judged by different
    // moments.
    const DateTime now = TimeManager::ServerTimeUtc();
    productsInDisplayLocations.clear();
    refreshAllProductsCache.clear();
    UserProgressionData& player = *userProgressionData;
    player.store.GetAllProducts(refreshAllProductsCache);

    // Subscriptions are set aside before the locked products are removed and the available ones
    // are added back afterwards, so that filter never sees them.
    Products subscriptions;
    StoreUtil::FilterOutSubscriptions(refreshAllProductsCache, subscriptions, player);
    StoreUtil::RemoveLockedProgressProducts(refreshAllProductsCache, player);
    StoreUtil::AddAvailableSubscriptionsIfPossible(player, subscriptions, refreshAllProductsCache);

    for (const ProductPtr& product : refreshAllProductsCache) {
        // A product that still has to be unlocked is left out of every location;
        // TryShowTimedSpecialOfferPopup relies on this and rebuilds once its popup has unlocked
        // one.
        if (product == nullptr || player.store.NeedsToUnlockProduct(product.get(), now)) {
            continue;
        }
        const ProductContentTier* tier = ProductExtension::GetContentTier(*product, player);
        if (tier == nullptr) {
            continue;
        }
        // A product goes into the list of each location its tier has a presentation for: with
        // presentations for A and B it is in both lists.
        for (const auto& [location, variants] : tier->presentations.presentations) {
            productsInDisplayLocations[location].push_back(product);
        }
    }
    // Hiding sold-out products is a rule of the location and not of the product, so it waits until
    // the lists are split: the same product can drop out of one list and stay in another. A list
    // emptied here stays in the map, empty.
    for (auto& [location, products] : productsInDisplayLocations) {
        if (StoreUtil::ShouldHideOutOfStockProductsInDisplayLocation(location, *gameConfig)) {
            StoreUtil::RemoveOutOfStockProducts(products, player);
        }
    }
}

// Builds the buttons from the tab configs on each call but hands them to the bar only when
// something visible differs, then selects the current tab again.
void StoreMenu::SetupTabBar() {
    std::vector<TabButtonBarButtonConfig> buttons;
    buttons.reserve(storeTabConfigs.size());
    for (size_t i = 0; i < storeTabConfigs.size(); ++i) {
        const StoreTabConfig& tab = storeTabConfigs[i];
        TabButtonBarButtonConfig button;
        button.id = tab.tabId;
        button.label = LocalizationUtil::GetString(tab.name);
        button.locaString = tab.name;
        // The button reaches its tab by id, so a tab that appears before it later still opens this one.
        button.onToggleOn = Bind(this, [this, tabId = tab.tabId] {
            if (const int index = TabIndexOf(tabId); index >= 0) {
                ShowTab(index, false);
            }
        });
        button.redDotConfig = RedDotConfig{.showNumber = true, .location = RedDot::RedDotLocation::StoreTab};
        buttons.push_back(std::move(button));
    }
    // The buttons of the tabs already shown, by the same names, stay as they were made.
    std::vector<std::pair<std::string, std::string>> shown;
    shown.reserve(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The key joins the translated label and the item, as in "Gems|gem_item", so a change of
        // language or of the tab's item also makes the buttons anew, even with the same tab ids.
        shown.emplace_back(buttons[i].id,
                           buttons[i].label + "|" +
                               (storeTabConfigs[i].item != nullptr ? storeTabConfigs[i].item->id : std::string()));
    }
    // Most rebuilds come from product changes and leave the tabs alike; the bar and its buttons
    // then stay untouched.
    if (shown != shownTabButtons) {
        tabButtonBar->Setup(buttons, std::string(kAssetBundleGroup));
        for (size_t i = 0; i < storeTabConfigs.size(); ++i) {
            tabButtonBar->TryToShowItemOnTab(static_cast<int>(i), storeTabConfigs[i].item);
        }
        shownTabButtons = std::move(shown);
    }
    // With the fourth tab selected, index 3, and only three buttons left, the store falls back to
    // index 0. An empty list gives 0 as well, which ShowTab accepts.
    if (currentlySelectedTabIndex >= static_cast<int>(buttons.size())) {
        currentlySelectedTabIndex = 0;
    }
    // Tabs new to this build have no view yet, so only views that exist are switched here; Show
    // calls ShowTab again once the sections are made. The forced tracking makes this the call that
    // counts the opening.
    ShowTab(currentlySelectedTabIndex, true);
}

// Matches the views to the configs with as little making as possible: tabs are kept by id and
// sections by display location, and what matches nothing is disposed of at the end.
void StoreMenu::SetupTabsAndSections() {
    std::vector<std::string> unusedTabs;
    // Starts with every known id and loses each one that the configs still name. The rest is
    // removed after the loop, so the map is not changed while it is walked.
    for (const auto& [id, tab] : tabVisuals) {
        unusedTabs.push_back(id);
    }
    for (size_t i = 0; i < storeTabConfigs.size(); ++i) {
        const StoreTabConfig& tabConfig = storeTabConfigs[i];
        TabVisual* tab = tabVisuals.Find(tabConfig.tabId);
        if (tab != nullptr) {
            std::erase(unusedTabs, tabConfig.tabId);
        } else {
            Node* view = RenderUtil::InstantiateBlueprint(tabScrollRectTemplate.Get(), scrollRectsContainer.Get());
            // A new view stays off until ShowTab turns it on, otherwise it would lie over the tab
            // that is shown.
            view->SetActive(false);
            TabVisual made;
            made.scrollRect = view->GetComponent<engine::ScrollView>();
            tab = &tabVisuals.try_emplace(tabConfig.tabId, std::move(made)).first->second;
        }
        engine::ScrollView& scrollView = *tab->scrollRect;
        Node& container = scrollView.Content().GetNode();

        // The old sections are taken out whole, and those still wanted are moved back one by one
        // in the config's order. What remains in this list has lost its place.
        std::vector<SectionVisual> previous = std::move(tab->sectionVisuals);
        tab->sectionVisuals.clear();
        for (size_t j = 0; j < tabConfig.sections.size(); ++j) {
            const StoreSectionConfig& sectionConfig = tabConfig.sections[j];
            auto reused =
                std::ranges::find(previous, sectionConfig.displayLocation, &SectionVisual::productDisplayLocation);
            if (reused != previous.end() && reused->strategy != nullptr) {
                tab->sectionVisuals.push_back(std::move(*reused));
                // The entry was moved from, so it is erased at once: a second section with the
                // same location must not find it, and the disposal below must not meet it.
                previous.erase(reused);
            } else {
                std::unique_ptr<IStoreSectionStrategy> strategy =
                    CreateSection(sectionConfig, container, GetUiTrackingId(static_cast<int>(i)));
                // A kind of section whose blueprint is not set makes no entry. The sibling index
                // still follows the config, so of sections 0, 1 and 2 with 1 missing, the others
                // get 0 and 2.
                if (strategy == nullptr) {
                    continue;
                }
                tab->sectionVisuals.push_back({sectionConfig.displayLocation, std::move(strategy)});
            }
            IStoreSectionStrategy& strategy = *tab->sectionVisuals.back().strategy;
            // Kept and new sections both pass here; for a kept one this is how the refreshed
            // product lists reach it, and the next line moves it when the config's order has
            // changed.
            strategy.UpdateProducts();
            strategy.SetSectionSiblingIndex(static_cast<int>(j));
        }
        for (SectionVisual& left : previous) {
            if (left.strategy != nullptr) {
                left.strategy->Dispose();
            }
        }
    }
    // DisposeTab takes down the view and the sections but leaves the map entry, which has to be
    // erased separately.
    for (const std::string& id : unusedTabs) {
        if (TabVisual* tab = tabVisuals.Find(id)) {
            DisposeTab(*tab);
        }
        tabVisuals.erase(id);
    }
    // The tab on show may be among those removed, so the store turns to the first one whenever any
    // tab has gone.
    if (!unusedTabs.empty()) {
        ShowTab(0, false);
    }
}

// Leaves the tab empty but in the map, and a second call on it finds nothing to do. The sections
// are disposed of before the scroll view, because their nodes were made inside its content.
void StoreMenu::DisposeTab(TabVisual& tab) {
    for (SectionVisual& section : tab.sectionVisuals) {
        if (section.strategy != nullptr) {
            section.strategy->Dispose();
        }
    }
    tab.sectionVisuals.clear();
    if (tab.scrollRect) {
        RenderUtil::DestroyAndUnparent(&tab.scrollRect->GetNode());
    }
    tab.scrollRect = {};
}

// Two locations have sections of their own and all others get the default one. Null, which the
// caller skips, means that the blueprint for a special section is not set.
std::unique_ptr<IStoreSectionStrategy> StoreMenu::CreateSection(const StoreSectionConfig& config, Node& container,
                                                                const std::string& uiTrackingId) {
    const std::string& location = config.displayLocation;
    if (location == ProductDisplayLocationConfig::freeChestProductDisplayLocation) {
        if (!storeSectionFreeChestsBlueprint) {
            return nullptr;
        }
        return std::make_unique<FreeChestsSectionStrategy>(
            userProgressionData->ftue, *storeSectionFreeChestsBlueprint,
            [this](const ProductPtr& product, Node* locator) { HandleOnPurchaseFreeChest(product, locator); },
            container, *userProgression, *gameConfig, settings, *menuSetup, std::string(kAssetBundleGroup));
    }
    if (location == ProductDisplayLocationConfig::conversionCurrencySectionDisplayLocation) {
        if (!conversionCurrencySectionBlueprint) {
            return nullptr;
        }
        return std::make_unique<ConversionCurrencySectionStrategy>(*conversionCurrencySectionBlueprint, container,
                                                                   *gameConfig, userProgressionData->items,
                                                                   *menuSystems, *menuSetup);
    }
    DefaultSectionStrategy::Services services{userProgression, gameConfig, menuSystems};
    // The section gets a function rather than a list, so after a refresh of the cache it reads the
    // new products without being wired again. The callbacks hold this menu, so a section must not
    // be used after it.
    return std::make_unique<DefaultSectionStrategy>(
        config, std::string(kAssetBundleGroup), &storeBlueprintInstancePool, *storeSectionBlueprint, *this,
        [this](const std::string& displayLocation) { return GetAllProductsForDisplayLocation(displayLocation); },
        [this](const ProductPtr& product, StoreSpecialOffer& element) { HandleOnPurchaseOffer(product, &element); },
        container, viewSemaphore, services,
        gameConfig->productDisplayLocationConfig->IsDisplayLocationAlwaysVisible(location), uiTrackingId);
}

// Null when no product belongs to the location, while an empty list means that all of them were
// hidden as sold out. The pointer holds only until the next RefreshProductCache.
const StoreMenu::Products* StoreMenu::GetAllProductsForDisplayLocation(const std::string& location) const {
    return productsInDisplayLocations.Find(location);
}

StoreSection* StoreMenu::GetSection(const std::string& productDisplayLocation) const {
    for (const auto& [id, tab] : tabVisuals) {
        for (const SectionVisual& section : tab.sectionVisuals) {
            if (section.productDisplayLocation == productDisplayLocation) {
                // Free chests and the conversion currency are run by other strategies without a
                // StoreSection, so a search for their locations ends in null.
                if (auto* strategy = dynamic_cast<DefaultSectionStrategy*>(section.strategy.get())) {
                    return strategy->GetSection();
                }
            }
        }
    }
    return nullptr;
}

// Indices shift when tabs come and go, ids don't; callbacks and tab views therefore keep the id
// and ask here for the present index, with -1 for a tab that is gone.
int StoreMenu::TabIndexOf(const std::string& tabId) const {
    for (size_t i = 0; i < storeTabConfigs.size(); ++i) {
        if (storeTabConfigs[i].tabId == tabId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Joins the store's own id and the tab's with an underscore; an index outside the tabs gives the
// store's id alone.
std::string StoreMenu::GetUiTrackingId(int tabIndex) const {
    if (tabIndex < 0 || tabIndex >= static_cast<int>(storeTabConfigs.size())) {
        return std::string(kTrackingId);
    }
    return std::string(kTrackingId) + "_" + storeTabConfigs[static_cast<size_t>(tabIndex)].tabId;
}

void StoreMenu::ShowTab(int index, bool forceTrackTabOpened) {
    // SetOnToggle below can set off the button's own callback, which calls ShowTab again. Without
    // this flag the two would call each other.
    if (isRunningShowTabMethod) {
        return;
    }
    // Worked out before the index is overwritten, else a change of tab could not be told from
    // showing the same tab again.
    const bool tracked = forceTrackTabOpened || index != currentlySelectedTabIndex;
    isRunningShowTabMethod = true;
    currentlySelectedTabIndex = index;
    tabButtonBar->SetOnToggle(index);

    // The contents follow the tab's id, not the order in which the tab views were made.
    const std::string* shownId = index >= 0 && index < static_cast<int>(storeTabConfigs.size())
                                     ? &storeTabConfigs[static_cast<size_t>(index)].tabId
                                     : nullptr;
    for (auto& [id, tab] : tabVisuals) {
        if (tab.scrollRect) {
            Node& view = tab.scrollRect->GetNode();
            const bool active = shownId != nullptr && id == *shownId;
            view.SetActive(active);
            if (active) {
                // The view's contents have just come on, so they are culled at once and for some
                // frames more.
                if (auto* culler = view.GetComponent<ScrollRectElementCuller>()) {
                    culler->CullElements();
                    culler->ForceCullFor(kCullFramesOnTabSwitch);
                }
            }
        }
    }

    if (index >= 0 && index < static_cast<int>(storeTabConfigs.size())) {
        const StoreTabConfig& tab = storeTabConfigs[static_cast<size_t>(index)];
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            TopBarContext context = TopBarContext::Store;
            if (IsConversionTab(tab)) {
                context = TopBarContext::ConversionStore;
            } else if (tab.tabId == kRedeemTabId && gameConfig->standardItems.gemTransmutationItem != nullptr) {
                context = TopBarContext::RedeemStore;
            }
            topBar->SetContext(context, Rarity::Poor);
        }
        StoreTrackingUtil::TrackStoreVisit("MainStore_" + tab.tabId, *userProgression);
        // Showing the same tab again without force is not counted as an opening, and the redeem
        // tab never is.
        if (tracked && tab.tabId != kRedeemTabId) {
            Globals* globals = Globals::GetDontCreate();
            if (globals != nullptr && globals->gameServices &&
                globals->gameServices->userAcquisitionAlgorithmsTrackingService) {
                const int clamped = std::clamp(index, 0, static_cast<int>(storeTabConfigs.size()) - 1);
                globals->gameServices->userAcquisitionAlgorithmsTrackingService->TrackStoreTabOpened(
                    storeTabConfigs[static_cast<size_t>(clamped)].tabId);
            }
        }
    }
    isRunningShowTabMethod = false;
}

void StoreMenu::Show() {
    {
        // Every grid of the store is enabled as it opens, and again as its section is shown: they lay out once.
        const PanelGroupLayout::BatchedRefresh batched;
        content->SetActive(true);
        // Left false by a purchase, this would make the back button do nothing; the results are
        // dropped so that rewards of an earlier visit are not shown now.
        purchaseComplete = true;
        showRewardResult = nullptr;
        showRewardResults.reset();

        // Done before the content is built, so that the tabs and sections are made after any new
        // config has been loaded.
        if (Globals* globals = Globals::GetDontCreate()) {
            globals->LoadGameConfigIfUpdated(kAssetBundleGroup);
        }
        // The sections are filled while a closed store is still hidden, so that it is laid out once, as it opens;
        // the modal stack is sorted once, as the store goes onto it below.
        BuildContent();
        GetNode().SetActive(true);
    }
    // The call made during the build ran before new tab views existed; this one finds them all. It
    // isn't tracked again, since the index is unchanged.
    ShowTab(currentlySelectedTabIndex, false);

    FtueProgressionData& ftue = userProgressionData->ftue;
    const DateTime now = TimeManager::ServerTimeUtc();
    // The date moves on only when there is none or the old one is at least
    // kSpecialOfferViewedHours old; a visit within that time leaves it alone.
    if (!ftue.activeSpecialOfferViewedDate ||
        (now - *ftue.activeSpecialOfferViewedDate).TotalHours() >= kSpecialOfferViewedHours) {
        ftue.activeSpecialOfferViewedDate = now;
    }

    // Taken after the build and ShowTab, either of which may have changed the selected tab.
    const std::string trackingId = GetUiTrackingId(currentlySelectedTabIndex);
    TryShowTimedSpecialOfferPopup(trackingId);
    menuSystems->modalManager.Show(*this, trackingId, kModalDepth, false, true, false, false, ModalGroup::GameModes);
    const WorldMenu* shell = MenuOf(menuSystems->worldMenu, false);
    if (WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
        director != nullptr && director->TryShowFreeChestStoreTutorial()) {
        FocusOnProductGroup(ProductGroup::FreeChest, false);
    }
}

void StoreMenu::TryShowTimedSpecialOfferPopup(const std::string& uiTrackingId) {
    if (universe == nullptr) {
        return;
    }
    ProductPtr product;
    const Universe::OfferTrigger* trigger = nullptr;
    if (!SpecialOfferPopup::ShouldShowTimed(*universe, *userProgression, *gameConfig, *menuSystems, product, trigger,
                                            false)) {
        return;
    }
    userProgressionData->store.reTriggerData.SetSpecialOfferPopupShown(*product, true);
    StoreProgressionData& store = userProgressionData->store;
    // Read before the popup opens, because the check after it can only tell that the popup
    // unlocked the offer by comparing with this.
    const bool locked = store.NeedsToUnlockProduct(product.get(), TimeManager::ServerTimeUtc());
    if (SpecialOfferPopup* popup = menuSystems->GetSpecialOfferPopup()) {
        popup->Show(product, trigger, uiTrackingId, {}, {}, false, true, true);
    }
    // The popup unlocks the offer, which the store's lists, made as it opened, left out: they are made again, so that
    // the store under the popup, and its later rebuilds as other offers end, show it on sale.
    if (locked && !store.NeedsToUnlockProduct(product.get(), TimeManager::ServerTimeUtc())) {
        Populate();
    }
}

// Hides the store but keeps its tabs and sections, which the next Show uses again. The view lock
// is released so that a view it was held for doesn't block the next visit, and the sections hear
// of the closing before the assets are unloaded.
void StoreMenu::Close() {
    GetNode().SetActive(false);
    viewSemaphore.ReleaseIfLocked();
    for (auto& [id, tab] : tabVisuals) {
        for (SectionVisual& section : tab.sectionVisuals) {
            if (section.strategy != nullptr) {
                section.strategy->HandleOnStoreWasHidden();
            }
        }
    }
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

bool StoreMenu::IsOpen(bool ignoreHidden) const {
    // With ignoreHidden set only an active node counts as open; otherwise a store that is merely
    // hidden counts too.
    return GetNode().IsActive() || (!ignoreHidden && IsHidden());
}

// The sections go before the pool is cleared, since the default ones were given the pool and its
// elements.
void StoreMenu::ReleaseData() {
    for (auto& [id, tab] : tabVisuals) {
        DisposeTab(tab);
    }
    tabVisuals.clear();
    storeBlueprintInstancePool.ClearEverything();
    scrollAhead.Clear();
}

void StoreMenu::OnModalBackButtonPressed(bool& consume) {
    // Consumed even when nothing happens: during a purchase the press is swallowed, so that it
    // can't close something else instead.
    consume = true;
    if (!purchaseComplete) {
        return;
    }
    if (WorldMenu* shell = menuSystems->WorldMenu()) {
        // The store is left by way of the world menu's play button, not by closing itself.
        shell->OnPlayButton();
    }
}

// All the conditions must hold: the settings are known and in cheat mode, and the build is known
// to be a Dev one. Anything null counts as no.
bool StoreMenu::CheatsAllowed() const {
    const Globals* globals = Globals::GetDontCreate();
    const BuildSettings* build = globals != nullptr ? globals->buildSettings() : nullptr;
    return settings != nullptr && settings->IsCheatMode() && build != nullptr && build->buildType == BuildType::Dev;
}

void StoreMenu::OnFrame() {
    viewSemaphore.Update(engine::Time::Delta());
    const bool cheats = CheatsAllowed();
    // Ten main chests at once, for developers only.
    if (cheats && KeyboardInputUtil::ControlActive() && KeyboardInputUtil::GetKeyUp(engine::KeyCode::Space)) {
        PurchaseWithCantAffordFlow(
            gameConfig->standardProducts.mainChestProduct, nullptr, nullptr, [](bool /*didPurchase*/) {}, {}, 10);
    }
    TryShowPurchasedRewards();
    // This tests the place of the tab and not its id, so the tools follow whichever tab stands at
    // that index.
    if (cheats && currentlySelectedTabIndex == kDebugOfferTabIndex) {
        if (specialOfferTester.ShowNewOffer() != nullptr) {
            Populate();
            menuSystems->modalManager.UpdateModalStack();
        }
        if (debugOfferViewer && KeyboardInputUtil::GetKeyDown(engine::KeyCode::A)) {
            debugOfferViewer->ShowNextOffer();
        }
    }
    // The contents are switched off while another modal covers the store and on again afterwards;
    // the comparison keeps SetActive from being called each frame.
    const bool covered = menuSystems->modalManager.IsModalCovered();
    if (content->IsActive() == covered) {
        content->SetActive(!covered);
    }
    if (productToFocusOn != nullptr) {
        // The request is taken out before it is carried out, so it runs once, and a request made
        // meanwhile waits for the next frame instead of being wiped. A product that no section can
        // show is dropped.
        const ProductPtr product = std::exchange(productToFocusOn, nullptr);
        FocusOnProduct(product, std::exchange(openPurchasePopupWhenFocusing, false));
    }
    // Stays null while the store is covered or no tab view is active, and the step is then told
    // that no list is on show.
    const engine::ScrollView* shown = nullptr;
    if (!covered) {
        for (const auto& [id, tab] : tabVisuals) {
            if (tab.scrollRect && tab.scrollRect->GetNode().IsActive()) {
                shown = tab.scrollRect.Get();
                break;
            }
        }
    }
    scrollAhead.Step(shown);
}

// Focus.

void StoreMenu::FocusOnDisplayLocation(const std::string* location, bool focusTab, bool instant) {
    if (location == nullptr) {
        return;
    }
    for (auto& [id, tab] : tabVisuals) {
        const int index = TabIndexOf(id);
        for (SectionVisual& section : tab.sectionVisuals) {
            if (index < 0 || section.productDisplayLocation != *location || section.strategy == nullptr ||
                section.strategy->GetSceneNodeToFocusOnIfPossible() == nullptr) {
                continue;
            }
            ShowTab(index, false);
            // Without focusTab the store only changes tabs and leaves the list where it stood.
            if (focusTab) {
                IStoreSectionStrategy* strategy = section.strategy.get();
                FocusOnSceneNode(
                    tab.scrollRect.Get(), [strategy] { return strategy->GetSceneNodeToFocusOnIfPossible(); }, instant);
            }
            return;
        }
    }
}

// Maps a group to the display locations that the config prefers for it and focuses on one of them.
void StoreMenu::FocusOnProductGroup(ProductGroup group, bool instant) {
    const ProductDisplayLocationConfig& locations = *gameConfig->productDisplayLocationConfig;
    const OrderedSet<std::string>* preferred = nullptr;
    switch (group) {
        case ProductGroup::Diamonds:
            preferred = &locations.storeFocusOnDiamondsPreferredProductDisplayLocations;
            break;
        case ProductGroup::Gold:
            preferred = &locations.storeFocusOnGoldPreferredProductDisplayLocations;
            break;
        case ProductGroup::DailyDeals:
            preferred = &locations.storeFocusOnDailyDealsPreferredProductDisplayLocations;
            break;
        case ProductGroup::ConversionStore:
            preferred = &locations.storeFocusOnConversionStorePreferredProductDisplayLocations;
            break;
        case ProductGroup::FreeChest:
            preferred = &locations.storeFocusOnFreeChestsPreferredProductDisplayLocations;
            break;
    }
    if (preferred == nullptr || preferred->empty()) {
        return;
    }
    // Only the first preferred location is tried: if it has no section to show, the others are not
    // asked.
    const std::string location = *preferred->begin();
    // The conversion store is reached by its tab alone, without a scroll.
    FocusOnDisplayLocation(&location, group != ProductGroup::ConversionStore, instant);
}

// Looks through the tabs for the first section that can show the product, turns to it and scrolls
// there. With no such section, neither the tab nor the popup changes.
void StoreMenu::FocusOnProduct(const ProductPtr& product, bool openPurchasePopup) {
    if (product == nullptr) {
        return;
    }
    for (auto& [id, tab] : tabVisuals) {
        const int index = TabIndexOf(id);
        for (SectionVisual& section : tab.sectionVisuals) {
            IStoreSectionStrategy* strategy = section.strategy.get();
            if (index < 0 || strategy == nullptr || strategy->GetSceneNodeToFocusOnIfPossible(product) == nullptr) {
                continue;
            }
            ShowTab(index, false);
            FocusOnSceneNode(
                tab.scrollRect.Get(),
                [strategy, product] { return strategy->GetSceneNodeToFocusOnIfPossible(product); }, false);
            if (openPurchasePopup) {
                if (StoreSpecialOffer* element = strategy->GetStoreSpecialOfferIfPossible(product)) {
                    // The section may take the element away during the delay. The reference then
                    // tests false and the popup doesn't open.
                    Ref<StoreSpecialOffer> held(element);
                    Schedule(kOpenPurchasePopupDelay, [this, product, held] {
                        if (held) {
                            HandleOnPurchaseOffer(product, held.Get());
                        }
                    });
                }
            }
            return;
        }
    }
}

// Only notes the wish, which the next OnFrame carries out. A second call before that replaces the
// first, popup choice included.
void StoreMenu::FocusOnProductWhenActive(const ProductPtr& product, bool openPurchasePopup) {
    productToFocusOn = product;
    openPurchasePopupWhenFocusing = openPurchasePopup;
}

void StoreMenu::ResetFocus() {
    // The later steps usually replace this scroll, as FocusOnSceneNode stops a running one. It
    // remains in force only when the first tab has no section with a node.
    FocusOnDisplayLocation(&gameConfig->productDisplayLocationConfig->mainTabFirstDisplayLocation, true, false);
    ShowTab(0, false);
    TabVisual* firstTab = storeTabConfigs.empty() ? nullptr : tabVisuals.Find(storeTabConfigs.front().tabId);
    if (firstTab == nullptr) {
        return;
    }
    TabVisual& first = *firstTab;
    for (SectionVisual& section : first.sectionVisuals) {
        IStoreSectionStrategy* strategy = section.strategy.get();
        if (strategy != nullptr && strategy->GetSceneNodeToFocusOnIfPossible() != nullptr) {
            FocusOnSceneNode(
                first.scrollRect.Get(), [strategy] { return strategy->GetSceneNodeToFocusOnIfPossible(); }, false);
            return;
        }
    }
}

// Takes a function rather than a node because the scroll runs over many frames, in which the
// section may make its node anew; each step then asks for the present one.
void StoreMenu::FocusOnSceneNode(engine::ScrollView* scrollView, std::function<Node*()> getNode, bool instant) {
    Node* node = getNode();
    if (instant) {
        // The instant way centres the node, as far as ShowingWhole allows, and skips quietly when
        // the node or the view is missing.
        if (node != nullptr && scrollView != nullptr) {
            scrollView->SetVerticalPosition(ShowingWhole(
                *scrollView, *node,
                UIUtils::GetNormalizedVerticalScrollValue2(scrollView, node, UIUtils::FocusOn::Middle, 0)));
        }
        return;
    }
    // The name is put together now, since by the time the scroll fails the node may be gone and
    // could no longer be asked.
    std::string debugName = "Unknown";
    if (node != nullptr) {
        debugName = node->Parent() != nullptr ? node->Parent()->Name() + "/" + node->Name() : node->Name();
    }
    // Only one scroll may run, otherwise two would pull the list to different places.
    scrollRoutine.Stop();
    scrollRoutine = StartRoutine(ScrollToNode(Ref<engine::ScrollView>(scrollView), std::move(getNode), debugName),
                                 "StoreMenu.ScrollToNode");
}

// The parameters are taken by value because the routine goes on after its caller has returned:
// copies live in the coroutine, references would be left hanging.
Routine StoreMenu::ScrollToNode(Ref<engine::ScrollView> scrollView, std::function<Node*()> getNode,
                                std::string debugName) {
    // The breadcrumbs tell which of the two was missing, as the error itself has the same text for
    // both.
    const auto fail = [&](Node* node) {
        if (!scrollView) {
            GrixLogger::AddBreadcrumb("scrollRect is NULL");
        }
        if (node == nullptr) {
            GrixLogger::AddBreadcrumb("objectToFocusOn is NULL");
        }
        if (!debugName.empty()) {
            GrixLogger::AddBreadcrumb("objectToFocusOn was " + debugName);
        }
        GrixCrashlytics::TrackError("StoreMenu failed to focus on product", "SceneNode(s) is null");
    };
    // The two shares weigh the two positions against each other. They fall short of a whole, and taken as they are
    // they pulled every focus a little down the list: the first section, the free chests a new player is turned to,
    // stood with its top under the tabs, where a whole share puts it at the top of the list.
    const auto target = [&](Node* node) {
        const float top =
            UIUtils::GetNormalizedVerticalScrollValue2(scrollView.Get(), node, UIUtils::FocusOn::TopLeft, 0);
        const float middle =
            UIUtils::GetNormalizedVerticalScrollValue2(scrollView.Get(), node, UIUtils::FocusOn::Middle, 0);
        // With top 0.6 and middle 0.8 the sum is 0.198 + 0.512 = 0.71, and divided by 0.97 it
        // gives about 0.73, between the two. With both at 1 it gives exactly the top of the list,
        // 1.
        return ShowingWhole(*scrollView, *node,
                            (kFocusTopShare * top + kFocusMiddleShare * middle) / (kFocusTopShare + kFocusMiddleShare));
    };
    float last = 0;
    // A long move and then a short correction. Each wait outlasts its tween, 0.31 against 0.25 and
    // 0.15 against 0.05, so the target is measured again from a list at rest. Together they take
    // 0.46 seconds.
    const std::pair<float, float> steps[] = {{0.25f, 0.31f}, {0.05f, 0.15f}};
    for (const auto& [tweenSeconds, waitSeconds] : steps) {
        // Asked for again at each step, and checked again too, since the view or the node may have
        // gone during the wait.
        Node* node = getNode();
        if (!scrollView || node == nullptr) {
            fail(node);
            co_return;
        }
        last = target(node);
        Tweens::Property(*scrollView, &engine::ScrollView::VerticalPosition, &engine::ScrollView::SetVerticalPosition,
                         last, tweenSeconds)
            .Eased(engine::Ease::ExpoOut);
        co_await Wait::Seconds(waitSeconds);
    }
    // The list may still change its height under the focus: a section whose height is known only once it is made, or
    // one made again as an offer ends. A position worked out before that is a share of the old height, which in the
    // new list may be its end: until the list has kept its height for a moment the scroll follows the node, unless
    // the player takes the list.
    float height = scrollView ? scrollView->Content().Height() : 0;
    float steady = 0;
    // Ends after 0.2 seconds without a change of height, about 12 frames at 60 a second, or after
    // 2 seconds at the latest. Unscaled time keeps both limits true when the game's time is slowed
    // or stopped.
    for (float waited = 0; waited < kFocusSettleLimitSeconds && steady < kFocusSteadySeconds;
         waited += engine::Time::UnscaledDelta()) {
        Node* node = getNode();
        // Unlike above, this is no failure: the focus had already been reached, so a node that has
        // gone or a player who drags the list just ends the following.
        if (!scrollView || node == nullptr || scrollView->IsDragging()) {
            co_return;
        }
        last = target(node);
        scrollView->SetVerticalPosition(last);
        const float now = scrollView->Content().Height();
        // Any change of height, however small, starts the count from 0 again.
        steady = now == height ? steady + engine::Time::UnscaledDelta() : 0;
        height = now;
        co_await Wait::NextFrame();
    }
}

// Developers.

void StoreMenu::Debug_SetCurrentDebugOffer(const std::string& /*productId*/) {
    Populate();
}

// Takes the store apart in steps that are meant to be called in order: 0 disposes of the tabs, 1
// drops their emptied entries, and from 2 on the number less 2 goes to the pool, so 3 becomes its
// part 1. A negative part does nothing.
void StoreMenu::TestAllocations(int part) {
    if (part == 0) {
        for (auto& [id, tab] : tabVisuals) {
            DisposeTab(tab);
        }
    } else if (part == 1) {
        tabVisuals.clear();
    } else if (part >= 2) {
        storeBlueprintInstancePool.TestAlloc(part - 2);
    }
}

// The name has to match exactly, capitals included: "Gold" is found, "gold" gives no value.
std::optional<StoreMenu::ProductGroup> StoreMenu::ParseProductGroup(std::string_view name) {
    static constexpr std::pair<std::string_view, ProductGroup> kGroups[] = {
        {"Diamonds", ProductGroup::Diamonds},
        {"Gold", ProductGroup::Gold},
        {"DailyDeals", ProductGroup::DailyDeals},
        {"ConversionStore", ProductGroup::ConversionStore},
        {"FreeChest", ProductGroup::FreeChest}};
    for (const auto& [groupName, group] : kGroups) {
        if (groupName == name) {
            return group;
        }
    }
    return std::nullopt;
}

// The minimum of the first loot entry stands for the whole reward; further entries are not added.
// No reward, no loot or an empty one gives 0.
int StoreMenu::GetLootAmount(const Reward* reward) {
    if (reward == nullptr || !reward->loot || reward->loot->items.empty()) {
        return 0;
    }
    return reward->loot->items.begin()->second.min;
}

// Orders by amount, smallest first: 80 comes before 500. A missing product counts as 0 and so goes
// to the front. Equal amounts give false both ways round, which a standard sort needs from its
// comparison.
bool StoreMenu::SortDiamondProducts(const UserProgressionData& player, const ProductPtr& a, const ProductPtr& b) {
    const auto amount = [&player](const ProductPtr& product) {
        return product != nullptr ? GetLootAmount(ProductExtension::GetReward(*product, player).get()) : 0;
    };
    return amount(a) < amount(b);
}

}  // namespace grix
