/*
 * Fills in and wires the building blocks of the debug settings menu. Sections and tabs take
 * finished controls as children of their content node. Buttons and value widgets keep a callback
 * from Init and hand themselves to it on a press, so one callback can serve many controls and tell
 * them apart by buttonIndex.
 */
#include "features/debug/screens/DebugSettingsMenuBlocks.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace grix {

void DebugSettingsMenuSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, gridLayout, headerText, content);
}

void DebugSettingsMenuSection::Init(const std::string& header, int numColumns, float cellSizeX, float cellSizeY) {
    headerText->SetText(header);
    // The given size is scaled down while the spacing stays as it was: with kCellScale at 0.5, a
    // 200 by 80 cell becomes 100 by 40.
    gridLayout->SetCells(Vector2(cellSizeX * kCellScale, cellSizeY * kCellScale), gridLayout->Spacing());
    gridLayout->SetColumns(numColumns);
}

void DebugSettingsMenuSection::AddContent(Node& transform) {
    transform.SetParent(content.Get(), Keep::Local);
}

void DebugSettingsMenuSection::DestroyContent() {
    RenderUtil::DestroyChildren(content.Get(), true);
}

void DebugSettingsMenuTab::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, content);
}

void DebugSettingsMenuTab::AddContent(Node& transform) {
    transform.SetParent(content.Get(), Keep::Local);
}

void DebugSettingsMenuTab::DestroyContent() {
    RenderUtil::DestroyChildren(content.Get());
}

void DebugSettingsMenuButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, button, buttonIndex);
    GRIX_METHODS(archive, OnPress);
}

void DebugSettingsMenuButton::Init(const std::string& header, int index, OnPressCallback callback) {
    onPressCallback = std::move(callback);
    buttonIndex = index;
    headerText->SetText(header);
    button->onClick.Clear();
    button->onClick.Subscribe(this, &DebugSettingsMenuButton::OnPress);
}

void DebugSettingsMenuButton::OnPress() {
    if (onPressCallback) {
        // The callback may call Init on this same button, which would replace onPressCallback
        // while it is still running. Calling a copy keeps the running function alive until it
        // returns.
        OnPressCallback callback = onPressCallback;
        callback(*this);
    }
}

void DebugSettingsMenuValueWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, valueText, decreaseButton, increaseButton, buttonIndex, value);
}

void DebugSettingsMenuValueWidget::Init(const std::string& header, int startValue, int index,
                                        OnPressCallback callback) {
    onPressCallback = std::move(callback);
    buttonIndex = index;
    value = startValue;
    headerText->SetText(header);
    valueText->SetText(std::to_string(value));
    // A press only reports its direction, true for increase and false for decrease. The shown
    // number stays the same until the owner calls SetValue.
    increaseButton->onClick.Subscribe(this, [this] {
        if (onPressCallback) {
            onPressCallback(*this, true);
        }
    });
    decreaseButton->onClick.Subscribe(this, [this] {
        if (onPressCallback) {
            onPressCallback(*this, false);
        }
    });
}

void DebugSettingsMenuValueWidget::SetValue(int newValue) {
    // Init has already drawn the start value, so value and the label agree from the beginning and
    // an equal number needs no new text.
    if (newValue == value) {
        return;
    }
    value = newValue;
    valueText->SetText(std::to_string(value));
}

void DebugSettingsMenuLiveEventElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, button, startTimeText, eventNameText, durationText, active, startingSoon);
}

}  // namespace grix
