#pragma once

#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class BlueprintHolder;
class CollectionLock;
class MenuSetup;
class UserProgressionData;
struct FestivalLevelViewData;

namespace engine {
class ClipPlayer;
class UiImage;
}  // namespace engine

/// A two-state picture of a festival boss level: alive while it stands, dead once beaten.
class OrvelindsIcon : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows exactly one of the two states.
    void Setup(bool isDead);

    Ref<Node> deadState;
    Ref<Node> aliveState;
};

/// Plays one animation of its template when asked, for buttons and events bound in templates.
class AnimationTrigger : public Component {
public:
    void Describe(Archive& archive) override;

    void TriggerAnimation();

    Ref<engine::ClipPlayer> animation;
};

/// The icon of one rarity level of a festival boss, on the boss cards and the phase panels: the level's picture
/// tinted by its rarity, beaten or not, or the collection lock of a rarity the player cannot fight yet, which opens
/// with its effect once the rarity unlocks.
class FestivalBossArenaPanelIcon : public Component {
public:
    static constexpr float kUnlockStepSeconds = 0.5F;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const UserProgressionData& userProgressionData);
    void Setup(const FestivalLevelViewData& level, bool phaseIsUnlocked);
    bool HasCollectionLock() const { return collectionLock != nullptr; }
    /// What the lock of a rarity the player cannot fight yet asks for ("Own a rare creature"); empty once it is open.
    /// The icon is too small to hold it, so its card shows it.
    const std::string& LockRequirement() const { return lockRequirement; }

    OptionalRef<OrvelindsIcon> orvelindsIcon;
    std::vector<Ref<engine::UiImage>> lutImages;
    Ref<Node> collectionLockRoot;
    Ref<Node> iconRoot;
    Ref<BlueprintHolder> iconHolder;
    Ref<Node> lockedState;

protected:
    void OnEnable() override;

private:
    engine::Routine UnlockLockRoutine();

    CollectionLock* collectionLock = nullptr;
    Rarity collectionLockRarity = Rarity::Poor;
    std::string lockRequirement;
    const MenuSetup* menuSetup = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    bool startUnlockEffectRoutine = false;
};

}  // namespace grix
