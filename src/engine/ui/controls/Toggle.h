#pragma once

#include <vector>

#include "engine/scene/TemplateEvent.h"
#include "engine/ui/controls/Control.h"

namespace grix::engine {

class ToggleGroup;

/// A control that a click turns on and off. It shows one node while it is on, and may show another while it is off.
class Toggle : public Control {
public:
    TemplateEvent<bool> onValueChanged;

    void Describe(Archive& archive) override;

    bool IsOn() const { return isOn; }
    void SetOn(bool on) { Set(on, true); }
    /// Neither this toggle nor one that it turns off raises its event.
    void SetOnSilently(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowState();

    bool isOn = false;
    OptionalRef<Node> shownWhenOn;
    OptionalRef<Node> shownWhenOff;
    OptionalRef<ToggleGroup> group;
};

/// Of the enabled toggles that name it, at most one is on.
class ToggleGroup final : public Component {
public:
    void Describe(Archive& archive) override;

    /// Null when all are off.
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;

    /// Whether a click on the toggle that is on turns it off.
    bool allowSwitchOff = false;
    std::vector<Toggle*> members;
};

}  // namespace grix::engine

namespace grix {
using engine::Toggle;
using engine::ToggleGroup;
}  // namespace grix
