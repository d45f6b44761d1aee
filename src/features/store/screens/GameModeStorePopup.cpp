/*
 * Opens and runs the coin stores of the game modes. GameModeStoreButton picks a store from its
 * mode's table by rarity or by the coins held, and passes it to GameModeStorePopup::Show. The
 * popup works in coroutine steps held in one handle, steps: first the tab bar, then the head with
 * its counters, then a frame later the sections with their offers. storeId decides what ShowTab
 * and PopulateTab show, and isActive holds back rebuilds, tab switches and frame work until the
 * popup is up. Clear undoes it all on closing.
 */
#include "features/store/screens/GameModeStorePopup.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/logic/StoreTrackingUtil.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSectionBuilders.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {
namespace {

using StoreIds = ProductDisplayLocationConfig::StoreIdsByRarity;

// Returns a pointer to a static table, so the caller need not keep anything alive. Null means that
// the mode has no coin store.
const StoreIds* StoreIdsOf(GameMode mode) {
    switch (mode) {
        case GameMode::HeroChallenge:
            return &ProductDisplayLocationConfig::heroChallengeGameModeStoreStoreIdsByRarity;
        case GameMode::DwarvenDwellings:
            return &ProductDisplayLocationConfig::treasureCavesGameModeStoreStoreIdsByRarity;
        case GameMode::Crusade:
            return &ProductDisplayLocationConfig::crusadeStoreIdsByRarity;
        case GameMode::Pvp:
            return &ProductDisplayLocationConfig::pvpStoreIdsByRarity;
        case GameMode::GuildBoss:
            return &ProductDisplayLocationConfig::guildStoreIdsByRarity;
        default:
            return nullptr;
    }
}

/// The modes' tables of rarity stores, in the order in which a display location is looked for.
const std::array<const StoreIds*, 5> kRarityStoreTables = {
    &ProductDisplayLocationConfig::heroChallengeGameModeStoreStoreIdsByRarity,
    &ProductDisplayLocationConfig::treasureCavesGameModeStoreStoreIdsByRarity,
    &ProductDisplayLocationConfig::crusadeStoreIdsByRarity, &ProductDisplayLocationConfig::pvpStoreIdsByRarity,
    &ProductDisplayLocationConfig::guildStoreIdsByRarity};

// Matches by store id alone and ignores the rarity, so it tells which mode a store belongs to.
bool IsStoreOf(const StoreIds& table, const std::string& storeId) {
    for (const auto& [rarity, id] : table) {
        if (id == storeId) {
            return true;
        }
    }
    return false;
}

// Null when the store has no layout or its layout has no tabs. The pointer refers into the config
// and must not outlive it.
const StoreTabConfig* FirstTab(const GameConfig& gameConfig, const std::string& storeId) {
    const StoreLayoutConfig* layout = gameConfig.GetStoreLayoutConfig(storeId);
    return layout != nullptr && !layout->tabs.empty() ? &layout->tabs.front() : nullptr;
}

// Whether the store's tab, which the popup fills, holds a section of the display location.
bool ShowsSection(const GameConfig& gameConfig, const std::string& storeId, const std::string& displayLocation) {
    const StoreTabConfig* tab = FirstTab(gameConfig, storeId);
    return tab != nullptr &&
           std::ranges::count(tab->sections, displayLocation, &StoreSectionConfig::displayLocation) > 0;
}

// The store id of the hero challenge's own display location, whose popup counts three coins.
const std::string& HeroChallengeStore() {
    return ProductDisplayLocationConfig::heroChallengeGameModeStoreProductDisplayLocation;
}

}  // namespace

// The button

void GameModeStoreButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, iconContainer, redDot);
    GRIX_METHODS(archive, OnPressed);
}

