/*
 * Draws one store tile for a product or a reward and turns its taps into purchases. ShowProduct
 * and ShowReward build a record of what to draw and pass it to Show, which stores it and calls
 * Populate for the fixed parts; Populate ends in UpdateProduct, which refreshes what can change.
 * OnFrame keeps affordability, button states and the wallet text current. The taps ask for
 * confirmation at the price that UpdateCosts stored last and then run the caller's callback. Init
 * has to come first, since the drawing code dereferences the pointers that it stores.
 */
#include "features/store/screens/StoreElement.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Numbers.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/ChestConfigExtension.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductCost.h"
#include "content/store/ProductExtension.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/SpecialOfferButtons.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/units/logic/EligibleCreaturesFinder.h"
#include "features/units/screens/EligibleCreaturesList.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProgressBar.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/LootContent.h"
#include "progress/rewards/RewardContentCalculator.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/inputs/SliderWidget.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsPopups.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

constexpr float kGainSeconds = 0.35f;
constexpr float kSummonDelaySeconds = 2;
constexpr int kBackdropDepth = 450;

// A widget that the template leaves out is skipped, which lets the code below switch optional
// parts without testing each one first.
template <class T>
void Activate(const OptionalRef<T>& widget, bool active) {
    if (widget != nullptr) {
        RenderUtil::SetActive(&widget->GetNode(), active);
    }
}

void Activate(const OptionalRef<Node>& node, bool active) {
    RenderUtil::SetActive(node.Get(), active);
}

// An empty parameter name means that the term has no placeholder, and `value` is then ignored.
// With "amount" and "3", the looked-up text gets 3 in place of its `amount` placeholder.
std::string Term(std::string_view term, std::string_view parameter = {}, const std::string& value = {}) {
    if (parameter.empty()) {
        return LocalizationUtil::GetString(std::string(term));
    }
    StringReplaceParameters parameters;
    parameters.AddParameter(std::string(parameter), value);
    return LocalizationUtil::GetString(std::string(term), parameters);
}

// Null when the item or its asset is missing; the price icons are then given a null sprite.
const engine::Sprite* IconOf(const ItemConfig* item) {
    const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
    return asset != nullptr ? asset->icon.Get() : nullptr;
}

/// Hero-challenge tickets, play passes and currencies show the hack amount on their icon.
bool TakesAmountHack(const ItemConfig* item, const GameConfig& gameConfig) {
    if (item == nullptr) {
        return false;
    }
    return item->itemType == ItemType::Currency || item->itemType == ItemType::PlayPass ||
           item == gameConfig.standardItems.heroChallengePlayPass;
}

}  // namespace

// The record.

StoreElementConfig::StoreElementConfig(const std::shared_ptr<const Product>& product, bool amountOnIcon,
                                       bool cantAfford, const Universe* universe, const GameConfig& config,
                                       const UserProgressionData& player)
    : costType(CostType::NotReward), showCantAfford(cantAfford), gameConfig(&config) {
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    // The reward is stored in the record before SetData reads it through a raw pointer, so it
    // lives at least as long as what the record takes from it.
    reward = ProductExtension::GetReward(*product, player);
    SetData(product.get(), reward.get(), amountOnIcon, universe, player, heroLevel);
    if (!product->icons.empty() && universe != nullptr) {
        // The catalogue names the product's first icon as a sprite and as a template.
        const std::string& icon = product->icons.front();
        sprite = universe->GetNamedSprite(icon);
        spriteBlueprint = universe->GetNamedBlueprint(icon);
    }
    // SetData names single items and types of item only. A chest or another kind of reward arrives
    // here unnamed and takes the product's display name.
    if (name.empty()) {
        name = ProductExtension::GetDisplayName(*product);
    }
    cost = ProductExtension::GetCost(*product, player);
    requiresOnline = ProductExtension::RequiresOnline(*product, player);
}

// The form for a reward, which has no product behind it: no cost is calculated and no catalogue
// icon is looked up, and a name comes only from the loot.
StoreElementConfig::StoreElementConfig(const std::shared_ptr<const Reward>& shownReward, const Universe* universe,
                                       const GameConfig& config, const UserProgressionData& player)
    : costType(CostType::Reward), reward(shownReward), gameConfig(&config) {
    SetData(nullptr, reward.get(), false, universe, player, ProductExtension::GetHeroLevel(player));
}

// Decides what the reward is drawn as, in a fixed order: a chest, one definite item, or a type of
// item. The first that fits fills its fields and returns, so a chest that also holds an item is
// still drawn as a chest. A null reward leaves the record as it is.
void StoreElementConfig::SetData(const Product* product, const Reward* shownReward, bool showAmountOnItemIcon,
                                 const Universe* universe, const UserProgressionData& player, int heroLevel) {
    if (shownReward == nullptr) {
        return;
    }
    if (StoreUtil::ShowAsChest(shownReward)) {
        chest = shownReward->GetChest();
        amount = 1;
        const ItemConfig* goldItem = gameConfig->standardItems.goldItem;
        if (shownReward->lootNodeReward && shownReward->lootNodeReward->lootNode != nullptr) {
            const LootContent content = RewardContentCalculator::GetContent(
                *gameConfig, *shownReward, heroLevel, nullptr, LootNodeContentCalculator::Filter::ShowAll);
            // The two ends start inverted so that the first gold entry sets both. Entries of 50 to
            // 100 and 80 to 200 give 50 and 200, written as a range; a single entry of 100 to 100
            // has equal ends and is written as one number.
            int min = std::numeric_limits<int>::max();
            int max = 0;
            bool givesGold = false;
            for (const ItemMinMax& item : content.possibleItems) {
                if (item.item == goldItem) {
                    givesGold = true;
                    min = std::min(min, item.min);
                    max = std::max(max, item.max);
                }
            }
            if (givesGold) {
                subText =
                    min < max ? UIUtils::GetSpaceFormattedNumber(min, max) : UIUtils::GetSpaceFormattedNumber(max);
                return;
            }
        }
        // Reached by a chest for which no gold range was written. The chest level is told only
        // when the product's live event lists upgrading products; in the other cases the line is
        // cleared below.
        if (product != nullptr && StoreUtil::IsUpgradingProduct(product, heroLevel)) {
            const std::shared_ptr<LiveEventProgressionData> liveEvent = ProductExtension::GetLiveEvent(*product);
            if (liveEvent != nullptr && liveEvent->productsConfig &&
                !liveEvent->productsConfig->upgradingProducts.empty()) {
                subText = LocalizationUtil::GetString2("ui/chest_level")
                              .Replace("chest_level", ProductExtension::GetChestLevel(*product))
                              .ToString();
                return;
            }
        }
        subText.clear();
        return;
    }
    const Loot* loot = shownReward->GetLoot();
    if (StoreUtil::ShowAsItem(shownReward) && loot != nullptr && loot->GetFirstLootItem() != nullptr) {
        const LootItem& first = *loot->GetFirstLootItem();
        // The entry's lower end counts as the amount, so an entry of 5 to 10 is shown as 5.
        amount = first.min;
        itemConfig = first.item;
        itemVisuals =
            ItemVisuals{.config = itemConfig, .visuals = itemConfig != nullptr ? itemConfig->GetItemAsset() : nullptr};
        hasItemVisuals = true;
        amountText = std::to_string(amount);
        showAsSunGem = itemConfig != nullptr && itemConfig->itemType == ItemType::CreatureStone;
        name = itemConfig != nullptr ? itemConfig->GetDisplayName() : std::string();
        // The amount is told in one place: once it moves onto the icon, the separate text is
        // emptied.
        if (showAmountOnItemIcon) {
            itemIconAmount = amount;
            amountText.clear();
        }
        return;
    }
    // For a type of item there is no definite item, so `itemConfig` stays null and the picture
    // lives in `itemVisuals` alone. Code further down relies on that null, for example to hide the
    // amount owned.
    itemConfig = nullptr;
    ItemType itemType = ItemType::None;
    const LootItemType* lootItemType = nullptr;
    std::optional<ItemVisuals> visuals;
    if (universe != nullptr && universe->standardItems != nullptr) {
        visuals = UIUtils::GetItemVisualsForFirstLootItemType(loot, *universe->standardItems, *gameConfig, lootItemType,
                                                              itemType);
    }
    if (visuals) {
        itemVisuals = *visuals;
        hasItemVisuals = true;
        amount = lootItemType != nullptr ? lootItemType->min : 0;
        // A type of creature stone takes the general name for sun gems, not the name of the
        // particular stone that pictures it.
        name = itemType == ItemType::CreatureStone
                   ? LocalizationUtil::GetString("term:items/sun_gems_name")
                   : (visuals->config != nullptr ? visuals->config->GetDisplayName() : std::string());
        StringReplaceParameters parameters;
        parameters.AddParameter("amount", std::to_string(amount));
        parameters.AddParameter("item", name);
        amountText = LocalizationUtil::GetString("term:ui/item_amount", parameters);
    }
    (void)player;
}

