/*
 * Controls the figures of an intro scene through their nodes and animators. IntroHero dresses a
 * hero in the player's equipment during Init and stays hidden until Show, after which TakeWeapon
 * can trigger its pickup animation. IntroBossDragon sends each trigger to both of its animators so
 * that they change together.
 */
#include "presentation/intro/IntroHero.h"

#include "core/assets/GrixAssets.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

void IntroHero::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container);
}

void IntroHero::Init(UserProgression* userProgression, HeroGearManager* heroGearManager) {
    // Hidden before the checks, so a hero that cannot be dressed is hidden until Show too.
    GetNode().SetActive(false);
    Node* root = container.Get();
    if (root == nullptr || heroGearManager == nullptr || userProgression == nullptr) {
        return;
    }
    const EquipmentMap equipment = userProgression->userProgressionData.hero.GetEquipmentMapCopy();
    Node& stage = Node::Create("HeroAvatar", root);
    avatar = heroGearManager->GetZozazForIntro(stage, equipment, GrixAssets::kIngameGroup);
    if (avatar == nullptr) {
        // Without the gear's parts the template's own figure stands in.
        stage.Destroy();
        return;
    }
    // The template's figure is hidden only once the avatar exists, so one of them is left to be
    // seen on every path.
    if (Node* figure = root->FindDescendant("Figure")) {
        figure->SetActive(false);
    }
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
    // Remembered even when neither animator is set. Despite the field's name, it is assigned the
    // trigger string itself.
    triggerHash = trigger;
    for (engine::Animator* animator : {animator1.Get(), animator2.Get()}) {
        if (animator != nullptr) {
            animator->SetTrigger(trigger);
        }
    }
}

void IntroBossDragon::FlyAway() {
    // The trigger names here and in ZozazIntro have to match the parameters of the dragon's
    // animators.
    SetTrigger("Continue");
}

void IntroBossDragon::ZozazIntro() {
    SetTrigger("Zozaz");
}

}  // namespace grix
