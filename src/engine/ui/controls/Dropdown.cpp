/*
 * Shows the chosen text in a caption and, while open, a copy of the item button for each option.
 * Open and Close are paired through shownItems and shownBlocker, and each way of choosing ends in
 * SetValueSilently, which keeps the value in range.
 */
#include "engine/ui/controls/Dropdown.h"

#include "base/Rounding.h"
#include "engine/ui/canvas/Canvas.h"

namespace grix::engine {

void Dropdown::Describe(Archive& archive) {
    Control::Describe(archive);
    GRIX_FIELDS(archive, options, value, caption, list, item, onValueChanged);
    GRIX_METHODS(archive, Open, Close);
}

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
    options = std::move(newOptions);
    Close();
    SetValueSilently(value);
}

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueSilently(index);
    // Compared after clamping: with three options and the last one chosen, SetValue(5) gives 2
    // again and raises no event.
    if (value != before) {
        onValueChanged(value);
    }
}

void Dropdown::SetValueSilently(int index) {
    value = options.empty() ? 0 : Clamp(index, 0, static_cast<int>(options.size()) - 1);
    caption->SetText(options.empty() ? "" : options[value]);
}

void Dropdown::Open() {
    // Clears the copies of an earlier Open, which would otherwise be listed twice.
    Close();
    for (int index = 0; index < std::ssize(options); ++index) {
        Button& button = Instantiate(*item, item->GetNode().Parent());
        // The template item is inactive, so the search for its label must include inactive nodes.
        Required(button.GetComponentInChildren<Label>(true)).SetText(options[index]);
        button.onClick.Subscribe(this, [this, index] {
            Close();
            SetValue(index);
        });
        button.GetNode().SetActive(true);
        shownItems.emplace_back(button.GetNode());
    }
    list->SetActive(true);
    if (Node* blocker = CreateBlocker(GetComponentInParent<Canvas>())) {
        shownBlocker = *blocker;
    }
}

void Dropdown::Close() {
    list->SetActive(false);
    if (shownBlocker) {
        Node& blocker = *shownBlocker;
        shownBlocker = {};
        DestroyBlocker(blocker);
    }
    for (const Ref<Node>& shown : std::exchange(shownItems, {})) {
        shown->SetActive(false);
        shown->Destroy();
    }
}

void Dropdown::OnPointerClick(PointerEvent&) {
    if (IsOpen()) {
        Close();
    } else if (CanInteract()) {
        Open();
    }
}

void Dropdown::OnEnable() {
    Control::OnEnable();
    // Puts away a list left open, then brings the caption in line with the stored value without
    // raising onValueChanged.
    Close();
    SetValueSilently(value);
}

}  // namespace grix::engine