// The element.

void StoreElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, header, tier, outOfStockText, outOfStockOfflineIcon, buyButton, buyBulkButton, openButton,
                buyWithAdButton, itemContainer, costText, bulkCostText, buyText, buyBulkText, buyBulkDiscountText,
                freeTexts, costGroup, amountGroup, amountText, costIcon, bulkCostIcon, lootChestView, itemView,
                unitProgressBar, gemTransmutationProgressBar, unitProgressBarGroup, gemTransmutationProgressBarGroup,
                transmutationFloatTextContainer, sliderWidget, cancelSliderPurchaseGroup, gemTransmutationEffectLocator,
                buyButtonNoConnection, buyButtonSpinner, buyBulkButtonNoConnection, buyBulkButtonSpinner,
                openButtonNoConnection, openButtonSpinner, chestCurrencyInventoryHolder, itemDescription,
                ownedAmountText, ownedCostItemAmount, ownedAmountCostText, ownedCostIcon, promotionalAssetRoot,
                notForSaleText, unavailableColor, customAmountTextBlueprint, debugValueText, marketingCalloutGroup,
                marketingCalloutText, explanatoryTextGroup, explanatoryText, eligibleCreaturesList);
    GRIX_METHODS(archive, Buy, BuyBulk, OnCancelBuyWithSlider);
}

void StoreElement::Init(const Universe* catalogue, const GameConfig& config, UserProgression& progression,
                        const MenuSetup& setup, MenuSystems& registry, Settings* localSettings, AdsManager* ads) {
    universe = catalogue;
    gameConfig = &config;
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    menuSetup = &setup;
    menuSystems = &registry;
    settings = localSettings;
    adsManager = ads;
    // Looked up only while unset, so a repeated Init keeps the element found the first time.
    if (chestCurrencyInventoryHolder != nullptr && chestKeyInventory == nullptr) {
        chestKeyInventory = chestCurrencyInventoryHolder->GetComponentInChildren<ItemProgressElement>(true);
    }
    if (SpecialOfferButtons* area = AdButtons()) {
        area->Init(&progression, progression.userProgressionData, &setup, config, ads, localSettings);
    }
    if (eligibleCreaturesList != nullptr) {
        eligibleCreaturesList->Init(registry.menuReference);
    }
}

// Null when the template has no such button or the button's node lacks the component, so callers
// have to test the result.
SpecialOfferButtons* StoreElement::AdButtons() const {
    return buyWithAdButton ? buyWithAdButton->GetComponent<SpecialOfferButtons>() : nullptr;
}

UserProgressionData& StoreElement::Player() const {
    return *userProgressionData;
}

int StoreElement::HeroLevel() const {
    return ProductExtension::GetHeroLevel(Player());
}

void StoreElement::ShowProduct(std::shared_ptr<const Product> shown, const std::string& productDisplayLocation,
                               VoidFunction purchase, MultiBuy multiBuy, bool showStock, bool popup, bool amountOnIcon,
                               bool showCantAfford, const std::string& trackingId, const std::string& group, int hack,
                               bool allowMaxRanked) {
    if (shown == nullptr) {
        return;
    }
    // The record is built while `shown` still holds the product; it is moved away only in the call
    // to Show below.
    auto made =
        std::make_unique<StoreElementConfig>(shown, amountOnIcon, showCantAfford, universe, *gameConfig, Player());
    amountHack = hack;
    // These members are set before Show, because Show runs Populate, which already reads
    // `opensPopup` and `draftChestVisualization`.
    onMultiBuy = std::move(multiBuy);
    opensPopup = popup;
    draftChestVisualization = false;
    Show(std::move(shown), std::move(made), productDisplayLocation, std::move(purchase), showStock, false, popup,
         trackingId, group, hack, allowMaxRanked);
}

void StoreElement::ShowReward(std::shared_ptr<const Reward> shown, VoidFunction purchase, const std::string& group,
                              bool isLocked, bool draftChest) {
    auto made = std::make_unique<StoreElementConfig>(shown, universe, *gameConfig, Player());
    draftChestVisualization = draftChest;
    onMultiBuy = nullptr;
    opensPopup = false;
    // The null product is what marks a reward in the rest of the tile: it has no store lock, isn't
    // out of stock, counts as affordable, and its tap runs the callback without a confirmation. A
    // factor of 1 leaves amounts as they are.
    Show(nullptr, std::move(made), {}, std::move(purchase), false, isLocked, false, {}, group, 1, true);
}

