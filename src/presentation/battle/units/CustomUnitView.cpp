#include "presentation/battle/units/CustomUnitView.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "battle/behaviors/SacrificerBehavior.h"
#include "battle/behaviors/bosses/World5BossBehavior.h"
#include "battle/board/Board.h"
#include "battle/units/Unit.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/render/SharedAsset.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/hud/ModeHudWidgets.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/RenderUtilEffects.h"
#include "progress/encounters/Encounter.h"
#include "settings/GlobalGameData.h"

namespace grix {

// ---- SacrificerOrbView

void SacrificerOrbView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, attackLocator, orbAnimator, orbEffects, orbRenderer, redOrbColor, yellowOrbColor,
                greenOrbColor, purpleOrbColor, resetRotationTime);
}

void SacrificerOrbView::SetElement(UnitElement element) {
    switch (element) {
        case UnitElement::RED:
            elementColor = redOrbColor;
            break;
        case UnitElement::GREEN:
            elementColor = greenOrbColor;
            break;
        case UnitElement::YELLOW:
            elementColor = yellowOrbColor;
            break;
        case UnitElement::PURPLE:
            elementColor = purpleOrbColor;
            break;
        default:
            break;
    }
    if (orbRenderer) {
        orbRenderer->OwnMaterial()->SetColor("_Color", elementColor);
    }
    if (orbEffects) {
        RenderUtil::ColorEffect(&orbEffects->GetNode(), elementColor);
    }
}

void SacrificerOrbView::SetRotationOffset(float degrees) {
    GetNode().SetRotation(engine::FromEuler(Vector3(0, degrees, 0)));
    rotationOffset = degrees;
}

void SacrificerOrbView::PrepareAttack() {
    if (orbAnimator) {
        orbAnimator->SetTrigger("PrepareAttack");
    }
    if (orbEffects) {
        orbEffects->PlayEffect2("PrepareAttack");
    }
}

void SacrificerOrbView::StartAttack() {
    if (orbAnimator) {
        orbAnimator->SetTrigger("StartAttack");
    }
    if (orbEffects) {
        orbEffects->PlayEffect2("StartAttack");
    }
    StartRoutine(ResetRotation(), "ResetRotation");
}

Routine SacrificerOrbView::ResetRotation() {
    const float time = resetRotationTime > 0 ? resetRotationTime : 0.5f;
    const float speed = (rotationOffset >= 180 ? 360 - rotationOffset : -rotationOffset) / time;
    while (true) {
        if (rotationOffset < 0 || rotationOffset > 360) {
            rotationOffset = 0;
            GetNode().SetRotation(engine::FromEuler(Vector3(0, 0, 0)));
            co_await Wait::NextFrame();
            if (speed != 0) {
                co_return;
            }
            continue;
        }
        rotationOffset += speed * engine::Time::Delta();
        GetNode().SetRotation(engine::FromEuler(Vector3(0, rotationOffset, 0)));
        co_await Wait::NextFrame();
    }
}

void SacrificerOrbView::AttackDone() {
    if (orbAnimator) {
        orbAnimator->SetTrigger("AttackDone");
    }
    GetNode().Destroy(2);
}

void SacrificerOrbView::Kill() {
    if (orbAnimator) {
        orbAnimator->SetTrigger("Disappear");
    }
    if (orbEffects) {
        orbEffects->PlayEffect2("Disappear");
    }
    GetNode().Destroy(2);
}

// ---- SacrificerCustomUnitView

void SacrificerCustomUnitView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, orbBlueprint, orbRoot, etherealMaterial, ethereaFadeDuration, normalMaterial, helRenderer);
}

void SacrificerCustomUnitView::Init(Unit& shownUnit, const GameViewSetup& /*gameViewSetup*/) {
    unit = &shownUnit;
    sacrificerBehavior = nullptr;
    const CrusadeConfiguration* crusade = shownUnit.board.universe.crusadeConfiguration;
    const Rarity rarity = GlobalGameData::encounter ? GlobalGameData::encounter->rarity : Rarity::Poor;
    if (crusade != nullptr) {
        if (const auto found = crusade->GetSacrificerMaterial(rarity, GrixAssets::kIngameGroup)) {
            materials = {engine::Share((*found)[0]), engine::Share((*found)[1])};
        }
    }
}

