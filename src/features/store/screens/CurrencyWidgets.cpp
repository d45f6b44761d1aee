/*
 * Fills the store's currency widgets: coin counters, the conversion popup, the section that opens
 * it, the value badge and the button pair for a product paid with an item. Init stores pointers to
 * config and player data and takes no ownership, so these must outlive the widgets. Amounts are
 * read from ItemProgressionData at the moment a widget is shown or updated; ItemCostButton instead
 * polls its item's count through Refresh. Optional nodes and buttons are checked before use,
 * whereas the required references and the pointers from Init are mostly used unchecked.
 */
#include "features/store/screens/CurrencyWidgets.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/store/ProductContent.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

// An unset optional node is skipped, so a layout may leave such groups out.
void Activate(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

// Looks for the button on the placeholder itself first, then among its descendants. The result can
// be null, so the methods that use the two buttons test them.
CostButton* MakeCostButton(Node& placeholder) {
    if (CostButton* button = placeholder.GetComponent<CostButton>()) {
        return button;
    }
    return placeholder.GetComponentInChildren<CostButton>(true);
}

}  // namespace

void GameModeStoreCoinInventory::Describe(Archive& archive) {
    GRIX_FIELDS(archive, currencyText, currencyIcon);
}

// The amount is written on each call, even for a null currency; in that case the icon stays as it
// was.
void GameModeStoreCoinInventory::Show(const ItemConfig* currency, int amount, const MenuSetup& menuSetup) {
    currencyText->SetText(std::to_string(amount));
    // The icon of the currency already shown stays as it was made.
    if (currencyIcon && currency != nullptr && currency != shownCurrency) {
        currencyIcon->Init(currency->ToItemVisuals(), menuSetup, "", 0, false, true);
        shownCurrency = currency;
    }
}

// Conversion popup

void StaticConversionPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, tokensAmount, craftingTokensAmount);
    GRIX_METHODS(archive, OnBackButton);
}

// Must run before Show, which uses these pointers unchecked.
void StaticConversionPopup::Init(MenuSystems& registry, const GameConfig& config, const UserProgressionData& player) {
    menuSystems = &registry;
    gameConfig = &config;
    userProgressionData = &player;
}

void StaticConversionPopup::Show() {
    // The amounts are read once per Show; nothing in this class updates the labels while the popup
    // stands open.
    const ItemProgressionData& items = userProgressionData->items;
    tokensAmount->SetText(std::to_string(items.GetAmountOf(gameConfig->standardItems.conversionCurrency)));
    craftingTokensAmount->SetText(std::to_string(items.GetAmountOf(gameConfig->standardItems.conversionIdolCurrency)));
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
    GetNode().SetActive(true);
}

void StaticConversionPopup::OnModalBackButtonPressed(bool& consume) {
    // Marks the press as handled before closing, so the back key counts as used by this popup.
    consume = true;
    Close();
}

void StaticConversionPopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

// Conversion section

void StoreConversionCurrencySection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ConversionCurrency, ConversionIdolCurrency);
    GRIX_METHODS(archive, OnInfoButton);
}

void StoreConversionCurrencySection::Init(const GameConfig& config, const ItemProgressionData& items,
                                          MenuSystems& registry, const MenuSetup& setup) {
    gameConfig = &config;
    itemProgressionData = &items;
    menuSystems = &registry;
    menuSetup = &setup;
    // Comes last because UpdateCurrencies reads the pointers set above.
    UpdateCurrencies();
}

// Reads both amounts afresh, so it can be called again after a balance changes. The icons are not
// rebuilt as long as the config names the same currencies.
void StoreConversionCurrencySection::UpdateCurrencies() {
    const ItemConfig* tokens = gameConfig->standardItems.conversionCurrency;
    const ItemConfig* idolTokens = gameConfig->standardItems.conversionIdolCurrency;
    ConversionCurrency->Show(tokens, itemProgressionData->GetAmountOf(tokens), *menuSetup);
    ConversionIdolCurrency->Show(idolTokens, itemProgressionData->GetAmountOf(idolTokens), *menuSetup);
}

void StoreConversionCurrencySection::OnInfoButton() {
    if (StaticConversionPopup* popup = menuSystems->GetStaticConversionPopup()) {
        popup->Show();
    }
}

// Value badge

void ValueSticker::Describe(Archive& archive) {
    GRIX_FIELDS(archive, valueGroup, valueHeader, discountHeader, mostPopularGroup, bestValueGroup, valueText);
}