// The order matters here. The new state is stored first, then the visual, the sale flag and the
// slider mode are derived from it, then affordability, and only then does Populate draw, since it
// reads those results. A tile can be shown again with something else, so what belongs to the
// previous content is reset on the way.
void StoreElement::Show(std::shared_ptr<const Product> shownProduct, std::unique_ptr<StoreElementConfig> shownConfig,
                        const std::string& productDisplayLocation, VoidFunction purchase, bool showStock, bool isLocked,
                        bool allowOffline, const std::string& trackingId, const std::string& group, int hack,
                        bool allowMaxRanked) {
    product = std::move(shownProduct);
    config = std::move(shownConfig);
    onPurchase = std::move(purchase);
    displayStock = showStock;
    locked = isLocked;
    allowButtonPressOffline = allowOffline;
    uiTrackingId = trackingId;
    assetBundleGroup = group;
    amountHack = hack;
    allowOpeningMaxRanked = allowMaxRanked;
    reShowGameModeStorePopupAfterSummon = false;
    isConfirming = false;
    if (eligibleCreaturesList != nullptr) {
        eligibleCreaturesList->Clear();
    }
    Activate(chestKeyInventory, false);

    // The product's visual at the location, in its current state, names the art and the marketing texts.
    productVisual.reset();
    // The visual is sought only for a product that is visible at the named location. A reward
    // passes an empty location, so it has no visual, gets the default art and shows no marketing
    // texts.
    if (product != nullptr && universe != nullptr && !productDisplayLocation.empty() &&
        ProductExtension::IsVisibleIn(*product, Player(), productDisplayLocation)) {
        productVisual = SpecialOfferLayoutTemplate::GetOfferVisual(
            product, nullptr, productDisplayLocation, ProductExtension::GetProductState(*product, Player()),
            *gameConfig, Player(), *universe);
    }
    if (promotionalAssetRoot != nullptr) {
        // The previous art goes first, or each new showing would add another piece on top of it.
        RenderUtil::DestroyChildren(promotionalAssetRoot.Get(), true);
        const std::string assetId = productVisual && !productVisual->panelVisual.promotionalAssetId.empty()
                                        ? productVisual->panelVisual.promotionalAssetId
                                        : std::string(kDefaultPromotionalAsset);
        if (Node* art = universe != nullptr ? universe->GetPromotionalAssetBlueprint(assetId, group) : nullptr) {
            RenderUtil::InstantiateBlueprint(art, promotionalAssetRoot.Get());
        }
    }

    // Money is outside the game: such a price is never payable here.
    const ProductCost* cost = product != nullptr ? ProductExtension::GetProductCost(*product, Player()) : nullptr;
    // A product without a cost, and a reward, count as for sale; only a price with a real-money
    // product id rules the sale out.
    forSale = cost == nullptr || cost->GetRealMoneyProductId().empty();

    multiBuyWithSlider = false;
    if (product != nullptr) {
        const ProductContentTier* contentTier = ProductExtension::GetContentTier(*product, Player());
        if (contentTier != nullptr && contentTier->IsMultiBuyWithSlider()) {
            const int left = GetStock();
            // A stock of 0 doesn't mean sold out by itself, so OutOfStock is asked as well. Five
            // left gives the slider; one left gives the plain button, since there is no amount to
            // choose; 0 for a product that isn't out of stock still gives the slider.
            multiBuyWithSlider = left != 0 ? left > 1 && !OutOfStock() : !OutOfStock();
        }
    }
    if (multiBuyWithSlider) {
        ActivateBuyWithSliderVisuals();
    } else {
        DeactivateBuyWithSliderVisuals();
    }
    buyButtonCanvasRenderer = buyButton != nullptr ? buyButton->TargetGraphic() : nullptr;
    // The price colours are multiplied by this tint, and white leaves them unchanged until OnFrame
    // has read the button's real tint.
    currentBuyButtonColor = Color::White();
    canAffordProduct = CanAffordProduct(1);
    canAffordBulk = CanAffordProduct(GetBulkBuyAmount());
    // A starting value: in slider mode UpdateCosts replaces it with the answer for the amount on
    // the slider.
    canAffordMulti = canAffordBulk;

    // The argument asks for an animated chest, so a reward tile gets one and a product tile
    // doesn't.
    Populate(product == nullptr);
    isClaimingReward = false;
    isOnlineReward = false;
    Activate(debugValueText, false);
    const PanelVisual* panel = productVisual ? &productVisual->panelVisual : nullptr;
    // Each group shows only if the visual names a term for it, so a template's own text doesn't
    // appear for a product that has nothing to say.
    Activate(marketingCalloutGroup, panel != nullptr && !panel->marketingCallOutTerm.empty());
    Activate(explanatoryTextGroup, panel != nullptr && !panel->explanatoryTerm.empty());
    if (panel != nullptr && marketingCalloutText != nullptr) {
        marketingCalloutText->SetText(panel->GetMarketingCallOutText());
    }
    if (panel != nullptr && explanatoryText != nullptr) {
        explanatoryText->SetText(panel->GetExplanatoryText());
    }
}

// Rebuilds the tile from the record: it clears the old icon and hides the optional parts, then
// switches on and fills those that the record calls for. It ends in UpdateProduct(false), which
// adds price, stock and button states and sets the gem bars to their values instead of animating
// them.
void StoreElement::Populate(bool animateChest) {
    if (itemContainer != nullptr) {
        RenderUtil::DestroyChildren(itemContainer.Get(), true);
    }
    resultIcon = nullptr;
    Activate(lootChestView, false);
    Activate(amountGroup, false);
    Activate(itemView, false);
    if (tier != nullptr) {
        tier->SetText({});
        tier->GetNode().SetActive(true);
    }
    Activate(itemDescription, false);
    UpdateOwnedAmountText();
    Activate(chestKeyInventory, false);
    header->SetText(config->name);

    const int heroLevel = HeroLevel();
    if (config->chest != nullptr && lootChestView != nullptr) {
        lootChestView->GetNode().SetActive(true);
        lootChestView->InitChestModel(config->reward.get(), animateChest, *menuSetup, assetBundleGroup, {});
        // The tile's header and tier line carry the chest's name and tier, above the model.
        lootChestView->SetTexts({}, {});
        // Either the caller of ShowReward asked for the draft look, or the product carries the tag
        // at the current hero level.
        const bool draft =
            draftChestVisualization || (product != nullptr && product->HasTag(kDraftChestTag, heroLevel));
        lootChestView->UpdateLootDistribution(*gameConfig, config->reward.get(), Player(), *menuSetup, universe, draft);
        if (tier != nullptr) {
            const std::string quality = ChestConfigExtension::GetDisplayName(config->chest);
            // The tier line joins quality and sub text without repeating a quality that the header
            // already tells. Take quality "Epic" and sub text "50": under the header "Epic" the
            // line is "50", under another header it is "Epic · 50". With no sub text it is "Epic",
            // or empty if the header says so already.
            tier->SetText(config->subText.empty() || quality == header->Text()
                              ? (quality == header->Text() ? config->subText : quality)
                              : quality + " · " + config->subText);
        }
        SetDimmedOut(IsProductLocked(), lootChestView->GetChestModel());
    }

    if (config->hasItemVisuals && itemContainer != nullptr) {
        Activate(itemView, true);
        Node* made = RenderUtil::InstantiateBlueprint(menuSetup->icon.Get(), itemContainer.Get());
        ItemIcon* icon = made != nullptr ? made->GetComponentInChildren<ItemIcon>(true) : nullptr;
        if (icon != nullptr) {
            const bool hasIcons = product != nullptr && !product->icons.empty();
            // A picture of the product's own wins over the picture of the item, and it then
            // carries the amount that the record set aside for the icon.
            if (hasIcons && (config->sprite != nullptr || config->spriteBlueprint != nullptr)) {
                icon->Init(config->sprite, *menuSetup, config->spriteBlueprint, config->itemIconAmount);
            } else {
                // The icon carries the amount: without icons of the product's own the amount group stays hidden,
                // so nothing else says how much a pack of gold gives. Tickets, passes and currencies write out
                // even an amount of one.
                const bool hacked = TakesAmountHack(config->itemConfig, *gameConfig);
                // With an amount of 10 and a factor of 3, a currency shows 30, while an item
                // outside the group that takes the factor shows 10.
                const int shownAmount = hacked ? config->amount * amountHack : config->amount;
                icon->Init(config->itemVisuals, *menuSetup, assetBundleGroup, shownAmount, false, config->showAsSunGem,
                           hacked && shownAmount > 0, customAmountTextBlueprint.Get());
            }
            SetDimmedOut(IsProductLocked(), &icon->GetNode());
            resultIcon = icon;
        }
        const UnitTypeConfig* unit = config->showAsSunGem && config->itemConfig != nullptr && config->itemConfig->gem
                                         ? config->itemConfig->gem->unlocks
                                         : nullptr;
        // Where the caller set `popup`, a sun gem's tile is headed by the creature that the gem
        // unlocks; elsewhere the name from the record stays.
        if (unit != nullptr && opensPopup) {
            const UnitType* look = unit->GetUnitAsset();
            std::string name = look != nullptr ? look->GetDisplayName() : unit->id;
            // The letters pass as unsigned char because toupper is undefined for negative values,
            // which a plain char can hold.
            std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::toupper(letter); });
            header->SetText(name);
        }
        if (itemDescription != nullptr) {
            // A reward of a type of item is told by the item that pictures the type.
            const ItemConfig* described =
                config->itemConfig != nullptr ? config->itemConfig : config->itemVisuals.config;
            const bool stone =
                config->showAsSunGem || (described != nullptr && described->itemType == ItemType::CreatureStone);
            itemDescription->GetNode().SetActive(true);
            // Stones and items without a description get an empty text, which also wipes what an
            // earlier product left in the label.
            itemDescription->SetText(stone || described == nullptr || described->description.empty()
                                         ? std::string()
                                         : LocalizationUtil::GetString(described->description));
        }
        const Loot* loot = config->reward != nullptr ? config->reward->GetLoot() : nullptr;
        if (tier != nullptr && loot == nullptr && config->itemConfig != nullptr &&
            config->itemConfig->itemType == ItemType::Currency) {
            tier->SetText({});
        }
        if (tier != nullptr && loot != nullptr) {
            for (const auto& [type, entry] : loot->types) {
                // An entry with chances for both rare and epic stones reads as epic, because the
                // tests run from the best rarity down. The loop ends at the first stone entry, so
                // later entries don't change the line.
                if (type == ItemType::CreatureStone) {
                    // The best rarity that the entry can give.
                    const Rarity rarity = entry.mythical > 0    ? Rarity::Mythical
                                          : entry.legendary > 0 ? Rarity::Legendary
                                          : entry.epic > 0      ? Rarity::Epic
                                          : entry.rare > 0      ? Rarity::Rare
                                                                : Rarity::Common;
                    tier->SetText(MenuSetup::GetRarityDisplayName(rarity));
                    break;
                }
            }
        }
    }

    Activate(amountGroup, config->sprite != nullptr || config->spriteBlueprint != nullptr);
    if (amountText != nullptr) {
        amountText->SetText(config->amountText);
    }

    // A first setting from the price alone; UpdateProduct at the end sets the price group and the
    // free texts again with the stock taken into account.
    const bool free = config->cost.IsFree();
    for (Ref<Node>& text : freeTexts) {
        text->SetActive(free);
    }
    Activate(costGroup, !free);
    Activate(ownedCostItemAmount, !free);
    Activate(buyText, !free);

    if (eligibleCreaturesList != nullptr) {
        if (config->itemConfig != nullptr && EligibleCreaturesFinder::IsItemWithEligibleCreatures(config->itemConfig)) {
            eligibleCreaturesList->GetNode().SetActive(true);
            eligibleCreaturesList->Show(config->itemConfig);
        } else {
            eligibleCreaturesList->GetNode().SetActive(false);
        }
    }
    UpdateProduct(false);
}

