#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"

namespace grix {

class CostButton;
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

    void Setup(std::shared_ptr<const Product> product, PurchaseContext purchaseContext, OnPurchaseDone onPurchaseDone,
               UserProgression& userProgression);

    /// The button's click.
    void OnPurchaseButton();

    Ref<CostButton> costButton;

protected:
    void OnFrame() override;

private:
    bool RequiresOnline() const;
    void UpdateCost();
    void OnPurchased(const std::shared_ptr<RewardResult>& result, const MaybeError& error);

    UserProgression* userProgression = nullptr;
    std::shared_ptr<const Product> product;
    PurchaseContext purchaseContext{};
    OnPurchaseDone onPurchaseDone;
    int cachedCostAmount = -1;
    std::string cachedCostItemId;
};

}  // namespace grix
