/*
 * Builds the look of a store offer and fills an offer panel with it. GetOfferVisual turns a
 * product, its display location and the player's progress into a ProductVisual: reward settings,
 * panel terms and a set of named text parameters. Show stores that visual, sets up the child
 * widgets and composes the promotional asset, then ends in RefreshState, which brings the
 * parameters up to date and writes them into labels and composed widgets. OnFrame runs the lighter
 * timer and progress update on a schedule, and rebuilds the panel while the static dirty counter,
 * shared by all templates, is above zero.
 */
#include "features/store/screens/SpecialOfferLayoutTemplate.h"

#include <cmath>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/ChestConfigExtension.h"
#include "content/store/Product.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/ChestDetailsPopup.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/OfferItemsSection.h"
#include "features/store/screens/SpecialOfferDraftChestWidget.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardContentCalculator.h"
#include "progress/rewards/RewardUtil.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsPopups.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

// Number of templates that are enabled now. OnEnable and OnDisable keep it, and Debug_SetDirty
// uses it as the number of rebuilds to request.
int SpecialOfferLayoutTemplate::refCount = 0;
// Rebuilds still owed across all templates. OnFrame takes one off for each rebuild it attempts.
int SpecialOfferLayoutTemplate::dirty = 0;

namespace {

// Product tag that selects the draft presentation of a chest, both in the purchase popup settings
// and in the chest details opened from the info button.
constexpr std::string_view kDraftChestTag = "DraftChestRewardVisualization";

// An empty term gives an empty text without a lookup, so optional terms of a visualization can be
// passed in as they are.
std::string TermText(const std::string& term) {
    return term.empty() ? std::string{} : LocalizationUtil::GetString(term);
}

// Any started day counts as a whole one: 30 hours is 1.25 days and gives 2, exactly 48 hours gives
// 2, and a span of zero or less gives 0.
int WholeDaysRoundedUp(TimeSpan span) {
    return span <= TimeSpan::Zero() ? 0 : static_cast<int>(std::ceil(span.TotalDays()));
}

// Expects the level as players read it, counted from 1. The callers hold indices counted from 0
// and add 1 before calling.
std::string ChestLevelText(int level) {
    return LocalizationUtil::GetString2("term:ui/chest_level").Replace("chest_level", level).ToString();
}

/// The gold that a chest can give, from its gold entry, or over everything its loot node can give.
std::string GoldRange(const Reward& reward, const ChestReward& chest, const GameConfig& gameConfig, int heroLevel) {
    // May be null in the content. The loot branch then returns an empty text, while the loot node
    // branch doesn't need it.
    const ItemConfig* gold = gameConfig.standardItems.goldItem;
    int min = 0;
    int max = 0;
    if (chest.loot) {
        // A chest without a gold entry yields an empty text, which leaves the gold_range parameter
        // blank.
        if (gold == nullptr || !chest.loot->HasItem(gold)) {
            return {};
        }
        const LootItem& entry = chest.loot->GetLootItem(gold);
        min = entry.min;
        max = entry.max;
        // Follows the upgrade links to the last chest, so the range covers what the chest can
        // become. Only the upper end is widened: with 100 to 200 here and a maximum of 900 in the
        // last chest, the text reads "100 - 900". Chests between the two aren't looked at.
        const ChestReward* highest = &chest;
        while (highest->upgradeChest != nullptr) {
            highest = highest->upgradeChest.get();
        }
        // Without an upgrade the walk ends on the chest itself, whose maximum is already taken. A
        // last chest without loot or without gold leaves the range as it is.
        if (highest != &chest && highest->loot && highest->loot->HasItem(gold)) {
            max = std::max(max, highest->loot->GetLootItem(gold).max);
        }
    } else if (chest.lootNodeReward) {
        // A loot node has no fixed entry to read, so its possible contents are calculated for this
        // hero level.
        const LootContent content = RewardContentCalculator::GetContent(gameConfig, reward, heroLevel, nullptr,
                                                                        LootNodeContentCalculator::Filter::ShowAll);
        if (content.possibleItems.empty()) {
            return {};
        }
        // Both ends start from the first item rather than from 0, since a starting minimum of 0
        // would survive the loop whatever the items hold. The empty check above makes front()
        // valid.
        min = content.possibleItems.front().min;
        max = content.possibleItems.front().max;
        for (const ItemMinMax& item : content.possibleItems) {
            min = std::min(min, item.min);
            max = std::max(max, item.max);
        }
    } else {
        return {};
    }
    // Equal ends collapse to one number, so 500 to 500 reads "500" and not "500 - 500".
    return min < max ? UIUtils::GetSpaceFormattedNumber(min) + " - " + UIUtils::GetSpaceFormattedNumber(max)
                     : UIUtils::GetSpaceFormattedNumber(max);
}

/// A count as the text that is shown, and as the number that picks a plural form.
void SetCount(StringReplaceParameters& parameters, std::string_view name, int value) {
    parameters.AddOrReplaceParameter(name, std::to_string(value));
    parameters.AddOrReplaceParameter(name, value);
}

// A null item gives an empty name, so callers can pass the item of a loot or amount entry
// unchecked.
std::string ItemName(const ItemConfig* item) {
    return item != nullptr ? item->GetDisplayName() : std::string{};
}

// The description hangs on the item's asset, so a missing item or a missing asset both end in an
// empty text.
std::string ItemDescription(const ItemConfig* item) {
    const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
    return asset != nullptr ? LocalizationUtil::GetString(asset->GetDescription(item)) : std::string{};
}

// Ends each name with a semicolon, the last one included: two names a and b give "a;b;". An empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += name;
        joined += ';';
    }
    return joined;
}

}  // namespace

// ---- PanelVisual

std::string PanelVisual::GetHeaderText() const {
    // The term is resolved on each call against the current parameters, so a caller gets new
    // values simply by asking again after they change.
    return LocalizationUtil::GetCompositeText(headerTerm, parameters);
}

std::string PanelVisual::GetMarketingCallOutText() const {
    return LocalizationUtil::GetCompositeText(marketingCallOutTerm, parameters);
}

std::string PanelVisual::GetExplanatoryText() const {
    return LocalizationUtil::GetCompositeText(explanatoryTerm, parameters);
}

std::string PanelVisual::GetTimerText() const {
    // Without a term of its own the timer shows the bare remaining time, which RefreshState stores
    // under time_left_total.
    return LocalizationUtil::GetCompositeText(timerTerm.empty() ? "{time_left_total}" : timerTerm, parameters);
}

// ---- SpecialOfferLayoutTemplateModifier

