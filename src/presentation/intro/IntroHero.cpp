#include "presentation/intro/IntroHero.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"

namespace grix {

void IntroHero::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container);
}

void IntroHero::Init(UserProgression* userProgression, HeroGearManager* heroGearManager) {
    GetNode().SetActive(false);
    // TODO(HeroGearManager): build the player's avatar with a copy of the hero's equipment under `container`, from the
    // asset group "ingame" (GetZozazForIntro); until then the template's own figure stands there.
    (void)userProgression;
    (void)heroGearManager;
}

void IntroHero::Show() {
    GetNode().SetActive(true);
}

void IntroHero::TakeWeapon() {
    if (auto* animator = GetNode().GetComponentInChildren<engine::Animator>()) {
        animator->SetTrigger("PickupWeapon");
    }
}

void IntroBossDragon::Describe(Archive& archive) {
    GRIX_FIELDS(archive, animator1, animator2, triggerHash);
}

void IntroBossDragon::SetTrigger(const std::string& trigger) {
    triggerHash = trigger;
    for (engine::Animator* animator : {animator1.Get(), animator2.Get()}) {
        if (animator != nullptr) {
            animator->SetTrigger(trigger);
        }
    }
}

void IntroBossDragon::FlyAway() {
    SetTrigger("Continue");
}

void IntroBossDragon::ZozazIntro() {
    SetTrigger("Zozaz");
}

}  // namespace grix
