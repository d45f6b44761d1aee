#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/items/ItemVisuals.h"
#include "content/store/Cost.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"

namespace grix::engine {
class Button;
class Graphic;
class Label;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class SpecialOfferButtons;

class AdsManager;
class EligibleCreaturesList;
class GameConfig;
class ItemIcon;
class ItemProgressElement;
class LootChestView;
class MenuSetup;
class MenuSystems;
class Settings;
class SliderWidget;
class UnitProgressBar;
class UserProgression;
class UserProgressionData;
struct ChestConfig;
struct ItemConfig;
struct Product;
struct Reward;
struct Universe;

/// What a store element shows of one product or reward, made once per showing.
class StoreElementConfig {
public:
    GRIX_NESTED_ENUM(CostType, Reward = 0, NotReward = 1);

    /// A product with its price, at the player's hero level.
    StoreElementConfig(const std::shared_ptr<const Product>& product, bool amountOnIcon, bool showCantAfford,
                       const Universe* universe, const GameConfig& gameConfig, const UserProgressionData& player);
    /// A reward without price, to open.
    StoreElementConfig(const std::shared_ptr<const Reward>& reward, const Universe* universe,
                       const GameConfig& gameConfig, const UserProgressionData& player);

    std::string name;
    /// The chest's tier line or gold range.
    std::string subText;
    int amount = 0;
    std::string amountText;
    CostType costType = CostType::Reward;
    /// The price of the smallest amount.
    Cost cost;
    const ChestConfig* chest = nullptr;
    const engine::Sprite* sprite = nullptr;
    const Node* spriteBlueprint = nullptr;
    int itemIconAmount = 0;
    const ItemConfig* itemConfig = nullptr;
    ItemVisuals itemVisuals;
    bool hasItemVisuals = false;
    /// A creature stone.
    bool showAsSunGem = false;
    bool requiresOnline = false;
    std::shared_ptr<const Reward> reward;
    bool showCantAfford = false;
    const GameConfig* gameConfig = nullptr;

private:
    void SetData(const Product* product, const Reward* shownReward, bool showAmountOnItemIcon, const Universe* universe,
                 const UserProgressionData& player, int heroLevel);
};

/// The product tile of the purchase popup: one product with its prices, stock, owned amount and the buttons that buy
/// one, a bulk or a chosen amount, or one reward to open. It never buys by itself: a tap (confirmed first for gems
/// where the product asks for it) goes to its host through `onPurchase` or `onMultiBuy`.
class StoreElement : public Component {
public:
    using VoidFunction = std::function<void()>;
    using MultiBuy = std::function<void(int amount)>;

    static constexpr std::string_view kDefaultPromotionalAsset = "purchase_popup_default";
    static constexpr std::string_view kUnavailableKeyword = "UNAVAILABLE";
    static constexpr std::string_view kUnavailableColorProperty = "_UnavailableColor";
    static constexpr std::string_view kDraftChestTag = "DraftChestRewardVisualization";
    /// A slider amount above this share of what can be afforded asks for a second tap.
    static constexpr float kSliderConfirmShare = 0.3f;

    void Describe(Archive& archive) override;

    void Init(const Universe* universe, const GameConfig& gameConfig, UserProgression& userProgression,
              const MenuSetup& menuSetup, MenuSystems& menuSystems, Settings* settings, AdsManager* adsManager);
    void ShowProduct(std::shared_ptr<const Product> product, const std::string& productDisplayLocation,
                     VoidFunction onPurchase, MultiBuy onMultiBuy, bool displayStock, bool opensPopup,
                     bool amountOnIcon, bool showCantAfford, const std::string& uiTrackingId,
                     const std::string& assetBundleGroup, int amountHack, bool allowOpeningMaxRanked);
    void ShowReward(std::shared_ptr<const Reward> reward, VoidFunction onPurchase, const std::string& assetBundleGroup,
                    bool locked, bool draftChestVisualization);

