/*
 * Reads the store's records: placements, visualizations, costs, real money product ids and whole
 * products. ParseProduct is the main path; it builds one ProductContentTier for each tier record,
 * and each tier gathers its costs, reward, subscription, effects, presentations and promotional
 * contents through the helpers above it. These look up schedulers, placements, visualizations and
 * reward tiers in the game config, so those must be read before any product. Bad parts such as a
 * refused cost or an unknown visualization are logged and left out, while the rest of the product
 * is still built.
 */
#include "content/parser/ProductReaders.h"

#include <algorithm>
#include <array>

#include "content/parser/FilterReaders.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/ScheduleReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/parser/TagsParser.h"
#include "content/store/PlacementConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

/// The additional effects that only the server acts on.
constexpr std::array<std::string_view, 5> kServerEffects = {"start_encounter_token", "refill_hp",
                                                            "unlock_custom_wardrobe_slot", "unlock_equipment_variant",
                                                            "unlock_equipment_variant_only"};

// Only an empty type takes the caller's default. Text that is present never does, so a misspelt
// type is not mistaken for the default one.
ProductType GetProductType(std::string_view type, ProductType defaultType) {
    return type.empty() ? defaultType : GetEnum(type, ProductType::Unknown);
}

/// A cost that is refused is left out.
std::vector<ProductCost> GetProductCosts(const GameConfig& gameConfig, const ProductContentConfigDto& dto,
                                         std::string_view logHint) {
    std::vector<ProductCost> costs;
    const auto add = [&](const std::optional<ProductCostConfigDto>& costDto) {
        if (auto cost = GetProductCost(gameConfig, costDto, dto.realMoneyProductId, logHint)) {
            costs.push_back(std::move(*cost));
        }
    };

    // The single cost counts only when the list is empty; with both present it is ignored. With
    // neither, the absent cost still goes through add, so GetProductCost logs the tier as having
    // no cost.
    if (dto.costs.empty()) {
        add(dto.cost);
    }
    // Refused entries close up: amounts of 0 and 5 give a list with one cost, the 5, so positions
    // here need not match those in the record.
    for (const ProductCostConfigDto& costDto : dto.costs) {
        add(costDto);
    }
    return costs;
}

// A subscription without an id of its own goes by the product's id.
std::optional<Subscription> GetSubscription(const GameConfig& gameConfig,
                                            const std::optional<SubscriptionConfigDto>& dto,
                                            const std::string& productId) {
    if (!dto) {
        return std::nullopt;
    }
    return Subscription{
        .subscriptionId = dto->subscriptionId.empty() ? productId : dto->subscriptionId,
        .numDays = dto->subscriptionDays,
        .reward = GetReward(gameConfig, dto->reward, productId),
    };
}

// Absent effects give nullopt, while a present but empty map gives a default effects object, so
// callers can tell the two apart.
std::optional<ProductContentAdditionalEffects> GetAdditionalProductEffects(
    const std::optional<ById<std::string>>& values) {
    if (!values) {
        return std::nullopt;
    }

    ProductContentAdditionalEffects effects;
    for (const auto& [key, value] : *values) {
        if (key == "add_bounty_attempt") {
            // The fallback of 0 is handed to GetInt along with the text, as the effect's value
            // arrives as a string.
            effects.numBountyAttempts = GetInt(value, 0);
        } else if (std::ranges::count(kServerEffects, key) == 0) {
            // A key that neither this function nor the server list knows is logged and skipped;
            // the other effects are kept. A new effect for the server alone has to be added to
            // kServerEffects, with the array's size raised to match, or it ends up here.
            ZTLogger::LogError("Unknown product additional effect: {}:{}", key, value);
        }
    }
    return effects;
}

// A presentation needs both its placement and its visualization; if either is missing, it is
// dropped and the others stay.
ProductPresentationsConfig GetProductPresentations(const std::vector<ProductContentPresentationConfigDto>& dtos,
                                                   const GameConfig& gameConfig) {
    ProductPresentationsConfig config;
    for (const ProductContentPresentationConfigDto& dto : dtos) {
        const PlacementConfig* placement = gameConfig.GetProductPlacement(dto.productPlacementId);
        if (placement == nullptr) {
            continue;
        }
        // The lookup gets false and the failure is logged here instead, under the visualization's
        // id.
        const auto* visualization = gameConfig.GetProductVisualization(dto.productVisualizationId, false);
        if (visualization == nullptr) {
            ZTLogger::LogError("Failed to find product visualization: {}", dto.productVisualizationId);
            continue;
        }

        config.displayLocations.insert(placement->displayLocation);
        // Grouped by display location, not by placement: two placements that share a location add
        // to the same entry. The location is recorded in displayLocations only here, after both
        // lookups succeeded, so each location listed there has at least one presentation.
        config.presentations[placement->displayLocation].Add({placement, visualization, dto.priority});
    }
    return config;
}