// Works out a mode's stores, the one to open and its coin. Rarity::Poor stands for "no rarity
// given" and lets the held coins decide; another rarity is looked up directly. For a rarity
// missing from the table, allStoreIds is filled but bestStoreId stays empty and bestCurrency null.
void GameModeStoreButton::GetBestStoreIdAndCurrency(GameMode mode, Rarity rarity, const GameConfig& config,
                                                    const UserProgressionData& record,
                                                    std::vector<std::string>& allStoreIds, std::string& bestStoreId,
                                                    const ItemConfig*& bestCurrency) {
    // Cleared first because the callers pass in members that hold the previous result; an
    // unsupported mode then leaves nothing stale behind.
    allStoreIds.clear();
    bestStoreId.clear();
    bestCurrency = nullptr;
    const StoreIds* table = StoreIdsOf(mode);
    if (table == nullptr) {
        GrixLogger::LogError("unsupported game mode in GameModeStoreButton: {}", EnumName(mode));
        return;
    }
    for (const auto& [tier, storeId] : *table) {
        allStoreIds.push_back(storeId);
    }
    if (rarity != Rarity::Poor) {
        if (const std::string* storeId = table->Find(rarity)) {
            bestStoreId = *storeId;
            bestCurrency = config.GetGameModeStoreSpecificCurrency(bestStoreId);
        }
        return;
    }
    // The last store in table order whose coin the player holds; the first when none of the later ones is held.
    bool first = true;
    // With stores A, B, C and coins held 0, 3, 0, A is taken as the first, B replaces it and C
    // does not, so B opens. With 5, 0, 0 the choice stays at A.
    for (const auto& [tier, storeId] : *table) {
        const ItemConfig* coin = config.GetGameModeStoreSpecificCurrency(storeId);
        if (first || (coin != nullptr && record.items.GetAmountOf(coin) >= 1)) {
            bestStoreId = storeId;
            bestCurrency = coin;
        }
        first = false;
    }
}

void GameModeStoreButton::Show(GameMode mode, const GameConfig& config, UserProgressionData& record,
                               const MenuSetup& setup, MenuSystems& registry, const std::string& assetBundleGroup,
                               Rarity rarity) {
    gameConfig = &config;
    userProgressionData = &record;
    menuSystems = &registry;
    // Needs the three pointers above: InitValues stops after setting the mode while the config or
    // the player record is null. It also sets currency, which the icon below is made from.
    InitValues(mode, rarity);
    // Clears the old icon even if no new one follows, so a button without a currency shows none.
    RenderUtil::DestroyChildren(iconContainer.Get(), true);
    if (currency != nullptr && setup.icon) {
        if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(setup.icon.Get(), iconContainer.Get())) {
            UIUtils::FillParent(icon->GetNode());
            icon->Init(currency->ToItemVisuals(), setup, assetBundleGroup, 0, false, true);
        }
    }
    if (redDot) {
        // The dot covers the stores of all the mode's rarities, not just the one that a press
        // opens.
        redDot->InitProductDisplayLocations(allDisplayLocationsInStore);
    }
}

// Chooses the store again without rebuilding the icon or the red dot. Before Show has supplied
// config and record, it keeps the mode and nothing else.
void GameModeStoreButton::InitValues(GameMode mode, Rarity rarity) {
    gameMode = mode;
    if (gameConfig == nullptr || userProgressionData == nullptr) {
        return;
    }
    GetBestStoreIdAndCurrency(mode, rarity, *gameConfig, *userProgressionData, allDisplayLocationsInStore,
                              displayLocationToOpen, currency);
}

void GameModeStoreButton::OnPressed() {
    if (!interactible || menuSystems == nullptr) {
        return;
    }
    // The mode and store are read when the callback runs, not at the press, so an InitValues call
    // in between decides what opens.
    UIUtils::WaitForEndOfFrame(*this, Bind(this, [this] {
        if (GameModeStorePopup* popup = MenuOf(menuSystems->gameModeStorePopup, true)) {
            popup->Show(gameMode, displayLocationToOpen, nullptr);
        }
    }));
}

// The popup

GameModeStorePopup::GameModeStorePopup() = default;
// These events are static and outlive the popup; a subscription left behind would call into a
// destroyed object.
GameModeStorePopup::~GameModeStorePopup() {
    steps.Stop();
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
    ItemProgressionData::onItemAdded.Unsubscribe(this);
    ItemProgressionData::onItemConsumed.Unsubscribe(this);
}

void GameModeStorePopup::OnDestroy() {
    steps.Stop();
    // Also drops the subscription on the player's store data, which the destructor does not touch.
    Unsubscribe();
    AModal::OnDestroy();
}

void GameModeStorePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, cheatsRoot, tabButtonBar, coinInventoryBlueprint, coinInventoryRoot, headerText,
                descriptionText, content, restockText, sectionBlueprint, scrollView);
    GRIX_METHODS(archive, OnBackButtonPressed, Button_CheatAddCurrency);
}