// The lock that the store data keeps for a product. A reward has none and answers false; the lock
// that a caller of ShowReward asks for is the separate `locked` member, which OnFrame tests.
bool StoreElement::IsProductLocked() const {
    return product != nullptr && !Player().store.IsProductLockUnlocked(product.get());
}

// It can dim a model but not undo that: with false it only notes the state and returns. A model
// that has to become bright again must be built anew, which UpdateProduct does for the chest.
void StoreElement::SetDimmedOut(bool dimmedOut, Node* model) {
    wasUnavailable = dimmedOut;
    if (!dimmedOut || model == nullptr) {
        return;
    }
    for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (size_t slot = 0; slot < renderer->materials.size(); ++slot) {
            const std::shared_ptr<engine::Material>& material = renderer->OwnMaterial(static_cast<int>(slot));
            material->SetKeyword(kUnavailableKeyword, true);
            material->SetColor(kUnavailableColorProperty, unavailableColor);
        }
    }
}

void StoreElement::UpdateProduct(bool incremental) {
    // Refreshes what a purchase, a change of stock or the connection can alter, without rebuilding
    // the icon. Pass true for `incremental` after a gain, so that the gem bars run up from the old
    // amount; false just sets them. Before the first showing there is no record and nothing to
    // refresh.
    if (config == nullptr) {
        return;
    }
    if (buyButton != nullptr && OutOfStock()) {
        buyButton->SetInteractable(false);
    }
    UpdateCreatureGems(incremental);

    stock = GetStock();
    // Only a product with a limit on its activations has a stock worth writing. The text takes the
    // place of the tier line that Populate wrote.
    if (displayStock && tier != nullptr && product != nullptr && product->purchaseCooldown.maxActivations >= 1) {
        tier->SetText(Term("term:ui/store_stock", "amount", std::to_string(stock)));
        tier->SetColor(menuSetup->costTextColorCanAfford);
    }

    unavailable = IsProductLocked();
    // There are two ways to be sold out: the stock is used up, or the player already owns as many
    // as the product allows.
    soldOut = product != nullptr && (OutOfStock() || Player().store.OwnsAllMaxOwned(product.get()));
    const bool online = userProgression->gameServices.gameEventService.IsOnline();
    Activate(outOfStockText, soldOut);
    Activate(outOfStockOfflineIcon, soldOut && !online);

    const bool isReward = config->costType == StoreElementConfig::CostType::Reward;
    const bool paidByAd = product != nullptr && StoreUtil::IsAdProduct(product.get(), Player());
    // Of the three buttons at most one shows: a reward is opened, an ad product is paid for by
    // watching, and the rest is bought. A sold-out product, or one that isn't for sale here, shows
    // none of them.
    Activate(openButton, isReward);
    Activate(buyButton, !soldOut && !isReward && !paidByAd && forSale);
    Activate(buyWithAdButton, !soldOut && !isReward && paidByAd && forSale);
    if (SpecialOfferButtons* area = AdButtons(); area != nullptr && !soldOut && !isReward && paidByAd && forSale) {
        area->Show(product, true, true, true);
    }
    Activate(notForSaleText, !isReward && !forSale);

    const bool free = config->cost.IsFree();
    Activate(costGroup, !free && !soldOut);
    Activate(ownedCostItemAmount, !free);
    for (Ref<Node>& text : freeTexts) {
        text->SetActive(free && !soldOut);
    }
    Activate(buyText, !free && !soldOut);

    const int bulk = GetBulkBuyAmount();
    // The bulk button isn't offered next to the slider, which already lets the player choose an
    // amount.
    const bool offered = product != nullptr && forSale && StoreUtil::ShowBulkBuy(Player(), product.get()) &&
                         (bulk > 1 || stock >= 2) && !multiBuyWithSlider;
    // Read back after the switches above, so the bulk button disappears together with the buy
    // button.
    const bool buyVisible = buyButton != nullptr && buyButton->GetNode().IsActive();
    Activate(buyBulkButton, offered && buyVisible);
    if (offered) {
        if (buyBulkText != nullptr) {
            buyBulkText->SetText(Term("term:ui/store_buy_bulk", "amount", std::to_string(bulk > 1 ? bulk : stock)));
        }
        if (buyText != nullptr) {
            buyText->SetText(Term("term:ui/store_buy_bulk", "amount", "1"));
        }
    } else if (buyText != nullptr) {
        buyText->SetText(Term("term:ui/store_buy"));
    }

    if (config->chest != nullptr && lootChestView != nullptr && lootChestView->GetNode().IsActive()) {
        // Dimming can't be taken off a model, so a change of the lock starts from a fresh one. It
        // is made without animation, because the chest itself hasn't changed.
        if (unavailable != wasUnavailable) {
            lootChestView->InitChestModel(config->reward.get(), false, *menuSetup, assetBundleGroup, {});
        }
        lootChestView->SetTexts({}, {});
        SetDimmedOut(unavailable, lootChestView->GetChestModel());
    }

    if (multiBuyWithSlider) {
        ActivateBuyWithSliderVisuals();
    } else {
        DeactivateBuyWithSliderVisuals();
    }
    // The order counts: UpdateCosts settles whether the slider's amount is affordable, and the
    // colour step reads that answer.
    UpdateCosts();
    UpdateOwnedAmountText();
    UpdateCostTextColor();
    UpdateBuyButton();
}

