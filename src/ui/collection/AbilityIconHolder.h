#pragma once

#include <functional>
#include <string>

#include "core/assets/AssetBundleReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix::engine {
class Animator;
class Button;
}  // namespace grix::engine

namespace grix {

class AssetBundleBlueprintReferenceInstantiator;

/// The icon of a unit's ability, as the unit profile and the pre-game line-up show it: the skill's icon template, a
/// lock while the unit's rank has not opened the ability, and the lock breaking when it opens.
class AbilityIconHolder : public Component {
public:
    static constexpr float kUnlockAnimationDelay = 0.4f;
    static constexpr float kUnlockHideDelay = 0.7f;

    void Describe(Archive& archive) override;

    /// Replaces the icon with the skill's template, loaded (and downloaded first when needed) into the group.
    void Init(const AssetBundleBlueprintReference& iconBlueprint, const std::string& assetBundleGroup);
    void SetLocked(bool locked);
    /// Breaks the lock when the holder is next enabled, or at once when it is active now.
    void SetUnlockOnEnable(bool value);
    void StartUnlockSequence();
    /// Enables the button; the holder keeps only the last callback.
    void AddButtonListener(std::function<void()> callback);
    void ClearButtonListeners();
    void Button_OnClick();

    bool IsLocked() const;
    bool UnlockOnEnable() const { return unlockOnEnable; }

    OptionalRef<engine::Button> button;
    OptionalRef<Node> lockIcon;
    OptionalRef<engine::Animator> lockAnimator;
    OptionalRef<Node> unlockEffect;
    OptionalRef<Node> iconRoot;
    /// Shown for a skill that has no icon of its own; outside the icon root.
    OptionalRef<Node> defaultIcon;
    OptionalRef<AssetBundleBlueprintReferenceInstantiator> iconInstantiator;

protected:
    void OnEnable() override;

private:
    engine::Routine UnlockSequence();
    Node& IconRoot();

    std::function<void()> onClick;
    bool unlockOnEnable = false;
};

}  // namespace grix
