#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/Universe.h"
#include "content/store/ProductState.h"
#include "content/store/UiComposerCommands.h"
#include "core/engine/IntervalScheduler.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/widgets/rewards/RewardVisualConfig.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class ChestDetailsPopupHolder;
class GameConfig;
class ItemProgressElement;
class MenuSetup;
class MenuSystems;
class OfferItemsSection;
class Settings;
class SpecialOfferDraftChestWidget;
class SpecialOfferLayoutTemplate;
class TimerWidget;
class UserProgression;
class UserProgressionData;
struct Product;
struct ProductVisualizationConfig;
struct StandardItems;

/// The texts and switches of an offer's panel, composed with the offer's named parameters.
struct PanelVisual {
    std::string headerTerm;
    std::string promotionalAssetId;
    std::vector<UiComposerTargetCommand> promotionalAssetSlots;
    std::string marketingCallOutTerm;
    std::string explanatoryTerm;
    std::string iconId;
    bool showTimer = false;
    bool notInteractive = false;
    std::string timerTerm;
    bool hideValueSticker = false;
    /// The named texts of the offer, replaced in place on every refresh.
    StringReplaceParameters parameters;

    std::string GetHeaderText() const;
    std::string GetMarketingCallOutText() const;
    std::string GetExplanatoryText() const;
    /// The timer term, or the time left alone without one.
    std::string GetTimerText() const;
};

/// How one product is drawn at one display location in one state: the template, its panel and the item block.
struct ProductVisual {
    PanelVisual panelVisual;
    /// The template to instantiate; null when the catalogue has none.
    SpecialOfferLayoutTemplate* templateBlueprint = nullptr;
    bool useIconFromTrigger = false;
    RewardVisualConfig rewardVisualConfig;
    bool showStock = false;
    bool showCostProgressBar = false;
    bool showPurchasePopup = false;
};

/// Colour overrides of one template, applied to its promotional asset once that has loaded. Colours are RGBA 0..1.
class SpecialOfferLayoutTemplateModifier : public Component {
public:
    void Describe(Archive& archive) override;

    bool overrideTopBarBgColors = false;
    Color topBarBgTopLeft = Color::White();
    Color topBarBgTopRight = Color::White();
    Color topBarBgBottomLeft = Color::White();
    Color topBarBgBottomRight = Color::White();
    bool overrideHeaderTextColor = false;
    Color headerTextColor = Color::White();
    Color headerTextOutlineColor = Color::Black();
    bool overrideExplanatoryTextColor = false;
    Color explanatoryTextColor = Color::White();
    Color explanatoryTextOutlineColor = Color::Black();
    bool overrideMarketingTextColor = false;
    Color marketingTextColor = Color::White();
    Color marketingTextOutlineColor = Color::Black();
    bool overrideTimerTextColor = false;
    Color timerTextColor = Color::White();
    Color timerTextOutlineColor = Color::Black();
    bool overrideChestLevelTextColor = false;
    Color chestLevelTextColor = Color::White();
    Color chestLevelTextOutlineColor = Color::Black();
    bool overrideBannerColor = false;
    Color bannerImageColor = Color::White();
    Color bannerTextColor = Color::White();
    Color bannerTextOutlineColor = Color::Black();
};

/// The designed layout of one special offer, wherever it shows: the offer popup, an offer tile of the store, a poster.
/// The content picks the template for the product and the place; this fills it from the product: header, marketing
/// call-out, timer, stock, the item block, the value sticker, the chest details and the promotional art, whose texts
/// are all composed with the offer's named parameters and refreshed once a second.
class SpecialOfferLayoutTemplate : public Component {
public:
    ~SpecialOfferLayoutTemplate() override;

    void Describe(Archive& archive) override;

    /// The product's visual for the location and state; nothing, with a logged error, when the content shows it
    /// nowhere there.
    static std::optional<ProductVisual> GetOfferVisual(const std::shared_ptr<const Product>& product,
                                                       const Universe::OfferTrigger* trigger,
                                                       const std::string& productDisplayLocation,
                                                       ProductState productState, const GameConfig& gameConfig,
                                                       const UserProgressionData& userProgressionData,
                                                       const Universe& universe);
    static PanelVisual GetPanelVisual(const ProductVisualizationConfig& productVisualizationConfig);
    /// Null when the location is empty or the product's tier has no presentation there.
    static const ProductVisualizationConfig* GetProductVisualizationConfig(const Product& product,
                                                                           ProductState productState,
                                                                           const std::string& productDisplayLocation,
                                                                           int heroLevel);