ProductPromotionalContentConfig GetProductPromotionalContent(const ProductPromotionalContentConfigDto& dto,
                                                             const GameConfig& gameConfig) {
    using Slot = ProductPromotionalContentConfig::Slot;

    ProductPromotionalContentConfig content{.slot = GetEnum(dto.slotId, Slot::Item)};
    // The slot decides how the content string is read: as an item id, as a unit id or as plain
    // text. Just the matching field is filled, so readers should check slot before using one.
    switch (content.slot) {
        case Slot::Item:
            content.item = gameConfig.GetItem(dto.content);
            break;
        case Slot::Creature:
            content.unit = gameConfig.GetUnit(dto.content);
            break;
        case Slot::Param:
            content.paramValue = dto.content;
            break;
    }
    return content;
}

// The product's id is passed down as the log hint and as the fallback subscription id. Messages
// therefore name the product but not which of its tiers is at fault.
ProductContentTier GetProductContentTier(const ProductContentConfigDto& dto, const GameConfig& gameConfig,
                                         const std::string& productId) {
    ProductContentTier tier{
        .costs = GetProductCosts(gameConfig, dto, productId),
        .reward = GetReward(gameConfig, dto.reward, productId),
        .valueDisplay = dto.valueDisplay,
        .subscription = GetSubscription(gameConfig, dto.subscription, productId),
        .buffIds = dto.buffIds,
        .tags = TagsParser::GetExplicitTags(dto.tags),
        .additionalEffects = GetAdditionalProductEffects(dto.additionalEffects),
        .presentations = GetProductPresentations(dto.presentations, gameConfig),
    };
    for (const ProductPromotionalContentConfigDto& contentDto : dto.promotionalContents) {
        tier.promotionalContents.push_back(GetProductPromotionalContent(contentDto, gameConfig));
    }
    return tier;
}

ProductContent GetProductContent(const std::vector<ProductContentConfigDto>& tierDtos, const GameConfig& gameConfig,
                                 const std::string& productId) {
    return {
        .contentTiers =
            Map(tierDtos, [&](const auto& dto) { return GetProductContentTier(dto, gameConfig, productId); }),
        .rewardTiers = gameConfig.rewardTiers.get(),
    };
}

void ReadVisualizationParameters(ProductVisualizationConfig& config,
                                 const ProductVisualizationConfigParametersDto& parameters) {
    config.notInteractive = parameters.NotInteractive;
    config.timerTerm = parameters.TimerTerm;
    config.hideValueSticker = parameters.HideValueSticker;
    config.showPurchasePopup = parameters.ShowPurchasePopup;
    config.dontAutoshowSpecialOfferPopup = parameters.DontAutoshowSpecialOfferPopup;
    config.showProgressBarOnKeys = parameters.ShowProgressBarOnKeys;
    config.showCostProgressBar = parameters.ShowCostProgressBar;
    config.forceSmallListOfItems = parameters.ForceSmallListOfItems;
    config.onlyShowFeaturedItems = parameters.OnlyShowFeaturedItems;
    // The one setting whose sense is turned round: DontAutoCycleDrafts false gives autoCycleDrafts
    // true. The other negative names, such as dontAutoshowSpecialOfferPopup, are copied as they
    // are.
    config.autoCycleDrafts = !parameters.DontAutoCycleDrafts;
    config.showDraftWidget = parameters.ShowDraftWidget;
    config.showDraftWidgetWithItems = parameters.ShowDraftWidgetWithItems;
    config.draftWidgetUsesGrid = parameters.DraftWidgetUsesGrid;
    config.chestNotClickable = parameters.ChestNotClickable;
    config.requiredAssetBundleGroupId = ParseNullableEnum<DownloadGroupId>(parameters.RequireAssetBundleGroupId);
    config.customPopupId = parameters.CustomPopupId;
    config.onlyShowOnAppStart = parameters.OnlyShowOnAppStart;
}

}  // namespace

// Picks the store's product ids for one app. An entry under the app's own id is returned
// unchanged, since its ids are taken to be complete; otherwise the "default" entry is used with
// the app id put in front. A store that is not listed gives an empty map.
ById<std::string> GetRealMoneyProducts(const ById<ById<ById<std::string>>>& appRealMoneyProducts,
                                       std::string_view store, std::string_view appId) {
    const auto* byApp = appRealMoneyProducts.Find(store);
    if (byApp == nullptr) {
        return {};
    }
    if (const auto* ofApp = byApp->Find(appId)) {
        return *ofApp;
    }

    // A copy, because the loop below rewrites the values and the default entry has to stay without
    // a prefix for other apps.
    ById<std::string> products = byApp->GetOr("default");
    for (auto& [productId, storeProductId] : products) {
        // For the app "my.app", a default id of "gems1" becomes "my.app.gems1". The key, our own
        // product id, does not change.
        storeProductId = fmt::format("{}.{}", appId, storeProductId);
    }
    return products;
}