void SpecialOfferLayoutTemplateModifier::Describe(Archive& archive) {
    // The base class describes its own fields first; the colour pairs below follow. Each override
    // flag decides in ColourOverrides whether its colours are applied at all.
    Component::Describe(archive);
    GRIX_FIELDS(archive, overrideTopBarBgColors, topBarBgTopLeft, topBarBgTopRight, topBarBgBottomLeft,
                topBarBgBottomRight);
    GRIX_FIELDS(archive, overrideHeaderTextColor, headerTextColor, headerTextOutlineColor, overrideExplanatoryTextColor,
                explanatoryTextColor, explanatoryTextOutlineColor);
    GRIX_FIELDS(archive, overrideMarketingTextColor, marketingTextColor, marketingTextOutlineColor,
                overrideTimerTextColor, timerTextColor, timerTextOutlineColor);
    GRIX_FIELDS(archive, overrideChestLevelTextColor, chestLevelTextColor, chestLevelTextOutlineColor,
                overrideBannerColor, bannerImageColor, bannerTextColor, bannerTextOutlineColor);
}

// ---- SpecialOfferLayoutTemplate: the visual

SpecialOfferLayoutTemplate::~SpecialOfferLayoutTemplate() = default;

void SpecialOfferLayoutTemplate::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, marketingCallOutGroup, marketingCallOut, topBarGroup, headerIconGroup, topBarGradients,
                headerIcon, header, valueStickerHolder, promotionalAssetRoot, offerItemsSection);
    GRIX_FIELDS(archive, explanationText, stockGroup, stockText, timerGroup, timeLeftWidget, infoButton,
                chestDetailsPopupHolder, productCurrencyInventoryHolder, draftWidgetLocatorFree, chestLevelText);
    GRIX_FIELDS(archive, debugText, purchaseStatusLocator, purchasedEffectLocator);
    // Registers the handler by name next to the fields, so renaming the method means changing this
    // entry too.
    GRIX_METHODS(archive, OnChestDetailsButton);
}

// Returns null when the product has no content tier for this hero level, when the location is
// empty, or when the tier has no presentation for that location. GetOfferVisual treats null as
// "this product can't be shown here".
const ProductVisualizationConfig* SpecialOfferLayoutTemplate::GetProductVisualizationConfig(
    const Product& product, ProductState productState, const std::string& productDisplayLocation, int heroLevel) {
    const ProductContentTier* tier = product.GetContentTier(heroLevel);
    if (tier == nullptr || productDisplayLocation.empty() ||
        tier->presentations.presentations.Find(productDisplayLocation) == nullptr) {
        return nullptr;
    }
    return tier->presentations.GetVisualization(productDisplayLocation, productState);
}

// Copies the parts of the look that don't depend on the player, and starts the parameter set that
// GetOfferVisual and RefreshState go on to fill.
PanelVisual SpecialOfferLayoutTemplate::GetPanelVisual(const ProductVisualizationConfig& look) {
    PanelVisual panel;
    panel.headerTerm = look.headerTerm;
    panel.promotionalAssetId = look.promotionalAssetId;
    panel.promotionalAssetSlots = look.GetSlots();
    panel.marketingCallOutTerm = look.marketingCallout;
    panel.explanatoryTerm = look.explanatoryText;
    // Only the wish of the look; GetOfferVisual switches the timer off again for products that
    // can't expire.
    panel.showTimer = !look.hideTimer;
    panel.notInteractive = look.notInteractive;
    panel.timerTerm = look.timerTerm;
    panel.hideValueSticker = look.hideValueSticker;
    panel.parameters.AddParameter("product_marketing", TermText(look.marketingCallout));
    panel.parameters.AddParameter("product_explanatory", TermText(look.explanatoryText));
    panel.parameters.AddParameter("product_banner1", TermText(look.bannerText1));
    panel.parameters.AddParameter("product_banner2", TermText(look.bannerText2));
    // Registered as blanks because RefreshState writes them only for a product whose availability
    // lock has a start or end still ahead. A text that names one of them then has a value to use
    // in the other cases too.
    for (const char* name : {"available_in_days", "available_in_time", "available_for_days", "available_for_time"}) {
        panel.parameters.AddParameter(name, "");
    }
    return panel;
}