void GameModeStorePopup::Init(MenuSystems& registry, UserProgression& progression, const MenuSetup& setup,
                              const Universe* catalogue, const GameConfig& config, Settings* userSettings,
                              SoundPlayer* sound, AdsManager* ads, HeroGearManager* gearManager) {
    menuSystems = &registry;
    userProgression = &progression;
    menuSetup = &setup;
    universe = catalogue;
    gameConfig = &config;
    settings = userSettings;
    soundPlayer = sound;
    adsManager = ads;
    heroGearManager = gearManager;
    // Hidden until OnFrame finds cheat mode on.
    cheatsRoot->SetActive(false);
    gameModeStorePopupConfigs = config.productDisplayLocationConfig->gameModeStorePopupConfigs;
}

// Finds the mode by asking which table holds the store id. On false the two terms are left
// untouched, and ShowTab then keeps the header and description it had.
bool GameModeStorePopup::GetStringsForStoreId(const std::string& shownStoreId, std::string& headerTerm,
                                              std::string& descriptionTerm,
                                              const ProductDisplayLocationConfig& /*config*/) {
    const auto set = [&](const char* header, const char* description) {
        headerTerm = header;
        descriptionTerm = description;
        return true;
    };
    if (IsStoreOf(ProductDisplayLocationConfig::pvpStoreIdsByRarity, shownStoreId)) {
        return set("term:ui/game_mode_shop_title", "term:ui/hero_arena_shop_coins_description");
    }
    if (IsStoreOf(ProductDisplayLocationConfig::guildStoreIdsByRarity, shownStoreId)) {
        return set("term:ui/game_mode_shop_title_guilds", "term:ui/guild_shop_description");
    }
    if (IsStoreOf(ProductDisplayLocationConfig::treasureCavesGameModeStoreStoreIdsByRarity, shownStoreId)) {
        return set("term:ui/game_mode_shop_title_treasure_caves", "term:ui/game_mode_shop_description_treasure_caves");
    }
    if (IsStoreOf(ProductDisplayLocationConfig::crusadeStoreIdsByRarity, shownStoreId)) {
        return set("term:ui/game_mode_shop_title_underworld", "term:ui/game_mode_shop_description_underworld");
    }
    if (IsStoreOf(ProductDisplayLocationConfig::heroChallengeGameModeStoreStoreIdsByRarity, shownStoreId) ||
        shownStoreId == HeroChallengeStore()) {
        return set("term:ui/game_mode_shop_title_herochallenge", "term:ui/game_mode_shop_description_herochallenge");
    }
    return false;
}

// Accepts two kinds of name. A rarity store's own id has one coin, at index 0. Another display
// location is looked up in the tables, and the index then counts through the stores of the first
// table that has it: with three stores, 0 to 2 give their coins and 3 gives null.
const ItemConfig* GameModeStorePopup::GetCurrency(const std::string& productDisplayLocation, int index,
                                                  const GameConfig& gameConfig) {
    // A rarity store named by its own id, as a treasure cave's screen names its store, has its one coin first.
    for (const StoreIds* table : kRarityStoreTables) {
        if (IsStoreOf(*table, productDisplayLocation)) {
            return index == 0 ? gameConfig.GetGameModeStoreSpecificCurrency(productDisplayLocation) : nullptr;
        }
    }
    std::vector<std::string> storeIds;
    for (const StoreIds* table : kRarityStoreTables) {
        std::string storeId;
        Rarity rarity = Rarity::Common;
        // The store id and rarity it fills in are not used; the answer alone selects the table.
        if (ProductDisplayLocationConfig::HasDisplayLocation(*table, productDisplayLocation, gameConfig, storeId,
                                                             rarity)) {
            for (const auto& [tier, id] : *table) {
                storeIds.push_back(id);
            }
            break;
        }
    }
    // Also covers a location found in no table: storeIds is then empty and each index gives null.
    if (index < 0 || index >= static_cast<int>(storeIds.size())) {
        return nullptr;
    }
    return gameConfig.GetGameModeStoreSpecificCurrency(storeIds[static_cast<size_t>(index)]);
}

// Follows storeId, so it names the new store's coin as soon as a tab switch has set the id. Null
// before Init.
const ItemConfig* GameModeStorePopup::CurrentCurrency() const {
    return gameConfig != nullptr ? gameConfig->GetGameModeStoreSpecificCurrency(storeId) : nullptr;
}

