#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class CostButton;
class GameConfig;
class MenuSystems;
class PurchaseStatusView;
class SoundPlayer;
class UserProgression;
struct Product;

namespace engine {
class Label;
}

/// The buy button of a battle pass's VIP product, in the season-end popup, the VIP purchase popup and wherever a
/// template asks for one. A product priced in money shows as not for sale: this game charges nothing outside it.
class BattlePassPurchaseVipProductButtonWidget : public Component {
public:
    using OnPurchaseComplete = std::function<void(bool success)>;

    static constexpr const char* kMissingProductError = "Missing VIP product.";
    static constexpr const char* kBuyTerm = "ui/battlepass_vip_buy";

    void Describe(Archive& archive) override;

    void Setup(std::shared_ptr<const Product> product, OnPurchaseComplete onPurchaseComplete,
               std::function<void()> onPurchaseConfirmed, UserProgression& userProgression, MenuSystems& menuSystems,
               const GameConfig& gameConfig, SoundPlayer* soundPlayer);
    void Setup(std::shared_ptr<const Product> product, OnPurchaseComplete onPurchaseComplete,
               UserProgression& userProgression, MenuSystems& menuSystems, const GameConfig& gameConfig,
               SoundPlayer* soundPlayer);
    void OnBuyButtonPressed();
    /// Buys the current battle pass's VIP product through the store's flow, which offers the missing currency.
    void PurchasePass(std::function<void()> onPurchase, std::function<void()> onBack);
    /// Developer builds in cheat mode: the back end grants the pass that is not for sale here.
    void Cheat_GrantPass();

    bool IsRealMoneyProduct() const { return isRealMoneyProduct; }
    /// Cheat mode in a developer build, where the pass that is not for sale may be granted.
    static bool IsCheatMode(const MenuSystems* menuSystems);
    const std::shared_ptr<const Product>& GetProduct() const { return product; }

    Ref<CostButton> buyButton;
    OptionalRef<PurchaseStatusView> purchaseStatusView;
    /// Stands in for the button when the product costs money: a text, or a button that says so and leaves.
    OptionalRef<Node> notForSaleText;
    /// Shown beside the not-for-sale text in cheat mode.
    OptionalRef<Node> cheatGrantButton;

private:
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::shared_ptr<const Product> product;
    bool isRealMoneyProduct = false;
    std::function<void()> onPurchaseConfirmed;
    OnPurchaseComplete onPurchaseComplete;
};

}  // namespace grix