// Follows the creature that the reward's gems belong to. The unit bar serves until the creature is
// maxed out, and the transmutation bar takes over from then on. A plain refresh sets the fitting
// bar and returns; an incremental one plays one of three endings, tested in this order: the
// summon, the transmutation, or a simple gain on the bar.
void StoreElement::UpdateCreatureGems(bool incremental) {
    const UnitTypeConfig* unit = StoreUtil::GetSunGemCreature(config->reward.get());
    const bool maxed = unit != nullptr && Player().units.IsCreatureMaxedOut(unit);
    Activate(unitProgressBarGroup, unit != nullptr && !maxed);
    Activate(gemTransmutationProgressBarGroup, unit != nullptr && maxed);
    if (!config->showAsSunGem || config->itemConfig == nullptr || unit == nullptr) {
        return;
    }
    const int needed = Player().units.GetShardsNeededForUpgrade(unit, config->itemConfig);
    const int owned = Player().items.GetAmountOf(config->itemConfig);
    const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
    int converted = 0;
    int leftover = 0;
    int conversion = 1;
    if (transmutation != nullptr) {
        const auto result = transmutation->Convert(config->itemConfig->rarity, config->amount);
        converted = result.numConverted;
        leftover = result.numUnconverted;
        // Held at 1 or more because it is the full length of the transmutation bar, and a length
        // of 0 would leave progress nothing to be measured against.
        conversion = std::max(1, transmutation->GetConversionAmounts(config->itemConfig->rarity).first);
    }
    const Color color = menuSetup->GetUnitColor(unit->element);

    if (!incremental) {
        if (!maxed && unitProgressBar != nullptr) {
            unitProgressBar->SetProgress(static_cast<float>(owned), needed, true, config->amount);
            unitProgressBar->SetColor(color);
        }
        if (maxed && gemTransmutationProgressBar != nullptr) {
            gemTransmutationProgressBar->SetProgress(static_cast<float>(owned), conversion, true, converted);
            gemTransmutationProgressBar->SetColor(color);
        }
        return;
    }
    // Gems that make the creature ready to be summoned hand over to the sequence on the profile
    // screen. That screen counts the shards up itself, so the tile's own bar isn't animated as
    // well.
    if (!maxed && Player().units.CanSummonUnit(unit)) {
        ShowSummonSequence(unit, owned, config->amount);
        return;
    }
    if (maxed) {
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false);
            topBar != nullptr && gameConfig->standardItems.gemTransmutationItem != nullptr &&
            gameConfig->standardItems.gemTransmutationItem->GetItemAsset() != nullptr) {
            const Vector3 from = gemTransmutationEffectLocator != nullptr ? gemTransmutationEffectLocator->Position()
                                                                          : GetNode().Position();
            topBar->TriggerReward(*gameConfig->standardItems.gemTransmutationItem->GetItemAsset(), owned, from);
        }
        if (gemTransmutationProgressBar != nullptr) {
            gemTransmutationProgressBar->IncreaseShardCount(owned, conversion, kGainSeconds, 0, nullptr, {}, {});
        }
        if (transmutationFloatTextContainer != nullptr) {
            UIUtils::TextChangePopup(transmutationFloatTextContainer->Position(), 0, "+" + std::to_string(leftover),
                                     *transmutationFloatTextContainer, *menuSetup);
        }
        return;
    }
    if (unitProgressBar != nullptr) {
        unitProgressBar->IncreaseShardCount(owned, needed, kGainSeconds, 0, nullptr, {}, {});
    }
}

// Clears the stage for the creature's profile, counts its shards up there and then offers the
// summon button. It only starts things: a press leads to OnSummonButton and on to SummonSequence,
// which brings the screens set aside here back. `owned` has to include the new gems already.
void StoreElement::ShowSummonSequence(const UnitTypeConfig* unit, int owned, int amount) {
    // An open coin store steps aside for the summon and comes back after it.
    reShowGameModeStorePopupAfterSummon = false;
    if (GameModeStorePopup* store = MenuOf(menuSystems->gameModeStorePopup, false);
        store != nullptr && store->IsOpen()) {
        store->HideModal();
        reShowGameModeStorePopupAfterSummon = true;
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SlideOut(0);
    }
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop()) {
        backdrop->ShowModal(false, {}, std::nullopt, true, ModalGroup::Popups, kBackdropDepth);
    }
    UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu();
    if (profile == nullptr) {
        return;
    }
    profile->ShowUnitOnly(unit, nullptr);
    // A fifth of a second plus an eighth per gem, capped at 1.5: 4 gems take 0.7 seconds, 10 take
    // 1.45, and from 11 on the cap holds.
    const float seconds = std::min(1.5f, static_cast<float>(amount) * 0.125f + 0.2f);
    // With 30 owned after a gain of 10, the count runs from 20 to 30. The profile is looked up
    // again once the count ends, since it may be gone by then.
    profile->CountUpShards(owned - amount, owned, seconds, nullptr, {}, Bind(this, [this] {
                               if (UnitProfileMenu* shown = menuSystems->GetUnitProfileMenu(false)) {
                                   shown->summonButton->GetNode().SetActive(true);
                                   shown->onSummonButtonComplete.Subscribe(this, &StoreElement::OnSummonButton);
                               }
                           }));
}

void StoreElement::OnSummonButton() {
    UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false);
    if (profile == nullptr) {
        return;
    }
    // The subscription goes first, so one showing starts one sequence. The routine is started on
    // the profile and not on the tile, so it doesn't depend on the tile staying around.
    profile->onSummonButtonComplete.Unsubscribe(this);
    profile->StartRoutine(SummonSequence(), "StoreElementSummon");
}

Routine StoreElement::SummonSequence() {
    // What the routine needs is copied into locals before the first wait. It runs on the profile,
    // so the tile may be gone when it resumes; nothing after a wait may use a member of this tile.
    MenuSystems* menus = menuSystems;
    const bool reShowStore = reShowGameModeStorePopupAfterSummon;
    reShowGameModeStorePopupAfterSummon = false;
    co_await Wait::Seconds(kSummonDelaySeconds);
    if (UnitProfileMenu* profile = menus->GetUnitProfileMenu(false)) {
        profile->ShowUI();
        profile->Close();
    }
    // The screens behind come back only once the profile is closed or gone, so they don't show up
    // while it is still open.
    co_await Wait::Until([menus] {
        const UnitProfileMenu* profile = menus->GetUnitProfileMenu(false);
        return profile == nullptr || !profile->IsOpen();
    });
    if (GameModeStorePopup* store = MenuOf(menus->gameModeStorePopup, false); reShowStore && store != nullptr) {
        store->UnHideModal();
    }
    if (TopBar* topBar = MenuOf(menus->topBar, false)) {
        topBar->Show();
    }
    if (PostGameBackdrop* backdrop = menus->GetPostGameBackdrop(false)) {
        backdrop->Close();
    }
}

// Prices.

