/*
 * Drives the extra visuals of particular units: orbs and an ethereal fade, a damage meter with
 * stones, a boss display and a boss's effects. Init hands a view its unit and Detach lets go of
 * it, so a view can be given another unit later. The views with an OnFrame find the unit's
 * behavior there, once it exists, then compare its state with what they last showed and start
 * animations on a difference. Longer changes run as routines over several frames, which share
 * counters and flags with the view that started them.
 */
#include "presentation/battle/units/CustomUnitView.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "battle/behaviors/SacrificerBehavior.h"
#include "battle/behaviors/bosses/World5BossBehavior.h"
#include "battle/behaviors/damage/TreasureCavesWeakspotBehavior.h"
#include "battle/board/Board.h"
#include "battle/units/Unit.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SharedAsset.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/components/TextMesh.h"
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

// An element without a colour of its own leaves elementColor as it was, and that colour is still
// applied to the renderer and the effects.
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
    // Kept because ResetRotation starts from this angle when the orb attacks.
    rotationOffset = degrees;
}

void SacrificerOrbView::PrepareAttack() {
    if (orbAnimator) {
        orbAnimator->SetTrigger(prepareAttackStateHash);
    }
    if (orbEffects) {
        orbEffects->PlayEffect2("PrepareAttack");
    }
}

void SacrificerOrbView::StartAttack() {
    if (orbAnimator) {
        orbAnimator->SetTrigger(startAttackStateHash);
    }
    if (orbEffects) {
        orbEffects->PlayEffect2("StartAttack");
    }
    StartRoutine(ResetRotation(), "ResetRotation");
}

// Turns the orb back to angle 0 the shorter way round. With a time of 0.5 seconds, an offset of 90
// gives -90 / 0.5 = -180 degrees a second, while 270 gives (360 - 270) / 0.5 = 180. Passing below
// 0 or above 360 marks the arrival, and the angle is then set to exactly 0. A time of zero or less
// is replaced by 0.5, which also avoids dividing by zero.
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
        orbAnimator->SetTrigger(attackDoneStateHash);
    }
    // The node outlives the call by two seconds, which leaves the animation time to play. The
    // unit's view drops the orb from its map at the same moment, so no further calls reach it from
    // there.
    GetNode().Destroy(2);
}

void SacrificerOrbView::Kill() {
    if (orbAnimator) {
        orbAnimator->SetTrigger(killStateHash);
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

// Picks the pair of materials by the rarity of the current encounter, or Poor when there is none.
// The first is the normal material and the second the ethereal one; OnFrame takes them over once
// it looks for the behavior. Without a crusade configuration, or when it has no pair for the
// rarity, the materials stay as they were.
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

// Returns four places in the fixed order red, yellow, green, purple, so that a position in the
// list stands for the same element whichever orbs exist. An element without an orb or without a
// locator on its orb gets the orb root, or this node if there is no root.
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

// An element without an orb is ignored, so callers may pass the idle value BLUE.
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
        // The flag makes the orbs prepare once for an attack, not on every frame of the wait. It
        // is released when the sacrificing begins, ready for the next attack.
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
            // The orbs attack one after another. When the behavior moves on from red to green, the
            // red orb is finished and removed, and the green one starts. Once the sacrificing
            // ends, the branch below finishes the last orb and sets the element to BLUE, which
            // here means that no orb is attacking.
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
            // The view consumes the behavior's flag, so the orbs are matched to the list once per
            // refresh. Orbs whose element is no longer listed are killed, those still listed stay
            // where they are, and only then are the missing ones made.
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
                    // Erasing returns the next valid iterator, so the loop must not advance again
                    // in this branch.
                    it = orbEffects.erase(it);
                } else {
                    ++it;
                }
            }
            const int total = static_cast<int>(elements.size());
            for (int i = 0; i < total; ++i) {
                // There is at most one orb per element. For red, red, green the second red is
                // skipped but still takes its index, so green is placed as number 2 of 3, at 240
                // degrees.
                if (!orbEffects.contains(elements[static_cast<size_t>(i)])) {
                    CreateOrb(elements[static_cast<size_t>(i)], i, total);
                }
            }
        }
    }
    // A change during a running fade is not lost: wasEthereal keeps the state last faded to, so
    // the difference is still there when isFading clears, and the opposite fade starts then.
    if (unit != nullptr && unit->IsValid() && !isFading && unit->IsEthereal() != wasEthereal) {
        isFading = true;
        wasEthereal = unit->IsEthereal();
        // Must equal the number of routines started below, since each one counts it down and the
        // last one clears isFading.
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
    // Spreads the orbs evenly over the circle, with a quarter turn added for a pair. Two orbs
    // stand at 90 and 270 degrees, three at 0, 120 and 240, four at 0, 90, 180 and 270.
    orb.SetRotationOffset((totalOrbs == 2 ? 90.0f : 0.0f) +
                          360.0f / static_cast<float>(totalOrbs) * static_cast<float>(index));
    orbEffects[element] = &orb;
}

