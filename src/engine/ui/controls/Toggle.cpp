/*
 * Keeps one flag for each toggle and shows its nodes to match. Enabled toggles are listed in their
 * group, so ActiveToggle does not find a disabled one. SetGroup settles a clash on joining without
 * an event; later changes go through Set.
 */
#include "engine/ui/controls/Toggle.h"

#include <algorithm>

namespace grix::engine {

void Toggle::Describe(Archive& archive) {
    Control::Describe(archive);
    GRIX_FIELDS(archive, isOn, shownWhenOn, shownWhenOff, group, onValueChanged);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group) {
        // Taken out first, so that OnEnable, which sets the same group again, does not list it
        // twice.
        std::erase(group->members, this);
    }
    group = newGroup;
    if (group && IsActiveAndEnabled()) {
        // The one that was on first stays on.
        isOn = isOn && group->ActiveToggle() == nullptr;
        group->members.push_back(this);
    }
    ShowState();
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (CanInteract() && (!isOn || !group || group->allowSwitchOff)) {
        SetOn(!isOn);
    }
}

void Toggle::OnEnable() {
    Control::OnEnable();
    SetGroup(group);
}

void Toggle::OnDisable() {
    Control::OnDisable();
    if (group) {
        std::erase(group->members, this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn == on) {
        return;
    }
    // Looked up before isOn changes, or the search could find this toggle and turn it off again.
    Toggle* replaced = on && group ? group->ActiveToggle() : nullptr;
    isOn = on;
    ShowState();
    if (replaced != nullptr) {
        replaced->Set(false, notify);
    }
    if (notify) {
        onValueChanged(on);
    }
}

void Toggle::ShowState() {
    if (shownWhenOn) {
        shownWhenOn->SetActive(isOn);
    }
    if (shownWhenOff) {
        shownWhenOff->SetActive(!isOn);
    }
}

void ToggleGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
    const auto found = std::ranges::find_if(members, &Toggle::IsOn);
    return found != members.end() ? *found : nullptr;
}

}  // namespace grix::engine
