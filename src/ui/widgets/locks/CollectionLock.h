#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class AnimationClip;
class ClipPlayer;
class Label;
}  // namespace engine

class BlueprintPlaceholderUtil;
class MenuSetup;
class SoundEvent;
class UserProgressionData;
struct CollectionLockConfig;

/// The unlock button of a collection lock, or the requirement when the lock cannot be opened yet.
class CollectionLockUnlockSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(std::function<void()> unlock, bool canUnlock, const std::string& unlockText);
    void OnUnlockButton();

    OptionalRef<Node> tutorialHighilght;
    OptionalRef<Node> canUnlockGroup;
    OptionalRef<Node> cantUnlockGroup;
    OptionalRef<engine::Label> cantUnlockText;

private:
    std::function<void()> onUnlock;
};

/// The padlock that keeps a mode, an event or a tab closed until the player owns creatures of a rarity: one of any
/// colour or one of each. Its colour slots fill as matching creatures are owned; once the requirement is reached it
/// wiggles and its button opens it with an animation.
class CollectionLock : public Component {
public:
    void Describe(Archive& archive) override;

    /// The term of the requirement ("ui/rarity_lock_requirement_each_color_epic"); empty below Rare.
    static std::string GetLockTerm(const CollectionLockConfig& lockConfig);

    void Setup(const CollectionLockConfig& lockConfig, const UserProgressionData& userProgressionData,
               const MenuSetup& menuSetup, bool canUnlock, std::function<void()> onUnlocked,
               bool showTutorialHighlight);
    void PlayWiggleAnimation();
    void OnUnlockButton();
    void UnlockEffect();

    OptionalRef<Node> redSlot;
    OptionalRef<Node> yellowSlot;
    OptionalRef<Node> greenSlot;
    OptionalRef<Node> purpleSlot;
    OptionalRef<Node> anySlot;
    OptionalRef<BlueprintPlaceholderUtil> unlockableGroup;
    OptionalRef<engine::ClipPlayer> animation;
    const engine::AnimationClip* unlockAnimClip = nullptr;
    OptionalRef<Node> unlockEffect;
    OptionalRef<Node> unlockEffectLocator;
    bool wiggleLock = true;
    const SoundEvent* spawnSound = nullptr;

private:
    void StopWiggling();

    std::function<void()> onUnlocked;
    const engine::AnimationClip* wiggleAnimationClip = nullptr;
};

}  // namespace grix