    /// Refreshes everything after a purchase or a change; `incremental` plays the gain animations.
    void UpdateProduct(bool incremental);
    /// The multi purchase the player chose: the slider's amount, else the bulk.
    bool CanAfford() const { return multiBuyWithSlider ? canAffordMulti : canAffordBulk; }
    bool CanAffordProduct(int amount) const;
    int GetStock() const;
    int GetBulkBuyAmount() const;
    int GetMaxAffordAmount() const;
    bool OutOfStock() const;
    /// Of the shown item; 0 without one.
    int GetOwnedAmount() const;
    void CountUpOwnedAmountText(int purchasedAmount, float duration);
    void Release();
    void SetIsClaimingReward(bool claiming);
    bool IsClaimingReward() const { return isClaimingReward; }
    void SetIsOnlineReward(bool online) { isOnlineReward = online; }
    bool IsMultiBuyWithSlider() const { return multiBuyWithSlider; }

    const std::shared_ptr<const Product>& GetProduct() const { return product; }
    /// A product priced in money: never for sale in this game.
    bool IsForSale() const { return forSale; }
    /// Where the purchase status view stands: beside the buy button.
    Node* GetPurchaseStatusLocator() const;
    bool IsConfirming() const { return isConfirming; }
    int GetSliderAmount() const;
    const CostAmount& GetSinglePurchaseCost() const { return singlePurchaseCost; }
    const CostAmount& GetBulkPurchaseCost() const { return bulkPurchaseCost; }

    void Buy();
    void BuyBulk();
    void OnCancelBuyWithSlider();
    void OnSummonButton();

    // Widgets of the template.
    Ref<engine::Label> header;
    OptionalRef<engine::Label> tier;
    OptionalRef<Node> outOfStockText;
    OptionalRef<Node> outOfStockOfflineIcon;
    OptionalRef<engine::Button> buyButton;
    OptionalRef<engine::Button> buyBulkButton;
    OptionalRef<engine::Button> openButton;
    /// The buy area of a product that a watched video pays for.
    OptionalRef<Node> buyWithAdButton;
    OptionalRef<Node> itemContainer;
    OptionalRef<engine::Label> costText;
    OptionalRef<engine::Label> bulkCostText;
    OptionalRef<engine::Label> buyText;
    OptionalRef<engine::Label> buyBulkText;
    OptionalRef<engine::Label> buyBulkDiscountText;
    std::vector<Ref<Node>> freeTexts;
    OptionalRef<Node> costGroup;
    OptionalRef<Node> amountGroup;
    OptionalRef<engine::Label> amountText;
    OptionalRef<engine::UiImage> costIcon;
    OptionalRef<engine::UiImage> bulkCostIcon;
    OptionalRef<LootChestView> lootChestView;
    OptionalRef<Node> itemView;
    OptionalRef<UnitProgressBar> unitProgressBar;
    OptionalRef<UnitProgressBar> gemTransmutationProgressBar;
    OptionalRef<Node> unitProgressBarGroup;
    OptionalRef<Node> gemTransmutationProgressBarGroup;
    OptionalRef<Node> transmutationFloatTextContainer;
    OptionalRef<SliderWidget> sliderWidget;
    OptionalRef<Node> cancelSliderPurchaseGroup;
    OptionalRef<Node> gemTransmutationEffectLocator;
    OptionalRef<Node> buyButtonNoConnection;
    OptionalRef<Node> buyButtonSpinner;
    OptionalRef<Node> buyBulkButtonNoConnection;
    OptionalRef<Node> buyBulkButtonSpinner;
    OptionalRef<Node> openButtonNoConnection;
    OptionalRef<Node> openButtonSpinner;
    /// Where the chest-key inventory is made.
    OptionalRef<Node> chestCurrencyInventoryHolder;
    OptionalRef<engine::Label> itemDescription;
    OptionalRef<engine::Label> ownedAmountText;
    OptionalRef<Node> ownedCostItemAmount;
    OptionalRef<engine::Label> ownedAmountCostText;
    /// The item of the price whose holding `ownedAmountCostText` counts.
    OptionalRef<engine::UiImage> ownedCostIcon;
    OptionalRef<Node> promotionalAssetRoot;
    /// Shown in place of the buy buttons for a price in money.
    OptionalRef<Node> notForSaleText;
    Color unavailableColor = Color(0.45f, 0.45f, 0.45f, 1);
    OptionalRef<Node> customAmountTextBlueprint;
    OptionalRef<engine::Label> debugValueText;
    OptionalRef<Node> marketingCalloutGroup;
    OptionalRef<engine::Label> marketingCalloutText;
    OptionalRef<Node> explanatoryTextGroup;
    OptionalRef<engine::Label> explanatoryText;
    OptionalRef<EligibleCreaturesList> eligibleCreaturesList;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Show(std::shared_ptr<const Product> shownProduct, std::unique_ptr<StoreElementConfig> shownConfig,
              const std::string& productDisplayLocation, VoidFunction purchase, bool showStock, bool locked,
              bool allowOffline, const std::string& trackingId, const std::string& group, int hack,
              bool allowMaxRanked);
    void Populate(bool animateChest);
    /// The offer buy area of a product that a watched video pays for, when the template has one.
    SpecialOfferButtons* AdButtons() const;
    void SetDimmedOut(bool dimmedOut, Node* model);
    void UpdateCosts();
    void UpdateCreatureGems(bool incremental);
    void ShowSummonSequence(const struct UnitTypeConfig* unit, int owned, int amount);
    void SetSinglePrice(const CostAmount& cost);
    void SetBulkPrice(const CostAmount& cost);
    void SetUndiscountedPrice(std::optional<int> amount);
    void ActivateBuyWithSliderVisuals();
    void DeactivateBuyWithSliderVisuals();
    void UpdateCostTextColor();
    void UpdateBuyButton();
    void UpdateOwnedAmountText();
    /// Writes the holding of the single price's item into `ownedAmountCostText` when it changed.
    void UpdateOwnedCostText();
    void OnBuyWithSlider();
    void ConfirmSliderPurchase();
    void UpdateDebugText();
    int HeroLevel() const;
    bool IsProductLocked() const;
    Color BuyButtonColor() const;
    Routine SummonSequence();
    UserProgressionData& Player() const;

    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Universe* universe = nullptr;
    /// How the content presents the product at the tile's display location; none without one.
    std::optional<ProductVisual> productVisual;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    AdsManager* adsManager = nullptr;
    OptionalRef<ItemProgressElement> chestKeyInventory;

