#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class AmountSlider;

/// How many of a product a store element buys: an amount slider that starts at one each time it is shown.
class SliderWidget : public Component {
public:
    void Describe(Archive& archive) override;

    /// From 1 to `maxAmount`, starting at `startAmount` but never below 1.
    void Setup(int startAmount, int maxAmount, std::function<void()> onAmountChanged);
    /// At least 1.
    void SetAmount(int newAmount);
    int GetAmount() const { return amount; }

    void ActivateSliderVisual();
    void DeactivateSliderVisual();

    Ref<AmountSlider> amountSlider;

protected:
    void OnEnable() override;

private:
    int amount = 1;
};

}  // namespace grix
