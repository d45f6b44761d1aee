#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"

namespace grix::engine {
class Button;
class Graphic;
class Label;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameEventService;
class Localize;
class UserProgression;
struct Product;

namespace standard {
struct StandardItems;
}  // namespace standard

/// The button of every spend or buy action: the price with its item icon, optionally the standard price beside a
/// discounted one, a secondary price, a custom text, a spinner and a no-connection marker. The menu decides the price
/// and whether the player can pay; the button colours the price by that and dims it with its own tint.
class CostButton : public Component {
public:
    enum class Affordability : int32_t { CanAfford = 0, CanAffordButNotNext = 1, CantAfford = 2 };

    void Describe(Archive& archive) override;

    /// Shows `cost`, with `standardCost` struck beside it when that is higher; -1 for no standard price.
    void SetCost(int cost, int standardCost, const std::string& customCostPrefix);
    /// Shows a gem price, with the gem's icon, coloured by whether the player holds that many gems.
    void SetCost(int hcCost, const standard::StandardItems& standardItems, UserProgression& userProgression);
    /// Shows the first cost of `product` for its smallest amount. A chest-token price that the player cannot pay, or
    /// any price when `overwriteFirstCost` is set, is shown as the product that converts those tokens instead.
    void SetProduct(std::shared_ptr<const Product> product, UserProgression& userProgression, bool overwriteFirstCost);
    /// Whether the player holds the first cost of the shown product for the shown amount.
    void UpdateCanAfford();
    const std::shared_ptr<const Product>& ShownProduct() const { return product; }
    int ShownAmount() const { return amount; }

    void SetCanAfford(bool canAfford);
    void SetCanAfford(Affordability affordability);
    /// Changes only when crossing between CantAfford and the rest.
    void SetCanAffordCached(bool canAfford);
    void SetCanAffordSecondaryCost(bool canAfford);
    Affordability CanAffordPrimaryCost() const { return canAffordPrimaryCost; }

    void SetCostIcon(const engine::Sprite* costIcon);
    /// An empty text hides it and the dividing line.
    void SetCustomText(const std::string& text);
    void EnableSpinner(bool enabled);
    void ShowNoConnection(bool showNoConnection);
    /// Keeps the price out of sight whatever the cost, as while there is nothing left to buy.
    void HidePrice(bool hidden);

    /// Follows the online state of `gameEventService` each frame, disabling the button while offline unless
    /// `disabledIfOffline` is off.
    void SetAutoUpdateOnline(bool autoUpdateOnline, const GameEventService* gameEventService);
    /// The owning menu's wish, kept while offline and applied once online again.
    void SetInteractable(bool interactable);

    bool disabledIfOffline = true;

    Ref<engine::Button> button;
    OptionalRef<engine::Label> text;
    OptionalRef<engine::Label> costText;
    OptionalRef<engine::Label> costTextLTXro;
    OptionalRef<engine::Label> standardCostText;
    OptionalRef<engine::Label> secondaryCostText;
    OptionalRef<Node> standardCostGroup;
    OptionalRef<Node> discountCostGroup;
    OptionalRef<Node> discountGroup;
    OptionalRef<engine::Label> discountCostText;
    OptionalRef<engine::UiImage> costImage;
    OptionalRef<Node> costImageGroup;
    OptionalRef<engine::Label> customText;
    OptionalRef<Node> spinner;
    OptionalRef<Node> costGroup;
    OptionalRef<Node> dividingLine;
    OptionalRef<Node> noConnection;
    Color costTextColorCantAfford = Color::Red();
    Color costTextOutlineColorCantAfford = Color::Black();
    Color costTextColorCanAffordButNotNext = Color::Yellow();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void CaptureAffordableColors();
    void UpdateCostTextColor();
    void UpdateCurrentButtonColor();
    void UpdateOnline();
    bool IsOnline() const;
    void ApplyInteractable(bool value);
    void UpdateDividingLine();
    void ShowPriceTag();

    Color costTextColorCanAfford{0, 0, 0, 0};
    Color costTextOutlineColorCanAfford{0, 0, 0, 0};
    Affordability canAffordPrimaryCost = Affordability::CanAfford;
    bool canAffordSecondary = true;
    bool costTextOutline = false;
    engine::Graphic* buttonCanvasRenderer = nullptr;
    /// White until a target graphic gives its own, so that a button without one shows its price as designed.
    Color currentButtonColor = Color::White();
    bool autoUpdateOnline = false;
    const GameEventService* gameEventService = nullptr;
    bool interactable = true;
    int currentCost = 0;
    /// The last cost set was above nothing.
    bool priced = false;
    bool priceHidden = false;
    UserProgression* userProgression = nullptr;
    std::shared_ptr<const Product> product;
    int amount = 1;
};

/// Puts a cost button template into a layout when it starts, its caption the localised term.
class CostButtonBlueprint : public Component {
public:
    void Describe(Archive& archive) override;

    void InitButton();
    CostButton* GetButton();

    std::string buttonLabelTerm;
    Ref<CostButton> buttonBlueprint;
    TemplateEvent<> onClick;

protected:
    void OnStart() override;

private:
    Ref<CostButton> costButton;
    /// Shows the term on the instance's text.
    OptionalRef<Localize> localize;
};

}  // namespace grix