    /// Fills a freshly instantiated template. `menuSystems` and `userProgression` may be null for a view without
    /// menus.
    void Show(std::shared_ptr<const Product> product, const Universe::OfferTrigger* trigger,
              const ProductVisual& productVisual, const std::string& productDisplayLocation, const MenuSetup& menuSetup,
              MenuSystems* menuSystems, const Universe& universe, const GameConfig& gameConfig,
              UserProgression* userProgression, UserProgressionData& userProgressionData,
              const std::string& assetBundleGroup, Settings* settings);
    /// The parameters and texts again; `fullRefresh` also the static texts, the stock and the equipment states.
    void RefreshState(bool fullRefresh);
    void OnChestDetailsButton();

    static int GetStock(const Product& product, const UserProgressionData& userProgressionData);
    static int GetPurchaseAmount(const Product& product, int heroLevel);
    /// The minimum alone when it is not below the maximum, else the range kept on one line.
    static std::string GetAmount(int min, int max);
    static std::string ItemListToString(const std::vector<ProductItem>& items, const StandardItems* standardItems,
                                        const GameConfig& gameConfig);
    static std::string ItemListToIdList(const std::vector<ProductItem>& items);
    /// The creature, mold or dust parameters of the item; false for any other item.
    static bool AddItemToStringParameters(const ItemConfig* item, StringReplaceParameters& parameters);
    static void AddMainItemParameters(const std::optional<ProductItem>& mainItem, StringReplaceParameters& parameters);
    static void AddParameter(StringReplaceParameters& parameters, std::string_view name, std::string_view value);
    static void UpdateAdParameters(const Product& product, StringReplaceParameters& parameters,
                                   const UserProgressionData& userProgressionData);
    /// "#RRGGBBAA".
    static std::string TC(const Color& colour);
    static UiComposerTargetCommand CreateModifier(const std::vector<Node*>& targets,
                                                  const std::vector<std::string>& modifiers);
    static UiComposerTargetCommand CreateModifier(Node* target, const std::vector<std::string>& modifiers);

    /// Every enabled template rebuilds itself once, on its next frame.
    static void Debug_SetDirty(const std::shared_ptr<const Product>& product,
                               const std::string& productDisplayLocation);
    static int RefCount() { return refCount; }

    const std::shared_ptr<const Product>& GetProduct() const { return product; }
    const ProductVisual* GetProductVisual() const { return productVisual ? &*productVisual : nullptr; }
    int GetPurchaseAmount() const { return purchaseAmount; }
    const std::vector<UiComposerTargetCommand>& WidgetSlots() const { return widgetSlots; }

    OptionalRef<Node> marketingCallOutGroup;
    OptionalRef<engine::Label> marketingCallOut;
    OptionalRef<Node> topBarGroup;
    OptionalRef<Node> headerIconGroup;
    std::vector<Ref<Node>> topBarGradients;
    OptionalRef<engine::UiImage> headerIcon;
    OptionalRef<engine::Label> header;
    OptionalRef<Node> valueStickerHolder;
    OptionalRef<Node> promotionalAssetRoot;
    OptionalRef<OfferItemsSection> offerItemsSection;
    OptionalRef<engine::Label> explanationText;
    OptionalRef<Node> stockGroup;
    OptionalRef<engine::Label> stockText;
    OptionalRef<Node> timerGroup;
    OptionalRef<TimerWidget> timeLeftWidget;
    OptionalRef<Node> infoButton;
    OptionalRef<ChestDetailsPopupHolder> chestDetailsPopupHolder;
    OptionalRef<Node> productCurrencyInventoryHolder;
    OptionalRef<Node> draftWidgetLocatorFree;
    OptionalRef<engine::Label> chestLevelText;
    OptionalRef<engine::Label> debugText;
    OptionalRef<Node> purchaseStatusLocator;
    OptionalRef<Node> purchasedEffectLocator;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void ComposePromotionalAsset();
    std::vector<UiComposerTargetCommand> ColourOverrides() const;
    void UpdateTimerAndProgress();
    void UpdateDebugText();
    ItemProgressElement* CostInventory() const;
    const UserProgressionData& Player() const { return *userProgressionData; }

    static int refCount;
    static int dirty;

    std::shared_ptr<const Product> product;
    const Universe::OfferTrigger* trigger = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    std::string assetBundleGroup;
    std::optional<ProductVisual> productVisual;
    std::unique_ptr<UiComposer> uiComposer;
    std::vector<UiComposerTargetCommand> widgetSlots;
    OptionalRef<SpecialOfferDraftChestWidget> draftWidget;
    std::string productDisplayLocation;
    Settings* settings = nullptr;
    OptionalRef<ItemProgressElement> costInventoryElement;
    std::vector<Ref<Node>> bannerTextObjects;
    bool isInitialized = false;
    bool hasTimeLeftWidget = false;
    bool hasDebugText = false;
    bool enabledCounted = false;
    IntervalScheduler refreshScheduler{1};
    int purchaseAmount = 1;
};

}  // namespace grix