void SacrificerCustomUnitView::Detach() {
    unit = nullptr;
    sacrificerBehavior = nullptr;
}

std::vector<Node*> SacrificerCustomUnitView::GetAttackLocators() {
    std::vector<Node*> locators;
    for (const UnitElement element : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        const auto found = orbEffects.find(element);
        if (found != orbEffects.end() && found->second && found->second->attackLocator) {
            locators.push_back(found->second->attackLocator.Get());
        } else {
            locators.push_back(orbRoot ? orbRoot.Get() : &GetNode());
        }
    }
    return locators;
}

void SacrificerCustomUnitView::FinishOrb(UnitElement element) {
    if (const auto found = orbEffects.find(element); found != orbEffects.end()) {
        if (found->second) {
            found->second->AttackDone();
        }
        orbEffects.erase(found);
    }
}

void SacrificerCustomUnitView::OnFrame() {
    if (sacrificerBehavior == nullptr && unit != nullptr) {
        sacrificerBehavior = unit->GetBehavior<SacrificerBehavior>();
        normalMaterial = materials[0];
        etherealMaterial = materials[1];
        if (helRenderer && normalMaterial) {
            helRenderer->SetMaterial(normalMaterial);
        }
    }
    if (sacrificerBehavior != nullptr) {
        SacrificerBehavior& behavior = *sacrificerBehavior;
        if (!preparingAttack && behavior.IsAboutToAttack()) {
            preparingAttack = true;
            for (auto& [element, orb] : orbEffects) {
                if (orb) {
                    orb->PrepareAttack();
                }
            }
        }
        if (behavior.isSacrificing) {
            preparingAttack = false;
            if (behavior.GetAttackingElement() != currentAttackingelement) {
                FinishOrb(currentAttackingelement);
                if (const auto next = orbEffects.find(behavior.GetAttackingElement());
                    next != orbEffects.end() && next->second) {
                    next->second->StartAttack();
                }
                currentAttackingelement = behavior.GetAttackingElement();
            }
        } else if (currentAttackingelement != UnitElement::BLUE) {
            FinishOrb(currentAttackingelement);
            currentAttackingelement = UnitElement::BLUE;
        }
        if (behavior.sacrificeUnitsRefreshed) {
            behavior.sacrificeUnitsRefreshed = false;
            std::vector<UnitElement> elements;
            for (const UnitTypeConfig* config : behavior.GetUnitsToSacrifice()) {
                elements.push_back(config != nullptr ? config->element : UnitElement::NONE);
            }
            for (auto it = orbEffects.begin(); it != orbEffects.end();) {
                if (std::ranges::find(elements, it->first) == elements.end()) {
                    if (it->second) {
                        it->second->Kill();
                    }
                    it = orbEffects.erase(it);
                } else {
                    ++it;
                }
            }
            const int total = static_cast<int>(elements.size());
            for (int i = 0; i < total; ++i) {
                if (!orbEffects.contains(elements[static_cast<size_t>(i)])) {
                    CreateOrb(elements[static_cast<size_t>(i)], i, total);
                }
            }
        }
    }
    if (unit != nullptr && unit->IsValid() && !isFading && unit->IsEthereal() != wasEthereal) {
        isFading = true;
        wasEthereal = unit->IsEthereal();
        runningFades = 3;
        StartRoutine(FadeMaterial("_Transparency", 1, 0.5f, ethereaFadeDuration, wasEthereal));
        StartRoutine(FadeMaterial("_ColorMul", 1, 0.5f, ethereaFadeDuration, wasEthereal));
        StartRoutine(FadeMaterial("_ShakeStrength", 0, 1, ethereaFadeDuration, wasEthereal));
    }
}