void GameModeStorePopup::Show(GameMode mode, const std::string& shownStoreId, ProductPtr product) {
    // Set at once, while isActive waits for the end of ShowSteps; between the two the popup counts
    // as open but does not rebuild.
    isOpen = true;
    // A second Show replaces the first, so two sets of steps cannot fill the popup at the same
    // time.
    steps.Stop();
    // The popup's own node is still inactive: the steps run on the shared starter and end with the popup.
    steps = RoutineStarter::Shared().StartChildRoutine(ShowSteps(mode, shownStoreId, std::move(product)),
                                                       "GameModeStorePopup.Show");
}

// Takes the id and product by value, because the coroutine resumes after the caller's arguments
// may be gone. It prepares the tabs, waits a frame, shows the modal, waits again and then fills in
// the offers.
Routine GameModeStorePopup::ShowSteps(GameMode mode, std::string shownStoreId, ProductPtr product) {
    // The popup may be destroyed during a wait; this reference is tested after each one before a
    // member is touched.
    const Ref<GameModeStorePopup> self(this);
    // Prepare.
    gameMode = mode;
    // A mode without a config gets no tabs and no visit tracking, and uiTrackingId keeps its
    // earlier value.
    const ProductDisplayLocationConfig::GameModeStorePopupConfig* config = gameModeStorePopupConfigs.Find(mode);
    if (config != nullptr) {
        uiTrackingId = config->uiTrackingId;
        StoreTrackingUtil::TrackStoreVisit(config->storeTrackingId, *userProgression);
    }
    RenderUtil::DestroyChildren(coinInventoryRoot.Get(), true);
    coinInventories.clear();
    if (auto* counter = RenderUtil::InstantiateBlueprint<GameModeStoreCoinInventory>(coinInventoryBlueprint.Get(),
                                                                                     coinInventoryRoot.Get())) {
        counter->GetNode().SetActive(true);
        coinInventories.push_back(counter);
    }
    tabBarConfig.clear();
    if (config != nullptr) {
        for (const auto& [rarity, tabStoreId] : config->storeIdsByRarity) {
            TabButtonBarButtonConfig tab;
            tab.id = tabStoreId;
            tab.label = MenuSetup::GetRarityDisplayName(rarity);
            tab.locaString = tabStoreId;
            tab.icon = menuSetup->GetItemRaritySprite(rarity);
            tab.redDotConfig = RedDotConfig{.showNumber = false, .location = RedDot::RedDotLocation::StoreTab};
            // The id is captured by value because the callback runs long after this loop has
            // ended.
            tab.onToggleOn = Bind(this, [this, id = tabStoreId] { OnTabToggledOn(id); });
            tabBarConfig.push_back(std::move(tab));
        }
    }
    tabButtonBar->Setup(tabBarConfig, std::string(kAssetBundleGroup));
    storeId = shownStoreId;
    // Held for PopulateTab, which uses it once the offers exist.
    productPendingFocus = std::move(product);
    co_await Wait::NextFrame();
    if (!self) {
        co_return;
    }

    // Show.
    Subscribe();
    // Head, counters and tab selection are ready before the node becomes active. The sections have
    // to wait, as PopulateTab returns unless isActive is set and the node is active.
    ShowTab();
    tabButtonBar->GetNode().SetActive(true);
    // A purchase flow may have hidden the modal through HideModal and not shown it again; opening
    // clears that state.
    if (IsHidden()) {
        UnHideModal();
    }
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, uiTrackingId, kDepth, false, true, false, false, ModalGroup::Popups);
    co_await Wait::NextFrame();
    if (!self) {
        co_return;
    }

    // Populate.
    isActive = true;
    // Has to follow isActive, without which it would return at once.
    PopulateTab();
    ItemProgressionData::onItemAdded.Subscribe(this, [this](const ItemConfig* /*item*/, int /*amount*/, bool /*cheat*/,
                                                            DateTime /*time*/) { UpdateCoinCounters(); });
    // What a purchase pays shows too.
    ItemProgressionData::onItemConsumed.Subscribe(
        this, [this](const ItemConfig* /*item*/, int /*amount*/, DateTime /*time*/) { UpdateCoinCounters(); });
    // PopulateTab may already have opened the lesson through FocusOnProduct; tutorialPopup is then
    // set and this call does nothing.
    TryShowTutorial();
}

// Both events lead to a full rebuild of the current tab. The flag prevents a second subscription
// when Show runs again on an open popup.
void GameModeStorePopup::Subscribe() {
    if (subscribed) {
        return;
    }
    subscribed = true;
    userProgression->userProgressionData.store.onDynamicProductsUpdated.Subscribe(this,
                                                                                  [this] { RebuildCurrentTab(); });
    GlobalEvents::onGameStateSynced.Subscribe(this, [this] { RebuildCurrentTab(); });
}