PlacementConfig GetProductPlacement(const std::string& id, const PlacementConfigDto& dto) {
    return {
        .placementId = id,
        .displayLocation = dto.displayLocation,
        .size = GetEnum(dto.size, PlacementConfig::Size::Large),
        .rowSharing = GetEnum(dto.rowSharing, PlacementConfig::RowSharing::SingleWidth),
    };
}

ProductVisualizationConfig GetProductVisualization(const GameConfig& gameConfig, const std::string& id,
                                                   const ProductVisualizationConfigDto& dto) {
    ProductVisualizationConfig config;
    config.productVisualizationId = id;
    // The slots are kept as they came, unlike the item filters below, which are resolved against
    // the game config now.
    config.slotsDto = dto.slots;
    config.featuredItemsFilters = GetFilters(gameConfig, dto.featuredItemsFilters);
    config.hiddenItemsFilters = GetFilters(gameConfig, dto.hiddenItemsFilters);
    config.prioritizedItemsFilters = GetFilters(gameConfig, dto.prioritizedItemsFilters);
    config.templateId = dto.templateId;
    config.headerTerm = dto.headerTerm;
    config.promotionalAssetId = dto.promotionalAssetId;
    config.marketingCallout = dto.marketingCallout;
    config.explanatoryText = dto.explanatoryText;
    config.bannerText1 = dto.bannerText1;
    config.bannerText2 = dto.bannerText2;
    config.itemAmountTextBlueprintName = dto.itemAmountTextBlueprint;
    config.showChestAsItem = dto.showChestAsItem;
    config.showProgressBar = dto.showProgressBar;
    config.hideStock = dto.hideStock;
    config.hideTimer = dto.hideTimer;
    config.useIconFromTrigger = dto.useIconFromTrigger;
    // Absent parameters are replaced by a default record and not skipped, so that values derived
    // from them, such as the reversed autoCycleDrafts, are set the same way in both cases.
    ReadVisualizationParameters(config, dto.parameters.value_or(ProductVisualizationConfigParametersDto()));
    return config;
}

std::optional<ProductCost> GetProductCost(const GameConfig& gameConfig,
                                          const std::optional<ProductCostConfigDto>& costDto,
                                          const std::string& realMoneyProductId, std::string_view logHint) {
    // Has to come before the amount check, which dereferences the record.
    if (!costDto) {
        ZTLogger::LogError("Failed to get product cost for: {}", logHint);
        return std::nullopt;
    }
    if (costDto->amount <= 0) {
        ZTLogger::LogError("Cost amount is <= 0 for: {}", logHint);
        return std::nullopt;
    }
    // The constructor takes its arguments by position, so swapping two of compatible types here
    // could compile and still mix up the cost.
    return ProductCost(GetItemAmountConfigs(gameConfig, costDto->costs, logHint), costDto->increasingCost,
                       costDto->varyingCost, costDto->bulkAmount, realMoneyProductId, costDto->amount, costDto->ad);
}

std::shared_ptr<Product> ParseProduct(const std::string& productId, const ProductConfigDto& dto,
                                      const GameConfig& gameConfig, ProductType defaultType) {
    auto product = std::make_shared<Product>();
    product->productId = productId;
    product->content = GetProductContent(dto.contentTiers, gameConfig, productId);
    product->name = dto.name;
    // Resolved now, unlike the two locks below, which are kept as records under names ending in
    // Dto.
    product->scheduler = gameConfig.GetScheduler(dto.schedulerId);
    product->purchaseCooldown = GetCooldown(dto.purchaseCooldown);
    product->availableDuration = GetTimeSpan(dto.availableDuration);
    product->activeTimeSlot = GetTimeSlot(dto.activeTimeSlot, "product " + productId);
    product->icons = dto.icons;
    product->type = GetProductType(dto.type, defaultType);
    product->triggerType = GetEnum(dto.triggerType, ProductTriggerType::None);
    product->hideOutOfStock = dto.hideOutOfStock;
    product->fromClientGameConfig = true;
    product->availabilityLockDto = KeepLock(dto.availabilityLock);
    product->autoConsumeLockDto = KeepLock(dto.autoConsumeLock);
    product->tags = TagsParser::GetExplicitTags(dto.tags);
    // Takes the whole product, so it stays last: the content, type and explicit tags must already
    // be set, and a field assigned after it could not be reflected in allTags.
    product->allTags = TagsParser::GetAllProductTags(*product);
    return product;
}

}  // namespace grix::GameConfigParser
