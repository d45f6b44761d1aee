/*
 * Keeps one whole number in step between a slider, a text field and two callbacks. A slider move,
 * a typed number and a plus or minus step all end in UpdateAmount, which checks the number against
 * the slider's current range, stores it and writes it back to both controls. Setup has to set the
 * range before that, because the bounds are kept nowhere but in the slider.
 */
#include "ui/widgets/inputs/AmountSlider.h"

#include <algorithm>
#include <charconv>

#include "base/Archive.h"
#include "base/Bind.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"

namespace grix {

void AmountSlider::Describe(Archive& archive) {
    GRIX_FIELDS(archive, craftAmountSlider, craftTextInput);
    GRIX_METHODS(archive, OnCraftAmountChanged, OnCraftAmountChangedBy, OnCraftAmountTyped);
}

void AmountSlider::Setup(int newAmount, int minAmount, int maxAmount, std::function<void()> onAmountUpdate,
                         std::function<void(int)> onAmountRequest) {
    // The range stretches to hold the starting amount: a maximum of 3 with an amount of 5 gives an
    // upper bound of 5, so UpdateAmount accepts the 5.
    craftAmountSlider->SetRange(static_cast<float>(minAmount), static_cast<float>(std::max(maxAmount, newAmount)));
    amountUpdateCallback = std::move(onAmountUpdate);
    amountRequestCallback = std::move(onAmountRequest);
    UpdateAmount(newAmount);
}

void AmountSlider::UpdateAmount(int newAmount) {
    if (!IsValidCraftAmount(newAmount)) {
        newAmount = amount;
    }
    amount = newAmount;
    craftAmountSlider->SetValueSilently(static_cast<float>(amount));
    craftTextInput->SetTextSilently(std::to_string(amount));
    // The request goes first: SliderWidget stores its copy of the amount there, so its listener
    // already reads the new value in the update callback.
    CallIfSet(amountRequestCallback, amount);
    CallIfSet(amountUpdateCallback);
}

void AmountSlider::UpdateMaxAmount(int maxAmount) {
    craftAmountSlider->SetRange(craftAmountSlider->MinValue(), static_cast<float>(std::max(maxAmount, 1)));
}

bool AmountSlider::IsValidCraftAmount(int value) const {
    return craftAmountSlider->MinValue() <= static_cast<float>(value) &&
           static_cast<float>(value) <= craftAmountSlider->MaxValue();
}

void AmountSlider::UpdateSelectedAmount(int value) {
    // Stored before the check, so a refused value falls back to itself: in a range of 1 to 10, 20
    // fails and is replaced by the amount, by now 20.
    amount = value;
    UpdateAmount(value);
}

void AmountSlider::OnCraftAmountChanged() {
    UpdateAmount(static_cast<int>(craftAmountSlider->Value()));
}

void AmountSlider::OnCraftAmountTyped() {
    const std::string& typed = craftTextInput->Text();
    // A cleared field stays empty; the old amount is not written back into it.
    if (typed.empty()) {
        return;
    }
    int value = 0;
    // Parsing must also reach the end of the text: "12a" yields 12 but stops at the "a", so it is
    // refused.
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // Not a whole number: the amount stays, and the field shows it again.
    UpdateAmount(error == std::errc() && end == typed.data() + typed.size() ? value : amount);
}

}  // namespace grix