void GameModeStorePopup::Unsubscribe() {
    // Subscribing has already used userProgression, so the flag also shows that the pointer is
    // set. A popup destroyed without having been shown skips this line.
    if (subscribed) {
        userProgression->userProgressionData.store.onDynamicProductsUpdated.Unsubscribe(this);
    }
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
    ItemProgressionData::onItemAdded.Unsubscribe(this);
    ItemProgressionData::onItemConsumed.Unsubscribe(this);
    subscribed = false;
}

void GameModeStorePopup::RebuildCurrentTab() {
    // A change that arrives before the first fill can be ignored, since PopulateTab reads the
    // products afresh.
    if (!isActive) {
        return;
    }
    ShowTab();
    PopulateTab();
}

// Rebuilds the part above the offers for storeId: counters, texts and the selected tab. It leaves
// the sections alone, so PopulateTab has to follow for the offers to match.
void GameModeStorePopup::ShowTab() {
    RenderUtil::DestroyChildren(coinInventoryRoot.Get(), true);
    // The list holds plain pointers to the counters destroyed above and must be emptied with them,
    // or UpdateCoinCounters would use dead objects.
    coinInventories.clear();
    const int counters = storeId == HeroChallengeStore() ? 3 : 1;
    for (int index = 0; index < counters; ++index) {
        if (auto* counter = RenderUtil::InstantiateBlueprint<GameModeStoreCoinInventory>(coinInventoryBlueprint.Get(),
                                                                                         coinInventoryRoot.Get())) {
            counter->GetNode().SetActive(true);
            coinInventories.push_back(counter);
        }
    }
    UpdateCoinCounters();
    std::string headerTerm;
    std::string descriptionTerm;
    if (GetStringsForStoreId(storeId, headerTerm, descriptionTerm, *gameConfig->productDisplayLocationConfig)) {
        headerText->SetText(LocalizationUtil::GetString(headerTerm));
        descriptionText->SetText(LocalizationUtil::GetString(descriptionTerm));
    }
    // Stays 0, the first tab, if no tab carries storeId.
    int selected = 0;
    for (size_t index = 0; index < tabBarConfig.size(); ++index) {
        if (tabBarConfig[index].id == storeId) {
            selected = static_cast<int>(index);
        }
    }
    if (!tabBarConfig.empty()) {
        tabButtonBar->SetOnToggle(selected);
    }
}

void GameModeStorePopup::UpdateCoinCounters() {
    const ItemConfig* coin = CurrentCurrency();
    const ItemProgressionData& items = userProgression->userProgressionData.items;
    for (GameModeStoreCoinInventory* counter : coinInventories) {
        // A store without a coin shows 0, and a null currency leaves the counter's icon alone.
        counter->Show(coin, coin != nullptr ? items.GetAmountOf(coin) : 0, *menuSetup);
    }
}

void GameModeStorePopup::OnTabToggledOn(const std::string& tabStoreId) {
    // Ignores the store already shown, so selecting its tab from ShowTab cannot start another
    // switch, should that call fire the tab's callback.
    if (!isActive || tabStoreId == storeId) {
        return;
    }
    // Holds its own copy of the id, because it may run after this method has returned.
    const auto run = [this, tabStoreId] {
        steps.Stop();
        steps = RoutineStarter::Shared().StartChildRoutine(SwitchSteps(tabStoreId), "GameModeStorePopup.SwitchTab");
    };
    // An active popup switches at the end of the frame; an inactive one switches right away
    // instead of waiting.
    if (GetNode().IsActiveInHierarchy()) {
        UIUtils::WaitForEndOfFrame(*this, Bind(this, run));
    } else {
        run();
    }
}

// Spreads a switch over frames: the id changes first, the head follows a frame later and the
// offers a frame after that. Another switch, a new Show or Clear stops it through steps.
Routine GameModeStorePopup::SwitchSteps(std::string tabStoreId) {
    const Ref<GameModeStorePopup> self(this);
    storeId = std::move(tabStoreId);
    co_await Wait::NextFrame();
    if (!self) {
        co_return;
    }
    ShowTab();
    co_await Wait::NextFrame();
    if (!self) {
        co_return;
    }
    PopulateTab();
}

