#pragma once

#include <string_view>

namespace grix::engine {
class Slider;
class TextField;
class Toggle;
}  // namespace grix::engine

/// Sets a control's value without telling its listeners, which stay attached.
namespace grix::UISetExtensions {

void SetValue(engine::Slider& slider, float value);
void SetValue(engine::Toggle& toggle, bool isOn);
void SetValue(engine::TextField& inputField, std::string_view text);

}  // namespace grix::UISetExtensions
