/*
 * Keeps a number within a range and mirrors it in the horizontal anchors of the fill and the
 * handle. Presses, drags and new limits go through SetValue, which raises the event if the stored
 * number differs afterwards. The rounding, clamping and placing lie in SetValueSilently, which
 * also runs on enabling, with no event.
 */
#include "engine/ui/controls/Slider.h"

#include "base/Rounding.h"

namespace grix::engine {

void Slider::Describe(Archive& archive) {
    Control::Describe(archive);
    GRIX_FIELDS(archive, value, minValue, maxValue, wholeNumbers, fill, handle, onValueChanged);
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueSilently(newValue);
    if (value != before) {
        onValueChanged(value);
    }
}

void Slider::SetValueSilently(float newValue) {
    value = Clamp(wholeNumbers ? RoundHalfEven(newValue) : newValue, minValue, maxValue);
    const float share = NormalizedValue();
    if (fill) {
        fill->SetAnchorMax({share, fill->AnchorMax().y});
    }
    if (handle) {
        handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
    }
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(value);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
    if (!CanInteract()) {
        return;
    }
    const Node& track = handle ? Required(handle->GetNode().Parent()) : GetNode();
    const Rect span = track.GetRect().LocalRect();
    // On a track from -100 to 100 and a range of 0 to 10, a pointer at 50 lies at 0.75 and gives
    // 7.5.
    SetValue(Lerp(minValue, maxValue, InverseLerp(span.Min().x, span.Max().x, event.LocalPosition(track).x)));
}

void Slider::OnEnable() {
    Control::OnEnable();
    SetValueSilently(value);
}

}  // namespace grix::engine
