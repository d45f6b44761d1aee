/*
 * Translates the states and impacts of a charge mover into named effects on one effect root. The
 * constructor subscribes to the mover and plays the start effect, the two handlers play the rest,
 * and the Done state or the poll in Update ends the view. Destroy then cuts the subscriptions and
 * hands the root to the effect pool.
 */
#include "presentation/battle/attacks/ChargeSkillMoverView.h"

#include "battle/skills/SkillProperties.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "engine/scene/Node.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"

namespace grix {

ChargeSkillMoverView::ChargeSkillMoverView(ChargeSkillMover& chargeMover, const SkillProperties& skillProperties,
                                           Node* root)
    : effectRoot(root), mover(&chargeMover) {
    mover->onStateChange.Subscribe(this, &ChargeSkillMoverView::OnStateChange);
    mover->onImpact.Subscribe(this, &ChargeSkillMoverView::OnImpact);
    // Without a root, effects stays empty and every Play does nothing, but the view still follows
    // the mover and ends with it.
    if (!effectRoot) {
        return;
    }
    if (skillProperties.sourceView) {
        if (Node* source = skillProperties.sourceView->GetSceneNode()) {
            Effects::SetupLocators(effectRoot.Get(), source);
        }
    }
    effects = effectRoot->GetComponent<Effects>();
    if (effects) {
        effects->PlayEffect2(startEffect);
        if (skillProperties.source != nullptr) {
            // Judged by the width alone: a source 2 cells wide sets the flag, one of width 1
            // clears it.
            effects->useLargeUnitScaleFactor = skillProperties.source->size().x > 1;
        }
    }
}

bool ChargeSkillMoverView::Update() {
    // A charge whose unit is gone ends without reporting its last state.
    if (mover->IsDone()) {
        done = true;
    }
    return !done;
}

void ChargeSkillMoverView::Play(const std::string& name) {
    if (effects) {
        effects->PlayEffect2(name);
    }
}

void ChargeSkillMoverView::OnStateChange(ChargeSkillMover::State state) {
    switch (state) {
        case ChargeSkillMover::State::Charging:
            Play(chargeEffect);
            break;
        case ChargeSkillMover::State::Hitting:
            Play(swingEffect);
            break;
        case ChargeSkillMover::State::FinalAttack:
        case ChargeSkillMover::State::FinalAttackBaseline:
            Play(finalSwingEffect);
            break;
        case ChargeSkillMover::State::Done:
            done = true;
            break;
        case ChargeSkillMover::State::WaitingToStart:
        case ChargeSkillMover::State::Jumping:
            break;
    }
}

void ChargeSkillMoverView::OnImpact(bool final, bool special) {
    // Final outranks special, so an impact that is both plays FinalImpact.
    Play(final ? finalImpactEffect : special ? specialImpactEffect : impactEffect);
}

void ChargeSkillMoverView::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    // A destroyed view hears nothing more from its mover.
    EndTracking();
    if (effectRoot) {
        EffectPool::Release(effectRoot.Get(), 2.0f);
    }
    // The node belongs to the pool from here on, so the reference must not be used again.
    effectRoot = nullptr;
}

}  // namespace grix
