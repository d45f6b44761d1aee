/*
 * Lets groups and masks mark the UI tree as changed through UiTree::Touch when they come, go or
 * switch interaction, while alpha changes pass without it.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/ui/canvas/UiTree.h"

namespace grix::engine {

void CanvasGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float newAlpha) {
    alpha = Clamp01(newAlpha);
}

void CanvasGroup::SetInteractable(bool isInteractable) {
    interactable = isInteractable;
    OnFieldsChanged();
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const CanvasGroup* group : node.GetComponentsInParent<CanvasGroup>()) {
        // The nearest enabled group that forbids interaction or ignores its parents decides;
        // others pass the question upward.
        if (group->IsEnabled() && (!group->interactable || group->ignoreParentGroups)) {
            return group->interactable;
        }
    }
    return true;
}

void CanvasGroup::OnEnable() {
    // Enabling touches the tree anyway, so the current value counts as announced and
    // OnFieldsChanged does not repeat it.
    announcedInteractable = interactable;
    UiTree::Touch(GetNode());
}

void CanvasGroup::OnDisable() {
    UiTree::Touch(GetNode());
}

// A fade comes through here every frame, and must not cost the canvas its draw list.
void CanvasGroup::OnFieldsChanged() {
    if (std::exchange(announcedInteractable, interactable) != interactable) {
        UiTree::Touch(GetNode());
    }
}

void RectMask::OnEnable() {
    UiTree::Touch(GetNode());
}

void RectMask::OnDisable() {
    UiTree::Touch(GetNode());
}

}  // namespace grix::engine