void StoreElement::UpdateCosts() {
    // Works the prices out afresh from the player's current state and stores them for the taps.
    // The single price comes first, then the bulk price with its undiscounted counterpart, and
    // last the slider's price, which overwrites the single one. A reward has no price and returns
    // at once.
    if (product == nullptr) {
        return;
    }
    Activate(chestKeyInventory, false);
    UserProgressionData& player = Player();
    const int heroLevel = HeroLevel();
    config->cost = ProductExtension::GetCost(*product, player);
    const CostAmount first = config->cost.GetFirstCost();
    const int multiBuy = StoreUtil::GetMultiBuyProductAmount(product.get(), player);
    const int bulk = GetBulkBuyAmount();
    bool keyInventoryShown = false;

    if (player.items.IsChestTokenCost(first, heroLevel)) {
        // A price in chest tokens goes through the conversion before it is written, for one piece
        // and for the bulk alike, so both texts tell the converted price.
        const Cost converted = player.items.GetCostWithConvertedChestTokensIfNeeded(config->cost);
        SetSinglePrice(converted.GetFirstCost());
        if (multiBuy >= 2) {
            const Cost bulkCost = player.items.GetCostWithConvertedChestTokensIfNeeded(
                ProductExtension::GetCost(*product, player, multiBuy));
            const CostAmount bulkFirst = bulkCost.GetFirstCost();
            SetBulkPrice(bulkFirst);
            // The comparison needs a single price in the item that the bulk is paid in: the
            // original one if the item is the same, else the converted one. Ten pieces at 100 make
            // 1000; if the bulk costs 900, the 1000 is shown beside it, and if it costs 1000 the
            // extra text is hidden.
            const int unit = bulkFirst.IsItem(first.item) ? first.amount : converted.GetFirstCost().amount;
            const int undiscounted = multiBuy * unit;
            SetUndiscountedPrice(undiscounted != bulkFirst.amount ? std::optional<int>(undiscounted) : std::nullopt);
        } else {
            SetUndiscountedPrice(std::nullopt);
        }
    } else {
        SetSinglePrice(first);
        if (bulk >= 2) {
            const CostAmount bulkFirst = ProductExtension::GetCost(*product, player, bulk).GetFirstCost();
            SetBulkPrice(bulkFirst);
            // A bulk of 5 at a single price of 20 gives 100 as the undiscounted price. It appears
            // only if the product's multi-buy amount is at least 2.
            SetUndiscountedPrice(multiBuy >= 2 ? std::optional<int>(bulk * first.amount) : std::nullopt);
        } else {
            SetUndiscountedPrice(std::nullopt);
        }
        if (StoreUtil::IsUpgradingProduct(product.get(), heroLevel) && chestKeyInventory != nullptr) {
            chestKeyInventory->SetupProduct(product, assetBundleGroup, player);
            Activate(chestKeyInventory, true);
            keyInventoryShown = true;
        }
    }
    if (!keyInventoryShown && productVisual && productVisual->showCostProgressBar && chestKeyInventory != nullptr &&
        first.item != nullptr) {
        chestKeyInventory->SetupProduct(product, assetBundleGroup, player);
        Activate(chestKeyInventory, true);
        keyInventoryShown = true;
        // The inventory element keeps the handler, so the handler captures plain locals and not
        // the tile. `costItem` can't be null here, because the condition above requires an item.
        ItemProgressElement* inventory = chestKeyInventory.Get();
        const ItemConfig* costItem = first.item;
        MenuSystems* registry = menuSystems;
        inventory->onPressed = [registry, inventory, costItem] {
            ItemCard* card = registry != nullptr ? registry->GetItemCardPopupSimple() : nullptr;
            if (card != nullptr) {
                card->ShowAsTooltip(costItem->ToItemVisuals(), inventory->GetNode().FindRect());
            }
        };
    }
    // The key inventory already tells how much the player holds, and a sold-out product has no
    // price to compare with, so in both cases the separate amount is hidden.
    if (keyInventoryShown || OutOfStock()) {
        Activate(ownedCostItemAmount, false);
    }

    if (sliderWidget != nullptr) {
        if (stock == 1 || OutOfStock()) {
            sliderWidget->GetNode().SetActive(false);
        } else if (multiBuyWithSlider) {
            sliderWidget->GetNode().SetActive(true);
            // In slider mode the chosen amount rules the price. At 7 the cost text, the stored
            // slider price, the affordability and the button's label all speak of 7 pieces. The
            // slider's callback comes back through here on each move.
            const int amount = sliderWidget->GetAmount();
            const CostAmount sliderCost = ProductExtension::GetCost(*product, player, amount).GetFirstCost();
            SetSinglePrice(sliderCost);
            sliderPurchaseCost = sliderCost;
            canAffordMulti = CanAffordProduct(amount);
            if (buyText != nullptr) {
                buyText->SetText(Term("term:ui/store_buy_bulk", "amount", std::to_string(amount)));
            }
        }
    }
}

void StoreElement::SetSinglePrice(const CostAmount& cost) {
    // The cost is stored as it is, and the factor touches only the written text: a cost of 20 with
    // a factor of 3 reads 60, while the confirmation in Buy gets 20.
    singlePurchaseCost = cost;
    if (costText != nullptr) {
        costText->SetText(UIUtils::GetSpaceFormattedNumber(amountHack * cost.amount));
    }
    if (costIcon != nullptr) {
        costIcon->SetSprite(IconOf(cost.item));
        costIcon->GetNode().SetActive(cost.item != nullptr);
    }
    // No held amount equals -1, so the next call writes the text even if the new cost item is held
    // in the same number as the old one.
    shownCostHeld = -1;
    UpdateOwnedCostText();
    if (ownedCostIcon != nullptr) {
        ownedCostIcon->SetSprite(IconOf(cost.item));
        ownedCostIcon->GetNode().SetActive(cost.item != nullptr);
    }
}

void StoreElement::UpdateOwnedCostText() {
    if (ownedAmountCostText == nullptr) {
        return;
    }
    const int held = singlePurchaseCost.item != nullptr ? Player().items.GetAmountOf(singlePurchaseCost.item) : 0;
    // OnFrame asks each frame; comparing with the last written amount spares the label a new text
    // while nothing has changed.
    if (held != shownCostHeld) {
        shownCostHeld = held;
        ownedAmountCostText->SetText(UIUtils::GetSpaceFormattedNumber(held));
    }
}

void StoreElement::SetBulkPrice(const CostAmount& cost) {
    bulkPurchaseCost = cost;
    if (bulkCostText != nullptr) {
        bulkCostText->SetText(UIUtils::GetSpaceFormattedNumber(cost.amount));
    }
    if (bulkCostIcon != nullptr) {
        bulkCostIcon->SetSprite(IconOf(cost.item));
    }
}

void StoreElement::SetUndiscountedPrice(std::optional<int> amount) {
    // Without a value the text is hidden and keeps its old content.
    Activate(buyBulkDiscountText, amount.has_value());
    if (amount && buyBulkDiscountText != nullptr) {
        buyBulkDiscountText->SetText(UIUtils::GetSpaceFormattedNumber(*amount));
    }
}

void StoreElement::ActivateBuyWithSliderVisuals() {
    // A refresh drops a pending confirmation, because the amount and price that it was asked for
    // may no longer hold.
    isConfirming = false;
    Activate(cancelSliderPurchaseGroup, false);
    if (sliderWidget == nullptr || product == nullptr) {
        return;
    }
    const int left = GetStock();
    // The stock sets the upper end. Where it gives no number, the affordable amount does, with at
    // least 1 so that the slider keeps a valid range: 250 held at a price of 100 give 2, and 50
    // held give 1.
    const int most = left != 0 ? left : std::max(1, GetMaxAffordAmount());
    // The slider's current amount goes back in, so a refresh doesn't throw away what the player
    // has chosen.
    sliderWidget->Setup(sliderWidget->GetAmount(), most, Bind(this, [this] {
                            if (isConfirming) {
                                // Locked while the player is asked to confirm.
                                sliderWidget->SetAmount(confirmedSliderAmount);
                                return;
                            }
                            UpdateCosts();
                            UpdateCostTextColor();
                        }));
    sliderWidget->ActivateSliderVisual();
}