// The text and headers are set even when the badge ends up hidden. A valueDisplay of 1 or less
// hides valueGroup, while 2 shows it as "x2", or as a percentage if the tier has the percent tag.
void ValueSticker::Setup(const ProductContentTier& tier) {
    const int value = tier.valueDisplay;
    SetupValue(value, tier.HasTag(kValueIsPercent));
    Activate(bestValueGroup, tier.HasTag(kBestValue));
    Activate(mostPopularGroup, tier.HasTag(kMostPopular));
    valueGroup->SetActive(value > 1);
}

// Picks the text and one of two headers. With isPercent, 40 turns on the discount header and 100
// or 250 the value header; without it, 3 gives "x3" under the value header whatever the size.
void ValueSticker::SetupValue(int value, bool isPercent) {
    if (isPercent) {
        StringReplaceParameters parameters;
        parameters.AddParameter("percent", std::to_string(value));
        valueText->SetText(LocalizationUtil::GetString("term:ui/to_percent", parameters));
        Activate(valueHeader, value >= 100);
        Activate(discountHeader, value < 100);
        return;
    }
    valueText->SetText("x" + std::to_string(value));
    Activate(valueHeader, true);
    Activate(discountHeader, false);
}

// Item cost button

void ItemCostButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buyForCurrencyButtonBlueprint, activateButtonBlueprint, hasItemsGroup, noItemsGroup,
                itemAmountText, itemIconRoot);
}

// Can be called again for another item: it clears the old icon, finds the buttons again and forces
// a refresh. With a null item, or one without an asset or blueprint, the icon root stays empty.
void ItemCostButton::Init(const ItemConfig* costItem, UserProgression& progression, const std::string& group) {
    item = costItem;
    userProgression = &progression;
    if (itemIconRoot) {
        for (Node* child : itemIconRoot->Children()) {
            child->Destroy();
        }
        const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
        if (Node* blueprint = asset != nullptr ? asset->LoadBlueprint(group) : nullptr) {
            RenderUtil::InstantiateBlueprint(blueprint, itemIconRoot.Get());
        }
    }
    buyForCurrencyButton = MakeCostButton(*buyForCurrencyButtonBlueprint);
    activateButton = MakeCostButton(*activateButtonBlueprint);
    // No held amount of zero or more equals -1, so the Refresh below writes the text and groups
    // even when the player holds none.
    itemCount = -1;
    Refresh();
}

void ItemCostButton::Refresh() {
    if (userProgression == nullptr) {
        return;
    }
    const int held = userProgression->userProgressionData.items.GetAmountOf(item);
    // Runs from OnFrame, so an unchanged count stops here before touching the label or the groups.
    // A change from 0 to 2 passes, writes "2" and swaps noItemsGroup for hasItemsGroup.
    if (held == itemCount) {
        return;
    }
    itemCount = held;
    if (itemAmountText) {
        itemAmountText->SetText(std::to_string(held));
    }
    Activate(hasItemsGroup, held > 0);
    Activate(noItemsGroup, held < 1);
}

// Applies one state to both buttons. While processing they show a spinner and take no press, even
// if the offer is available; an unavailable offer that is not processing has neither spinner nor
// press.
void ItemCostButton::SetState(bool processing, bool available) {
    isProcessing = processing;
    isAvailable = available;
    for (CostButton* button : {buyForCurrencyButton, activateButton}) {
        if (button != nullptr) {
            button->SetInteractable(available && !processing);
            button->EnableSpinner(processing);
        }
    }
    Refresh();
}

// Reaches just the buttons that Init found, so a call before Init has no effect.
void ItemCostButton::SetAutoUpdateOnline(bool autoUpdateOnline, UserProgression& progression) {
    for (CostButton* button : {buyForCurrencyButton, activateButton}) {
        if (button != nullptr) {
            button->SetAutoUpdateOnline(autoUpdateOnline, &progression.gameServices.gameEventService);
        }
    }
}

void ItemCostButton::SetCurrencyCost(int cost) {
    if (buyForCurrencyButton != nullptr) {
        buyForCurrencyButton->SetCost(cost, -1, "");
    }
}

void ItemCostButton::SetCurrencyCostIcon(const engine::Sprite* costIcon) {
    if (buyForCurrencyButton != nullptr) {
        buyForCurrencyButton->SetCostIcon(costIcon);
    }
}

}  // namespace grix