// Fades one material property from source to target when the unit turns ethereal, and from target
// back to source when it returns. The ethereal material is put on before the first step and the
// normal one only after the last, so both directions are seen on the ethereal material. A duration
// of zero or less skips the loop, and with it the division, and just changes the material.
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
        // A smoothstep of the elapsed share, which here sets how much of the remaining gap closes
        // in this frame. At half time s is 0.5 and eased is 0.25 * 2 = 0.5, so half of what is
        // left goes. The value therefore also depends on the number of frames.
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

// ---- TreasureCavesWeakspotCustomUnitView

namespace {

/// Emptying the meter faster than this is too short for the reset sound.
constexpr float kMeterResetSoundMinSeconds = 0.3f;
/// An emptying meter waits for the hit that reset it.
constexpr float kEmptyingDelay = 1;
/// The fill's spark stays a second longer than its wait.
constexpr float kFillMoveEffectExtraSeconds = 1;
/// Nothing takes the impacts and stone sparks back, so they go when they have played.
constexpr float kOneShotEffectSeconds = 2;

}  // namespace

void WeakspotThresholdView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, root, fillScaler, requiredDamageTextInstance, requiredDamageTextLocator, numStonesTextInstance,
                numStonesTextLocator, stoneRenderer, activeWhenFilled, currentFillLocator, minFillScaleBeforeReached);
}

void ButtonImpactEffectLocators::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitSizeButtonLocators);
}

void TreasureCavesWeakspotTexts::Describe(Archive& archive) {
    GRIX_FIELDS(archive, totalDamageTextBlueprint, requiredDamageTextBlueprint, numStonesTextBlueprint);
}

void TreasureCavesWeakspotCustomUnitView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, thresholdViews, totalDamageTextinstance, totalDamageTextLocator, totalDamageRoot,
                unitSizeRoots, unitSizeOffsets, offsetRoot, fillSpeed, inactiveColor, inactiveColorStones,
                buttonImpactEffectLocators, buttonImpactEffect, fillMoveEffect, stoneReachedEffect, fillUpSFX,
                threshold1ReachedSFXEffect, threshold2ReachedSFXEffect, threshold3ReachedSFXEffect, meterResetSFXEffect,
                effects);
}