// Gives no value for a null product or one without a look at this location; callers must check
// before showing. The parameters are filled in layers, and a later layer replaces an earlier one
// under the same name, so the order of the steps below decides which source wins.
std::optional<ProductVisual> SpecialOfferLayoutTemplate::GetOfferVisual(
    const std::shared_ptr<const Product>& product, const Universe::OfferTrigger* trigger, const std::string& location,
    ProductState state, const GameConfig& gameConfig, const UserProgressionData& player, const Universe& universe) {
    if (product == nullptr) {
        return std::nullopt;
    }
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    const ProductVisualizationConfig* look = GetProductVisualizationConfig(*product, state, location, heroLevel);
    if (look == nullptr) {
        GrixLogger::LogError("Failed to find visualization for " + product->productId + " in display location " +
                             location);
        return std::nullopt;
    }
    ProductVisual visual;
    visual.templateBlueprint = universe.GetProductVisualTemplateBlueprint(look->templateId).Get();
    visual.panelVisual = GetPanelVisual(*look);
    // A named amount text is used only if its blueprint carries an ItemIconAmountText. Otherwise
    // the pointer goes back to null and the config gets an empty reference.
    Node* amountText = look->itemAmountTextBlueprintName.empty()
                           ? nullptr
                           : universe.GetProductItemAmountTextBlueprint(look->itemAmountTextBlueprintName);
    if (amountText != nullptr && amountText->GetComponent<ItemIconAmountText>() == nullptr) {
        amountText = nullptr;
    }

    const std::shared_ptr<const Reward> reward = product->GetReward(heroLevel);
    const Subscription* subscription = product->GetSubscription(heroLevel);
    // Turns an optional filter into a pointer, null when it isn't set. The pointer leads into the
    // look itself, not into a copy, so it holds only as long as the look does.
    const auto filters = [](const std::optional<FiltersConfig>& config) { return config ? &*config : nullptr; };
    std::vector<ProductItem> collected;
    std::optional<ProductItem> mainItem;
    RewardVisualConfig& config = visual.rewardVisualConfig;
    // Replaces the whole config, so the flags copied from the look have to be set after this call
    // or they would be lost. The call is also handed collected and mainItem, which supply the item
    // parameters further down.
    config = RewardVisualConfig::GetRewardVisualConfig(
        reward, subscription != nullptr ? subscription->reward : nullptr, look->showChestAsItem,
        filters(look->featuredItemsFilters), filters(look->prioritizedItemsFilters), filters(look->hiddenItemsFilters),
        look->onlyShowFeaturedItems, &player, gameConfig, universe, &collected, mainItem);
    config.chestNotClickable = look->chestNotClickable;
    config.itemAmountTextBlueprint = OptionalRef<Node>(amountText);
    config.forceSmallListOfItems = look->forceSmallListOfItems;
    config.autoCycleDrafts = look->autoCycleDrafts;
    config.showDraftWidget = look->showDraftWidget;
    config.showDraftWidgetWithItems = look->showDraftWidgetWithItems;
    config.draftWidgetUsesGrid = look->draftWidgetUsesGrid;
    config.showCreatureProgresBars = look->showProgressBar;
    config.showKeyProgresBars = look->showProgressBarOnKeys;
    config.draftChestVisualizationOnPurchasePopup = product->HasTag(kDraftChestTag, heroLevel);
    const ProductContentTier* tier = product->GetContentTier(heroLevel);
    // A product without a tier counts as small, which rules out the layout for two featured items
    // below.
    const PlacementConfig::Size size = tier != nullptr ? tier->GetSize(location) : PlacementConfig::Size::Small;
    // True only on the two large sizes with exactly two featured items and nothing in the list.
    // One list item, or a third featured item, is enough to turn it off.
    config.twoFeaturedNoItemList = (size == PlacementConfig::Size::Large || size == PlacementConfig::Size::LargeTall) &&
                                   config.featuredItems.size() == 2 && config.listOfItems.empty();

    // The named texts of the offer.
    StringReplaceParameters& parameters = visual.panelVisual.parameters;
    // These names depend on what the product contains, so they are blanked first. A product
    // without a chest, for example, then shows an empty chest_name instead of lacking the
    // parameter.
    for (const char* name : {"creature_id", "gem_id", "creature_name", "mold_id", "mold_name", "dust_id", "dust_name",
                             "chest_id", "chest_level", "product_level", "chest_name", "gold_range", "item_name",
                             "item_description", "item_amount", "sprite_0", "sprite_1"}) {
        parameters.AddOrReplaceParameter(name, "");
    }
    parameters.AddOrReplaceParameter("featured_items",
                                     ItemListToString(config.featuredItems, universe.standardItems, gameConfig));
    parameters.AddOrReplaceParameter("list_of_items",
                                     ItemListToString(config.listOfItems, universe.standardItems, gameConfig));
    parameters.AddOrReplaceParameter("featured_item_ids", ItemListToIdList(config.featuredItems));
    parameters.AddOrReplaceParameter("list_of_item_ids", ItemListToIdList(config.listOfItems));
    // A blank for now; Show and RefreshState put the real number of days here.
    parameters.AddOrReplaceParameter("days_left_total", "");
    // The product refers to its live event weakly. If the event is gone, lock() gives null and its
    // parameters are left out.
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = product->liveEvent.lock()) {
        StringReplaceParameters festival;
        UIUtils::AddFestivalEventPromotionalAssetParameters(*liveEvent, festival);
        for (const char* name : {"liveevent_name", "featured_creatures"}) {
            // Only two of the event's parameters are taken over, and only if present, so the rest
            // of the event's set can't replace names of the offer.
            if (const std::optional<std::string> value = festival.GetParameterValue(name)) {
                parameters.AddOrReplaceParameter(name, *value);
            }
        }
    }
    // Runs before the chest step, which also writes item_name: for a chest product the chest's
    // name wins.
    AddMainItemParameters(mainItem, parameters);
    // Stops at the first collected item that supplies creature, mold or dust parameters. Items of
    // other types return false and are passed over.
    for (const ProductItem& item : collected) {
        if (AddItemToStringParameters(item.GetItem(), parameters)) {
            break;
        }
    }
    // Promotional contents come after the collected items, so a tier can put a creature of its
    // choice in place of the one found in the reward.
    if (tier != nullptr) {
        int paramIndex = 0;
        for (const ProductPromotionalContentConfig& content : tier->promotionalContents) {
            switch (content.slot) {
                case ProductPromotionalContentConfig::Slot::Item:
                    AddItemToStringParameters(content.item, parameters);
                    break;
                case ProductPromotionalContentConfig::Slot::Creature:
                    // A creature is described through its gem item, which sets creature_id, gem_id
                    // and creature_name together.
                    if (content.unit != nullptr) {
                        AddItemToStringParameters(content.unit->gem, parameters);
                    }
                    break;
                case ProductPromotionalContentConfig::Slot::Param: {
                    if (content.paramValue.empty()) {
                        break;
                    }
                    // Splits at the first equals sign: "theme=a=b" stores "a=b" under theme. Text
                    // without the sign, or starting with it, is stored whole under param and the
                    // running index.
                    const size_t equals = content.paramValue.find('=');
                    if (equals == std::string::npos || equals == 0) {
                        parameters.AddOrReplaceParameter("param" + std::to_string(paramIndex), content.paramValue);
                    } else {
                        parameters.AddOrReplaceParameter(content.paramValue.substr(0, equals),
                                                         content.paramValue.substr(equals + 1));
                    }
                    // Named parameters use up an index as well: with "theme=ice" followed by
                    // "hello", the second is stored as param1, not param0. Empty values were
                    // skipped above and use none.
                    ++paramIndex;
                    break;
                }
            }
        }
    }
    // Both the chest reward and its config must exist, since the id and the name are read from the
    // config.
    if (reward != nullptr && reward->chestReward && reward->chestReward->chest != nullptr) {
        const ChestReward& chest = *reward->chestReward;
        const std::string chestName = ChestConfigExtension::GetDisplayName(chest.chest);
        parameters.AddOrReplaceParameter("chest_id", chest.chest->id);
        parameters.AddOrReplaceParameter("chest_name", chestName);
        parameters.AddOrReplaceParameter("item_name", chestName);
        // rewardSize counts from 0, so a size of 2 is shown as level 3.
        parameters.AddOrReplaceParameter("chest_level", ChestLevelText(chest.rewardSize + 1));
        parameters.AddOrReplaceParameter("gold_range", GoldRange(*reward, chest, gameConfig, heroLevel));
    }
    // An offer without a trigger, or with a trigger that has no text, still gets the parameter, as
    // an empty text.
    parameters.AddOrReplaceParameter(
        "trigger_text", trigger != nullptr && !trigger->text.empty() ? LocalizationUtil::GetString(trigger->text) : "");
    parameters.AddOrReplaceParameter("product_name", ProductExtension::GetDisplayName(*product));
    // Only the first two icons have a parameter. With fewer icons the blanks set earlier stay.
    if (!product->icons.empty()) {
        parameters.AddOrReplaceParameter("sprite_0", product->icons[0]);
    }
    if (product->icons.size() > 1) {
        parameters.AddOrReplaceParameter("sprite_1", product->icons[1]);
    }
    // product_level is filled only for products of a live event. A negative index means there is
    // no level to show and leaves the blank in place.
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = product->liveEvent.lock()) {
        const int index = ProductExtension::GetChestLevel(*product);
        if (index >= 0) {
            parameters.AddOrReplaceParameter("product_level", ChestLevelText(index + 1));
        }
    }
    SetCount(parameters, "stock", GetStock(*product, player));
    SetCount(parameters, "num_drafts", static_cast<int>(config.drafts.size()));
    UpdateAdParameters(*product, parameters, player);

    config.bannerTerm1 = look->bannerText1;
    config.bannerTerm2 = look->bannerText2;
    // Two texts make a double banner, the first text alone a single one. With only the second text
    // set, both flags stay false.
    config.doubleBanner = !look->bannerText1.empty() && !look->bannerText2.empty();
    config.singleBanner = !look->bannerText1.empty() && look->bannerText2.empty();

    visual.useIconFromTrigger = look->useIconFromTrigger;
    // A product without a purchase limit has no stock to count, so the stock display needs
    // maxActivations above 0 whatever the look says.
    visual.showStock = !look->hideStock && product->purchaseCooldown.maxActivations > 0;
    visual.showPurchasePopup = look->showPurchasePopup;
    visual.showCostProgressBar = look->showCostProgressBar;
    // The look can hide the timer of a product that expires, but can't force one onto a product
    // that never does.
    visual.panelVisual.showTimer = visual.panelVisual.showTimer && ProductExtension::CanExpire(*product);
    return visual;
}