void StoreElement::DeactivateBuyWithSliderVisuals() {
    isConfirming = false;
    Activate(cancelSliderPurchaseGroup, false);
    if (sliderWidget != nullptr) {
        sliderWidget->DeactivateSliderVisual();
        sliderWidget->GetNode().SetActive(false);
    }
}

// Without a slider the answer is one piece, so callers need no test of their own.
int StoreElement::GetSliderAmount() const {
    return sliderWidget != nullptr ? sliderWidget->GetAmount() : 1;
}

Color StoreElement::BuyButtonColor() const {
    const engine::Graphic* face = buyButtonCanvasRenderer.Get();
    return face != nullptr ? face->Tint() : Color::White();
}

void StoreElement::UpdateCostTextColor() {
    const bool showCantAfford = config != nullptr && config->showCantAfford;
    // The outline of a cost text is its label's own, drawn only where its style gives it a width.
    const auto outline = [this](engine::Label& text, bool affordable) {
        engine::TextStyle style = text.Style();
        const Color colour =
            affordable ? menuSetup->costTextOutlineColorCanAfford : menuSetup->costTextOutlineColorCantAfford;
        if (style.outlineWidth > 0 && style.outlineColor != colour) {
            style.outlineColor = colour;
            text.SetStyle(style);
        }
    };
    const auto tint = [this](engine::Label& text, bool affordable) {
        const Color base = affordable ? menuSetup->costTextColorCanAfford : menuSetup->costTextColorCantAfford;
        // A dimmed button dims its price too.
        text.SetColor(base * currentBuyButtonColor);
    };
    if (engine::Label* text = costText.Get()) {
        // If the record doesn't ask for the shortage to be shown, the price is drawn as
        // affordable. Otherwise the answer is the one for the slider's amount in slider mode, and
        // for a single piece elsewhere.
        const bool affordable = !showCantAfford || (multiBuyWithSlider ? canAffordMulti : canAffordProduct);
        tint(*text, affordable);
        outline(*text, affordable);
    }
    if (engine::Label* text = bulkCostText.Get()) {
        tint(*text, !showCantAfford || canAffordBulk);
        // The bulk price's outline follows whether the bulk amount is affordable, whether or not that is shown.
        outline(*text, canAffordBulk);
    }
}

void StoreElement::UpdateBuyButton() {
    const GameEventService& events = userProgression->gameServices.gameEventService;
    const bool online = events.IsOnline();
    const bool pending = userProgression->productProgression->IsPurchasesPending();
    if (openButton != nullptr) {
        openButton->SetInteractable(buttonsEnabled && !isClaimingReward);
    }
    // A pending purchase blocks both buy buttons, so a second tap can't start another one
    // meanwhile. The open button depends on the tile's own claim instead.
    const bool buyEnabled = buttonsEnabled && !pending && !OutOfStock();
    if (buyButton != nullptr) {
        buyButton->SetInteractable(buyEnabled);
    }
    if (buyBulkButton != nullptr) {
        buyBulkButton->SetInteractable(buttonsEnabled && !pending);
    }
    Activate(openButtonNoConnection, buttonsEnabled && !online && isOnlineReward);
    // The sign needs all three: buttons switched off, no connection and no purchase under way. A
    // tile that may be used offline keeps its buttons enabled and therefore doesn't show it.
    const bool noConnection = !buttonsEnabled && !online && !pending;
    Activate(buyButtonNoConnection, noConnection);
    Activate(buyBulkButtonNoConnection, noConnection);
    Activate(openButtonSpinner, buttonsEnabled && isClaimingReward);
    Activate(buyButtonSpinner, false);
    Activate(buyBulkButtonSpinner, false);
}

void StoreElement::UpdateOwnedAmountText() {
    if (ownedAmountText == nullptr) {
        return;
    }
    const bool hasItem = config != nullptr && config->itemConfig != nullptr;
    // The text stands in its own group in the template: the group goes with it.
    Node* parent = ownedAmountText->GetNode().Parent();
    // The tile's own node is excluded, because a text placed directly under it would otherwise
    // hide the whole tile along with itself.
    RenderUtil::SetActive(parent != nullptr && parent != &GetNode() ? parent : &ownedAmountText->GetNode(), hasItem);
    ownedAmountText->GetNode().SetActive(hasItem);
    if (hasItem) {
        ownedAmountText->SetText(std::to_string(GetOwnedAmount()));
    }
}

void StoreElement::CountUpOwnedAmountText(int purchased, float duration) {
    if (ownedAmountText == nullptr || config == nullptr || config->itemConfig == nullptr) {
        return;
    }
    // To be called once the purchase has reached the wallet, since the count ends at the amount
    // held now: with 45 held after buying 5, it runs from 40 to 45.
    const int owned = GetOwnedAmount();
    UIUtils::CountUpText(*ownedAmountText, owned - purchased, owned, duration, 0);
}

// Questions of the popup.

bool StoreElement::CanAffordProduct(int amount) const {
    if (product == nullptr) {
        return true;
    }
    // Either way of paying is enough: with chest tokens converted, or with a gem trade-in. A price
    // that the held amount doesn't cover directly can therefore still count as affordable.
    return Player().items.CanAffordProductWithChestTokenConversion(product.get(), amount) ||
           userProgression->productProgression->CanAffordProductWithGemTradeIn(product, amount);
}

int StoreElement::GetStock() const {
    // 0 is also the answer for a reward, so use OutOfStock to learn whether something is sold out.
    return product != nullptr ? Player().store.GetStock(product.get()) : 0;
}

bool StoreElement::OutOfStock() const {
    return product != nullptr && Player().store.OutOfStock(product.get());
}

int StoreElement::GetBulkBuyAmount() const {
    if (product == nullptr) {
        return 1;
    }
    const int bulk = StoreUtil::GetBulkBuyAmount(Player(), product.get(), nullptr);
    // A limited product can't sell more in one go than is left: a bulk of 10 with 4 in stock
    // becomes 4, and 0 once nothing is left.
    if (product->purchaseCooldown.maxActivations >= 1) {
        return std::min(bulk, GetStock());
    }
    return bulk;
}

int StoreElement::GetMaxAffordAmount() const {
    if (product == nullptr) {
        return 0;
    }
    const CostAmount unit = ProductExtension::GetCostForSmallestAmount(*product, Player()).GetFirstCost();
    // Whole pieces only: 250 held at a price of 100 give 2, and the remaining 50 don't count. A
    // price of 0 or one without an item gives 0, which also keeps the division from having a zero
    // divisor.
    int most = unit.amount > 0 && unit.item != nullptr ? Player().items.GetAmountOf(unit.item) / unit.amount : 0;
    const int bulk = GetBulkBuyAmount();
    // Where bulk buying is shown, the bulk amount is the ceiling: 12 affordable pieces with a bulk
    // of 10 give 10.
    if (StoreUtil::ShowBulkBuy(Player(), product.get()) && (GetStock() > 1 || bulk >= 2)) {
        most = std::min(most, bulk);
    }
    return most;
}

int StoreElement::GetOwnedAmount() const {
    return config != nullptr && config->itemConfig != nullptr ? Player().items.GetAmountOf(config->itemConfig) : 0;
}

