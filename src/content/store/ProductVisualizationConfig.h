#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/lineups/FiltersConfig.h"
#include "content/store/UiComposerCommands.h"
#include "messages/config/StoreConfigDto.h"
#include "settings/DownloadGroupId.h"

namespace grix {

/// How a product's card or popup is drawn. Owned by the content load.
struct ProductVisualizationConfig {
    /// A suffix such as "_variant_expired" names the product state that it is for.
    std::string productVisualizationId;

    std::vector<PromotionalAssetSlotConfigDto> slotsDto;

    /// The commands that the content binding makes from `slotsDto`.
    std::vector<UiComposerTargetCommand> slots;

    std::optional<FiltersConfig> featuredItemsFilters;
    std::optional<FiltersConfig> hiddenItemsFilters;
    std::optional<FiltersConfig> prioritizedItemsFilters;

    /// Without a template the product is not shown.
    std::string templateId;

    std::string headerTerm;
    std::string promotionalAssetId;
    std::string marketingCallout;
    std::string explanatoryText;
    std::string bannerText1;
    std::string bannerText2;
    std::string itemAmountTextBlueprintName;
    std::string timerTerm;
    std::string customPopupId;

    bool showChestAsItem = false;
    bool showProgressBar = false;
    bool hideStock = false;
    bool hideTimer = false;
    bool useIconFromTrigger = false;
    bool notInteractive = false;
    bool hideValueSticker = false;
    bool showPurchasePopup = false;
    bool dontAutoshowSpecialOfferPopup = false;
    bool showProgressBarOnKeys = false;
    bool showCostProgressBar = false;
    bool forceSmallListOfItems = false;
    bool onlyShowFeaturedItems = false;
    bool autoCycleDrafts = false;
    bool showDraftWidget = false;
    bool showDraftWidgetWithItems = false;
    bool draftWidgetUsesGrid = false;
    bool chestNotClickable = false;
    bool onlyShowOnAppStart = false;

    /// Must be downloaded before the card is shown.
    std::optional<DownloadGroupId> requiredAssetBundleGroupId;

    const std::vector<UiComposerTargetCommand>& GetSlots() const { return slots; }
};

}  // namespace grix
