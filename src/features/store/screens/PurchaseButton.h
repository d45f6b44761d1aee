#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"

namespace grix {

class AModal;
class CostButton;
class GameConfig;
class MenuSystems;
class PurchaseStatusView;
class SoundPlayer;
class UserProgression;
enum class PurchaseContext;
struct Product;
struct RewardResult;

/// Buys one unit of a product and shows its price on a cost button, which follows the price, the player's purse, a
/// purchase that the server has not answered yet and, for a product that needs it, the connection.
class PurchaseButton : public Component {
public:
    using OnPurchaseDone = std::function<void(const std::shared_ptr<RewardResult>& result, const MaybeError& error)>;

    void Describe(Archive& archive) override;

    /// `ownerModal` is the screen whose layer the status view of a purchase is.
    void Setup(std::shared_ptr<const Product> product, PurchaseContext purchaseContext, OnPurchaseDone onPurchaseDone,
               UserProgression& userProgression, MenuSystems& menuSystems, const GameConfig& gameConfig,
               SoundPlayer* soundPlayer, AModal* ownerModal);

    /// The button's click.
    void OnPurchaseButton();

    Ref<CostButton> costButton;
    /// Shows that a purchase is pending, then how it ended.
    OptionalRef<PurchaseStatusView> purchaseStatusView;

protected:
    void OnFrame() override;

private:
    bool RequiresOnline() const;
    void UpdateCost();
    void OnPurchased(const std::shared_ptr<RewardResult>& result, const MaybeError& error);

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::shared_ptr<const Product> product;
    PurchaseContext purchaseContext{};
    OnPurchaseDone onPurchaseDone;
    int cachedCostAmount = -1;
    std::string cachedCostItemId;
};

}  // namespace grix