void GameModeStorePopup::ClearSections() {
    // The pointers go before the nodes they refer to, so storeSections does not hold a destroyed
    // section.
    storeSections.clear();
    RenderUtil::DestroyChildren(content.Get(), true);
}

// Rebuilds the offers of storeId from current data. Config decides the sections and their order;
// the player's data decides the products in them. It also chooses the slot for the restock timer
// and finishes with either the pending product or the scroll position.
void GameModeStorePopup::PopulateTab() {
    if (!isActive || !GetNode().IsActive()) {
        return;
    }
    StoreUtil::ProductMap visible;
    StoreUtil::ProductMap all;
    UserProgressionData& player = userProgression->userProgressionData;
    // Gives two maps keyed by display location: the products to show and the full set.
    // AddStoreSection receives both.
    StoreUtil::GetStorePopupProducts(storeId, *gameConfig, player, visible, all);
    ClearSections();
    // Without a slot found below, it stays empty and OnFrame writes "-".
    productTimeSlot.reset();
    const DateTime now = TimeManager::ServerTimeUtc();
    bool slotFound = false;
    if (const StoreTabConfig* tab = FirstTab(*gameConfig, storeId); tab != nullptr && sectionBlueprint) {
        for (const StoreSectionConfig& sectionConfig : tab->sections) {
            const StoreUtil::Products* shown = visible.Find(sectionConfig.displayLocation);
            StoreSection* section = StoreUtil::AddStoreSection(
                sectionConfig, *sectionBlueprint, false, shown, all.Find(sectionConfig.displayLocation), *content,
                Bind(this, [this](const ProductPtr& product, StoreSpecialOffer& offer) { OnPurchase(product, offer); }),
                {}, uiTrackingId, std::string(kAssetBundleGroup), this, *userProgression, *gameConfig, *menuSystems);
            // A null section is not kept, yet its shown products still count for the restock timer
            // below.
            if (section != nullptr) {
                section->GetNode().SetActive(true);
                storeSections.push_back(section);
            }
            // The restock timer follows the first product that is in a time slot or on a schedule.
            for (size_t index = 0; !slotFound && shown != nullptr && index < shown->size(); ++index) {
                const ProductPtr& product = (*shown)[index];
                if (product == nullptr) {
                    continue;
                }
                // A product's own active slot goes before its scheduler. If the first product is
                // null, the second has neither and the third has a scheduler, the third sets the
                // timer; slotFound then ends the search for this section and the ones after it.
                if (product->activeTimeSlot) {
                    productTimeSlot = product->activeTimeSlot;
                    slotFound = true;
                } else if (product->scheduler != nullptr) {
                    productTimeSlot = product->scheduler->GetTimeSlot(now);
                    slotFound = true;
                }
            }
        }
    }
    // Makes the next OnFrame write the restock text at once instead of up to a second later.
    secondsToRestockText = 0;
    if (productPendingFocus) {
        // Taken out of the member before use, so a later rebuild does not focus the product and
        // open its purchase again.
        ProductPtr product = std::move(productPendingFocus);
        productPendingFocus = nullptr;
        FocusOnProduct(product);
    } else {
        // Waits for the frame's end, when the new sections are in place. This runs on rebuilds
        // too, so they also reset the scroll position.
        UIUtils::WaitForEndOfFrame(*this, Bind(this, [this] {
            if (scrollView) {
                scrollView->SetVerticalPosition(1);
            }
        }));
    }
}

// Scrolls to the product's offer and starts its purchase straight away. A product found in no
// section has no effect.
void GameModeStorePopup::FocusOnProduct(const ProductPtr& product) {
    // A lesson takes precedence: if it opens, the product is neither scrolled to nor offered for
    // purchase, and it is not remembered for later.
    if (TryShowTutorial()) {
        return;
    }
    for (StoreSection* section : storeSections) {
        StoreSpecialOffer* offer = section->GetStoreSpecialOfferIfPossible(product);
        if (offer == nullptr) {
            continue;
        }
        StartRoutine(
            [](Ref<GameModeStorePopup> popup, Ref<Node> element) -> Routine {
                co_await Wait::Seconds(kFocusScrollSeconds);
                if (popup && element && popup->scrollView) {
                    popup->scrollView->SetVerticalPosition(UIUtils::GetNormalizedVerticalScrollValue2(
                        popup->scrollView.Get(), element.Get(), UIUtils::FocusOn::Middle, 0));
                }
            }(Ref<GameModeStorePopup>(this), Ref<Node>(&offer->GetNode())),
            "GameModeStorePopup.Focus");
        // Does not wait for the scroll; the purchase begins while the routine above is still
        // pending.
        OnPurchase(product, *offer);
    }
}

