/*
 * Declares the store's currency widgets as scene components whose public references are named in
 * Describe. Their private pointers are borrowed and start out null, so Init has to come before the
 * methods that read player data or config. The two store parts meet in
 * StoreConversionCurrencySection, which feeds two coin counters and opens StaticConversionPopup
 * through MenuSystems.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
class Sprite;
}  // namespace grix::engine

namespace grix {

class CostButton;
class GameConfig;
class ItemIcon;
struct ItemProgressionData;
class MenuSetup;
class MenuSystems;
class UserProgression;
class UserProgressionData;
struct ItemConfig;
struct ProductContentTier;

/// One coin of a store with the amount held.
class GameModeStoreCoinInventory : public Component {
public:
    void Describe(Archive& archive) override;

    // Safe to call repeatedly with new amounts: the icon is rebuilt just when another non-null
    // currency comes in.
    void Show(const ItemConfig* currency, int amount, const MenuSetup& menuSetup);

    Ref<engine::Label> currencyText;
    OptionalRef<ItemIcon> currencyIcon;

private:
    // Set once an icon has been made for a currency; null means that none has been made yet. It is
    // compared by address, so the config object must stay alive and in place.
    const ItemConfig* shownCurrency = nullptr;
};

/// Tells the player's two conversion currencies.
class StaticConversionPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "StaticConversionPopup";
    static constexpr std::string_view kAssetBundleGroup = "conversion_popup";
    static constexpr int kDepth = 450;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const GameConfig& gameConfig, const UserProgressionData& userProgressionData);
    // Needs Init first; reads both amounts and then puts the popup on the modal stack.
    void Show();
    void OnBackButton() { Close(); }
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    Ref<engine::Label> tokensAmount;
    Ref<engine::Label> craftingTokensAmount;

private:
    // Borrowed from Init and not owned.
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
};

/// The store section of the two conversion currencies, whose info button explains them.
class StoreConversionCurrencySection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, const ItemProgressionData& itemProgressionData, MenuSystems& menuSystems,
              const MenuSetup& menuSetup);
    // Needs Init first. Init calls it once; later balance changes show after another call.
    void UpdateCurrencies();
    void OnInfoButton();

    Ref<GameModeStoreCoinInventory> ConversionCurrency;
    Ref<GameModeStoreCoinInventory> ConversionIdolCurrency;

private:
    const GameConfig* gameConfig = nullptr;
    const ItemProgressionData* itemProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
};

/// The value badge of an offer: "x" and a multiplier, or a percentage, with the best-value and most-popular marks.
class ValueSticker : public Component {
public:
    // Tags looked up on a ProductContentTier. They are independent: a tier may carry the percent
    // tag and both marks at once.
    static constexpr std::string_view kValueIsPercent = "ValueIsPercent";
    static constexpr std::string_view kBestValue = "BestValue";
    static constexpr std::string_view kMostPopular = "MostPopular";

    void Describe(Archive& archive) override;

    // Sets the whole badge, including whether it is visible. SetupValue alone changes the text and
    // headers and leaves valueGroup and the two marks as they are.
    void Setup(const ProductContentTier& productContentTier);
    void SetupValue(int value, bool isPercent);

    Ref<Node> valueGroup;
    OptionalRef<Node> valueHeader;
    OptionalRef<Node> discountHeader;
    OptionalRef<Node> mostPopularGroup;
    OptionalRef<Node> bestValueGroup;
    Ref<engine::Label> valueText;
};

/// A product paid with an item: one button buys the item with currency, the other uses an owned one.
class ItemCostButton : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const ItemConfig* costItem, UserProgression& userProgression, const std::string& assetBundleGroup);
    void SetAutoUpdateOnline(bool autoUpdateOnline, UserProgression& userProgression);
    void SetState(bool processing, bool available);
    void SetCurrencyCost(int cost);
    void SetCurrencyCostIcon(const engine::Sprite* costIcon);
    // Null before Init, and afterwards too if the placeholder holds no CostButton; the same goes
    // for ActivateButton.
    CostButton* BuyForCurrencyButton() const { return buyForCurrencyButton; }
    CostButton* ActivateButton() const { return activateButton; }

    // Init searches this node and its descendants for the CostButton; it is not instantiated here.
    Ref<Node> buyForCurrencyButtonBlueprint;
    Ref<Node> activateButtonBlueprint;
    OptionalRef<Node> hasItemsGroup;
    OptionalRef<Node> noItemsGroup;
    OptionalRef<engine::Label> itemAmountText;
    OptionalRef<Node> itemIconRoot;

protected:
    // Polls the held amount, so a purchase or use of the item shows up without an event
    // subscription. Before Init, Refresh returns at once.
    void OnFrame() override { Refresh(); }

private:
    void Refresh();

    CostButton* buyForCurrencyButton = nullptr;
    CostButton* activateButton = nullptr;
    const ItemConfig* item = nullptr;
    UserProgression* userProgression = nullptr;
    // The amount last written to the label and groups; -1 means that nothing has been written for
    // the current item.
    int itemCount = -1;
    bool isProcessing = false;
    bool isAvailable = true;
};

}  // namespace grix