// ---- Parameters

int SpecialOfferLayoutTemplate::GetStock(const Product& product, const UserProgressionData& player) {
    // The result counts purchases, not units. Once the player owns the maximum, nothing is left to
    // buy, whatever stock the store still reports.
    if (player.store.OwnsAllMaxOwned(&product)) {
        return 0;
    }
    // With 10 units in stock and 5 to a purchase the result is 2; with 9 it is 1, because the
    // division drops the rest. The lower bound of 1 keeps the divisor from being zero.
    return player.store.GetStock(&product) /
           std::max(1, GetPurchaseAmount(product, ProductExtension::GetHeroLevel(player)));
}

// Units handed over by one purchase. It is 1 unless the product is sold only in multiples, in
// which case the first cost with a multiplier above 1 decides.
int SpecialOfferLayoutTemplate::GetPurchaseAmount(const Product& product, int heroLevel) {
    if (!StoreUtil::ProductHasOnlyMultiBuy(&product, heroLevel)) {
        return 1;
    }
    for (const ProductCost& cost : product.GetContentTier(heroLevel)->costs) {
        if (cost.amountMultiplier > 1) {
            return cost.amountMultiplier;
        }
    }
    return 1;
}

// Equal or reversed bounds give the minimum alone: 5 and 5 give "5". With 3 and 5 the text is "3 -
// 5" inside a nobr tag pair, which keeps a label from breaking the line within the range.
std::string SpecialOfferLayoutTemplate::GetAmount(int min, int max) {
    if (min >= max) {
        return std::to_string(min);
    }
    return "<nobr>" + std::to_string(min) + " - " + std::to_string(max) + "</nobr>";
}

std::string SpecialOfferLayoutTemplate::ItemListToString(const std::vector<ProductItem>& items,
                                                         const StandardItems* standardItems,
                                                         const GameConfig& gameConfig) {
    // The list helper asks for the texts by index and joins them as an "and" list in the player's
    // language, so no separators are added here.
    return UIUtils::GetListAsString(
        static_cast<int>(items.size()),
        [&](int index) { return items[static_cast<size_t>(index)].ToString(standardItems, gameConfig); },
        UIUtils::ListType::And);
}

// For composed assets that need ids rather than readable names. Commas stand only between ids, so
// one item gives its plain id and no items give an empty string.
std::string SpecialOfferLayoutTemplate::ItemListToIdList(const std::vector<ProductItem>& items) {
    std::string ids;
    for (const ProductItem& item : items) {
        if (!ids.empty()) {
            ids += ',';
        }
        ids += item.id;
    }
    return ids;
}

// Writes the parameters for the kind of item given and returns whether it recognised the item.
// GetOfferVisual relies on that result to stop at the first match, so a new case must return true
// only after writing its parameters.
bool SpecialOfferLayoutTemplate::AddItemToStringParameters(const ItemConfig* item,
                                                           StringReplaceParameters& parameters) {
    if (item == nullptr) {
        return false;
    }
    switch (item->itemType) {
        case ItemType::CreatureStone: {
            // An item of this type without gem data has no creature to name; returning false lets
            // the search move on to the next item.
            if (!item->gem) {
                return false;
            }
            // The unit or its asset may be missing. The ids are still written then, and only the
            // creature name stays blank.
            const UnitTypeConfig* unit = item->gem->unlocks;
            const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
            parameters.AddOrReplaceParameter("creature_id", item->gem->UnlocksUnitId());
            parameters.AddOrReplaceParameter("gem_id", item->id);
            parameters.AddOrReplaceParameter(
                "creature_name", asset != nullptr ? ToUpper(LocalizationUtil::GetString(asset->displayName)) : "");
            return true;
        }
        case ItemType::IdolMold:
            parameters.AddOrReplaceParameter("mold_id", item->id);
            parameters.AddOrReplaceParameter("mold_name", ItemName(item));
            return true;
        case ItemType::AbilityDust:
            parameters.AddOrReplaceParameter("dust_id", item->id);
            parameters.AddOrReplaceParameter("dust_name", ItemName(item));
            return true;
        default:
            return false;
    }
}

// Describes the main item from the first source it carries: loot, then a fixed amount, then a
// range. Without a main item the blanks set by GetOfferVisual remain.
void SpecialOfferLayoutTemplate::AddMainItemParameters(const std::optional<ProductItem>& mainItem,
                                                       StringReplaceParameters& parameters) {
    if (!mainItem) {
        return;
    }
    if (mainItem->lootItem) {
        const LootItem& loot = *mainItem->lootItem;
        parameters.AddOrReplaceParameter("item_name", ItemName(loot.item));
        parameters.AddOrReplaceParameter("item_description", ItemDescription(loot.item));
        // Loot shows its whole range, for example "3 - 5", while the min-max amount further down
        // shows only its lower bound.
        parameters.AddOrReplaceParameter("item_amount", GetAmount(loot.min, loot.max));
    } else if (mainItem->itemAmountConfig) {
        const ItemAmountConfig& amount = *mainItem->itemAmountConfig;
        parameters.AddOrReplaceParameter("item_name", ItemName(amount.item));
        parameters.AddOrReplaceParameter("item_description", ItemDescription(amount.item));
        parameters.AddOrReplaceParameter("item_amount", std::to_string(amount.amount));
    } else if (mainItem->itemMinMaxAmountConfig) {
        const ItemMinMaxAmountConfig& amount = *mainItem->itemMinMaxAmountConfig;
        parameters.AddOrReplaceParameter("item_name", ItemName(amount.item));
        parameters.AddOrReplaceParameter("item_description", ItemDescription(amount.item));
        parameters.AddOrReplaceParameter("item_amount", std::to_string(amount.minAmount));
    }
}

void SpecialOfferLayoutTemplate::AddParameter(StringReplaceParameters& parameters, std::string_view name,
                                              std::string_view value) {
    parameters.AddOrReplaceParameter(name, value);
}

