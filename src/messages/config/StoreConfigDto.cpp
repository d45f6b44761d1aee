#include "messages/config/StoreConfigDto.h"

#include "base/Archive.h"

namespace grix {

void ProductCostConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, costs, amount, increasingCost, varyingCost, bulkAmount, ad);
}

void SubscriptionConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, subscriptionId, subscriptionDays, reward);
}

void ProductContentPresentationConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productPlacementId, productVisualizationId, priority);
}

void ProductPromotionalContentConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slotId, content);
}

void ProductContentConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cost, costs, reward, valueDisplay);
    archive.Field("tollvikProductId", realMoneyProductId);
    GRIX_FIELDS(archive, subscription, buffIds, tags, additionalEffects, presentations, promotionalContents);
}

void ProductConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, type, triggerType, schedulerId, hideOutOfStock, purchaseCooldown, availableDuration,
                activeTimeSlot, contentTiers, icons, availabilityLock, autoConsumeLock, tags);
}

void PlacementConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, displayLocation, size, rowSharing);
}

void PromotionalAssetSlotConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slotId, assetId, assetType);
}

void ProductVisualizationConfigParametersDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, NotInteractive, TimerTerm, HideValueSticker, ShowPurchasePopup, DontAutoshowSpecialOfferPopup,
                ShowProgressBarOnKeys, ShowCostProgressBar, ForceSmallListOfItems);
    GRIX_FIELDS(archive, OnlyShowFeaturedItems, DontAutoCycleDrafts, ShowDraftWidget, ShowDraftWidgetWithItems,
                DraftWidgetUsesGrid, ChestNotClickable, RequireAssetBundleGroupId, CustomPopupId, OnlyShowOnAppStart);
}

void ProductVisualizationConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slots, featuredItemsFilters, hiddenItemsFilters, prioritizedItemsFilters, templateId,
                headerTerm, itemAmountTextBlueprint, promotionalAssetId, marketingCallout);
    GRIX_FIELDS(archive, explanatoryText, bannerText1, bannerText2, showChestAsItem, showProgressBar, hideStock,
                hideTimer, useIconFromTrigger, parameters);
}

void StoreSectionConfigParametersDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, HideOutOfStockProducts, ShowRedDots, HideHeaderBackground, FindItem, ShowRestockingWhenEmpty,
                ScrollFocusBehaviour, ProductLayoutFollowSectionWidth, NumInvisibleProductSpacers);
}

void StoreSectionConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, header, timer, refreshDaily, displayLocations, parameters);
}

void StoreTabConfigParametersDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tabVisualId, storeId);
}

void StoreTabConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tabId, header, item, sections, parameters);
}

void StoreLayoutConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tabs);
}

void StoreConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, appRealMoneyProducts, products, productPlacements, productVisualizations, storeLayouts);
}

}  // namespace grix
