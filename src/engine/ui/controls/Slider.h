#pragma once

#include "engine/scene/TemplateEvent.h"
#include "engine/ui/controls/Control.h"

namespace grix::engine {

/// A value that is dragged from left to right. The fill and the handle follow it by their horizontal anchors, and the
/// handle's parent is the track.
class Slider : public Control, public IDragHandler {
public:
    TemplateEvent<float> onValueChanged;

    void Describe(Archive& archive) override;

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueSilently(float newValue);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    void OnPointerDown(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override { event.usesDragThreshold = false; }
    void OnDrag(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnFieldsChanged() override { SetValueSilently(value); }

private:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    OptionalRef<RectTransform> fill;
    OptionalRef<RectTransform> handle;
};

}  // namespace grix::engine

namespace grix {
using engine::Slider;
}
