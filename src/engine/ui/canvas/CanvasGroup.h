#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {

/// Fades the UI on and below its node as one, and switches its controls off or lets touches pass through it.
class CanvasGroup final : public Component {
public:
    void Describe(Archive& archive) override;

    float Alpha() const { return alpha; }
    void SetAlpha(float newAlpha);
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool isInteractable);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts = blocks; }
    bool IgnoresParentGroups() const { return ignoreParentGroups; }

    /// Whether no group on or above the node switches its controls off.
    static bool AllowsInteraction(const Node& node);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool announcedInteractable = true;
};

/// Shows the UI on and below its node only inside the node's rectangle, which must be upright.
class RectMask final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace grix::engine

namespace grix {
using engine::CanvasGroup;
}
