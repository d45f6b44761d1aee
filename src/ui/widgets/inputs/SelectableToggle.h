#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"

namespace grix::engine {
class Button;
}

namespace grix {

/// A three-state filter toggle of a group: off, on, or selected, which turns the others of its group off.
class SelectableToggle : public Component {
public:
    enum class State { Off = 0, On = 1, Selected = 2 };
    using SelectableToggleClickedEvent = TemplateEvent<>;

    void Describe(Archive& archive) override;

    bool IsOn() const { return state != State::Off; }
    void SetIsOn(bool on);
    bool IsSelected() const { return state == State::Selected; }
    State GetState() const { return state; }

    /// The button's click: selects, or unselects unless this is a group toggle; then raises onStateChanged.
    void OnClicked();
    void Select();
    void UnSelect();
    void UpdateFromState();
    void SetInteractable(bool value);

    OptionalRef<Node> selectedGroup;
    OptionalRef<Node> offGroup;
    std::vector<Ref<SelectableToggle>> turnOffWhenSelecting;
    SelectableToggleClickedEvent onStateChanged;
    bool isGroupToggle = false;
    Ref<engine::Button> button;

protected:
    void OnCreate() override;

private:
    State state = State::On;
};

/// Shows one of two nodes.
class OnOffSwitch : public Component {
public:
    void Describe(Archive& archive) override;

    void TurnOn();
    void TurnOff();
    bool IsOn() const { return isOn; }

    Ref<Node> Enabled;
    Ref<Node> Disabled;
    bool isOn = false;

protected:
    void OnCreate() override;

private:
    void Refresh();
};

}  // namespace grix