    std::shared_ptr<const Product> product;
    std::unique_ptr<StoreElementConfig> config;
    VoidFunction onPurchase;
    MultiBuy onMultiBuy;
    OptionalRef<ItemIcon> resultIcon;
    std::string assetBundleGroup;
    int amountHack = 1;
    std::string uiTrackingId;

    bool unavailable = false;
    bool wasUnavailable = false;
    bool canAffordProduct = true;
    bool canAffordBulk = true;
    bool canAffordMulti = true;
    bool buttonsEnabled = true;
    Color currentBuyButtonColor = Color::White();
    /// The buy button's face, whose tint the button sets for its state: a disabled button's price is dimmed with it.
    OptionalRef<engine::Graphic> buyButtonCanvasRenderer;
    int stock = 0;
    /// The holding of the single price's item that `ownedAmountCostText` last wrote; -1 before the first write.
    int shownCostHeld = -1;
    bool displayStock = false;
    bool locked = false;
    bool allowButtonPressOffline = false;
    bool isClaimingReward = false;
    bool isOnlineReward = false;
    bool opensPopup = false;
    bool multiBuyWithSlider = false;
    bool reShowGameModeStorePopupAfterSummon = false;
    bool allowOpeningMaxRanked = false;
    bool draftChestVisualization = false;
    bool isConfirming = false;
    bool forSale = true;
    bool soldOut = false;
    int confirmedSliderAmount = 0;
    CostAmount singlePurchaseCost;
    CostAmount bulkPurchaseCost;
    CostAmount sliderPurchaseCost;
};

}  // namespace grix
