#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class CostButton;
class UserProgression;
struct Product;

namespace standard {
struct StandardItems;
}  // namespace standard

/// The offer inside the pre-game screen to buy the way out of a cooldown, used-up attempts or raids with gems: what
/// the reset gives, its price, and the button that buys it. It has no modal of its own; it shows by its node.
class ResetCooldownPopup : public Component {
public:
    void Describe(Archive& archive) override;

    /// Nothing without a product.
    void Show(const std::string& text, const std::string& headerText, std::shared_ptr<const Product> product,
              std::function<void()> onReset, UserProgression& userProgression,
              const standard::StandardItems& standardItems);
    void Hide();
    void OnResetButton();

    const std::shared_ptr<const Product>& GetProduct() const { return product; }

    Ref<engine::Label> text;
    Ref<engine::Label> header;
    Ref<CostButton> button;

protected:
    void OnFrame() override;

private:
    void UpdateAffordability();

    std::function<void()> onReset;
    std::shared_ptr<const Product> product;
    UserProgression* userProgression = nullptr;
};

}  // namespace grix