// Clearing didSetup and behavior makes the next OnFrame find the behavior and fill the meter for
// the new unit, while text objects already made are used again. Of the size roots only the one at
// index size - 1 stays active, so a unit two cells wide shows the second.
void TreasureCavesWeakspotCustomUnitView::Init(Unit& shownUnit, const GameViewSetup& gameViewSetup) {
    currentDamage = 0;
    sequenceCounter = 0;
    unit = &shownUnit;
    behavior = nullptr;
    didSetup = false;
    unitSize = shownUnit.size().x;
    for (size_t i = 0; i < unitSizeRoots.size(); ++i) {
        if (unitSizeRoots[i]) {
            unitSizeRoots[i]->SetActive(static_cast<int>(i) + 1 == unitSize);
        }
    }
    // The meter stands beside the unit, further out the wider it is. A model moves with its board, so the offset is
    // taken from the model rather than from the world's origin.
    if (offsetRoot && unitSize >= 1 && static_cast<size_t>(unitSize) <= unitSizeOffsets.size()) {
        offsetRoot->SetLocalPosition(Vector3(unitSizeOffsets[static_cast<size_t>(unitSize - 1)], 0, 0));
    }
    texts = gameViewSetup.treasureCavesWeakspotTexts.Get();
}

void TreasureCavesWeakspotCustomUnitView::Detach() {
    unit = nullptr;
    behavior = nullptr;
}

void TreasureCavesWeakspotCustomUnitView::OnDestroy() {
    // The sound was made without a parent node, so it is destroyed here explicitly.
    if (fillUpSFXInstance) {
        fillUpSFXInstance->Destroy();
    }
}

// Makes the text on first use and returns the same one afterwards. The result is null when there
// is neither an instance nor a blueprint to make one from, so callers check it.
engine::TextMesh* TreasureCavesWeakspotCustomUnitView::MakeText(OptionalRef<engine::TextMesh>& instance,
                                                                const OptionalRef<Node>& locator,
                                                                const OptionalRef<Node>& blueprint) {
    if (!instance && blueprint) {
        if (Node* made = RenderUtil::InstantiateBlueprint(blueprint.Get(), locator ? locator.Get() : &GetNode())) {
            instance = made->GetComponentInChildren<engine::TextMesh>();
        }
    }
    return instance.Get();
}

void TreasureCavesWeakspotCustomUnitView::Setup() {
    stoneBlock = engine::MaterialProperties();
    const auto& thresholds = behavior->GetThresholds();
    const size_t count = thresholds ? thresholds->size() : 0;
    if (count > 0) {
        thresholdsReached.clear();
        if (engine::TextMesh* total = MakeText(totalDamageTextinstance, totalDamageTextLocator,
                                               texts != nullptr ? texts->totalDamageTextBlueprint : nullptr)) {
            total->text.clear();
        }
        for (size_t i = 0; i < thresholdViews.size(); ++i) {
            WeakspotThresholdView& view = thresholdViews[i];
            if (i == 0) {
                damageTextFollowTransform = view.currentFillLocator;
            }
            // Every view gets an entry, including those beyond the last threshold, so that an
            // index into thresholdViews is also valid here.
            thresholdsReached.push_back(false);
            engine::TextMesh* stones = MakeText(view.numStonesTextInstance, view.numStonesTextLocator,
                                                texts != nullptr ? texts->numStonesTextBlueprint : nullptr);
            engine::TextMesh* required = MakeText(view.requiredDamageTextInstance, view.requiredDamageTextLocator,
                                                  texts != nullptr ? texts->requiredDamageTextBlueprint : nullptr);
            if (view.root) {
                view.root->SetActive(i < count);
            }
            if (i >= count) {
                continue;
            }
            const TreasureCavesEventThreshold& threshold = (*thresholds)[i];
            if (stones != nullptr) {
                stones->text = std::to_string(threshold.numStones);
            }
            if (required != nullptr) {
                required->text = std::to_string(threshold.damage);
            }
            if (view.fillScaler) {
                // The scaler works in reverse: a scale of 1 is an empty bar and 0 a full one, as
                // ShowDamage sets it to 1 - fill.
                view.fillScaler->SetLocalScale(Vector3(1, 1, 1));
            }
            if (view.activeWhenFilled) {
                view.activeWhenFilled->SetActive(false);
            }
            SetInactiveColors(view);
        }
    }
    if (fillUpSFX && !fillUpSFXInstance) {
        // Sources name their mixer group, so the sound keeps the group of its template.
        if (Node* sound = RenderUtil::InstantiateBlueprint(fillUpSFX.Get())) {
            fillUpSFXInstance = sound;
            fillUpAudioSource = sound->GetComponentInChildren<engine::AudioSource>();
        }
    }
    didSetup = true;
}

