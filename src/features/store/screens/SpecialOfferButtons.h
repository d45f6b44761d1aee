#pragma once

#include <memory>
#include <vector>

#include "content/store/Cost.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class AdsManager;
class CooldownClock;
class CostButton;
class GameConfig;
class MenuSetup;
class Settings;
class UserProgression;
class UserProgressionData;
struct Product;

/// The buy area of an offer: the buy button with the offer's price (in-game currency, chest tokens as converted or
/// free), the sold-out and all-owned states, and for an offer that a watched video pays for, the video button with the
/// day's attempts, the clock to the next attempt and whether a video can be shown. It only shows; its host handles the
/// tap. Each frame it changes only what has changed.
class SpecialOfferButtons : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression* userProgression, UserProgressionData& userProgressionData, const MenuSetup* menuSetup,
              const GameConfig& gameConfig, AdsManager* adsManager, const Settings* settings);
    void Show(std::shared_ptr<const Product> product, bool disableButtonWhenPurchasePending, bool available,
              bool showCantAfford);
    /// The buttons are on the offer popup, which shows the request of a video as it runs.
    void SetIsOnSpecialOfferPopup();
    /// The item and amount on the button; empty for a free offer or one that a video pays for.
    CostAmount GetPurchaseCostAmount() const { return purchaseCostAmount; }
    bool IsAdProduct() const { return isAdProduct; }

    OptionalRef<engine::Label> costText;
    OptionalRef<engine::Label> costTextOutline;
    OptionalRef<engine::UiImage> costImage;
    OptionalRef<CostButton> buyButton;
    OptionalRef<Node> outOfStock;
    OptionalRef<Node> allOwnedGroup;
    OptionalRef<Node> costGroup;
    OptionalRef<Node> buyWithAdWatchButtonVisual;
    OptionalRef<CooldownClock> buyWithAdCooldownClock;
    OptionalRef<engine::UiImage> buyWithAdIcon;
    OptionalRef<Node> cantBuyWithAdGroup;
    Color canWatchAdColor{1, 1, 1, 1};
    Color cantWatchAdColor{0.5f, 0.5f, 0.5f, 1};
    Color availableAdAttemptColor{1, 1, 1, 1};
    Color usedAdAttemptColor{0.3f, 0.3f, 0.3f, 1};
    OptionalRef<engine::Label> buttonText;
    OptionalRef<engine::Label> adButtonText;
    OptionalRef<Node> buttonTextGroup;
    OptionalRef<Node> dividerGroup;
    OptionalRef<engine::UiImage> adAttemptBlueprint;
    OptionalRef<Node> adAttemptRoot;
    OptionalRef<Node> adCostGroup;
    OptionalRef<Node> adNotAvailableGroup;
    OptionalRef<Node> spinnerGroup;

protected:
    void OnFrame() override { UpdateState(false); }

private:
    void UpdateState(bool force);
    void UpdateAdProductState(bool blocked, bool videoAvailable, bool force);
    void UpdateAdButtonText(bool blocked, bool videoAvailable, bool hasAttempts, bool force);
    void BuildAdAttempts();
    void UpdateCantAfford(bool force);
    /// Shows the price again once the chest tokens that the product costs are held, or no longer held: held tokens
    /// are the price, missing ones are shown as the gems that buy them.
    void UpdateChestTokenPrice();
    void ShowCost(const CostAmount& cost);
    /// Whether one unit can be paid, as the purchase popup's tile judges it (`StoreElement::CanAffordProduct`).
    bool CanPay() const;
    bool CheatMode() const;

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    AdsManager* adsManager = nullptr;
    const Settings* settings = nullptr;
    std::shared_ptr<const Product> product;
    CostAmount purchaseCostAmount;
    /// The chest tokens that the product costs, when it costs them.
    CostAmount chestTokenCost;
    bool heldChestTokens = false;
    bool disableButtonWhenPurchasePending = false;
    bool isAdProduct = false;
    bool showCantAfford = true;
    bool isOnSpecialOfferPopup = false;
    bool purchaseWasPending = false;
    bool wasOutOfStockOrItems = false;
    bool hasSetButtonText = false;
    bool wasVideoAvailable = false;
    bool hadAdAttempts = false;
    bool autoUpdateCantAfford = false;
    bool savedCanAfford = true;
    bool hasSavedCanAfford = false;
    /// Whether the product could be paid when the buy button's price was last coloured.
    bool savedPayable = true;
    int currentSetNumAttemptsLeft = -1;
    std::vector<Ref<engine::UiImage>> adAttempts;
};

}  // namespace grix