void SacrificerCustomUnitView::CreateOrb(UnitElement element, int index, int totalOrbs) {
    if (!orbBlueprint) {
        return;
    }
    SacrificerOrbView& orb = engine::Instantiate(*orbBlueprint, orbRoot ? orbRoot.Get() : &GetNode());
    orb.SetElement(element);
    orb.SetRotationOffset((totalOrbs == 2 ? 90.0f : 0.0f) +
                          360.0f / static_cast<float>(totalOrbs) * static_cast<float>(index));
    orbEffects[element] = &orb;
}

Routine SacrificerCustomUnitView::FadeMaterial(std::string property, float source, float target, float duration,
                                               bool isEthereal) {
    if (isEthereal && helRenderer && etherealMaterial) {
        helRenderer->SetMaterial(etherealMaterial);
    }
    float value = isEthereal ? source : target;
    const float goal = isEthereal ? target : source;
    float elapsed = 0;
    while (elapsed < duration) {
        const float s = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float eased = s * s * (3 - 2 * s);
        value += (goal - value) * eased;
        elapsed += engine::Time::Delta();
        if (helRenderer) {
            helRenderer->OwnMaterial()->SetFloat(property, value);
        }
        co_await Wait::NextFrame();
    }
    if (!isEthereal && helRenderer && normalMaterial) {
        helRenderer->SetMaterial(normalMaterial);
    }
    if (--runningFades <= 0) {
        isFading = false;
    }
}

// ---- World4BossCustomUnitView

void World4BossCustomUnitView::Init(Unit& unit, const GameViewSetup& gameViewSetup) {
    if (!hud) {
        hud =
            RenderUtil::InstantiateBlueprint<World4BossCustomHud>(gameViewSetup.world4BossCustomHud.Get(), &GetNode());
    }
    if (hud) {
        hud->Init(&unit);
    }
}

void World4BossCustomUnitView::Detach() {
    // The display keeps what it read of its boss: the next boss that this model shows gets a display of its own.
    if (hud) {
        hud->GetNode().SetActive(false);
        hud->GetNode().Destroy();
        hud = nullptr;
    }
}

// ---- World5BossCustomUnitView

void World5BossCustomUnitView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effects);
}

void World5BossCustomUnitView::Init(Unit& shownUnit, const GameViewSetup& /*gameViewSetup*/) {
    unit = &shownUnit;
    behavior = nullptr;
}

void World5BossCustomUnitView::Detach() {
    unit = nullptr;
    behavior = nullptr;
}

void World5BossCustomUnitView::OnFrame() {
    if (behavior == nullptr) {
        if (unit != nullptr) {
            behavior = unit->GetBehavior<World5BossBehavior>();
        }
        return;
    }
    if (behavior->absorbElement != absorbUnitElement) {
        if (effects) {
            effects->StopEffect("PreAbsorbUnits");
        }
        absorbUnitElement = behavior->absorbElement;
        if (absorbUnitElement != UnitElement::NONE && effects) {
            Effects::PlayEffectParameters parameters;
            parameters.effectType = Effects::EffectType::Stoppable;
            parameters.overrideColor = true;
            switch (absorbUnitElement) {
                case UnitElement::RED:
                    parameters.overrideColorColor = Color{1, 0.2f, 0.25f, 1};
                    break;
                case UnitElement::GREEN:
                    parameters.overrideColorColor = Color{0.45f, 1, 0.35f, 1};
                    break;
                case UnitElement::YELLOW:
                    parameters.overrideColorColor = Color{1, 0.9f, 0.23f, 1};
                    break;
                default:
                    parameters.overrideColorColor = Color{0.8f, 0.2f, 1, 1};
                    break;
            }
            effects->PlayEffectWithParameters("PreAbsorbUnits", parameters);
        }
    }
    if (!playingEnrageEffect && behavior->currentPhase().enraged) {
        playingEnrageEffect = true;
        if (effects) {
            effects->PlayEffect("Enraged");
        }
    }
}

}  // namespace grix