void TreasureCavesWeakspotCustomUnitView::SetStoneColor(WeakspotThresholdView& view, const Color& color) {
    if (view.stoneRenderer) {
        stoneBlock.SetColor("_Color", color);
        view.stoneRenderer->propertyBlock = stoneBlock;
    }
}

void TreasureCavesWeakspotCustomUnitView::SetInactiveColors(WeakspotThresholdView& view) {
    if (view.numStonesTextInstance) {
        view.numStonesTextInstance->color = inactiveColor;
    }
    SetStoneColor(view, inactiveColorStones);
}

void TreasureCavesWeakspotCustomUnitView::OnFrame() {
    if (behavior == nullptr) {
        if (unit == nullptr || !unit->IsValid()) {
            return;
        }
        behavior = unit->GetBehavior<TreasureCavesWeakspotBehavior>();
        if (behavior == nullptr) {
            return;
        }
    }
    if (!didSetup) {
        Setup();
    }
    const auto& thresholds = behavior->GetThresholds();
    if (!thresholds || thresholds->empty() || unit == nullptr) {
        return;
    }
    // The unit's strength is what the meter shows as damage. ShowDamage reads currentDamage as the
    // old value, so the new one is stored only after the call.
    const int to = unit->GetStrength();
    if (to != currentDamage) {
        ShowDamage(to);
    }
    // Repeated each frame because the followed locator may move along with the fill.
    if (damageTextFollowTransform && totalDamageRoot) {
        totalDamageRoot->SetPosition(damageTextFollowTransform->Position());
    }
    currentDamage = to;
}

// Turns a new damage total into a chain of timed animations, one bar after the other. Rising
// damage fills from the first bar upwards, and falling damage empties from the last bar downwards
// after an initial wait. It needs the behavior's thresholds to exist, which OnFrame has checked.
void TreasureCavesWeakspotCustomUnitView::ShowDamage(int to) {
    const std::vector<TreasureCavesEventThreshold>& thresholds = *behavior->GetThresholds();
    const bool decreasing = to < currentDamage;
    const float startDelay = decreasing ? kEmptyingDelay : 0;
    float runningDuration = 0;

    const size_t count = std::min(thresholdViews.size(), thresholds.size());
    for (size_t step = 0; step < count; ++step) {
        const size_t i = decreasing ? count - 1 - step : step;
        WeakspotThresholdView& view = thresholdViews[i];
        int need = thresholds[i].damage;
        int got = to;
        // Thresholds are totals, so each bar covers only the stretch above the one before. With
        // thresholds 100 and 300 and a damage of 200, the first bar has 200 of 100 and is full,
        // and the second has 100 of 200, a fill of 0.5.
        if (i >= 1) {
            got = std::max(0, to - thresholds[i - 1].damage);
            need = thresholds[i].damage - thresholds[i - 1].damage;
        }
        float fill = 0;
        bool reached = false;
        // A threshold no higher than the one before has no stretch of its own, so the division is
        // avoided. It counts as reached from the first point beyond the previous one.
        if (need < 1) {
            fill = 1;
            reached = got >= 1;
        } else {
            fill = std::min(1.0f, static_cast<float>(got) / static_cast<float>(need));
            reached = fill >= 1;
            if (!reached) {
                // Holds back the last piece of the bar until the threshold is truly reached. With
                // a minimum of 0.1, a fill of 0.5 becomes 0.45 and the scale 0.55.
                fill *= 1 - view.minFillScaleBeforeReached;
            }
        }
        if (!view.fillScaler) {
            continue;
        }
        const float scale = 1 - fill;
        const float currentScale = view.fillScaler->LocalScale().y;
        // A bar already at its goal is left out and adds no time to the chain.
        if (currentScale == scale) {
            continue;
        }
        // The speed is in units of scale per second: from 1 to 0.55 at a speed of 0.5 takes 0.9
        // seconds. A speed of zero or less makes the change immediate.
        const float duration = fillSpeed > 0 ? std::abs(scale - currentScale) / fillSpeed : 0;
        StartRoutine(ScaleSequence(i, scale, startDelay + runningDuration, duration, !decreasing));
        runningDuration += duration;
        if (i < thresholdsReached.size() && reached != thresholdsReached[i]) {
            thresholdsReached[i] = reached;
            // A threshold is announced when its bar has finished filling, but lost as soon as its
            // bar begins to empty. If two bars fill in 0.4 and 0.6 seconds, the second is
            // announced at 1.0. In an emptying that starts after 1 second, the first bar to move
            // changes at 1.0, before its own duration.
            const float reachedDelay = startDelay + runningDuration - (decreasing ? duration : 0);
            StartRoutine(ThresholdReachedChanged(i, reached, reachedDelay));
        }
    }

    StartRoutine(TickDamage(currentDamage, to, startDelay, runningDuration));
    // The button impacts belong to rising damage only, and their places are chosen by the unit's
    // width, with size 1 at index 0.
    if (!decreasing && buttonImpactEffect && unitSize >= 1 &&
        static_cast<size_t>(unitSize) <= buttonImpactEffectLocators.size()) {
        for (const Ref<Node>& locator :
             buttonImpactEffectLocators[static_cast<size_t>(unitSize - 1)].unitSizeButtonLocators) {
            Node* impact = RenderUtil::InstantiateBlueprint(buttonImpactEffect.Get());
            if (impact == nullptr) {
                continue;
            }
            if (locator) {
                impact->SetPosition(locator->Position());
                impact->SetRotation(locator->Rotation());
            }
            impact->Destroy(kOneShotEffectSeconds);
        }
    }
}

