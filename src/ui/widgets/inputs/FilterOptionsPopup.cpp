/*
 * Holds three small input components that share no state. The popup builds one toggle row for each
 * option, and the rows' callbacks compare with the last chosen index to report only a real change.
 * The image extension mirrors its toggle inverted, and the flag element keeps its selection in the
 * active state of a node.
 */
#include "ui/widgets/inputs/FilterOptionsPopup.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/widgets/inputs/ToggleButton.h"

namespace grix {

void FilterOptionsPopup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, filterOptionBlueprint, filterOptionsRoot);
    GRIX_METHODS(archive, Show, Hide);
}

void FilterOptionsPopup::Init(std::function<void(int)> onSelected, const std::vector<std::string>& options) {
    onFilterOptionSelected = std::move(onSelected);
    // The position in the list is the index later given to the callback, so the caller must keep
    // its own options in the same order.
    for (size_t index = 0; index < options.size(); ++index) {
        AddFilterOption(options[index], static_cast<int>(index));
    }
    Hide();
}

void FilterOptionsPopup::AddFilterOption(const std::string& optionLocaId, int index) {
    ToggleButton& option = engine::Instantiate(*filterOptionBlueprint.Get(), filterOptionsRoot.Get());
    // The options exclude one another, and the one ticked stays ticked when tapped: the list always says which
    // filter is on.
    option.toggle->SetGroup(GetComponent<ToggleGroup>());
    const Ref<ToggleButton> optionRef(option);
    // The first row starts ticked, matching the initial lastSelectedIndex of 0. ToggleButton::Init
    // sets the value before it installs this callback, so the initial tick is not reported.
    option.Init(LocalizationUtil::GetString(optionLocaId), index == 0, [this, index, optionRef](bool on) {
        // Choosing row 2 after row 0 also turns row 0 off; that change arrives with `on` false and
        // is dropped, leaving one report, for 2.
        if (!on || index == lastSelectedIndex || !optionRef) {
            return;
        }
        if (onFilterOptionSelected) {
            onFilterOptionSelected(index);
        }
        lastSelectedIndex = index;
        Hide();
    });
}

void FilterOptionsPopup::Show() {
    GetNode().SetActive(true);
}

void FilterOptionsPopup::Hide() {
    GetNode().SetActive(false);
}

void TurnImageOffToggleExtension::Describe(Archive& archive) {
    GRIX_FIELDS(archive, toggleOff);
    GRIX_METHODS(archive, OnToggled);
}

void TurnImageOffToggleExtension::OnCreate() {
    if (toggle == nullptr) {
        toggle = GetComponent<engine::Toggle>();
        if (toggle != nullptr) {
            toggle->onValueChanged.Subscribe(this, [this](bool) { OnToggled(); });
        }
        // Runs once without a change, so the image matches the toggle's starting value.
        OnToggled();
    }
}

void TurnImageOffToggleExtension::OnToggled() {
    if (toggle == nullptr) {
        toggle = GetComponent<engine::Toggle>();
    }
    if (Node* off = toggleOff.Get(); off != nullptr && toggle != nullptr) {
        off->SetActive(!toggle->IsOn());
    }
}

void SelectableFlagElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, selected, flag);
    GRIX_METHODS(archive, OnClicked);
}

void SelectableFlagElement::Init(const engine::Sprite* sprite, UIUtils::VoidFunction callback) {
    flag->SetSprite(sprite);
    onClicked = std::move(callback);
    Deselect();
}

void SelectableFlagElement::OnClicked() {
    // Selected before the callback runs, so the callback finds IsSelected true. Clearing other
    // flags is left to the owner.
    Select();
    if (onClicked) {
        onClicked();
    }
}

void SelectableFlagElement::Select() {
    selected->SetActive(true);
}

void SelectableFlagElement::Deselect() {
    selected->SetActive(false);
}

bool SelectableFlagElement::IsSelected() const {
    return selected->IsActive();
}

}  // namespace grix