// Works out whether the player can still watch an ad for this product before it goes away. For a
// product that isn't paid with an ad, or has no time left, it returns early and leaves the ad
// parameters as they were.
void SpecialOfferLayoutTemplate::UpdateAdParameters(const Product& product, StringReplaceParameters& parameters,
                                                    const UserProgressionData& player) {
    const ProductCost* cost = ProductExtension::GetProductCost(product, player);
    if (cost == nullptr || !cost->IsAdProduct()) {
        return;
    }
    const TimeSpan available = player.store.GetAvailableTime(&product, TimeManager::ServerTimeUtc());
    if (available == TimeSpan::Zero()) {
        return;
    }
    // Ad attempts are measured with the client clock, while the availability of the product above
    // uses server time. Each source has to be asked with its own clock.
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    const int attempts = player.ads.GetAttempts(clientNow);
    const TimeSpan wait = player.ads.GetTimeUntilNextAttempt(clientNow).timeLeft;
    // A sold-out product, or one owned to the maximum, is reported neither as missed nor as a last
    // chance.
    const bool open = !player.store.OutOfStock(&product) && !player.store.OwnsAllMaxOwned(&product);
    const std::optional<CooldownConfig>& cooldown = player.ads.watchAdCooldown.config;
    // Without a configured cooldown the duration is zero, and the last chance test then compares
    // with the wait alone.
    const TimeSpan cooldownDuration = cooldown && cooldown->duration ? *cooldown->duration : TimeSpan::Zero();
    // Missed means no attempt is left and the product ends before the next one: with 10 minutes
    // available and a wait of 30, the chance is gone.
    const bool missed = open && attempts < 1 && available < wait;
    // Last chance means one attempt is left and the product ends before another could follow: with
    // 40 minutes available, no wait and a cooldown of 60, this attempt is the final one.
    const bool lastChance = open && attempts == 1 && available < wait + cooldownDuration;
    // Each flag is written together with its opposite, so a layout can bind either one without
    // negating. The two must always be set as a pair.
    parameters.AddOrReplaceParameter("is_ad_watch_missed", missed ? "TRUE" : "FALSE");
    parameters.AddOrReplaceParameter("is_ad_watch_not_missed", missed ? "FALSE" : "TRUE");
    parameters.AddOrReplaceParameter("is_ad_watch_last_chance", lastChance ? "TRUE" : "FALSE");
    parameters.AddOrReplaceParameter("is_ad_watch_not_last_chance", lastChance ? "FALSE" : "TRUE");
}

// Formats a colour as a hash sign and eight hex digits in the order red, green, blue, alpha.
// Channels are cut off, not rounded, so 0.5 becomes 127 or 7F, and values outside 0 to 1 are
// clamped. Opaque (1, 0.5, 0) gives #FF7F00FF.
std::string SpecialOfferLayoutTemplate::TC(const Color& colour) {
    const auto channel = [](float value) { return std::clamp(static_cast<int>(value * 255.0f), 0, 255); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", channel(colour.r), channel(colour.g), channel(colour.b),
                       channel(colour.a));
}

// One command for several nodes, addressed by their names in the pattern. Null targets are
// skipped; if none is left the pattern is empty.
UiComposerTargetCommand SpecialOfferLayoutTemplate::CreateModifier(const std::vector<Node*>& targets,
                                                                   const std::vector<std::string>& modifiers) {
    std::vector<std::string> names;
    for (const Node* target : targets) {
        if (target != nullptr) {
            names.push_back(target->Name());
        }
    }
    // The null target leaves the pattern empty, and the next line fills it with the joined names.
    UiComposerTargetCommand command = CreateModifier(nullptr, modifiers);
    command.namePattern = Joined(names);
    return command;
}

// Joins the modifiers with semicolons between them, for example "color=...;outlineColor=...". The
// node is found again by name and not by pointer, so renaming it afterwards breaks the link.
UiComposerTargetCommand SpecialOfferLayoutTemplate::CreateModifier(Node* target,
                                                                   const std::vector<std::string>& modifiers) {
    std::string joined;
    for (const std::string& modifier : modifiers) {
        if (!joined.empty()) {
            joined += ';';
        }
        joined += modifier;
    }
    return UiComposerTargetCommand{.locatorId = {},
                                   .namePattern = target != nullptr ? std::string(target->Name()) : std::string{},
                                   .command = std::make_shared<UiComposerModifierCommand>(joined)};
}

// ---- Filling the template