Routine TreasureCavesWeakspotCustomUnitView::ScaleSequence(size_t index, float scale, float delay, float duration,
                                                           bool forward) {
    co_await Wait::Seconds(delay);
    WeakspotThresholdView& view = thresholdViews.at(index);
    if (view.fillScaler) {
        Tweens::Scale(*view.fillScaler, Vector3(1, scale, 1), duration);
    }
    if (forward && fillMoveEffect && totalDamageRoot) {
        if (Node* spark = RenderUtil::InstantiateBlueprint(fillMoveEffect.Get(), totalDamageRoot.Get())) {
            spark->Destroy(delay + kFillMoveEffectExtraSeconds);
        }
    }
    // Switched only after the wait, so that the total moves to this bar when the bar's own turn
    // comes.
    damageTextFollowTransform = view.currentFillLocator;
}

// Lights or dims one stone after the delay. Only the stone reached last is lit: reaching the
// second dims the first and the third again. The required damage is hidden while its threshold is
// reached and returns when it is lost.
Routine TreasureCavesWeakspotCustomUnitView::ThresholdReachedChanged(size_t index, bool reached, float delay) {
    co_await Wait::Seconds(delay);
    WeakspotThresholdView& view = thresholdViews.at(index);
    if (view.activeWhenFilled) {
        view.activeWhenFilled->SetActive(reached);
    }
    if (!reached) {
        SetInactiveColors(view);
        if (view.requiredDamageTextInstance) {
            view.requiredDamageTextInstance->GetNode().SetActive(true);
        }
        co_return;
    }
    // Thresholds from the third on share one sound.
    const std::string& sound = index == 0   ? threshold1ReachedSFXEffect
                               : index == 1 ? threshold2ReachedSFXEffect
                                            : threshold3ReachedSFXEffect;
    if (effects) {
        effects->PlayEffect2(sound);
    }
    if (stoneReachedEffect && view.stoneRenderer) {
        if (Node* spark = RenderUtil::InstantiateBlueprint(stoneReachedEffect.Get(), &view.stoneRenderer->GetNode())) {
            spark->Destroy(kOneShotEffectSeconds);
        }
    }
    SetStoneColor(view, Color::White());
    if (view.numStonesTextInstance) {
        view.numStonesTextInstance->color = Color::White();
    }
    for (size_t other = 0; other < thresholdViews.size(); ++other) {
        if (other != index) {
            SetInactiveColors(thresholdViews[other]);
        }
    }
    if (view.requiredDamageTextInstance) {
        view.requiredDamageTextInstance->GetNode().SetActive(false);
    }
}

