/*
 * Builds one button per option by copying a hidden template, and reports the picked option through
 * onOptionSelected. Init comes first, as it hides the template and starts the list collapsed.
 * SetOptions replaces the whole list, while OnFrame shows the container only in cheat mode.
 */
#include "features/debug/screens/DebugDropDown.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "settings/Settings.h"

namespace grix {

void DebugOptionView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, button, label);
}

void DebugDropDown::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, container, expandButton, optionsGroup, optionsContainer, optionTemplate);
    GRIX_METHODS(archive, OnHandleExpandButtonTapped, OnHandleCollapseButtonTapped);
}

void DebugDropDown::Init(const Settings& localSettings) {
    settings = &localSettings;
    optionTemplate->GetNode().SetActive(false);
    expandButton->SetActive(true);
    optionsGroup->SetActive(false);
}

void DebugDropDown::OnFrame() {
    container->SetActive(settings != nullptr && settings->IsCheatMode());
}

void DebugDropDown::ClearOptions() {
    // Handlers are dropped before their nodes are destroyed; they hold a shared pointer to their
    // option, which is released with them.
    for (DebugOptionView* view : optionsContainer->GetComponentsInChildren<DebugOptionView>()) {
        view->button->onClick.Clear();
    }
    RenderUtil::DestroyChildrenAndUnparent(optionsContainer.Get());
}

void DebugDropDown::SetOptions(const std::vector<std::shared_ptr<const DebugOption>>& options) {
    ClearOptions();
    for (const std::shared_ptr<const DebugOption>& option : options) {
        if (option == nullptr) {
            continue;
        }
        auto* view =
            RenderUtil::InstantiateBlueprint<DebugOptionView>(&optionTemplate->GetNode(), optionsContainer.Get());
        if (view == nullptr) {
            continue;
        }
        view->label->SetText(option->label);
        view->option = option;
        // The option is captured by value, so it lives as long as the handler, even if the screen
        // drops its own list.
        view->button->onClick.Subscribe(this, [this, option] { Select(option); });
        // The copy comes from a template that Init switched off, so it has to be switched on.
        view->GetNode().SetActive(true);
    }
}

void DebugDropDown::SetExpanded(bool expanded) {
    expandButton->SetActive(!expanded);
    optionsGroup->SetActive(expanded);
    // Raised once the group is showing, so a listener can fill the list on demand.
    if (expanded) {
        onOptionsExpanded();
    }
}

void DebugDropDown::Select(const std::shared_ptr<const DebugOption>& option) {
    // Collapses before telling the listener, so a listener that expands the list again has the
    // last word.
    SetExpanded(false);
    onOptionSelected(option);
}

}  // namespace grix
