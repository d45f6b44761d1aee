/*
 * Passes a toggle's changes on to a replaceable callback, with an optional caption. The
 * highlighted variant compares the toggle's value with a wanted one on each frame and shows its
 * marker while they agree.
 */
#include "ui/widgets/inputs/ToggleButton.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Toggle.h"

namespace grix {

void ToggleButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, toggle, label);
    GRIX_METHODS(archive, OnToggle);
}

void ToggleButton::OnCreate() {
    toggle->onValueChanged.Subscribe(this, [this](bool) { OnToggle(); });
}

void ToggleButton::Init(const std::string& text, bool value, BoolFunction newOnToggle) {
    SetValue(value);
    if (engine::Label* caption = label.Get()) {
        caption->SetText(text);
    }
    onToggle = std::move(newOnToggle);
}

void ToggleButton::SetValue(bool value) {
    toggle->SetOn(value);
}

bool ToggleButton::Value() const {
    return toggle->IsOn();
}

void ToggleButton::OnToggle() {
    // Changes that come before Init has installed a callback are ignored.
    if (onToggle) {
        onToggle(toggle->IsOn());
    }
}

void ToggleButtonWithHighlight::Describe(Archive& archive) {
    ToggleButton::Describe(archive);
    GRIX_FIELDS(archive, highlight);
}

void ToggleButtonWithHighlight::SetHighlightValue(std::optional<bool> value) {
    currentHighlightValue = value;
    UpdateHighlight();
}

void ToggleButtonWithHighlight::OnFrame() {
    // Checked each frame because the toggle can change without a call to SetHighlightValue.
    UpdateHighlight();
}

void ToggleButtonWithHighlight::UpdateHighlight() {
    // A wanted false matches a toggle that is off, so the marker can show in both positions; only
    // an empty value rules it out.
    const bool shown = currentHighlightValue.has_value() && *currentHighlightValue == Value();
    if (highlight->IsActive() != shown) {
        highlight->SetActive(shown);
    }
}

}  // namespace grix
