/*
 * Gives three kinds of control one overloaded name for setting a value from code; each overload
 * forwards to the control's own silent setter.
 */
#include "ui/widgets/UISetExtensions.h"

#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"

namespace grix::UISetExtensions {

void SetValue(engine::Slider& slider, float value) {
    slider.SetValueSilently(value);
}

void SetValue(engine::Toggle& toggle, bool isOn) {
    toggle.SetOnSilently(isOn);
}

void SetValue(engine::TextField& inputField, std::string_view text) {
    inputField.SetTextSilently(text);
}

}  // namespace grix::UISetExtensions