void SpecialOfferLayoutTemplate::Show(std::shared_ptr<const Product> shown, const Universe::OfferTrigger* offerTrigger,
                                      const ProductVisual& visual, const std::string& location, const MenuSetup& setup,
                                      MenuSystems* registry, const Universe& catalogue, const GameConfig& content,
                                      UserProgression* progression, UserProgressionData& player,
                                      const std::string& group, Settings* gameSettings) {
    // The product is shared and the visual is copied, but the setup, registry, catalogue, content,
    // progression, player, trigger and settings are kept as plain pointers. The caller must keep
    // those alive as long as this template uses them.
    product = std::move(shown);
    trigger = offerTrigger;
    productVisual = visual;
    // When OnFrame rebuilds the panel, the location passed in is this very member. Assigning a
    // std::string to itself is allowed, so the value survives.
    productDisplayLocation = location;
    menuSetup = &setup;
    menuSystems = registry;
    universe = &catalogue;
    gameConfig = &content;
    userProgression = progression;
    userProgressionData = &player;
    assetBundleGroup = group;
    settings = gameSettings;
    // Recorded only on the first call. Later updates test these flags before touching the optional
    // timer and debug labels.
    if (!isInitialized) {
        isInitialized = true;
        hasTimeLeftWidget = static_cast<bool>(timeLeftWidget);
        hasDebugText = static_cast<bool>(debugText);
    }
    // Hidden before the check for a product, so that a panel without one shows no info button. It
    // comes back below only if the reward calls for it.
    if (Node* info = infoButton.Get()) {
        info->SetActive(false);
    }
    // With no product the panel keeps its other contents. The update methods test for a null
    // product and do nothing for it.
    if (product == nullptr) {
        return;
    }
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    // Kept as a member because the chest details opened later must show the same amount as the
    // items set up here.
    purchaseAmount = StoreUtil::ProductHasOnlyMultiBuy(product.get(), heroLevel)
                         ? StoreUtil::GetMultiBuyProductAmount(product.get(), player)
                         : 1;
    // Refers to the stored visual and not to the argument, so the parameters changed below are the
    // ones RefreshState reads later.
    PanelVisual& panel = productVisual->panelVisual;
    const RewardVisualConfig& config = productVisual->rewardVisualConfig;

    // Gathered before ComposePromotionalAsset, whose callback goes through this list in
    // ColourOverrides to recolour the banner texts. The list is cleared first because Show can run
    // again on the same template.
    bannerTextObjects.clear();
    if (OfferItemsSection* items = offerItemsSection.Get()) {
        items->Setup(config, purchaseAmount, &panel.parameters, setup, catalogue, content, registry, player, group);
        for (Node* object :
             {items->bannerText ? &items->bannerText->GetNode() : nullptr,
              items->splitBannerText1 ? &items->splitBannerText1->GetNode() : nullptr,
              items->splitBannerText2 ? &items->splitBannerText2->GetNode() : nullptr, items->plusTextObject.Get()}) {
            // Each of the four texts is optional in the section, so only those that exist are
            // recorded.
            if (object != nullptr) {
                bannerTextObjects.emplace_back(*object);
            }
        }
    }

    ComposePromotionalAsset();

    SetCount(
        panel.parameters, "days_left_total",
        WholeDaysRoundedUp(player.store.GetAvailableTimeEvenIfNotStarted(product.get(), TimeManager::ServerTimeUtc())));

    const bool hasCallOut = !panel.marketingCallOutTerm.empty();
    if (Node* timer = timerGroup.Get()) {
        timer->SetActive(panel.showTimer);
    }
    // The bar carries both the call-out and the timer, so it disappears only when neither is
    // shown.
    if (Node* topBar = topBarGroup.Get()) {
        topBar->SetActive(hasCallOut || panel.showTimer);
    }

    if (engine::UiImage* icon = headerIcon.Get()) {
        const engine::Sprite* sprite = nullptr;
        // The trigger's icon comes first if the look asks for it and one is set; otherwise the
        // panel's icon id is looked up in the catalogue.
        if (trigger != nullptr && productVisual->useIconFromTrigger && trigger->icon.IsSet()) {
            sprite = trigger->icon.Get();
        } else if (!panel.iconId.empty()) {
            sprite = catalogue.GetNamedSprite(panel.iconId);
        }
        if (sprite != nullptr) {
            icon->SetSprite(sprite);
        }
        // Without a sprite the whole group is hidden, which also hides whatever the image showed
        // before.
        if (Node* group = headerIconGroup.Get()) {
            group->SetActive(sprite != nullptr);
        }
    }

    if (Node* holder = valueStickerHolder.Get()) {
        ValueSticker* sticker = holder->GetComponentInChildren<ValueSticker>(true);
        const ProductContentTier* tier = ProductExtension::GetContentTier(*product, player);
        // All four conditions must hold; a tier with a valueDisplay of 0 or less has no value to
        // advertise. The checks also guarantee that sticker and tier are set when Setup is called
        // below.
        const bool show = !panel.hideValueSticker && sticker != nullptr && tier != nullptr && tier->valueDisplay > 0;
        holder->SetActive(show);
        if (show) {
            sticker->Setup(*tier);
        }
    }

    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(*product, player);
    // Runs only if there is a popup holder. Without one, the button stays hidden as set at the
    // start.
    if (Node* info = infoButton.Get(); info != nullptr && chestDetailsPopupHolder) {
        chestDetailsPopupHolder->GetNode().SetActive(false);
        const bool showInfo = reward != nullptr && RewardUtil::ShowInfoButtonForReward(reward.get());
        info->SetActive(showInfo);
        // The holder is prepared only for rewards whose details aren't shown as a loot node, and
        // only when the popup's registry and progression are available.
        if (showInfo && !UIUtils::ShouldShowLootNodeChestDetails(reward.get()) && registry != nullptr &&
            progression != nullptr) {
            chestDetailsPopupHolder->Setup(product.get(), *reward, setup, *registry, content, &catalogue, *progression,
                                           ProductExtension::GetSubscription(*product, player), group);
        }
    }

    // Forgets the element of the previous product. Otherwise UpdateTimerAndProgress would go on
    // writing progress into it after a switch to a product that shows no cost.
    costInventoryElement = {};
    if (Node* holder = productCurrencyInventoryHolder.Get()) {
        const CostAmount first = ProductExtension::GetCost(*product, player).GetFirstCost();
        // The progress bar needs an item as its price; a free product, or one whose first cost has
        // no item, hides the holder.
        const bool show = first.item != nullptr && first.amount != 0 && productVisual->showCostProgressBar;
        holder->SetActive(show);
        ItemProgressElement* element = holder->GetComponentInChildren<ItemProgressElement>(true);
        if (show && element != nullptr) {
            costInventoryElement = OptionalRef<ItemProgressElement>(element);
            element->SetupProduct(product, group, player);
            const ItemConfig* costItem = first.item;
            // The handler keeps plain pointers to the registry, the cost item and the element, so
            // it must not be called after one of them is gone. The cost item can't be null here,
            // because show requires it.
            element->onPressed = [registry, costItem, element] {
                if (registry == nullptr) {
                    return;
                }
                if (ItemCard* card = registry->GetItemCardPopupSimple()) {
                    card->ShowSimple(costItem->ToItemVisuals(), element->GetNode().FindRect(), false);
                }
            };
        }
    }

    // This place is only for a draft widget that stands alone; a look that shows the drafts
    // together with the items skips it.
    if (Node* locator = draftWidgetLocatorFree.Get();
        locator != nullptr && config.showDraftWidget && !config.showDraftWidgetWithItems) {
        // Clears the locator first, so that showing the panel again doesn't stack a second widget
        // on the first.
        RenderUtil::DestroyChildren(locator, true);
        auto* widget =
            RenderUtil::InstantiateBlueprint<SpecialOfferDraftChestWidget>(setup.draftChestWidget.Get(), locator);
        draftWidget = OptionalRef<SpecialOfferDraftChestWidget>(widget);
        if (widget != nullptr) {
            // With no drafts the widget is created but stays inactive and isn't set up.
            const bool hasDrafts = !config.drafts.empty();
            widget->GetNode().SetActive(hasDrafts);
            if (hasDrafts) {
                widget->Setup(config.drafts, config.autoCycleDrafts, config.draftWidgetUsesGrid, setup, group);
            }
        }
    }

    // Comes last because it writes into what was prepared above: the items section, the cost
    // element and the composed asset.
    RefreshState(true);
    UpdateDebugText();
}

void SpecialOfferLayoutTemplate::ComposePromotionalAsset() {
    // The old composition is dropped before the checks. If there is no asset or composing fails,
    // RefreshState finds no composer and has nothing to reapply.
    uiComposer.reset();
    widgetSlots.clear();
    const PanelVisual& panel = productVisual->panelVisual;
    Node* root = promotionalAssetRoot.Get();
    if (panel.promotionalAssetId.empty() || root == nullptr || menuSystems == nullptr ||
        !menuSystems->widgetInstantiator) {
        return;
    }
    // The composer gets a raw pointer to this vector while the callback shares ownership of it.
    // The colour overrides that the callback appends therefore land in the same list, after the
    // slot commands.
    auto commands = std::make_shared<std::vector<UiComposerTargetCommand>>(panel.promotionalAssetSlots);
    uiComposer = GrixUiComposer::Compose(*menuSystems->widgetInstantiator, assetBundleGroup, panel.promotionalAssetId,
                                         *root, commands.get(), &panel.parameters, &GetNode(), [this, commands] {
                                             std::vector<UiComposerTargetCommand> overrides = ColourOverrides();
                                             commands->insert(commands->end(), overrides.begin(), overrides.end());
                                         });
    if (uiComposer != nullptr) {
        // Keeps only the commands of the slots, without the colour overrides, so a later reapply
        // repeats the slots and not the colours.
        widgetSlots = panel.promotionalAssetSlots;
    } else {
        GrixLogger::LogError("Can't find promotional asset id " + panel.promotionalAssetId + " for product " +
                             product->productId);
    }
}

