#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Slider;
class TextField;
}  // namespace grix::engine

namespace grix {

/// Chooses a whole amount inside bounds with a slider, a typed number and plus and minus buttons. The slider's range
/// is the bounds.
class AmountSlider : public Component {
public:
    void Describe(Archive& archive) override;

    /// The maximum is at least the amount.
    void Setup(int newAmount, int minAmount, int maxAmount, std::function<void()> onAmountUpdate,
               std::function<void(int)> onAmountRequest);
    /// An amount out of bounds keeps the current one. Shows it, then tells the request and the update callback.
    void UpdateAmount(int newAmount);
    /// At least 1; the amount stays.
    void UpdateMaxAmount(int maxAmount);
    bool IsValidCraftAmount(int value) const;
    /// Takes the amount even out of bounds.
    void UpdateSelectedAmount(int value);

    int Amount() const { return amount; }

    /// The slider moved.
    void OnCraftAmountChanged();
    /// Plus and minus.
    void OnCraftAmountChangedBy(int byAmount) { UpdateAmount(amount + byAmount); }
    void OnCraftAmountTyped();

    Ref<engine::Slider> craftAmountSlider;
    Ref<engine::TextField> craftTextInput;

private:
    int amount = 0;
    std::function<void()> amountUpdateCallback;
    std::function<void(int)> amountRequestCallback;
};

}  // namespace grix
