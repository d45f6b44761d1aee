/*
 * Drives two kinds of switch by showing and hiding nodes. A click on a selectable toggle changes
 * its own state and those of the toggles it lists, then refreshes the nodes and raises the event.
 * The on-off switch has just two states and one node for each.
 */
#include "ui/widgets/inputs/SelectableToggle.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"

namespace grix {
namespace {

void Show(Node* node, bool shown) {
    if (node != nullptr && node->IsActive() != shown) {
        node->SetActive(shown);
    }
}

}  // namespace

void SelectableToggle::Describe(Archive& archive) {
    GRIX_FIELDS(archive, selectedGroup, offGroup, turnOffWhenSelecting, onStateChanged, isGroupToggle, button);
    GRIX_METHODS(archive, OnClicked);
}

void SelectableToggle::OnCreate() {
    button->onClick.Subscribe(this, &SelectableToggle::OnClicked);
}

// Replaces a selection as well, without raising the event or touching the listed toggles.
void SelectableToggle::SetIsOn(bool on) {
    state = on ? State::On : State::Off;
    UpdateFromState();
}

void SelectableToggle::OnClicked() {
    // A selected group toggle keeps its state when clicked, yet the event is still raised below.
    if (state != State::Selected) {
        Select();
    } else if (!isGroupToggle) {
        UnSelect();
    }
    UpdateFromState();
    onStateChanged();
}

// Sets the state of this toggle but leaves its nodes to UpdateFromState, which OnClicked calls
// afterwards; the listed toggles are refreshed here and raise no event.
void SelectableToggle::Select() {
    state = State::Selected;
    for (const Ref<SelectableToggle>& other : turnOffWhenSelecting) {
        if (SelectableToggle* toggle = other.Get()) {
            toggle->state = State::Off;
            toggle->UpdateFromState();
        }
    }
}

void SelectableToggle::UnSelect() {
    state = State::On;
    for (const Ref<SelectableToggle>& other : turnOffWhenSelecting) {
        if (SelectableToggle* toggle = other.Get()) {
            toggle->state = State::On;
            toggle->UpdateFromState();
        }
    }
}

// On shows neither node: offGroup belongs to Off and selectedGroup to Selected.
void SelectableToggle::UpdateFromState() {
    Show(offGroup.Get(), state == State::Off);
    Show(selectedGroup.Get(), state == State::Selected);
}

void SelectableToggle::SetInteractable(bool value) {
    button->SetInteractable(value);
}

void OnOffSwitch::Describe(Archive& archive) {
    GRIX_FIELDS(archive, Enabled, Disabled, isOn);
}

void OnOffSwitch::OnCreate() {
    // Needed at the start because TurnOn and TurnOff skip the refresh when the value does not
    // change.
    Refresh();
}

void OnOffSwitch::TurnOn() {
    if (!isOn) {
        isOn = true;
        Refresh();
    }
}

void OnOffSwitch::TurnOff() {
    if (isOn) {
        isOn = false;
        Refresh();
    }
}

void OnOffSwitch::Refresh() {
    Show(Enabled.Get(), isOn);
    Show(Disabled.Get(), !isOn);
}

}  // namespace grix