// Turns the modifier components found below this node into recolouring commands. Each override
// flag is tested on its own, and several modifiers add their commands one after another in the
// order they are found.
std::vector<UiComposerTargetCommand> SpecialOfferLayoutTemplate::ColourOverrides() const {
    std::vector<UiComposerTargetCommand> commands;
    // Labels are optional in a template, so a missing target adds no command.
    const auto textColours = [&commands](Node* target, const Color& colour, const Color& outline) {
        if (target != nullptr) {
            commands.push_back(CreateModifier(target, {"color=" + TC(colour), "outlineColor=" + TC(outline)}));
        }
    };
    const auto nodeOf = [](const auto& label) -> Node* { return label ? &label->GetNode() : nullptr; };
    for (const SpecialOfferLayoutTemplateModifier* modifier :
         GetNode().GetComponentsInChildren<SpecialOfferLayoutTemplateModifier>(true)) {
        if (modifier->overrideTopBarBgColors && !topBarGradients.empty()) {
            std::vector<Node*> targets;
            for (const Ref<Node>& gradient : topBarGradients) {
                targets.push_back(gradient.Get());
            }
            // The corners go clockwise from the top left: top left, top right, bottom right,
            // bottom left. That isn't the order in which the fields are described, where bottom
            // left comes third.
            commands.push_back(CreateModifier(
                targets, {"gradient=" + TC(modifier->topBarBgTopLeft) + "," + TC(modifier->topBarBgTopRight) + "," +
                          TC(modifier->topBarBgBottomRight) + "," + TC(modifier->topBarBgBottomLeft)}));
        }
        if (modifier->overrideBannerColor && offerItemsSection) {
            std::vector<Node*> images;
            for (const Ref<Node>& image : offerItemsSection->bannerImageGraphicObjects) {
                images.push_back(image.Get());
            }
            // A command is added only if there is at least one image, since an empty list would
            // produce a command with no names to match.
            if (!images.empty()) {
                commands.push_back(CreateModifier(images, {"color=" + TC(modifier->bannerImageColor)}));
            }
            std::vector<Node*> texts;
            // Uses the texts Show collected from the items section, including the plus sign
            // between split banners.
            for (const Ref<Node>& text : bannerTextObjects) {
                texts.push_back(text.Get());
            }
            if (!texts.empty()) {
                commands.push_back(CreateModifier(texts, {"color=" + TC(modifier->bannerTextColor),
                                                          "outlineColor=" + TC(modifier->bannerTextOutlineColor)}));
            }
        }
        if (modifier->overrideHeaderTextColor) {
            textColours(nodeOf(header), modifier->headerTextColor, modifier->headerTextOutlineColor);
        }
        if (modifier->overrideExplanatoryTextColor) {
            textColours(nodeOf(explanationText), modifier->explanatoryTextColor, modifier->explanatoryTextOutlineColor);
        }
        if (modifier->overrideMarketingTextColor) {
            textColours(nodeOf(marketingCallOut), modifier->marketingTextColor, modifier->marketingTextOutlineColor);
        }
        if (modifier->overrideChestLevelTextColor) {
            textColours(nodeOf(chestLevelText), modifier->chestLevelTextColor, modifier->chestLevelTextOutlineColor);
        }
        // The text and the icon of the timer share one pair of colours, so they always change
        // together.
        if (modifier->overrideTimerTextColor && timeLeftWidget) {
            textColours(&timeLeftWidget->timeText->GetNode(), modifier->timerTextColor,
                        modifier->timerTextOutlineColor);
            textColours(timeLeftWidget->timerIcon.Get(), modifier->timerTextColor, modifier->timerTextOutlineColor);
        }
    }
    return commands;
}

// ---- Refreshing

void SpecialOfferLayoutTemplate::RefreshState(bool fullRefresh) {
    // Does nothing until Show has stored a visual, a product and a player, so it can be called at
    // any time.
    if (!productVisual || product == nullptr || userProgressionData == nullptr) {
        return;
    }
    UserProgressionData& player = *userProgressionData;
    const DateTime serverNow = TimeManager::ServerTimeUtc();

    // The server may have replaced the offer under the same id.
    if (const std::shared_ptr<const Product> current = player.store.GetProduct(product->productId);
        current != nullptr && current != product) {
        // The new product is taken over even if no visual can be built for it; the panel then
        // keeps its previous look but reads time, stock and price from the new product.
        product = current;
        if (std::optional<ProductVisual> rebuilt =
                GetOfferVisual(product, trigger, productDisplayLocation,
                               ProductExtension::GetProductState(*product, player), *gameConfig, player, *universe)) {
            productVisual = std::move(rebuilt);
        }
    }
    // Taken only after the possible swap above, so that everything below works on the visual now
    // in use.
    PanelVisual& panel = productVisual->panelVisual;
    StringReplaceParameters& parameters = panel.parameters;
    // Also covers products whose sale hasn't begun, so the remaining time can be shown in advance.
    const TimeSpan left = player.store.GetAvailableTimeEvenIfNotStarted(product.get(), serverNow);
    SetCount(parameters, "days_left_total", WholeDaysRoundedUp(left));
    parameters.AddOrReplaceParameter("time_left_total", TimeStringUtil::GetPrimaryTimeLeft(left));
    if (product->availabilityLock) {
        const LockConfig& lock = *product->availabilityLock;
        // Only a start still ahead gives a countdown: 30 hours away gives 2 for available_in_days,
        // with the finer text in available_in_time.
        if (lock.startTime && *lock.startTime >= serverNow) {
            const TimeSpan until = *lock.startTime - serverNow;
            SetCount(parameters, "available_in_days", WholeDaysRoundedUp(until));
            parameters.AddOrReplaceParameter("available_in_time", TimeStringUtil::GetPrimaryTimeLeft(until));
        }
        // Independent of the start, so a product with both times ahead fills the "in" and the
        // "for" parameters together.
        if (lock.endTime && *lock.endTime >= serverNow) {
            const TimeSpan until = *lock.endTime - serverNow;
            SetCount(parameters, "available_for_days", WholeDaysRoundedUp(until));
            parameters.AddOrReplaceParameter("available_for_time", TimeStringUtil::GetPrimaryTimeLeft(until));
        }
    }
    // The ad counters below need the client clock, as in UpdateAdParameters.
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    SetCount(parameters, "ads_attempts_left", player.ads.GetAttempts(clientNow));
    SetCount(parameters, "ads_attempts_total", player.ads.GetMaxAttempts());
    const TimeUntilTimerReady nextAttempt = player.ads.GetTimeUntilNextAttempt(clientNow);
    parameters.AddOrReplaceParameter("ads_time_until_attempt",
                                     TimeStringUtil::GetPrimaryTimeLeft(nextAttempt.timeLeft));
    parameters.AddOrReplaceParameter("ads_time_attempt_per_attempt",
                                     TimeStringUtil::GetPrimaryTimeLeft(nextAttempt.duration));
    const int stock = GetStock(*product, player);
    // Refreshed here because a purchase changes the stock while the panel stays open.
    SetCount(parameters, "stock", stock);
    UpdateAdParameters(*product, parameters, player);

    // A full refresh rewrites the labels, the stock and the rewards. A partial one updates only
    // the parameters, the timer, the progress and the composed widgets.
    if (fullRefresh) {
        if (engine::Label* text = header.Get()) {
            text->SetText(panel.GetHeaderText());
        }
        if (engine::Label* text = marketingCallOut.Get()) {
            text->SetText(panel.GetMarketingCallOutText());
        }
        if (Node* group = marketingCallOutGroup.Get()) {
            group->SetActive(!panel.marketingCallOutTerm.empty());
        }
        if (engine::Label* text = explanationText.Get()) {
            text->SetText(panel.GetExplanatoryText());
            // Hidden by the term and not by the finished text, so a term that resolves to an empty
            // text still leaves the label active.
            text->GetNode().SetActive(!panel.explanatoryTerm.empty());
        }
        if (OfferItemsSection* items = offerItemsSection.Get()) {
            items->UpdateTexts();
        }
        if (engine::Label* text = chestLevelText.Get()) {
            // The level counts from 0 and is shown from 1. A negative level ends up below 1 and
            // clears the label instead of showing a meaningless number.
            const int level = ProductExtension::GetChestLevel(*product) + 1;
            text->SetText(level < 1 ? std::string{} : ChestLevelText(level));
        }
        if (Node* group = stockGroup.Get()) {
            group->SetActive(productVisual->showStock);
        }
        if (engine::Label* text = stockText.Get()) {
            text->SetText(LocalizationUtil::GetString2("term:ui/store_stock").Replace("amount", stock).ToString());
        }
        if (OfferItemsSection* items = offerItemsSection.Get()) {
            items->UpdateRewards();
        }
    }
    // Has to follow the parameter updates, because the timer text is put together from
    // time_left_total and the other values written above.
    UpdateTimerAndProgress();
    // Last step, so the promotional widgets receive the finished parameters. Only the slot
    // commands are repeated.
    if (uiComposer != nullptr) {
        uiComposer->ReapplyCommands(widgetSlots, &parameters);
    }
}