// Hands the purchase to StoreUtil with callbacks that hide the modal during the flow and bring it
// back afterwards with fresh coin counts.
void GameModeStorePopup::OnPurchase(const ProductPtr& product, StoreSpecialOffer& offer) {
    // A rebuild during the purchase destroys the offer elements, so the callback holds a reference
    // that it can test instead of a plain pointer.
    Ref<StoreSpecialOffer> element(&offer);
    StoreUtil::PurchaseOfferFromStore(
        {.product = product,
         .purchaseContext = PurchaseContext::MultiOfferPopup,
         .purchaseStatusLocator = offer.GetPurchaseStatusLocator(),
         .purchaseStatusView = nullptr,
         .onHide = Bind(this, [this](bool /*hide*/) { HideModal(); }),
         .onShow =
             [popup = Ref<GameModeStorePopup>(this), element] {
                 // The popup can be gone when the purchase flow returns; that case is reported and
                 // ends here.
                 if (!popup) {
                     GrixCrashlytics::TrackError("Prevented null-ref",
                                                 "GameModeStorePopup has been closed and unloaded");
                     return;
                 }
                 popup->UnHideModal();
                 popup->UpdateCoinCounters();
                 // If a rebuild has replaced the element, the update is skipped.
                 if (element) {
                     element->UpdateProduct(false);
                 }
             },
         .onRefreshProduct = {}},
        *gameConfig, universe, *userProgression, *menuSystems, adsManager, soundPlayer, uiTrackingId);
}

// Opens the store's lesson if it is due and returns true just in that case. Holding at least one
// of the store's coins is a condition. A lesson missing from the content returns false without
// being marked as shown, so it can still appear later.
bool GameModeStorePopup::TryShowTutorial() {
    // A lesson already open, or a lock still held on the view, keeps a second one from opening.
    if (viewSemaphore.IsLocked() || tutorialPopup != nullptr) {
        return false;
    }
    const ItemProgressionData& items = userProgression->userProgressionData.items;
    const ItemConfig* coin = CurrentCurrency();
    if (coinInventories.empty() || coin == nullptr || items.GetAmountOf(coin) < 1) {
        return false;
    }
    const MetaTutorials* tutorials = universe != nullptr ? universe->GetMetaTutorials().Get() : nullptr;
    if (tutorials == nullptr) {
        return false;
    }
    FtueProgression& ftue = *userProgression->ftueProgression;
    const ProductDisplayLocationConfig& locations = *gameConfig->productDisplayLocationConfig;
    // The arena's location and the hero challenge stores share one lesson and one shown mark, so
    // seeing it in one of them settles it for the others.
    if (storeId == locations.pvpGameModeStoreProductDisplayLocation || storeId == HeroChallengeStore() ||
        IsStoreOf(ProductDisplayLocationConfig::heroChallengeGameModeStoreStoreIdsByRarity, storeId)) {
        if (!ftue.ShowPvpGameModeStoreTutorial() || tutorials->gameModeStoreTutorial.Get() == nullptr) {
            return false;
        }
        ShowTutorial(tutorials->gameModeStoreTutorial.Get(), "pvp_game_mode_store");
        // Marked right after opening, not on dismissal; leaving the store with the lesson still
        // open counts as having seen it.
        ftue.SetPvpGameModeStoreTutorialShown();
        return true;
    }
    // The guild's lesson tells of its crests: it shows in the store that holds their section, the guild's epic one.
    if (storeId == locations.guildGameModeStoreProductDisplayLocation ||
        ShowsSection(*gameConfig, storeId, locations.guildGameModeStoreProductDisplayLocation)) {
        if (!ftue.ShowGuildGameModeStoreTutorial() || tutorials->guildGameModeStoreTutorial.Get() == nullptr) {
            return false;
        }
        ShowTutorial(tutorials->guildGameModeStoreTutorial.Get(), "guild_game_mode_store");
        ftue.SetGuildGameModeStoreTutorialShown();
        return true;
    }
    // Covers the treasure cave stores of each rarity with one lesson and one mark.
    if (IsStoreOf(ProductDisplayLocationConfig::treasureCavesGameModeStoreStoreIdsByRarity, storeId)) {
        if (!ftue.ShowTreasureCavesGameModeStoreTutorial() ||
            tutorials->treasureCavesGameModeStoreTutorial.Get() == nullptr) {
            return false;
        }
        ShowTutorial(tutorials->treasureCavesGameModeStoreTutorial.Get(), "treasurecaves_game_mode_store");
        ftue.SetTreasureCavesGameModeStoreTutorialShown();
        return true;
    }
    // A store that matches none of the three groups has no lesson.
    return false;
}

