#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameMode.h"
#include "content/Rarity.h"
#include "content/schedules/TimeSlot.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix::engine {
class Label;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class AdsManager;
class BasicPopupContainer;
class GameConfig;
class GameModeStoreCoinInventory;
class HeroGearManager;
struct ItemConfig;
class MenuSetup;
class MenuSystems;
class RedDot;
class Settings;
class SoundPlayer;
class StoreSection;
class StoreSpecialOffer;
class UserProgression;
class UserProgressionData;
struct MetaTutorial;
struct Product;
struct Universe;

/// The button on a game mode's menu that shows the coin the player can spend there and opens the mode's coin store.
class GameModeStoreButton : public Component {
public:
    void Describe(Archive& archive) override;

    /// Picks the store and coin of the mode (`Rarity::Poor` for the best of the mode), shows the coin's icon and
    /// binds the badge to all the mode's stores.
    void Show(GameMode mode, const GameConfig& config, UserProgressionData& record, const MenuSetup& setup,
              MenuSystems& registry, const std::string& assetBundleGroup, Rarity rarity);
    /// Only picks the store and coin again.
    void InitValues(GameMode mode, Rarity rarity);
    void SetInteractible(bool value) { interactible = value; }
    void OnPressed();

    /// The stores of the mode in table order, the one to open for the rarity and its coin. Any mode without coin
    /// stores logs an error and gives neither.
    static void GetBestStoreIdAndCurrency(GameMode mode, Rarity rarity, const GameConfig& config,
                                          const UserProgressionData& record, std::vector<std::string>& allStoreIds,
                                          std::string& bestStoreId, const ItemConfig*& bestCurrency);

    GameMode GetGameMode() const { return gameMode; }
    const std::string& DisplayLocationToOpen() const { return displayLocationToOpen; }
    const ItemConfig* Currency() const { return currency; }

    Ref<Node> iconContainer;
    OptionalRef<RedDot> redDot;

private:
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    GameMode gameMode = GameMode::Campaign;
    std::string displayLocationToOpen;
    std::vector<std::string> allDisplayLocationsInStore;
    const ItemConfig* currency = nullptr;
    bool interactible = true;
};

/// A game mode's coin stores in one popup: a tab for each rarity store of the mode, the coins held, the time to the
/// next restock, a first-visit tutorial for some modes and, in developer builds, a button that adds coins.
class GameModeStorePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using ProductPtr = std::shared_ptr<const Product>;

    static constexpr std::string_view kAssetBundleGroup = "GameModeStorePopup";
    static constexpr int kDepth = 450;
    /// The coins that the developers' button adds.
    static constexpr int kCheatCoins = 5;
    /// From the start of a focus to the scroll to its product.
    static constexpr float kFocusScrollSeconds = 0.4f;

    GameModeStorePopup();
    ~GameModeStorePopup() override;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, UserProgression& progression, const MenuSetup& setup, const Universe* catalogue,
              const GameConfig& config, Settings* userSettings, SoundPlayer* sound, AdsManager* ads,
              HeroGearManager* gearManager);
    /// Opens on the mode's store `storeId` over three frames; a product, when given, is focused and its purchase
    /// started.
    void Show(GameMode mode, const std::string& shownStoreId, ProductPtr product);

    void Close() override;
    bool IsOpen() const override { return IsOpen(false) || isOpen; }
    void OnModalBackButtonPressed(bool& consume) override;
    void OnModalClosedInSnapshot() override { Clear(); }
    bool ReleasesInSnapshot() const override { return true; }

    void OnBackButtonPressed();
    void Button_CheatAddCurrency();

    /// The header and description terms of a store id; false for one that has none.
    static bool GetStringsForStoreId(const std::string& storeId, std::string& headerTerm, std::string& descriptionTerm,
                                     const ProductDisplayLocationConfig& config);
    /// The coin of the store at `index` of the rarity stores that show the location; for the id of a rarity store
    /// itself, that store's coin at index 0. Null without one.
    static const ItemConfig* GetCurrency(const std::string& productDisplayLocation, int index,
                                         const GameConfig& gameConfig);

    const std::string& StoreId() const { return storeId; }
    bool IsActive() const { return isActive; }
    const std::vector<StoreSection*>& Sections() const { return storeSections; }
    const std::vector<GameModeStoreCoinInventory*>& CoinInventories() const { return coinInventories; }
    const std::vector<TabButtonBarButtonConfig>& TabBarConfig() const { return tabBarConfig; }
    bool IsShowingTutorial() const { return tutorialPopup != nullptr; }
    const std::optional<TimeSlot>& RestockTimeSlot() const { return productTimeSlot; }
    /// The tracking id of the mode shown last.
    static const std::string& UiTrackingId() { return uiTrackingId; }

    Ref<Node> cheatsRoot;
    Ref<TabButtonBar> tabButtonBar;
    Ref<Node> coinInventoryBlueprint;
    Ref<Node> coinInventoryRoot;
    Ref<engine::Label> headerText;
    Ref<engine::Label> descriptionText;
    Ref<Node> content;
    Ref<engine::Label> restockText;
    Ref<Node> sectionBlueprint;
    OptionalRef<engine::ScrollView> scrollView;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    Routine ShowSteps(GameMode mode, std::string shownStoreId, ProductPtr product);
    Routine SwitchSteps(std::string tabStoreId);
    void OnTabToggledOn(const std::string& tabStoreId);
    void ShowTab();
    void PopulateTab();
    void RebuildCurrentTab();
    void UpdateCoinCounters();
    void FocusOnProduct(const ProductPtr& product);
    void OnPurchase(const ProductPtr& product, StoreSpecialOffer& offer);
    bool TryShowTutorial();
    void ShowTutorial(const MetaTutorial* tutorial, const std::string& id);
    void ClearSections();
    void Clear();
    void Subscribe();
    void Unsubscribe();
    const ItemConfig* CurrentCurrency() const;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    AdsManager* adsManager = nullptr;
    Settings* settings = nullptr;
    ViewSemaphore viewSemaphore;

    GameMode gameMode = GameMode::Campaign;
    std::string storeId;
    bool isActive = false;
    bool isOpen = false;
    bool subscribed = false;
    ProductPtr productPendingFocus;
    std::vector<GameModeStoreCoinInventory*> coinInventories;
    std::vector<TabButtonBarButtonConfig> tabBarConfig;
    std::vector<StoreSection*> storeSections;
    std::unique_ptr<BasicPopupContainer> tutorialPopup;
    std::optional<TimeSlot> productTimeSlot;
    float secondsToRestockText = 0;
    RoutineHandle steps;

    static inline std::string uiTrackingId;
    static inline OrderedMap<GameMode, ProductDisplayLocationConfig::GameModeStorePopupConfig>
        gameModeStorePopupConfigs;
};

}  // namespace grix