// Null when the current product shows no cost progress, so callers must check the result.
ItemProgressElement* SpecialOfferLayoutTemplate::CostInventory() const {
    return costInventoryElement.Get();
}

// The light update that OnFrame repeats. It changes no parameters, so the timer text is built from
// the values RefreshState stored last, while the cost progress is read fresh from the player's
// items.
void SpecialOfferLayoutTemplate::UpdateTimerAndProgress() {
    if (!productVisual || product == nullptr || userProgressionData == nullptr) {
        return;
    }
    const PanelVisual& panel = productVisual->panelVisual;
    if (hasTimeLeftWidget && panel.showTimer && timeLeftWidget) {
        timeLeftWidget->Show(panel.GetTimerText());
    }
    // The price is asked for again each time, so the bar follows a change in the cost as well as
    // in the amount the player owns.
    if (ItemProgressElement* element = CostInventory()) {
        const CostAmount first = ProductExtension::GetCost(*product, Player()).GetFirstCost();
        if (first.item != nullptr) {
            element->SetProgressIfChanged(Player().items.GetAmountOf(first.item), first.amount);
        }
    }
    if (OfferItemsSection* items = offerItemsSection.Get()) {
        items->UpdateSingleProgressBarHackyStyle();
    }
    UpdateDebugText();
}

// Shows the product id, but only in cheat mode and with a product set; in other cases the label is
// switched off.
void SpecialOfferLayoutTemplate::UpdateDebugText() {
    if (!hasDebugText || !debugText) {
        return;
    }
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    debugText->GetNode().SetActive(cheats && product != nullptr);
    if (cheats && product != nullptr) {
        debugText->SetText(product->productId);
    }
}

// Handler of the info button. The reward is looked up again at the press, so the details fit the
// player's current state, while the amount is the one Show worked out.
void SpecialOfferLayoutTemplate::OnChestDetailsButton() {
    if (product == nullptr || userProgressionData == nullptr || menuSystems == nullptr) {
        return;
    }
    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(*product, Player());
    if (reward == nullptr) {
        return;
    }
    UIUtils::ShowChestDetails(*reward, ProductExtension::GetDisplayName(*product), purchaseAmount,
                              chestDetailsPopupHolder.Get(), *menuSystems,
                              product->HasTag(kDraftChestTag, ProductExtension::GetHeroLevel(Player())));
}

// ---- Lifecycle

void SpecialOfferLayoutTemplate::Debug_SetDirty(const std::shared_ptr<const Product>& /*product*/,
                                                const std::string& /*productDisplayLocation*/) {
    // Asks for one rebuild per enabled template: with three enabled the counter rises by 3. The
    // requests aren't bound to a template, so if one of the three has no product, another takes
    // the leftover and rebuilds again on the next frame. Both arguments are ignored.
    dirty += refCount;
}

void SpecialOfferLayoutTemplate::OnEnable() {
    // The flag makes counting safe against repeated calls: each template adds at most 1 to
    // refCount, and OnDisable takes away only what was added.
    if (!enabledCounted) {
        enabledCounted = true;
        ++refCount;
    }
}

void SpecialOfferLayoutTemplate::OnDisable() {
    // A template that was never counted must not lower the count, or refCount could fall below the
    // number of enabled templates.
    if (enabledCounted) {
        enabledCounted = false;
        --refCount;
    }
}

void SpecialOfferLayoutTemplate::OnFrame() {
    if (dirty > 0 && product != nullptr && userProgressionData != nullptr && menuSetup != nullptr) {
        // Taken off before the rebuild, so an attempt that finds no visual still uses up its
        // request and doesn't repeat on each frame.
        --dirty;
        UserProgressionData& player = *userProgressionData;
        std::shared_ptr<const Product> reloaded = player.store.GetProduct(product->productId);
        // If the store no longer has a product under this id, the one on display is rebuilt
        // instead.
        if (reloaded == nullptr) {
            reloaded = product;
        }
        // When no visual can be built, the panel stays as it is.
        if (std::optional<ProductVisual> rebuilt =
                GetOfferVisual(reloaded, trigger, productDisplayLocation,
                               ProductExtension::GetProductState(*reloaded, player), *gameConfig, player, *universe)) {
            // Passes the stored context back in, so the panel is set up from scratch with the same
            // location, trigger and owners.
            Show(reloaded, trigger, *rebuilt, productDisplayLocation, *menuSetup, menuSystems, *universe, *gameConfig,
                 userProgression, player, assetBundleGroup, settings);
            if (menuSystems != nullptr) {
                // Runs after Show, once the rebuilt contents are in place, and only if a registry
                // was given.
                menuSystems->modalManager.UpdateModalStack();
            }
        }
    }
    // The scheduler is fed the frame time on each frame and decides when an update is due, so the
    // timer and progress aren't recalculated every frame.
    if (refreshScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateTimerAndProgress();
    }
}

}  // namespace grix
