#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class Toggle;
}  // namespace grix::engine

namespace grix {

using BoolFunction = std::function<void(bool)>;

/// A labelled toggle that reports its value to a callback: debug settings rows, filter options.
class ToggleButton : public Component {
public:
    void Describe(Archive& archive) override;

    /// Sets the value (raising the toggle's change with the callback it had until now), the caption, then the
    /// callback.
    void Init(const std::string& text, bool value, BoolFunction onToggle);
    void SetValue(bool value);
    bool Value() const;
    /// Wired to the toggle's change.
    void OnToggle();

    Ref<engine::Toggle> toggle;
    OptionalRef<engine::Label> label;

protected:
    void OnCreate() override;

private:
    BoolFunction onToggle;
};

/// A toggle row that marks whether it matches a wanted value.
class ToggleButtonWithHighlight : public ToggleButton {
public:
    void Describe(Archive& archive) override;

    /// None shows no marker.
    void SetHighlightValue(std::optional<bool> value);

    Ref<Node> highlight;

protected:
    void OnFrame() override;

private:
    void UpdateHighlight();

    std::optional<bool> currentHighlightValue;
};

}  // namespace grix
