#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
}  // namespace grix::engine

namespace grix {

class HeroGearCustomization;
class HeroGearManager;
class UserProgression;

/// The player's hero as the intro shows it, who steps in late in the intro and picks up a weapon.
class IntroHero : public Component {
public:
    void Describe(Archive& archive) override;

    /// Hides the hero and builds the player's avatar under `container`.
    void Init(UserProgression* userProgression, HeroGearManager* heroGearManager);
    void Show();
    void TakeWeapon();

    /// Where the avatar is built.
    OptionalRef<Node> container;
    /// The player's avatar, once built; the template's figure stands in without one.
    HeroGearCustomization* GetAvatar() const { return avatar.Get(); }

private:
    OptionalRef<HeroGearCustomization> avatar;
};

/// The dragon of the intro, which comes on the dragon's turn, flies off when the hero steps in and greets the hero.
class IntroBossDragon : public Component {
public:
    void Describe(Archive& archive) override;

    void FlyAway();
    void ZozazIntro();

    OptionalRef<engine::Animator> animator1;
    OptionalRef<engine::Animator> animator2;
    /// The trigger that the cues set last.
    std::string triggerHash;

private:
    void SetTrigger(const std::string& trigger);
};

}  // namespace grix