// Counts the shown total from the old to the new damage and runs the filling sound meanwhile.
// Several counts may overlap when damage arrives quickly, so sequenceCounter holds how many are
// under way, including those still waiting for their delay.
Routine TreasureCavesWeakspotCustomUnitView::TickDamage(int from, int to, float delay, float duration) {
    ++sequenceCounter;
    co_await Wait::Seconds(delay);
    const bool countingUp = to > from;
    if (!countingUp) {
        if (fillUpAudioSource) {
            fillUpAudioSource->Stop();
        }
        if (duration > kMeterResetSoundMinSeconds && effects) {
            effects->PlayEffect2(meterResetSFXEffect);
        }
    } else if (fillUpAudioSource && !fillUpAudioSource->IsPlaying()) {
        // A sound paused by an earlier rise goes on from where it stopped, and one at its
        // beginning is started.
        if (fillUpAudioSource->PlaybackTime() != 0) {
            fillUpAudioSource->UnPause();
        } else {
            fillUpAudioSource->Play();
        }
    }

    const int steps = std::abs(to - from);
    // Fifty points over 2 seconds give an interval of 0.04 seconds. Without any difference the
    // interval is 0 and the loop below does not run.
    const float interval = steps > 0 ? duration / static_cast<float>(steps) : 0;
    int shown = from;
    float sinceStep = 0;
    while (shown != to) {
        sinceStep += engine::Time::Delta();
        if (sinceStep >= interval) {
            // The rest is carried over to the next step, so uneven frames do not slow the count.
            // At most one point is counted per frame, which means that a change of 200 takes 200
            // frames or more.
            sinceStep -= interval;
            shown += countingUp ? 1 : -1;
            if (totalDamageTextinstance) {
                totalDamageTextinstance->text = std::to_string(shown);
            }
        }
        if (shown != to) {
            co_await Wait::NextFrame();
        }
    }

    // Only the last count to end silences the sound, so an earlier one does not cut it off under a
    // later one. It is paused, not stopped, so that the next rise can resume it.
    if (--sequenceCounter == 0 && countingUp && fillUpAudioSource) {
        fillUpAudioSource->Pause();
    }
}

// ---- World4BossCustomUnitView

void World4BossCustomUnitView::Init(Unit& unit, const GameViewSetup& gameViewSetup) {
    // A display that is still there is kept and only given the new unit.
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
        // Hidden, destroyed and then forgotten, so that the next Init finds no display and makes a
        // new one.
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
        // The frame that looks for the behavior does nothing else, and the effects follow from the
        // next frame on.
        return;
    }
    // Reacts only to a change of element. The old effect is stopped before the new one starts, so
    // two colours do not run together, and a change to NONE just stops it. The element is recorded
    // even without effects.
    if (behavior->absorbElement != absorbUnitElement) {
        if (effects) {
            effects->StopEffect("PreAbsorbUnits");
        }
        absorbUnitElement = behavior->absorbElement;
        if (absorbUnitElement != UnitElement::NONE && effects) {
            Effects::PlayEffectParameters parameters;
            // Stoppable, because the next change of element ends it through StopEffect.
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
        // Set so that the effect starts once and not on each frame of the enraged phase.
        playingEnrageEffect = true;
        if (effects) {
            effects->PlayEffect("Enraged");
        }
    }
}

}  // namespace grix