void StoreElement::Release() {
    // Only the list of creatures is emptied; the product and its record stay, so the tile can
    // still be refreshed.
    if (eligibleCreaturesList != nullptr) {
        eligibleCreaturesList->Clear();
    }
}

// Switches the open button off and its spinner on while a reward is being claimed. The buttons
// follow at once instead of with the next frame, and the caller has to pass false when the claim
// ends.
void StoreElement::SetIsClaimingReward(bool claiming) {
    isClaimingReward = claiming;
    UpdateBuyButton();
}

// Finds the node at which a purchase's status is placed: the buy button while it is visible, then
// the open button if the template has one, and the tile itself as the last resort. The result is
// therefore not null.
Node* StoreElement::GetPurchaseStatusLocator() const {
    if (buyButton != nullptr && buyButton->GetNode().IsActive()) {
        return &buyButton->GetNode();
    }
    if (openButton != nullptr) {
        return &openButton->GetNode();
    }
    return const_cast<Node*>(&GetNode());
}

// Each frame.

void StoreElement::OnFrame() {
    // Frames can come before Init and the first showing; without both there is nothing to follow.
    if (config == nullptr || userProgression == nullptr) {
        return;
    }
    const int bulkAmount = GetBulkBuyAmount();
    const bool single = CanAffordProduct(1);
    const bool bulk = CanAffordProduct(bulkAmount <= 1 ? GetStock() : bulkAmount);
    const Color color = BuyButtonColor();
    const Color difference = color - currentBuyButtonColor;
    const float distance = difference.r * difference.r + difference.g * difference.g + difference.b * difference.b +
                           difference.a * difference.a;
    // The distance is squared, so the limit of 1e-10 stands for a difference of 0.00001 in one
    // channel. Anything smaller counts as the same tint, and the texts are recoloured only for a
    // real change, such as a button that fades to its disabled look.
    if (single != canAffordProduct || bulk != canAffordBulk || distance >= 1e-10f) {
        canAffordProduct = single;
        canAffordBulk = bulk;
        currentBuyButtonColor = color;
        UpdateCostTextColor();
    }

    const UnitTypeConfig* unit = StoreUtil::GetSunGemCreature(config->reward.get());
    // More gems are of no use once the creature is maxed out or the player holds enough to get
    // there. Such a tile is switched off below unless the caller allowed it.
    const bool unitDone =
        unit != nullptr && (Player().units.IsCreatureMaxedOut(unit) || Player().units.HasEnoughGemsToMaxOut(unit));
    const bool canGoOnline = allowButtonPressOffline || userProgression->gameServices.gameEventService.CanDoOnlineEvent(
                                                            config->requiresOnline, false);
    // All of these have to hold at once. `unavailable` dates from the last UpdateProduct, so a
    // product that has just been unlocked needs a refresh before its buttons work.
    buttonsEnabled = !locked && !unavailable && (!unitDone || allowOpeningMaxRanked) && canGoOnline;
    UpdateBuyButton();
    // "You have" follows the wallet while the tile shows: gems bought elsewhere, a gift or a developer's cheat.
    UpdateOwnedCostText();
    UpdateDebugText();
}

void StoreElement::UpdateDebugText() {
    if (debugValueText == nullptr) {
        return;
    }
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    debugValueText->GetNode().SetActive(cheat);
    if (!cheat) {
        return;
    }
    if (product != nullptr) {
        debugValueText->SetText("COST: " + FormatNumber(config->cost.GetValue(), "#,0.00"));
    } else if (config->reward != nullptr) {
        // A reward's value depends on the player's loot state and the server's time, so the
        // context is made anew for each text.
        const LootCalculatorContext context =
            Player().loot.GetLootCalculatorContext(config->reward.get(), TimeManager::ServerTimeUtc());
        debugValueText->SetText("VALUE: " + FormatNumber(config->reward->GetValue(*gameConfig, &context), "#,0.00"));
    } else {
        debugValueText->SetText("VALUE: ???");
    }
}

// Taps.

void StoreElement::Buy() {
    // One handler serves three kinds of tile. A reward runs its callback at once. A product with a
    // slider goes to OnBuyWithSlider on the first tap and straight to the purchase if the tile is
    // already asking. Other products ask for confirmation at the single price.
    if (config == nullptr) {
        return;
    }
    if (product == nullptr) {
        // A reward opens.
        if (onPurchase) {
            // The callback is copied and the copy is called: it may show something else in this
            // tile, and that would replace `onPurchase` while it is still running.
            VoidFunction purchase = onPurchase;
            purchase();
        }
        return;
    }
    // Tested on the tap as well, so the purchase doesn't depend on the state of the button alone.
    if (IsProductLocked() || !forSale) {
        return;
    }
    if (multiBuyWithSlider) {
        if (isConfirming) {
            ConfirmSliderPurchase();
        } else {
            OnBuyWithSlider();
        }
        return;
    }
    StoreUtil::ConfirmPurchase(product, singlePurchaseCost, HeroLevel(),
                               Bind(this,
                                    [this] {
                                        if (onPurchase) {
                                            VoidFunction purchase = onPurchase;
                                            purchase();
                                        }
                                    }),
                               *menuSystems, *gameConfig, false);
}

void StoreElement::OnBuyWithSlider() {
    const int amount = GetSliderAmount();
    // A purchase that takes more than the given share of what the player can afford needs a second
    // tap. If the share were one half and 10 were affordable, 5 would go ahead at once, while 6
    // would show the cancel group and fix the amount until the player decides.
    if (static_cast<float>(amount) > kSliderConfirmShare * static_cast<float>(GetMaxAffordAmount())) {
        Activate(cancelSliderPurchaseGroup, true);
        confirmedSliderAmount = amount;
        isConfirming = true;
        return;
    }
    ConfirmSliderPurchase();
}

void StoreElement::ConfirmSliderPurchase() {
    // The amount is read now and captured by value, since the slider is free to move again after
    // the next line. The callback thus buys the number of pieces that was on the slider at the
    // tap.
    const int amount = GetSliderAmount();
    OnCancelBuyWithSlider();
    StoreUtil::ConfirmPurchase(product, sliderPurchaseCost, HeroLevel(),
                               Bind(this,
                                    [this, amount] {
                                        if (onMultiBuy) {
                                            MultiBuy multiBuy = onMultiBuy;
                                            multiBuy(amount);
                                        }
                                    }),
                               *menuSystems, *gameConfig, false);
}

void StoreElement::OnCancelBuyWithSlider() {
    // Shared by a cancelled and a confirmed purchase: both end the question and let the slider
    // move again.
    Activate(cancelSliderPurchaseGroup, false);
    isConfirming = false;
}

void StoreElement::BuyBulk() {
    // A reward tile has no multi-buy callback, because ShowReward clears it, so a tap does nothing
    // there.
    if (!onMultiBuy || product == nullptr || !forSale) {
        return;
    }
    StoreUtil::ConfirmPurchase(product, bulkPurchaseCost, HeroLevel(),
                               Bind(this,
                                    [this] {
                                        if (onMultiBuy) {
                                            MultiBuy multiBuy = onMultiBuy;
                                            multiBuy(GetBulkBuyAmount());
                                        }
                                    }),
                               *menuSystems, *gameConfig, false);
}

void StoreElement::OnDestroy() {
    // A tile can go away between the offer of the summon button and its press. Its subscription
    // has to be removed then, or the profile would call a tile that no longer exists. A null
    // registry means that Init hasn't run and nothing was subscribed.
    if (menuSystems != nullptr) {
        if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false)) {
            profile->onSummonButtonComplete.Unsubscribe(this);
        }
    }
}

}  // namespace grix