void GameModeStorePopup::ShowTutorial(const MetaTutorial* tutorial, const std::string& id) {
    // Locked before the lesson exists. The lock is given back by the callback below, or by Clear
    // if the store closes first.
    viewSemaphore.Lock();
    // The lesson names the coin that the store counts and sells for.
    StringReplaceParameters parameters;
    const ItemConfig* coin = CurrentCurrency();
    parameters.AddParameter("currency", coin != nullptr ? coin->GetDisplayName() : std::string());
    tutorialPopup =
        std::make_unique<BasicPopupContainer>(tutorial, *menuSystems, *menuSetup, heroGearManager, id, &parameters);
    tutorialPopup->Show(Bind(this, [this] {
        viewSemaphore.Release(0.5f);
        // Clear may already have removed the lesson, so the pointer is tested first.
        if (tutorialPopup != nullptr) {
            tutorialPopup->Destroy();
        }
        tutorialPopup.reset();
    }));
}

void GameModeStorePopup::OnFrame() {
    if (!isActive) {
        return;
    }
    // Checked on each active frame, so switching cheat mode takes effect while the store is open.
    cheatsRoot->SetActive(settings != nullptr && settings->IsCheatMode());
    // The semaphore gets its frame time here and nowhere else in this class, so it does not
    // advance while the popup is inactive.
    viewSemaphore.Update(engine::Time::Delta());
    // Limits the label to about one write a second: at 60 frames a second the counter falls from 1
    // to 0 in roughly 60 frames. Unscaled time keeps it going when game time is slowed or stopped.
    secondsToRestockText -= engine::Time::UnscaledDelta();
    if (secondsToRestockText > 0) {
        return;
    }
    secondsToRestockText = 1;
    if (productTimeSlot) {
        const TimeSpan left = productTimeSlot->end - TimeManager::ServerTimeUtc();
        // Between the slot's end and the next rebuild the difference is negative; 5 seconds past
        // the end shows as zero time left, not as -5.
        restockText->SetText(TimeStringUtil::GetPrimaryTimeLeft(left < TimeSpan() ? TimeSpan() : left));
    } else {
        restockText->SetText("-");
    }
}

void GameModeStorePopup::OnBackButtonPressed() {
    // Puts the close off to the end of the frame, so the popup is not torn down inside its own
    // button's press.
    UIUtils::WaitForEndOfFrame(*this, Bind(this, [this] { Close(); }));
}

void GameModeStorePopup::OnModalBackButtonPressed(bool& consume) {
    // The key is used up even when a lesson is open. The store then stays, so one press cannot
    // close it from under the lesson.
    consume = true;
    if (tutorialPopup == nullptr) {
        Close();
    }
}

void GameModeStorePopup::Close() {
    // Clear goes first, so the modal manager updates its stack with the popup already marked
    // closed and its node inactive.
    Clear();
    menuSystems->modalManager.UpdateModalStack();
}

void GameModeStorePopup::Clear() {
    // A store closed under its lesson, as a navigation elsewhere closes it, takes the lesson with it: left standing,
    // the lesson would hold the store's back key at every later opening.
    if (tutorialPopup != nullptr) {
        tutorialPopup->Destroy();
        tutorialPopup.reset();
        viewSemaphore.ReleaseIfLocked();
    }
    // Without this, steps waiting for the next frame would resume and show the popup again after
    // it was closed.
    steps.Stop();
    Unsubscribe();
    isActive = false;
    isOpen = false;
    // A product whose turn had not come is dropped, so the next opening does not start its
    // purchase.
    productPendingFocus = nullptr;
    // The sections were built with this asset bundle group, so they are destroyed before it is
    // unloaded at the end.
    ClearSections();
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

void GameModeStorePopup::Button_CheatAddCurrency() {
    // Adds to the coin of the store now shown; a store without a coin gets nothing.
    if (const ItemConfig* coin = CurrentCurrency()) {
        userProgression->itemProgression->Cheat_AddItem(coin, kCheatCoins, true);
    }
    UpdateCoinCounters();
}

}  // namespace grix
