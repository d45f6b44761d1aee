#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/DurationDto.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/ScheduleDtos.h"

namespace grix {

class Archive;

/// One way to pay: items, or watching an ad.
struct ProductCostConfigDto {
    OrderedMap<std::string, int> costs;  ///< Amounts by item id.
    int amount = 1;                      ///< Multiplies `costs`.
    int increasingCost = 0;
    std::optional<std::vector<int>> varyingCost;
    std::optional<int> bulkAmount;
    bool ad = false;

    void Describe(Archive& archive);
};

struct SubscriptionConfigDto {
    std::string subscriptionId;
    int subscriptionDays = 0;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct ProductContentPresentationConfigDto {
    std::string productPlacementId;
    std::string productVisualizationId;
    int priority = 0;

    void Describe(Archive& archive);
};

struct ProductPromotionalContentConfigDto {
    std::string slotId;
    std::string content;

    void Describe(Archive& archive);
};

/// What a product costs and gives in one hero reward tier, and where it is shown.
struct ProductContentConfigDto {
    std::optional<ProductCostConfigDto> cost;
    std::vector<ProductCostConfigDto> costs;  ///< When not empty, replaces `cost`.
    std::optional<RewardConfigDto> reward;
    int valueDisplay = 0;
    std::string realMoneyProductId;
    std::optional<SubscriptionConfigDto> subscription;
    std::vector<std::string> buffIds;
    std::vector<std::string> tags;
    std::optional<OrderedMap<std::string, std::string>> additionalEffects;
    std::vector<ProductContentPresentationConfigDto> presentations;
    std::vector<ProductPromotionalContentConfigDto> promotionalContents;

    void Describe(Archive& archive);
};

/// Something that can be bought. The server also makes these for offers and live events.
struct ProductConfigDto {
    std::string name;
    std::string type;
    std::string triggerType;
    std::string schedulerId;
    bool hideOutOfStock = false;
    std::optional<CooldownConfigDto> purchaseCooldown;
    std::optional<DurationDto> availableDuration;
    std::optional<TimeSlotConfigDto> activeTimeSlot;
    std::vector<ProductContentConfigDto> contentTiers;
    std::vector<std::string> icons;
    std::optional<LockConfigDto> availabilityLock;
    std::optional<LockConfigDto> autoConsumeLock;
    std::vector<std::string> tags;

    void Describe(Archive& archive);
};

/// Where on which screen a product is shown, and how big.
struct PlacementConfigDto {
    std::string displayLocation;
    std::string size;
    std::string rowSharing;

    void Describe(Archive& archive);
};

struct PromotionalAssetSlotConfigDto {
    std::string slotId;
    std::string assetId;
    std::string assetType;

    void Describe(Archive& archive);
};

struct ProductVisualizationConfigParametersDto {
    bool NotInteractive = false;
    std::string TimerTerm;
    bool HideValueSticker = false;
    bool ShowPurchasePopup = false;
    bool DontAutoshowSpecialOfferPopup = false;
    bool ShowProgressBarOnKeys = false;
    bool ShowCostProgressBar = false;
    bool ForceSmallListOfItems = false;
    bool OnlyShowFeaturedItems = false;
    bool DontAutoCycleDrafts = false;
    bool ShowDraftWidget = false;
    bool ShowDraftWidgetWithItems = false;
    bool DraftWidgetUsesGrid = false;
    bool ChestNotClickable = false;
    std::string RequireAssetBundleGroupId;
    std::string CustomPopupId;
    bool OnlyShowOnAppStart = false;

    void Describe(Archive& archive);
};

/// The template, texts and switches that a product is shown with.
struct ProductVisualizationConfigDto {
    std::vector<PromotionalAssetSlotConfigDto> slots;
    std::vector<FilterConfigDto> featuredItemsFilters;
    std::vector<FilterConfigDto> hiddenItemsFilters;
    std::vector<FilterConfigDto> prioritizedItemsFilters;
    std::string templateId;
    std::string headerTerm;
    std::string itemAmountTextBlueprint;
    std::string promotionalAssetId;
    std::string marketingCallout;
    std::string explanatoryText;
    std::string bannerText1;
    std::string bannerText2;
    bool showChestAsItem = false;
    bool showProgressBar = false;
    bool hideStock = false;
    bool hideTimer = false;
    bool useIconFromTrigger = false;
    std::optional<ProductVisualizationConfigParametersDto> parameters;

    void Describe(Archive& archive);
};

struct StoreSectionConfigParametersDto {
    bool HideOutOfStockProducts = false;
    bool ShowRedDots = false;
    bool HideHeaderBackground = false;
    bool FindItem = false;
    bool ShowRestockingWhenEmpty = false;
    std::string ScrollFocusBehaviour;
    bool ProductLayoutFollowSectionWidth = false;
    int NumInvisibleProductSpacers = 0;

    void Describe(Archive& archive);
};

struct StoreSectionConfigDto {
    std::string header;
    std::optional<std::string> timer;
    bool refreshDaily = false;
    std::vector<std::string> displayLocations;
    std::optional<StoreSectionConfigParametersDto> parameters;

    void Describe(Archive& archive);
};

struct StoreTabConfigParametersDto {
    std::string tabVisualId;
    std::string storeId;

    void Describe(Archive& archive);
};

struct StoreTabConfigDto {
    std::string tabId;
    std::string header;
    std::string item;
    std::optional<std::vector<std::optional<StoreSectionConfigDto>>> sections;
    std::optional<StoreTabConfigParametersDto> parameters;

    void Describe(Archive& archive);
};

/// A store screen: tabs of sections.
struct StoreLayoutConfigDto {
    std::optional<std::vector<StoreTabConfigDto>> tabs;

    void Describe(Archive& archive);
};

/// The "store" section of the game config.
struct StoreConfigDto {
    /// The platform's product ids by store, then by app id or "default", then by our product id.
    OrderedMap<std::string, OrderedMap<std::string, OrderedMap<std::string, std::string>>> appRealMoneyProducts;
    OrderedMap<std::string, ProductConfigDto> products;
    std::optional<OrderedMap<std::string, PlacementConfigDto>> productPlacements;
    std::optional<OrderedMap<std::string, ProductVisualizationConfigDto>> productVisualizations;
    std::optional<OrderedMap<std::string, StoreLayoutConfigDto>> storeLayouts;

    void Describe(Archive& archive);
};

}  // namespace grix
