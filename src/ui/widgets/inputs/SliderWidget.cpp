/*
 * Wraps an amount slider and keeps a copy of its amount, which SetAmount receives as the slider's
 * request callback.
 */
#include "ui/widgets/inputs/SliderWidget.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "ui/widgets/inputs/AmountSlider.h"

namespace grix {

void SliderWidget::Describe(Archive& archive) {
    GRIX_FIELDS(archive, amountSlider);
    GRIX_METHODS(archive, ActivateSliderVisual, DeactivateSliderVisual);
}

void SliderWidget::Setup(int startAmount, int maxAmount, std::function<void()> onAmountChanged) {
    constexpr int kMinAmount = 1;
    // The slider's Setup ends by calling back, so the copy is filled at once: a start of 0 arrives
    // as 1.
    amountSlider->Setup(std::max(kMinAmount, startAmount), kMinAmount, maxAmount, std::move(onAmountChanged),
                        Bind(this, &SliderWidget::SetAmount));
}

void SliderWidget::SetAmount(int newAmount) {
    amount = std::max(1, newAmount);
}

void SliderWidget::ActivateSliderVisual() {
    amountSlider->GetNode().SetActive(true);
}

void SliderWidget::DeactivateSliderVisual() {
    amountSlider->GetNode().SetActive(false);
}

void SliderWidget::OnEnable() {
    // Each showing of the element starts from one unit again.
    amountSlider->UpdateSelectedAmount(1);
}

}  // namespace grix
